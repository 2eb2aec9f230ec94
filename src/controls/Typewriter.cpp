/*
 * Shows a text one character per timer tick. type clears the caption and starts the timer; tick
 * moves one pending character across and stops the timer once none remain.
 */
#include "controls/Typewriter.h"

#include <QTimer>

Typewriter::Typewriter(QTimer *timer, Show show) : m_timer(timer), m_show(std::move(show))
{
}

void Typewriter::type(const QString &text)
{
    m_typed.clear();
    m_show(m_typed);
    m_pending = text;
    m_timer->start();
}

void Typewriter::tick()
{
    if (!m_pending.isEmpty()) {
        m_typed += m_pending.front();
        m_pending.remove(0, 1);
        m_show(m_typed);
    }
    if (m_pending.isEmpty())
        m_timer->stop();
}
