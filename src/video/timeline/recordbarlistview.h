#pragma once

// The rows area of the record timeline: a plain background with row lines.
// Mouse input goes on to the timeline widget under it, which drags the time;
// horizontal wheel turns are swallowed (the time is moved by dragging only).

#include <QtWidgets/QGraphicsView>

class RecordBarListView : public QGraphicsView
{
    Q_OBJECT
public:
    RecordBarListView(QGraphicsScene *scene, QWidget *parent = nullptr);

    void setRowCount(int rows);
    int rowCount() const { return m_rowCount; }

Q_SIGNALS:
    void verticalScroll(int dy);

protected:
    void drawBackground(QPainter *painter, const QRectF &rect) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int m_rowCount = 0;
    bool m_pressed = false;
};
