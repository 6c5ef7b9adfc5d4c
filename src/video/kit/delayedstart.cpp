#include "video/kit/delayedstart.h"

DelayedStart::DelayedStart(int waitMs)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(waitMs);
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
        const std::function<void()> start = std::move(m_start);
        m_start = nullptr;
        if (start)
            start();
    });
}

void DelayedStart::send(bool wait, std::function<void()> start)
{
    cancel();
    if (!wait) {
        start();
        return;
    }
    m_start = std::move(start);
    m_timer.start();
}

void DelayedStart::cancel()
{
    m_timer.stop();
    m_start = nullptr;
    m_parked = false;
}

void DelayedStart::park()
{
    if (!m_timer.isActive())
        return;
    m_timer.stop();
    m_parked = static_cast<bool>(m_start);
}

bool DelayedStart::resume()
{
    if (!m_parked || !m_start)
        return false;
    m_parked = false;
    m_timer.start();
    return true;
}
