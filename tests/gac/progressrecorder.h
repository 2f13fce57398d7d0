#pragma once

#include "gac/copyobserver.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace gactest {

/// Thrown by ProgressRecorder to abandon a copy, as a closing window would.
struct CopyAbandoned : std::runtime_error
{
    CopyAbandoned() : std::runtime_error("abandoned") {}
};

/// Logs what a copy reports: "progress N" and "events".
class ProgressRecorder : public gac::CopyObserver
{
public:
    void SetProgress(int percent) override { log.push_back("progress " + std::to_string(percent)); }

    void HandlePendingEvents() override
    {
        log.emplace_back("events");
        if (--m_eventsBeforeAbandoning == 0) {
            throw CopyAbandoned();
        }
    }

    /// Throws CopyAbandoned from the nth HandlePendingEvents() from now on.
    void AbandonAtEvents(int n) { m_eventsBeforeAbandoning = n; }

    std::vector<std::string> log;

private:
    int m_eventsBeforeAbandoning = -1;
};

} // namespace gactest
