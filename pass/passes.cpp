#include "pass/passes.h"

namespace pass {

std::string_view BreakKindName(BreakKind kind) noexcept
{
    switch (kind) {
    case BreakKind::NewPass:
        return "new-pass";
    case BreakKind::Gap:
        return "gap";
    case BreakKind::Repeat:
        return "repeat";
    case BreakKind::TimeJump:
        break;
    }
    return "time-jump";
}

void PassAnalyser::Add(const gac::LineSummary& line)
{
    const auto startPass = [this, &line] {
        m_result.passes.push_back({line.line, line.line, line.time, line.time});
        m_passFirstNumber = line.scanLineNumber;
    };
    const std::int64_t ms = gac::MillisecondsSinceEpoch(line.time);
    const std::int32_t n = line.scanLineNumber;
    if (!m_started) {
        startPass();
        m_started = true;
        m_previousNumber = n;
        m_previousMs = ms;
        return;
    }
    const std::int32_t p = m_previousNumber;
    if (n < p && n <= m_passFirstNumber) {
        m_result.breaks.push_back({line.line, BreakKind::NewPass, 0});
        startPass();
    } else if (n <= p) {
        m_result.breaks.push_back({line.line, BreakKind::Repeat, 0});
    } else {
        if (n > p + 1) {
            m_result.breaks.push_back({line.line, BreakKind::Gap, n - p - 1});
        }
        const std::int64_t elapsed = ms - m_previousMs;
        if (elapsed < 0 || elapsed > (n - p) * kLineIntervalMs + kTimeJumpToleranceMs) {
            m_result.breaks.push_back({line.line, BreakKind::TimeJump, 0});
        }
    }
    PassSpan& pass = m_result.passes.back();
    pass.lastLine = line.line;
    pass.lastTime = line.time;
    m_previousNumber = n;
    m_previousMs = ms;
}

PassAnalysis AnalysePasses(std::span<const gac::LineSummary> lines)
{
    PassAnalyser analyser;
    for (const gac::LineSummary& line : lines) {
        analyser.Add(line);
    }
    return analyser.Result();
}

} // namespace pass
