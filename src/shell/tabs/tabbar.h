#pragma once

#include <QtWidgets/QTabBar>

class QDropEvent;

// The tab bar of every tab widget: it decides when dragging a tab becomes a
// drag out of the window, and which tab index a drop from another window hits.
class TabBar : public QTabBar
{
    Q_OBJECT
public:
    explicit TabBar(QWidget *parent = nullptr);

    // Whether the drop belongs to this bar; emits endDragTab() with the target
    // index when it does.
    bool handleDrop(QDropEvent *event);

Q_SIGNALS:
    void starDragTab(const int &index);
    void endDragTab(const int &index, const QPoint &pos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
    QPoint m_pressPoint;
};
