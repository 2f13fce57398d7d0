/*
 * Checks how app::CopyProgress holds back its two jobs during a copy, handling the window's
 * pending events and moving the progress bar, and how it abandons the copy once the window is
 * asked to close. The limits are real time: a test either sleeps past a short one or sets kNever,
 * which cannot run out while it runs.
 */
#include "app/copyprogress.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr std::chrono::milliseconds kNever = 1h;

/// Posts an event that notes when the window's event handling delivers it.
class PendingEvent
{
public:
    PendingEvent() { Post(); }

    // The timer fires only when events are handled, so the flag stays false until then. Its
    // callback writes to this object, which must therefore live until the event has been delivered
    // or dropped.
    void Post()
    {
        m_delivered = false;
        QTimer::singleShot(0, QCoreApplication::instance(), [this] { m_delivered = true; });
    }

    /// Whether it was delivered; a delivered event is posted again.
    bool Delivered()
    {
        const bool delivered = m_delivered;
        if (delivered) {
            // Posted again so that the next turn has something to deliver; an event still waiting
            // is not doubled.
            Post();
        }
        return delivered;
    }

    ~PendingEvent() { QCoreApplication::processEvents(); } // nothing left for the next test

private:
    bool m_delivered = false;
};

TEST(CopyProgress, HandlesEventsAtOnceAndThenOncePerInterval)
{
    const struct
    {
        const char* name;
        std::chrono::milliseconds interval;
        std::chrono::milliseconds pause;
        bool handledAgain;
    } rows[] = {
        {"again within the interval", kNever, 0ms, false},
        {"again once it has passed", 20ms, 30ms, true},
        {"no interval", 0ms, 0ms, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QProgressBar bar;
        app::CopyProgress progress(
            bar, [] { return false; }, row.interval);
        // The first turn must deliver this event whatever the interval. The event posted by
        // Delivered() then shows whether the second turn did anything.
        PendingEvent event;
        progress.HandlePendingEvents();
        EXPECT_TRUE(event.Delivered());
        std::this_thread::sleep_for(row.pause);
        progress.HandlePendingEvents();
        EXPECT_EQ(event.Delivered(), row.handledAgain);
    }
}

TEST(CopyProgress, ShowsStartAndEndAtOnceAndTheSharesBetweenOncePerFrame)
{
    const struct
    {
        const char* name;
        std::chrono::milliseconds frame;
        // The bar's value after each of the steps 0, 1, 2, 50, 100 and 0. With a frame that never
        // passes, 1, 2 and 50 leave the bar at 0, yet 100 and the final 0 still get through.
        std::vector<int> shown;
    } rows[] = {
        {"within a frame of the start", kNever, {0, 0, 0, 0, 100, 0}},
        {"no frame", 0ms, {0, 1, 2, 50, 100, 0}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QProgressBar bar;
        bar.setRange(0, 100);
        app::CopyProgress progress(
            bar, [] { return false; }, kNever, row.frame);
        std::vector<int> shown;
        for (const int percent : {0, 1, 2, 50, 100, 0}) {
            progress.SetProgress(percent);
            shown.push_back(bar.value());
        }
        EXPECT_EQ(shown, row.shown);
    }
}

TEST(CopyProgress, WindowAskedToCloseAbandonsTheCopyAtTheNextTurn)
{
    QProgressBar bar;
    bool closing = false;
    app::CopyProgress progress(
        bar, [&closing] { return closing; }, 20ms);
    // Uses up the first turn, which is always due, so that the next call falls within the 20 ms
    // and does not look at the closing flag.
    progress.HandlePendingEvents();
    closing = true;
    EXPECT_NO_THROW(progress.HandlePendingEvents()); // no turn yet: nothing was handled
    std::this_thread::sleep_for(30ms);
    EXPECT_THROW(progress.HandlePendingEvents(), app::CopyAbandoned);
}

} // namespace
