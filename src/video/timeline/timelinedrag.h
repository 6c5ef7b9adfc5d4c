#pragma once

// The operator's press, drag and double click over the record timeline,
// without widgets: a press or a double click within half a second of the
// last one is ignored, a drag steps at most every 100 ms by the mouse's
// distance from the press, and a left release commits the offset a drag
// or a double click left. Offsets are seconds from the current time.

#include <QtCore/QElapsedTimer>
#include <QtCore/QtGlobal>

#include <optional>

class TimelineDrag
{
public:
    // A press at x; false when it came too soon after the last.
    bool press(int x);
    // The drag's offset for the mouse at x, or none: not a step (too soon
    // after the last one, outside the timeline, no press place).
    std::optional<int> step(int x, bool inside, double secondsPerPixel);
    // The drag now shows time, offset from the current time.
    void dragTo(int offset, quint32 time);
    // A double click may move the time (not too soon after the last).
    bool mayDoubleClick() const;
    void doubleClicked(int offset);
    // The button let go: the offset a left release commits (0 for none);
    // a committed drag no longer counts as shown.
    int release(bool left);
    // Every trace of the drag gone but the press clocks.
    void end();

    bool isPressed() const { return m_pressed; }
    bool isDragging() const { return m_dragging; }
    // The time the drag shows, 0 while none.
    quint32 dragTime() const { return m_dragTime; }
    // What the rows show while pressed: the drag's time, else current.
    quint32 shownTime(quint32 current) const;

private:
    bool m_pressed = false;
    bool m_dragging = false;
    int m_pressX = 0;
    int m_offset = 0;
    quint32 m_dragTime = 0;
    QElapsedTimer m_pressClock;
    QElapsedTimer m_doubleClickClock;
    qint64 m_lastStepMs = 0;
};
