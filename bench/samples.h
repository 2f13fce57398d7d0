#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

/// Repeated measurements of one thing.
class Samples
{
public:
    void Add(double value) { m_values.push_back(value); }

    /// The middle value (the mean of the two middle ones for an even count); 0 when empty.
    double Median() const
    {
        if (m_values.empty()) {
            return 0;
        }
        std::vector<double> sorted = m_values;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t middle = sorted.size() / 2;
        return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
    }

    double Min() const
    {
        return m_values.empty() ? 0 : *std::min_element(m_values.begin(), m_values.end());
    }
    double Max() const
    {
        return m_values.empty() ? 0 : *std::max_element(m_values.begin(), m_values.end());
    }

private:
    std::vector<double> m_values;
};

/// Runs `work` and returns the seconds it took.
template <typename Work> double TimeSeconds(Work&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace bench
