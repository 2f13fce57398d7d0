#include "cli/progressbar.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace std::chrono_literals;

TEST(ProgressBar, DrawsOnlyWhenEnabledAndAfterItsDelay)
{
    std::ostringstream disabled;
    std::ostringstream quick;
    {
        cli::ProgressBar off(disabled, false, "trim", 0ms);
        off.SetProgress(50);
        cli::ProgressBar notYet(quick, true, "trim", 1h);
        notYet.SetProgress(50);
    }
    EXPECT_EQ(disabled.str(), "");
    EXPECT_EQ(quick.str(), "");
}

TEST(ProgressBar, RedrawsOnChangeAndClearsItsLineAtTheEnd)
{
    std::ostringstream stream;
    {
        cli::ProgressBar bar(stream, true, "scan", 0ms);
        bar.SetSteps(1, 4);
        const std::string once = stream.str();
        EXPECT_EQ(once, "\rscan [" + std::string(10, '#') + std::string(30, ' ') + "] 25%");
        bar.SetProgress(25);
        EXPECT_EQ(stream.str(), once);
        bar.SetProgress(100);
    }
    const std::string text = stream.str();
    EXPECT_NE(text.find("] 100%"), std::string::npos);
    EXPECT_TRUE(text.ends_with(std::string(52, ' ') + "\r"));
}

} // namespace
