#pragma once

#include "app/passview.h"
#include "fixtures/realisticgac.h"
#include "gac/fileformat.h"
#include "pass/linescan.h"
#include "pass/passpicture.h"
#include "tests/app/mainformfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

// The main window with a pass picked: what the tests of its picture share.

inline constexpr gac::UtcTime kTenTwenty{2004, 75, 37'200'000};
inline constexpr int kWaitMs = 10'000;

class PassWindowTest : public MainFormTest
{
protected:
    /// Writes `name` in the start-up directory: a pass of `lines` scan lines from 10:20:00.
    void WritePass(const char* name, std::int32_t lines, fixtures::GacFileRecipe recipe = {})
    {
        recipe.lines = fixtures::PassLines(kTenTwenty, lines);
        fixtures::WriteRealisticGacFile(m_home.File(name), recipe);
    }

    QString Text(const char* name) const { return Control<QLabel>(name)->text(); }
    app::PassView* View() const
    {
        return dynamic_cast<app::PassView*>(Control<QWidget>("PassView"));
    }

    /// Picks the file and waits until its picture, or the reason there is none, is shown.
    void PickAndWait(const char* name)
    {
        ClickFile(QString::fromLatin1(name));
        ASSERT_TRUE(QTest::qWaitFor([this] { return !Text("PassSummary").isEmpty(); }, kWaitMs));
    }

    /// The times and places shown are those of the first and the last line OK writes, as
    /// the file's own lines give them.
    void ExpectRangeEnds(const char* name) const
    {
        const std::string path = m_home.File(name);
        const std::vector<gac::LineSummary> lines =
            pass::CollectLines(path, gac::DetectFileFormat(path));
        const auto line = [&lines](std::int32_t n) {
            return lines.at(static_cast<std::size_t>(n - 1));
        };
        const range::TrimRange& range = m_form->TrimRange();
        EXPECT_EQ(Text("StartUtc").toStdString(), pass::UtcText(line(range.StartLine())));
        EXPECT_EQ(Text("EndUtc").toStdString(), pass::UtcText(line(range.EndLine() - 1)));
        EXPECT_EQ(Text("StartPlace").toStdString(), gac::PlaceText(line(range.StartLine()).nadir));
        EXPECT_EQ(Text("EndPlace").toStdString(), gac::PlaceText(line(range.EndLine() - 1).nadir));
    }

    /// Whether the band's edge is drawn at the row of line n.
    bool BandEdgeAt(std::int32_t n) const
    {
        const QImage drawn = View()->grab().toImage();
        return drawn.pixelColor(drawn.width() / 2, View()->YOfLine(n)) == QColor(255, 210, 0);
    }

    /// Widens the window until the picture is 409 pixels wide: one pixel of the screen for
    /// each of a line's, as a quicklook draws them.
    void ShowEveryPixel() const
    {
        const int wider = static_cast<int>(gac::kPixelsPerLine) - View()->PictureRect().width();
        m_form->resize(m_form->width() + wider, m_form->height());
        QApplication::processEvents();
        ASSERT_EQ(View()->PictureRect().width(), static_cast<int>(gac::kPixelsPerLine));
    }

    /// The picture as drawn on the screen, without the margin and the scroll bar.
    QImage DrawnPicture() const
    {
        return View()
            ->grab()
            .toImage()
            .copy(View()->PictureRect())
            .convertToFormat(QImage::Format_RGB888);
    }

    /// The pixels of `image` in the coastlines' magenta.
    static int Magenta(const QImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixelColor(x, y) == QColor(255, 0, 255) ? 1 : 0;
            }
        }
        return count;
    }

    /// The window's menu item of that object name.
    QAction* Action(const char* name) const
    {
        return m_form->findChild<QAction*>(QString::fromLatin1(name));
    }

    QComboBox* Box() const { return Control<QComboBox>("PictureChannel"); }

    /// Chooses picture channel `channel` in the box from the keyboard, as a user does.
    void Choose(int channel) const
    {
        Box()->setFocus();
        QTest::keyClick(Box(), Qt::Key_Home);
        for (int i = 0; i < Box()->findData(channel); ++i) {
            QTest::keyClick(Box(), Qt::Key_Down);
        }
        ASSERT_EQ(Box()->currentData().toInt(), channel);
    }

    void Mouse(QEvent::Type type, int y, Qt::MouseButtons buttons) const
    {
        const QPointF at(View()->width() / 2.0, y);
        QMouseEvent event(type, at, View()->mapToGlobal(at), Qt::LeftButton, buttons, {});
        QApplication::sendEvent(View(), &event);
    }
};
