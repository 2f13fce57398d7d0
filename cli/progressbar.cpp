#include "cli/progressbar.h"

#include <algorithm>

namespace cli {
namespace {

constexpr int kBarWidth = 40;

} // namespace

ProgressBar::ProgressBar(std::ostream& stream, bool enabled, std::string label,
                         std::chrono::milliseconds delay)
    : m_stream(stream), m_enabled(enabled), m_label(std::move(label)),
      m_showFrom(std::chrono::steady_clock::now() + delay)
{}

ProgressBar::~ProgressBar()
{
    if (m_shown >= 0) {
        // Blank the whole line so the next message starts on a clean one.
        m_stream << '\r' << std::string(m_label.size() + kBarWidth + 8, ' ') << '\r' << std::flush;
    }
}

void ProgressBar::SetProgress(int percent)
{
    percent = std::clamp(percent, 0, 100);
    if (!m_enabled || percent == m_shown || std::chrono::steady_clock::now() < m_showFrom) {
        return;
    }
    m_shown = percent;
    const int filled = percent * kBarWidth / 100;
    m_stream << '\r' << m_label << " [" << std::string(static_cast<std::size_t>(filled), '#')
             << std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') << "] " << percent
             << '%' << std::flush;
}

void ProgressBar::SetSteps(std::size_t done, std::size_t total)
{
    SetProgress(total == 0 ? 100 : static_cast<int>(done * 100 / total));
}

} // namespace cli
