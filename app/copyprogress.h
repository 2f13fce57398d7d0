#pragma once

#include "gac/copyobserver.h"

#include <QElapsedTimer>

#include <chrono>
#include <functional>

class QProgressBar;

namespace app {

/// Thrown out of a running copy when the window is closing, to stop it cleanly; the copy
/// then removes its unfinished output. Not an error: nothing is shown for it.
struct CopyAbandoned
{};

/// How often a running copy lets the window handle its events: often enough that the window
/// answers at once, seldom enough that asking costs the copy nothing worth measuring.
inline constexpr std::chrono::milliseconds kEventInterval{4};

/// How often the progress bar is brought up to date during a copy: once a screen frame. Each
/// change of its filled part repaints it there and then, which takes longer than copying a
/// percent of a full-orbit file; more often would not be seen.
inline constexpr std::chrono::milliseconds kFrameInterval{16};

/// Shows a copy's progress in the window's progress bar and keeps the window live while the
/// copy runs.
class CopyProgress : public gac::CopyObserver
{
public:
    /// `closing` tells whether the window has been asked to close meanwhile; the intervals
    /// pace the event handling and the bar (see HandlePendingEvents).
    CopyProgress(QProgressBar& bar, std::function<bool()> closing,
                 std::chrono::milliseconds eventInterval = kEventInterval,
                 std::chrono::milliseconds frameInterval = kFrameInterval);

    /// Notes the share copied. 0, which a copy reports before its first record and after its
    /// last, and 100 are shown at once; the shares between at the latest frameInterval after
    /// the bar last changed, when the copy next reports a record.
    void SetProgress(int percent) override;

    /// Lets the window handle what is waiting (painting, input) on the first call and then
    /// whenever eventInterval has passed since it last did; otherwise returns at once.
    /// Throws CopyAbandoned after a turn in which the window was asked to close.
    void HandlePendingEvents() override;

private:
    /// Whether `interval` has passed since `last` (or nothing happened yet, `last` < 0).
    bool HasPassed(qint64 last, std::chrono::milliseconds interval) const;

    QProgressBar& m_bar;
    std::function<bool()> m_closing;
    std::chrono::milliseconds m_eventInterval;
    std::chrono::milliseconds m_frameInterval;
    QElapsedTimer m_clock;
    qint64 m_lastTurnNs = -1;
    qint64 m_lastShownNs = -1;
};

} // namespace app
