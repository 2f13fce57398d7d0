#include "fixtures/gacwriter.h"
#include "tests/app/mainformfixture.h"
#include "tests/support/modalanswerer.h"
#include "tests/support/qtprint.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

/// Writes a file of exactly `records` records, one pass numbered from 1.
void WriteRecords(const std::string& path, std::int32_t records)
{
    fixtures::WriteGacFile(path, fixtures::RealisticHeader().Text(),
                           fixtures::Pass(1, records - 1));
}

class TrimRangeWindowTest : public MainFormTest
{
protected:
    QScrollBar* Bar(const char* name) const { return Control<QScrollBar>(name); }
    QString Label(const char* name) const { return Control<QLabel>(name)->text(); }

    void ExpectBar(const char* name, int minimum, int maximum, int position) const
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(Bar(name)->minimum(), minimum);
        EXPECT_EQ(Bar(name)->maximum(), maximum);
        EXPECT_EQ(Bar(name)->value(), position);
    }

    QStringList Labels() const
    {
        return {Label("start001"), Label("end001"), Label("start002"), Label("end002")};
    }
};

TEST_F(TrimRangeWindowTest, BarsStartWithTheirDesignSettingsAndTooltips)
{
    Start();
    ExpectBar("ScrollBar1", 1, 100, 2);
    ExpectBar("ScrollBar2", 0, 100, 0);
    ExpectBar("ScrollBar3", 360, 1800, 360);
    ExpectBar("ScrollBar4", 360, 1800, 360);
    EXPECT_EQ(Labels(), (QStringList{"", "", "", ""}));
    EXPECT_EQ(Bar("ScrollBar1")->toolTip(), "Select starting telemetry line");
    EXPECT_EQ(Bar("ScrollBar4")->toolTip(), "Select final minute");
    EXPECT_EQ(Bar("ScrollBar2")->accessibleName(), "End line");
    EXPECT_EQ(Bar("ScrollBar3")->geometry(), QRect(104, 96, 137, 16));
}

TEST_F(TrimRangeWindowTest, ValueLabelsHoldSevenDigitsRightAlignedBesideTheirBars)
{
    Start();
    const struct
    {
        const char* name;
        int top;
    } rows[] = {{"start001", 32}, {"end001", 56}, {"start002", 96}, {"end002", 120}};
    auto* group = Control<QWidget>("GroupBox1");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto* label = Control<QLabel>(row.name);
        EXPECT_EQ(label->geometry().topLeft(), QPoint(248, row.top));
        EXPECT_EQ(label->height(), 16);
        EXPECT_TRUE(label->alignment() & Qt::AlignRight);
        EXPECT_GE(label->contentsRect().width(),
                  label->fontMetrics().horizontalAdvance(QStringLiteral("1300000")));
        EXPECT_LE(label->geometry().right(), group->contentsRect().right());
    }
}

TEST_F(TrimRangeWindowTest, TheBarWithTheKeyboardFocusShowsIt)
{
    Start();
    m_form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    for (const char* name : {"ScrollBar1", "ScrollBar2", "ScrollBar3", "ScrollBar4"}) {
        SCOPED_TRACE(name);
        Control<QWidget>("Crop")->setFocus();
        const QImage without = Bar(name)->grab().toImage();
        Bar(name)->setFocus();
        ASSERT_TRUE(Bar(name)->hasFocus());
        EXPECT_NE(Bar(name)->grab().toImage(), without);
    }
}

TEST_F(TrimRangeWindowTest, PickingAFileFitsTheBarsToIt)
{
    WriteRecords(m_home.File("pass.GC"), 2000);
    Start();
    ClickFile("pass.GC");
    ExpectBar("ScrollBar1", 1, 1760, 1);
    ExpectBar("ScrollBar3", 1, 1760, 1);
    ExpectBar("ScrollBar2", 240, 2000, 2000);
    ExpectBar("ScrollBar4", 240, 2000, 2000);
    EXPECT_EQ(Labels(), (QStringList{"1", "2000", "0", "17"}));
    EXPECT_EQ(m_form->TrimRange().StartLine(), 1);
    EXPECT_EQ(m_form->TrimRange().EndLine(), 2000);
}

