/*
 * Reports the pointer's global position on each mouse move, button held or not, before QChartView
 * handles the event.
 */
#include "clientlib/widgets/znchartview.h"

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
