#pragma once

// A label the left button drags: freely (mode 0), only up and down (1,
// x fixed) or only sideways (2, y fixed).

#include <QtCore/QPoint>
#include <QtWidgets/QLabel>

class DragLabel : public QLabel
{
public:
    explicit DragLabel(QWidget *parent = nullptr);

    // Mode 1 fixes x at value, mode 2 y.
    void setDragMode(int mode, int value);
    // Where the drag last moved the label (its top-left).
    int dragX() const { return m_dragPos.x(); }
    int dragY() const { return m_dragPos.y(); }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPoint m_grabOffset;
    QPoint m_dragPos;
    int m_mode = 0;
};
