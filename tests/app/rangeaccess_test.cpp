#include "fixtures/gacwriter.h"
#include "tests/app/mainformfixture.h"
#include "tests/support/outputfiles.h"
#include "tests/support/qtprint.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

using testsupport::ExpectedCopy;
using testsupport::ReadWholeFile;

/// What an assistive tool does to a bar: sets its value, or runs one of its actions.
enum class Move
{
    SetValue,
    Increase,
    Decrease,
};

class RangeAccessTest : public MainFormTest
{
protected:
    QScrollBar* Bar(const char* name) const { return Control<QScrollBar>(name); }

    static QAccessibleInterface* Accessible(QScrollBar* bar)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
        EXPECT_NE(face, nullptr);
        return face;
    }

    void Apply(const char* bar, Move move, int value) const
    {
        QAccessibleInterface* face = Accessible(Bar(bar));
        ASSERT_NE(face, nullptr);
        if (move == Move::SetValue) {
            ASSERT_NE(face->valueInterface(), nullptr);
            face->valueInterface()->setCurrentValue(value);
            return;
        }
        QAccessibleActionInterface* actions = face->actionInterface();
        ASSERT_NE(actions, nullptr);
        const QString name = move == Move::Increase ? QAccessibleActionInterface::increaseAction()
                                                    : QAccessibleActionInterface::decreaseAction();
        ASSERT_TRUE(actions->actionNames().contains(name)) << name.toStdString();
        actions->doAction(name);
    }

    QStringList Labels() const
    {
        QStringList texts;
        for (const char* name : {"start001", "end001", "start002", "end002"}) {
            texts << Control<QLabel>(name)->text();
        }
        return texts;
    }
};

TEST_F(RangeAccessTest, ValuesSetAndActionsRunByAssistiveToolsGoThroughTheRange)
{
    fixtures::WriteGacFile(m_home.File("pass.GC"), fixtures::RealisticHeader().Text(),
                           fixtures::Pass(1, 1999));
    Start();
    ClickFile("pass.GC");

    const struct
    {
        const char* name;
        const char* bar;
        Move move;
        int value;
        int startLine;
        int endLine;
        QStringList labels;
    } steps[] = {
        {"start line set",
         "ScrollBar1",
         Move::SetValue,
         500,
         500,
         2000,
         {"500", "2000", "4", "17"}},
        {"end minute set too near: held 240 past the start",
         "ScrollBar4",
         Move::SetValue,
         600,
         500,
         740,
         {"500", "740", "4", "6"}},
        {"start minute increased too near: held back",
         "ScrollBar3",
         Move::Increase,
         0,
         500,
         740,
         {"500", "740", "4", "6"}},
        {"start minute decreased: one minute",
         "ScrollBar3",
         Move::Decrease,
         0,
         380,
         740,
         {"380", "740", "3", "6"}},
        {"end line set", "ScrollBar2", Move::SetValue, 1500, 380, 1500, {"380", "1500", "3", "12"}},
        {"end line increased: one line",
         "ScrollBar2",
         Move::Increase,
         0,
         380,
         1501,
         {"380", "1501", "3", "12"}},
        {"start line decreased: one line",
         "ScrollBar1",
         Move::Decrease,
         0,
         379,
         1501,
         {"379", "1501", "3", "12"}},
        {"start minute set too near",
         "ScrollBar3",
         Move::SetValue,
         1400,
         1261,
         1501,
         {"1261", "1501", "10", "12"}},
        {"start line set past its maximum: the span holds it",
         "ScrollBar1",
         Move::SetValue,
         5000,
         1261,
         1501,
         {"1261", "1501", "10", "12"}},
        {"end minute increased",
         "ScrollBar4",
         Move::Increase,
         0,
         1261,
         1621,
         {"1261", "1621", "10", "13"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        Apply(step.bar, step.move, step.value);
        const range::TrimRange& model = m_form->TrimRange();
        EXPECT_EQ(model.StartLine(), step.startLine);
        EXPECT_EQ(model.EndLine(), step.endLine);
        EXPECT_EQ(Labels(), step.labels);
        for (const char* start : {"ScrollBar1", "ScrollBar3"}) {
            EXPECT_EQ(Bar(start)->value(), step.startLine) << start;
            EXPECT_EQ(Accessible(Bar(start))->valueInterface()->currentValue().toInt(),
                      step.startLine)
                << start;
        }
        for (const char* end : {"ScrollBar2", "ScrollBar4"}) {
            EXPECT_EQ(Bar(end)->value(), step.endLine) << end;
        }
    }

    QTest::mouseClick(Control<QPushButton>("Crop"), Qt::LeftButton);
    EXPECT_EQ(ReadWholeFile(m_home.File("pass.gc-1261-1621-crop.gac")),
              ExpectedCopy(ReadWholeFile(m_home.File("pass.GC")), 1261, 1621));
}

TEST_F(RangeAccessTest, BarsTellTheirStepToAssistiveTools)
{
    Start();
    const struct
    {
        const char* bar;
        int step;
    } rows[] = {{"ScrollBar1", 1}, {"ScrollBar2", 1}, {"ScrollBar3", 120}, {"ScrollBar4", 120}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.bar);
        QAccessibleInterface* face = Accessible(Bar(row.bar));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::ScrollBar);
        ASSERT_NE(face->valueInterface(), nullptr);
        EXPECT_EQ(face->valueInterface()->minimumStepSize().toInt(), row.step);
    }
}

} // namespace
