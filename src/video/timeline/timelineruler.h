#pragma once

// The record timeline's ruler over its rows: 24 divisions of ticks under
// the time strip (the middle one, the current time, a line down over the
// rows) and the line under the strip. The ticks are widgets of their own,
// so the rows' scene never repaints for them.

#include <QtCore/QVector>

class QLabel;
class QWidget;

class TimelineRuler
{
public:
    // The ticks and the line on frame, hidden; focus takes their focus.
    void build(QWidget *frame, QWidget *focus);
    // Placed across width, the middle tick height tall.
    void layout(int width, int height);
    void show();

    const QVector<QWidget *> &ticks() const { return m_ticks; }

private:
    QVector<QWidget *> m_ticks;
    QLabel *m_line = nullptr;
};
