#include "clientlib/charts/znchartview.h"

#include <QtGui/QMouseEvent>

ZNChartView::ZNChartView(QtCharts::QChart *chart, QWidget *parent) : QtCharts::QChartView(chart, parent)
{
    setMouseTracking(true);
}

void ZNChartView::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT mouseMoved(event->globalPos());
    QtCharts::QChartView::mouseMoveEvent(event);
}

void ZNChartView::wheelEvent(QWheelEvent *event)
{
    Q_EMIT mouseWheel(event);
    QtCharts::QChartView::wheelEvent(event);
}

void ZNChartView::mousePressEvent(QMouseEvent *event)
{
    Q_EMIT mousePress(event);
    QtCharts::QChartView::mousePressEvent(event);
}

void ZNChartView::mouseReleaseEvent(QMouseEvent *event)
{
    Q_EMIT mouseRelease(event);
    QtCharts::QChartView::mouseReleaseEvent(event);
}

void ZNChartView::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_EMIT mouseDoubleClick(event);
    QtCharts::QChartView::mouseDoubleClickEvent(event);
}
