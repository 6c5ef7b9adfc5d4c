#pragma once

// A chart view that reports where the mouse is, so a callout can follow the
// cursor across the chart.

#include <QtCharts/QChartView>

class ZNChartView : public QtCharts::QChartView
{
    Q_OBJECT
public:
    // The view shows chart (it takes ownership, as QChartView does).
    ZNChartView(QtCharts::QChart *chart, QWidget *parent = nullptr);

Q_SIGNALS:
    // The cursor's global position, on every move over the view.
    void mouseMoved(QPoint point);
    // The view's mouse events, positions in view coordinates.
    void mouseWheel(QWheelEvent *event);
    void mousePress(QMouseEvent *event);
    void mouseRelease(QMouseEvent *event);
    void mouseDoubleClick(QMouseEvent *event);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};