TEST_F(TrimRangeWindowTest, KeyboardAndMouseMovesReachTheRange)
{
    WriteRecords(m_home.File("pass.GC"), 2000);
    Start();
    ClickFile("pass.GC");

    Bar("ScrollBar1")->setFocus();
    QTest::keyClick(Bar("ScrollBar1"), Qt::Key_Right);
    EXPECT_EQ(m_form->TrimRange().StartLine(), 2);
    EXPECT_EQ(Label("start001"), "2");
    EXPECT_EQ(Label("start002"), "0");

    Bar("ScrollBar3")->triggerAction(QAbstractSlider::SliderSingleStepAdd); // its right arrow
    EXPECT_EQ(m_form->TrimRange().StartLine(), 122);
    EXPECT_EQ(Bar("ScrollBar1")->value(), 122);
    EXPECT_EQ(Label("start002"), "1");

    QTest::keyClick(Bar("ScrollBar2"), Qt::Key_Left);
    EXPECT_EQ(m_form->TrimRange().EndLine(), 1999);
    EXPECT_EQ(Bar("ScrollBar4")->value(), 1999);
    EXPECT_EQ(Label("end002"), "16");

    // Page clicks beside the thumb: the end pulled back until the minimum span holds it.
    for (int i = 0; i < 8; ++i) {
        Bar("ScrollBar4")->triggerAction(QAbstractSlider::SliderPageStepSub);
    }
    EXPECT_EQ(m_form->TrimRange().EndLine(), 362);
    EXPECT_EQ(Bar("ScrollBar2")->value(), 362);

    // A drag of the start thumb past the end is held back at the minimum span.
    Bar("ScrollBar1")->setSliderDown(true);
    Bar("ScrollBar1")->setSliderPosition(1400);
    Bar("ScrollBar1")->setSliderDown(false);
    EXPECT_EQ(m_form->TrimRange().StartLine(), 122);
    EXPECT_EQ(Bar("ScrollBar1")->value(), 122);

    QTest::keyClick(Bar("ScrollBar1"), Qt::Key_Home);
    EXPECT_EQ(m_form->TrimRange().StartLine(), 1);
    QTest::keyClick(Bar("ScrollBar2"), Qt::Key_End);
    EXPECT_EQ(m_form->TrimRange().EndLine(), 2000);
    QTest::keyClick(Bar("ScrollBar2"), Qt::Key_PageUp);
    EXPECT_EQ(m_form->TrimRange().EndLine(), 1880);
}

TEST_F(TrimRangeWindowTest, TooShortFileShowsTheRangeErrorAndLeavesOkAsItWas)
{
    WriteRecords(m_home.File("long.GC"), 2000);
    WriteRecords(m_home.File("short.GC"), 200);
    Start();
    ModalAnswerer answerer;
    ClickFile("short.GC");
    EXPECT_EQ(answerer.Texts(), QStringList{"Scrollbar property out of range."});
    EXPECT_FALSE(Control<QPushButton>("Crop")->isEnabled());
    EXPECT_EQ(Rows("details").size(), 26);

    ClickFile("long.GC");
    EXPECT_TRUE(Control<QPushButton>("Crop")->isEnabled());
    ClickFile("short.GC");
    EXPECT_EQ(answerer.Texts().size(), 2);
    EXPECT_TRUE(Control<QPushButton>("Crop")->isEnabled());
}

TEST_F(TrimRangeWindowTest, ShortButTrimmableFileResetsAlsoWhenPickedFirst)
{
    WriteRecords(m_home.File("three.GC"), 300);
    Start();
    ModalAnswerer answerer;
    ClickFile("three.GC");
    EXPECT_TRUE(answerer.Texts().isEmpty());
    ExpectBar("ScrollBar4", 240, 300, 300);
    EXPECT_EQ(Labels(), (QStringList{"1", "300", "0", "2"}));
    EXPECT_TRUE(Control<QPushButton>("Crop")->isEnabled());
}

} // namespace
