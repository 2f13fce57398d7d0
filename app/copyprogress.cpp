/*
 * Updates a progress bar and runs pending events during a copy, each held back by its own interval
 * and timed against one clock started in the constructor.
 */
#include "app/copyprogress.h"

#include <QCoreApplication>
#include <QProgressBar>

namespace app {
namespace {

constexpr int kWhole = 100;

} // namespace

CopyProgress::CopyProgress(QProgressBar& bar, std::function<bool()> closing,
                           std::chrono::milliseconds eventInterval,
                           std::chrono::milliseconds frameInterval)
    : m_bar(bar), m_closing(std::move(closing)), m_eventInterval(eventInterval),
      m_frameInterval(frameInterval)
{
    m_clock.start();
}

bool CopyProgress::HasPassed(qint64 last, std::chrono::milliseconds interval) const
{
    // A negative time counts as long past.
    return last < 0 || m_clock.nsecsElapsed() - last >= std::chrono::nanoseconds(interval).count();
}

void CopyProgress::SetProgress(int percent)
{
    if (percent == m_bar.value()) {
        return;
    }
    // 0 and 100 are shown whatever the time, so the bar does not stop short of the end.
    if (percent == 0 || percent == kWhole || HasPassed(m_lastShownNs, m_frameInterval)) {
        m_bar.setValue(percent);
        m_lastShownNs = m_clock.nsecsElapsed();
    }
}

void CopyProgress::HandlePendingEvents()
{
    if (!HasPassed(m_lastTurnNs, m_eventInterval)) {
        return;
    }
    QCoreApplication::processEvents();
    m_lastTurnNs = m_clock.nsecsElapsed();
    // Asked after the events have run, since one of them may be the request to close; the
    // exception then unwinds the copy.
    if (m_closing()) {
        throw CopyAbandoned{};
    }
}

} // namespace app
