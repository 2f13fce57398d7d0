/*
 * Checks TProgDetails from outside, through its window properties and through child widgets looked
 * up by object name, so those names are part of what the tests rely on. Control finds a child or
 * ends the test, BoxCount counts the boxes alive, and BecomesActive runs the event loop until
 * activation has moved. Most tests read a box just as constructed or once shown. The last two take
 * it through showing, losing activation, closing and showing again, so they need a platform on
 * which windows can become active.
 */
#include "app/about/centring.h"
#include "app/about/progdetails.h"
#include "app/about/programicon.h"
#include "tests/support/qtprint.h"

#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Searches the children at every depth. A missing name and a child of another type both give null,
// which is recorded as a failure and then thrown, because ADD_FAILURE alone lets the code run on
// and a reference cannot be null. The exception ends the test that asked.
template <typename Widget> Widget& Control(const TProgDetails& box, const char* name)
{
    auto* widget = box.findChild<Widget*>(QString::fromLatin1(name));
    if (widget == nullptr) {
        ADD_FAILURE() << "no control " << name;
        throw std::runtime_error(name);
    }
    return *widget;
}

// Counts hidden boxes too, since topLevelWidgets() lists windows whether shown or not. A box left
// alive by an earlier test would therefore be counted as well.
int BoxCount()
{
    int count = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        count += qobject_cast<const TProgDetails*>(widget) != nullptr ? 1 : 0;
    }
    return count;
}

// Activation arrives as an event some time after it is asked for, so this handles events while it
// polls and gives false once qWaitFor's default time is up.
bool BecomesActive(QWidget& window)
{
    return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
}

TEST(ProgDetails, IsAHiddenFixedModelessDialogWithACloseBoxOnly)
{
    const TProgDetails box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("ProgDetails"));
    EXPECT_EQ(box.objectName(), QStringLiteral("ProgDetails"));
    EXPECT_EQ(box.accessibleDescription(), QStringLiteral("ProgDetails"));
    EXPECT_FALSE(box.isVisible());
    EXPECT_FALSE(box.isModal());
    EXPECT_EQ(box.windowModality(), Qt::NonModal);

    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_EQ(box.windowType(), Qt::Dialog);
    // With this hint Qt adds no default title bar buttons, so just the hints named in the flags
    // count.
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));

    EXPECT_EQ(box.size(), QSize(292, 173));
    // Equal minimum and maximum sizes are what keep the box from being resized.
    EXPECT_EQ(box.minimumSize(), QSize(292, 173));
    EXPECT_EQ(box.maximumSize(), QSize(292, 173));
}

// What one control should look like. The geometry is relative to the parent: Image1 at (7, 7) in
// Panel1, itself at (7, 7), lies at (14, 14) in the box. An empty text means that the text is not
// compared with the table.
struct ControlRow
{
    const char* name;
    const char* parent;
    QRect geometry;
    QString text;
};

TEST(ProgDetails, ControlsSitWhereDesignedWithTheirTexts)
{
    TProgDetails box;
    // A child counts as visible only while its window is shown, so the isVisible() checks below
    // need this.
    box.ShowAndRaise();
    const ControlRow rows[] = {
        {"Panel1", "ProgDetails", QRect(7, 7, 282, 130), QString()},
        {"Image1", "Panel1", QRect(7, 7, 64, 64), QString()},
        {"progname", "Panel1", QRect(80, 8, 193, 20), QStringLiteral("Tolvane")},
        {"Version", "Panel1", QRect(80, 28, 193, 17), QStringLiteral("Version 1.03")},
        {"Date", "Panel1", QRect(80, 48, 193, 14), QStringLiteral("May 31, 2012")},
        {"Label3", "Panel1", QRect(7, 83, 266, 13), QString()},
        {"Label4", "Panel1", QRect(4, 102, 269, 14), QString()},
        {"Button1", "ProgDetails", QRect(128, 146, 40, 22), QStringLiteral("&Close")},
    };
    for (const ControlRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto& widget = Control<QWidget>(box, row.name);
        EXPECT_EQ(widget.accessibleDescription(), QString::fromLatin1(row.name));
        ASSERT_NE(widget.parentWidget(), nullptr);
        EXPECT_EQ(widget.parentWidget()->objectName(), QString::fromLatin1(row.parent));
        EXPECT_EQ(widget.geometry(), row.geometry);
        EXPECT_TRUE(widget.isVisible());
        if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
            // The picture is a label as well, but has no text to check. Panel1 and Button1 are no
            // labels and do not get this far.
            if (label->pixmap().isNull()) {
                EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
                EXPECT_FALSE(label->wordWrap());
                EXPECT_FALSE(label->text().isEmpty());
            }
        }
        if (!row.text.isEmpty()) {
            const auto* label = qobject_cast<const QLabel*>(&widget);
            const auto* button = qobject_cast<const QPushButton*>(&widget);
            // The rows that give a text are labels or the push button, so where the first cast
            // yields null the second does not.
            EXPECT_EQ(label != nullptr ? label->text() : button->text(), row.text);
        }
    }
    // The credit and contact lines fit their labels.
    for (const char* name : {"Label3", "Label4"}) {
        SCOPED_TRACE(name);
        const auto& label = Control<QLabel>(box, name);
        EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), label.width());
    }
}

