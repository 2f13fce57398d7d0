#pragma once

#include "gac/copyobserver.h"

#include <chrono>
#include <ostream>
#include <string>

namespace cli {

/// A one-line progress bar for work that takes a while: nothing is drawn before `delay` has
/// passed since construction, so quick work leaves the stream untouched, and a disabled bar
/// never draws. The line is redrawn only when the percentage changes and is cleared when the
/// bar goes out of scope.
class ProgressBar : public gac::CopyObserver
{
public:
    static constexpr std::chrono::milliseconds kDefaultDelay{500};

    ProgressBar(std::ostream& stream, bool enabled, std::string label,
                std::chrono::milliseconds delay = kDefaultDelay);
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;
    ~ProgressBar() override;

    /// Shows `percent` (0 to 100) done.
    void SetProgress(int percent) override;

    /// Shows `done` of `total` steps done.
    void SetSteps(std::size_t done, std::size_t total);

    void HandlePendingEvents() override {}

private:
    std::ostream& m_stream;
    bool m_enabled;
    std::string m_label;
    std::chrono::steady_clock::time_point m_showFrom;
    int m_shown = -1;
};

} // namespace cli
