#include "bench/eventturns.h"

#include <QCoreApplication>

#include <algorithm>

namespace bench {

EventTurnProbe::EventTurnProbe() : m_type(static_cast<QEvent::Type>(QEvent::registerEventType())) {}

void EventTurnProbe::Start()
{
    m_clock.start();
    m_lastNs = 0;
    m_longestNs = 0;
    m_turns = 0;
    m_watching = true;
    if (!m_posted) {
        m_posted = true;
        QCoreApplication::postEvent(this, new QEvent(m_type));
    }
}

void EventTurnProbe::Stop()
{
    NoteTurn();
    m_watching = false;
}

void EventTurnProbe::NoteTurn()
{
    const qint64 now = m_clock.nsecsElapsed();
    m_longestNs = std::max(m_longestNs, now - m_lastNs);
    m_lastNs = now;
}

bool EventTurnProbe::event(QEvent* event)
{
    if (event->type() != m_type) {
        return QObject::event(event);
    }
    m_posted = false;
    if (m_watching) {
        NoteTurn();
        ++m_turns;
        // Posted while the turn delivers events, it waits for the next turn.
        m_posted = true;
        QCoreApplication::postEvent(this, new QEvent(m_type));
    }
    return true;
}

} // namespace bench
