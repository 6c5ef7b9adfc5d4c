/*
 * Holds the drag state between mouse events: press() notes the place, step() works out an offset
 * without storing it, and dragTo() stores one the caller accepted. release() then hands that
 * offset out, and end() must follow to clear it.
 */
#include "video/timeline/timelinedrag.h"

#include <QtCore/QDateTime>

namespace timelinedrag {

constexpr int kPressGuardMs = 500;
constexpr int kDragStepMs = 100;

} // namespace timelinedrag

using namespace timelinedrag;

bool TimelineDrag::press(int x)
{
    if (m_pressClock.isValid() && m_pressClock.elapsed() < kPressGuardMs)
        return false;
    m_pressed = true;
    m_pressX = x;
    m_pressClock.restart();
    return true;
}

std::optional<int> TimelineDrag::step(int x, bool inside, double secondsPerPixel)
{
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    if (nowMs - m_lastStepMs <= kDragStepMs)
        return std::nullopt;
    // The step time is taken before the checks below, so a rejected position also uses up its 100
    // ms.
    m_lastStepMs = nowMs;
    if (!inside || m_pressX == 0)
        return std::nullopt;
    return int((m_pressX - x) * secondsPerPixel);
}

void TimelineDrag::dragTo(int offset, quint32 time)
{
    m_offset = offset;
    m_dragging = true;
    m_dragTime = time;
}

bool TimelineDrag::mayDoubleClick() const
{
    return !m_doubleClickClock.isValid() || m_doubleClickClock.elapsed() > kPressGuardMs;
}

void TimelineDrag::doubleClicked(int offset)
{
    m_offset = offset;
    m_doubleClickClock.restart();
}

int TimelineDrag::release(bool left)
{
    m_pressed = false;
    // A release that commits nothing leaves the dragging flag and time set, so the caller can
    // still see there is a drag to undo.
    if (!left || m_offset == 0)
        return 0;
    m_dragging = false;
    m_dragTime = 0;
    return m_offset;
}

void TimelineDrag::end()
{
    m_dragging = false;
    m_dragTime = 0;
    m_pressX = 0;
    m_offset = 0;
}

quint32 TimelineDrag::shownTime(quint32 current) const
{
    return m_dragging && m_dragTime != 0 ? m_dragTime : current;
}
