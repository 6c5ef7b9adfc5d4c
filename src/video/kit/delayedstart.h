#pragma once

// A play request sent after a wait, on a timer rather than asleep on the
// GUI thread. A cancel drops it; parking it (its window hidden during the
// wait) keeps it for a resume, which waits again.

#include <QtCore/QTimer>

#include <functional>

class DelayedStart
{
public:
    explicit DelayedStart(int waitMs);

    // Runs start at once, or after the wait; either way what was pending
    // or parked goes.
    void send(bool wait, std::function<void()> start);
    void cancel();
    // A wait under way stops, and what it would start is kept.
    void park();
    // A parked start waits again; false when none is parked.
    bool resume();

    bool isPending() const { return m_timer.isActive(); }
    bool isParked() const { return m_parked; }

private:
    QTimer m_timer;
    std::function<void()> m_start;
    bool m_parked = false;
};
