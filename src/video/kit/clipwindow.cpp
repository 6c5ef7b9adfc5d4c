#include "video/kit/clipwindow.h"

#include <algorithm>

namespace clipwindow {

// A report this far past the position shown is a stray one, where jumps
// are dropped.
constexpr unsigned long kReportJump = 60;

} // namespace clipwindow

void ClipWindow::setSpan(unsigned long before, unsigned long seconds, bool dropJumps)
{
    m_before = before;
    m_seconds = seconds;
    m_dropJumps = dropJumps;
}

void ClipWindow::reset()
{
    m_firstReport = true;
    m_finished = false;
    m_seekTime = 0;
    m_lastReported = 0;
    m_start = 0;
    m_end = 0;
}

void ClipWindow::openAt(unsigned long time)
{
    m_start = time > m_before ? time - m_before : 0;
    m_lastReported = m_start;
    m_end = m_start + m_seconds;
}

std::optional<unsigned long> ClipWindow::report(unsigned long time, unsigned long madeAt)
{
    if (m_finished)
        return std::nullopt;
    if (m_dropJumps && m_lastReported + clipwindow::kReportJump < time)
        return std::nullopt;
    if (m_seekTime != 0) {
        // Reports made before the last seek are stale.
        if (madeAt <= m_seekTime)
            return std::nullopt;
    } else if (m_firstReport) {
        m_firstReport = false;
        m_start = time;
        m_end = time + m_seconds;
    } else if (time <= m_lastReported) {
        return std::nullopt;
    }
    m_seekTime = 0;
    m_lastReported = time;
    // Unsigned: a report before the window start shows the window's end.
    return std::min(m_seconds, static_cast<unsigned long>(time - m_start));
}

unsigned long ClipWindow::seek(int offset, unsigned long now)
{
    m_seekTime = now;
    m_finished = false;
    return m_start + static_cast<unsigned long>(std::max(0, offset));
}
