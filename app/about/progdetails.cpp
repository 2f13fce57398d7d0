/*
 * Builds the About box at fixed pixel positions and centres it on the screen. The constructor sets
 * the font and size, makes the panel, the labels on it and the button, and lastly calls
 * FormCreate, which fills in the three labels kept as members and moves the box. That order
 * matters, since FormCreate uses those labels and the final size. Afterwards ShowAndRaise and
 * Button1Click only show and hide the box.
 */
#include "app/about/progdetails.h"

#include "app/about/centring.h"
#include "app/about/programicon.h"
#include "app/names/controlname.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

namespace {

// The panel ends at x 289 and y 137 and the button at y 168, so both fit this size.
constexpr QSize kClientSize(292, 173);
constexpr int kPictureSize = 64;

const QString kTitle = QStringLiteral("ProgDetails");
const QString kProgramName = QStringLiteral("Tolvane");
const QString kVersionText = QStringLiteral("Version 1.03");
const QString kDateText = QStringLiteral("May 31, 2012");
const QString kCreditText = QStringLiteral("Written by the Tolvane developers");
const QString kContactText = QStringLiteral("Comments to tolvane@example.org");

// The box is laid out in pixels for an 11 pixel sans-serif; where the first family is not
// installed the next one that is takes its place.
QFont BoxFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

QFont ContactFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(12);
    font.setItalic(true);
    return font;
}

QLabel* CentredLabel(QWidget* parent, const QString& controlName, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    app::Named(label, controlName);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Text stays on one line, so whatever does not fit the geometry is cut off.
    label->setWordWrap(false);
    return label;
}

} // namespace

TProgDetails::TProgDetails(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    app::Named(this, kTitle);
    setWindowTitle(kTitle);
    setModal(false);
    // The main window alone decides when the program ends.
    setAttribute(Qt::WA_QuitOnClose, false);
    // Set before the children are made, which inherit it; ContactFont replaces it on one label.
    setFont(BoxFont());
    setFixedSize(kClientSize);

    CreateLabels(CreatePanel());
    CreateButton();
    FormCreate();
}

void TProgDetails::ShowAndRaise()
{
    // The window has to be visible before it can be activated, so show comes first.
    show();
    raise();
    activateWindow();
}

void TProgDetails::FormCreate()
{
    m_progname->setText(kProgramName);
    m_version->setText(kVersionText);
    m_date->setText(kDateText);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the box is left unplaced, but its texts are already set.
    if (screen == nullptr) {
        return;
    }
    // Creating the native window lets the platform report its frame, where it knows it
    // before the box is first shown, so that the outer size is centred rather than the client.
    winId();
    // On a 1920 by 1080 screen at the origin, an outer size of 300 by 200 gives (810, 440).
    move(CentredTopLeft(screen->geometry(), frameGeometry().size()));
}

QFrame* TProgDetails::CreatePanel()
{
    auto* panel = new QFrame(this);
    app::Named(panel, QStringLiteral("Panel1"));
    panel->setAccessibleName(QStringLiteral("About Tolvane"));
    panel->setGeometry(7, 7, 282, 130);
    // A lowered outer and a raised inner bevel, one pixel each.
    panel->setFrameShape(QFrame::Box);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setMidLineWidth(0);

    auto* picture = new QLabel(panel);
    app::Named(picture, QStringLiteral("Image1"));
    picture->setAccessibleName(QStringLiteral("Tolvane program icon"));
    // The picture spans x 7 to 71 of the panel, which leaves the name, version and date labels
    // their column from x 80.
    picture->setGeometry(7, 7, kPictureSize, kPictureSize);
    picture->setPixmap(ProgramPixmap(kPictureSize));
    return panel;
}

void TProgDetails::CreateLabels(QFrame* panel)
{
    m_progname = CentredLabel(panel, QStringLiteral("progname"), QRect(80, 8, 193, 20));
    // Starts from the font inherited from the box, so only the weight differs.
    QFont bold = m_progname->font();
    bold.setBold(true);
    m_progname->setFont(bold);

    m_version = CentredLabel(panel, QStringLiteral("Version"), QRect(80, 28, 193, 17));
    m_date = CentredLabel(panel, QStringLiteral("Date"), QRect(80, 48, 193, 14));

    QLabel* credit = CentredLabel(panel, QStringLiteral("Label3"), QRect(7, 83, 266, 13));
    credit->setText(kCreditText);

    QLabel* contact = CentredLabel(panel, QStringLiteral("Label4"), QRect(4, 102, 269, 14));
    contact->setFont(ContactFont());
    // Starts from the label's own palette, so that the other colours stay as they are.
    QPalette navy = contact->palette();
    navy.setColor(QPalette::WindowText, QColor(0x00, 0x00, 0x80));
    contact->setPalette(navy);
    contact->setText(kContactText);
}

void TProgDetails::CreateButton()
{
    auto* button = new QPushButton(QStringLiteral("&Close"), this);
    app::Named(button, QStringLiteral("Button1"));
    button->setGeometry(128, 146, 40, 22);
    connect(button, &QPushButton::clicked, this, &TProgDetails::Button1Click);
}

void TProgDetails::Button1Click()
{
    // Without Qt::WA_DeleteOnClose, close only hides the box, so ShowAndRaise can show the same
    // one again.
    close();
}
