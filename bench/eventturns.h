#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

namespace bench {

/// Watches how often the window's event handling takes a turn: it keeps one event of its own
/// posted, which the next turn delivers, and notes the time between deliveries. Measured from
/// outside, so it sees what a user's click would wait for, whoever handles the events.
class EventTurnProbe : public QObject
{
public:
    EventTurnProbe();

    /// Starts watching now; the first gap runs from here to the first turn.
    void Start();

    /// Stops watching; the last gap runs from the last turn to here.
    void Stop();

    /// The longest gap seen between Start and Stop, in milliseconds.
    double LongestGapMs() const { return static_cast<double>(m_longestNs) * 1e-6; }

    /// The number of turns seen between Start and Stop.
    int Turns() const { return m_turns; }

protected:
    bool event(QEvent* event) override;

private:
    void NoteTurn();

    QEvent::Type m_type;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
    int m_turns = 0;
    bool m_watching = false;
    bool m_posted = false;
};

} // namespace bench
