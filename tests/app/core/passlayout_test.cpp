#include "app/core/passlayout.h"
#include "range/trimrange.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(PassLayout, FitsEveryLineToARowAndEveryRowToALine)
{
    struct Case
    {
        std::int32_t lineCount;
        std::int32_t height;
    };
    for (const Case c : {Case{10, 4}, Case{13'000, 371}, Case{3, 10}, Case{400, 400}}) {
        SCOPED_TRACE(testing::Message() << c.lineCount << " lines on " << c.height << " rows");
        const PassLayout layout(c.lineCount, c.height);
        std::int32_t previousRow = 0;
        for (std::int32_t n = 1; n <= c.lineCount; ++n) {
            const std::int32_t row = layout.RowOfLine(n);
            ASSERT_GE(row, previousRow);
            ASSERT_LT(row, c.height);
            // The row of a line shows it or a line before it in the same row.
            ASSERT_LE(layout.LineAtRow(row), n);
            ASSERT_EQ(layout.RowOfLine(layout.LineAtRow(row)), row);
            previousRow = row;
        }
        EXPECT_EQ(layout.RowOfLine(1), 0);
        EXPECT_EQ(layout.LineAtRow(0), 1);
        EXPECT_EQ(layout.LineAtRow(c.height - 1), layout.LineAtRow(layout.RowOfLine(c.lineCount)));
        EXPECT_EQ(layout.LineAtRow(-5), 1);
        EXPECT_EQ(layout.LineAtRow(c.height + 5), layout.LineAtRow(c.height - 1));
    }
}

TEST(PassLayout, TheBandCoversTheLinesOkWrites)
{
    const PassLayout layout(10, 4); // rows hold lines 1-3, 4-5, 6-8, 9-10
    using Span = PassLayout::RowSpan;
    EXPECT_EQ(layout.Band(1, 11), (Span{0, 3}));
    EXPECT_EQ(layout.Band(4, 6), (Span{1, 1}));   // lines 4 and 5
    EXPECT_EQ(layout.Band(4, 7), (Span{1, 2}));   // line 6 reaches the next row
    EXPECT_EQ(layout.Band(10, 11), (Span{3, 3})); // one line still has its row
    EXPECT_EQ(layout.Band(-3, 40), (Span{0, 3}));
    EXPECT_FALSE(layout.Band(5, 5).has_value());
    EXPECT_FALSE(layout.Band(0, 0).has_value());
    EXPECT_FALSE(PassLayout(0, 100).Band(1, 241).has_value());
    EXPECT_FALSE(PassLayout(10, 0).Band(1, 11).has_value());
    EXPECT_EQ(PassLayout(0, 100).LineAtRow(50), 0);
}

TEST(PassLayout, AZoomedLayoutPlacesLinesOutsideTheShownOnesOffThePicture)
{
    const PassLayout layout(1000, 100, 401, 200); // lines 401-600, two to a row
    using Span = PassLayout::RowSpan;
    EXPECT_EQ(layout.RowOfLine(401), 0);
    EXPECT_EQ(layout.RowOfLine(600), 99);
    EXPECT_EQ(layout.RowOfLine(400), -1); // rounded down, not towards row 0
    EXPECT_EQ(layout.RowOfLine(601), 100);
    EXPECT_EQ(layout.RowOfLine(1), -200);
    EXPECT_EQ(layout.LineAtRow(0), 401);
    EXPECT_EQ(layout.LineAtRow(99), 599);
    EXPECT_EQ(layout.LineAtRow(500), 599);
    // A band wider than the view reaches past both edges, so that neither edge is drawn.
    EXPECT_EQ(layout.Band(1, 1001), (Span{-200, 299}));
    EXPECT_EQ(layout.Band(451, 501), (Span{25, 49}));
    // One line per row, near the end of the pass.
    const PassLayout fine(1000, 100, 901, 100);
    EXPECT_EQ(fine.RowOfLine(1000), 99);
    EXPECT_EQ(fine.LineAtRow(42), 943);
}

TEST(PassLayout, DrawsTheNumberingsFirstBreakButNotATimeJump)
{
    pass::PassAnalysis analysis;
    analysis.breaks = {{50, pass::BreakKind::TimeJump, 0},
                       {120, pass::BreakKind::Gap, 3},
                       {120, pass::BreakKind::TimeJump, 0},
                       {300, pass::BreakKind::Repeat, 0},
                       {700, pass::BreakKind::NewPass, 0}};
    EXPECT_EQ(BreakLine(analysis), 120); // a time jump does not break the numbering
    analysis.breaks.resize(1);
    EXPECT_EQ(BreakLine(analysis), std::nullopt);
}

TEST(DragRange, SetsStartAndEndAsTheBarsWould)
{
    struct Case
    {
        const char* name;
        std::int32_t startLine, endLine; // before the drag
        std::int32_t from, to;
        std::int32_t wantStart, wantEnd;
    };
    const std::vector<Case> cases = {
        {"down inside the range", 1, 1001, 100, 599, 100, 600},
        {"up inside the range", 1, 1001, 599, 100, 100, 600},
        {"past the old end", 1, 400, 600, 899, 600, 900},
        {"before the old start", 600, 1001, 10, 299, 10, 300},
        {"shorter than two minutes", 1, 1001, 500, 520, 500, 740},
        {"short at the end of the file", 1, 1001, 990, 995, 756, 996},
        {"beyond the file", 1, 1001, 900, 5000, 761, 1001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        range::TrimRange range;
        range.SetRecordCount(1001);
        range.ResetTrimRange();
        range.DragTo(range::BarId::ScrollBar1, c.startLine);
        range.DragTo(range::BarId::ScrollBar2, c.endLine);
        ASSERT_EQ(range.StartLine(), c.startLine);
        ASSERT_EQ(range.EndLine(), c.endLine);
        DragRange(range, c.from, c.to);
        EXPECT_EQ(range.StartLine(), c.wantStart);
        EXPECT_EQ(range.EndLine(), c.wantEnd);
        EXPECT_EQ(range.Bar(range::BarId::ScrollBar1).Position(), c.wantStart);
        EXPECT_EQ(range.Bar(range::BarId::ScrollBar2).Position(), c.wantEnd);
    }
}

} // namespace
} // namespace app