TEST(ProgDetails, LongTextsAreCutOffNotWrappedOrWidened)
{
    TProgDetails box;
    box.ShowAndRaise();
    auto& credit = Control<QLabel>(box, "Label3");
    // 200 capital Ws are far wider than the label's 266 pixels. Handling events afterwards gives a
    // layout, if one reacted to the new text, the chance to move things before the geometry is
    // read.
    credit.setText(QString(200, QLatin1Char('W')));
    QApplication::processEvents();
    EXPECT_EQ(credit.geometry(), QRect(7, 83, 266, 13));
    EXPECT_FALSE(credit.wordWrap());
    EXPECT_EQ(box.size(), QSize(292, 173));
}

TEST(ProgDetails, PictureAndPanelHaveSpeakableNames)
{
    const TProgDetails box;
    for (const char* name : {"Panel1", "Image1"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(Control<QWidget>(box, name).accessibleName().isEmpty());
    }
    const auto& picture = Control<QLabel>(box, "Image1");
    ASSERT_EQ(picture.pixmap().size(), QSize(64, 64));
    // QImage's comparison takes the pixel format into account, so the pixmap's image is first
    // brought to the format that ProgramImage is compared in.
    EXPECT_EQ(picture.pixmap().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              ProgramImage(64));
}

TEST(ProgDetails, PanelHasALoweredOuterAndARaisedInnerBevel)
{
    const TProgDetails box;
    const auto& panel = Control<QFrame>(box, "Panel1");
    EXPECT_EQ(panel.frameShape(), QFrame::Box);
    EXPECT_EQ(panel.frameShadow(), QFrame::Sunken);
    EXPECT_EQ(panel.lineWidth(), 1);
    EXPECT_EQ(panel.midLineWidth(), 0);
    // Follows from the two widths above: a sunken Box frame is two lines with a middle between
    // them, so 2 * 1 + 0 = 2.
    EXPECT_EQ(panel.frameWidth(), 2);
}

TEST(ProgDetails, FontsAreAnElevenPixelSansWithABoldNameAndAnItalicNavyContact)
{
    const TProgDetails box;
    // This is the family asked for, which holds even where the system has no such font and uses
    // another.
    EXPECT_EQ(box.font().families().value(0), QStringLiteral("MS Sans Serif"));
    struct Row
    {
        const char* name;
        int pixels;
        bool bold;
        bool italic;
    };
    const Row rows[] = {
        {"progname", 11, true, false}, {"Version", 11, false, false}, {"Date", 11, false, false},
        {"Label3", 11, false, false},  {"Label4", 12, false, true},   {"Button1", 11, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QFont font = Control<QWidget>(box, row.name).font();
        // QFontInfo tells the size of the font really used, while bold and italic below are read
        // from the font asked for.
        EXPECT_EQ(QFontInfo(font).pixelSize(), row.pixels);
        EXPECT_EQ(font.bold(), row.bold);
        EXPECT_EQ(font.italic(), row.italic);
    }
    const auto& contact = Control<QLabel>(box, "Label4");
    EXPECT_EQ(contact.font().families().value(0), QStringLiteral("Arial"));
    EXPECT_EQ(contact.palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0x80));
    EXPECT_NE(Control<QLabel>(box, "Label3").palette().color(QPalette::WindowText),
              QColor(0x00, 0x00, 0x80));
}

TEST(ProgDetails, IsCentredByItsOuterSizeOnThePrimaryScreenWhenCreated)
{
    const TProgDetails box;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize outer = box.frameGeometry().size();
    // The test platform reports a frame, so centring the client area would be caught.
    ASSERT_NE(outer, box.size());
    EXPECT_EQ(box.pos(), CentredTopLeft(screen, outer));
    // For a window, pos() is the corner of the frame and not of the client area, so the two must
    // agree.
    EXPECT_EQ(box.frameGeometry().topLeft(), box.pos());
}

TEST(ProgDetails, AboutChosenTwiceLeavesOneBoxInFront)
{
    QMainWindow mainWindow;
    mainWindow.show();
    auto* box = new TProgDetails;
    // Becomes null if the box is deleted, so the delete at the end does no harm should the box be
    // gone by then.
    const QPointer<TProgDetails> alive(box);
    ASSERT_EQ(BoxCount(), 1);

    box->ShowAndRaise();
    box->ShowAndRaise();
    EXPECT_EQ(BoxCount(), 1);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(BecomesActive(*box));

    // Modeless: the main window can be used, and About brings the box to the front again.
    mainWindow.activateWindow();
    // The box has to lose activation first; otherwise the check after the next ShowAndRaise()
    // could pass without that call having done anything.
    ASSERT_TRUE(BecomesActive(mainWindow));
    EXPECT_TRUE(box->isVisible());
    box->ShowAndRaise();
    EXPECT_TRUE(BecomesActive(*box));
    EXPECT_EQ(BoxCount(), 1);
    delete alive.data();
}

// One way for a user to close the box, with the name shown in the trace when it fails.
struct CloseRow
{
    std::string name;
    std::function<void(TProgDetails&)> close;
};

TEST(ProgDetails, ClosingHidesTheBoxWhichComesBackWhereItWasLeft)
{
    // The last row closes the native window instead of the widget. windowHandle() is there only
    // once the box has been shown, so ShowAndRaise() must come before close.
    const CloseRow rows[] = {
        {"Close button",
         [](TProgDetails& box) {
             QTest::mouseClick(&Control<QPushButton>(box, "Button1"), Qt::LeftButton);
         }},
        {"access key Alt+C",
         [](TProgDetails& box) { QTest::keyClick(&box, Qt::Key_C, Qt::AltModifier); }},
        {"close box", [](TProgDetails& box) { box.windowHandle()->close(); }},
    };
    for (const CloseRow& row : rows) {
        SCOPED_TRACE(row.name);
        auto* box = new TProgDetails;
        const QPointer<TProgDetails> alive(box);
        box->ShowAndRaise();
        // A shortcut such as Alt+C is matched only in the active window, so the key row would fail
        // without this wait.
        ASSERT_TRUE(BecomesActive(*box));
        const QPoint leftAt(123, 77);
        // Moved by hand, so that a box which centred itself again on its next showing would be
        // noticed.
        box->move(leftAt);

        row.close(*box);
        // An access key presses its button with a short animation, so the box may go a
        // moment later.
        EXPECT_TRUE(QTest::qWaitFor([box] { return !box->isVisible(); }));
        // A window set to delete itself on closing does so through a deferred delete, which waits
        // for the event loop. Sending it here makes such a deletion happen before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(alive.isNull());

        box->ShowAndRaise();
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->pos(), leftAt);
        EXPECT_EQ(Control<QLabel>(*box, "progname").text(), QStringLiteral("Tolvane"));
        EXPECT_EQ(Control<QLabel>(*box, "Version").text(), QStringLiteral("Version 1.03"));
        EXPECT_EQ(Control<QLabel>(*box, "Date").text(), QStringLiteral("May 31, 2012"));
        delete box;
    }
}

} // namespace
