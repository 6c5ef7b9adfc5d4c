#pragma once

// The charts of the person-flow statistics page: the guest flow's bars and
// lines (entered, left) and the area stay's lines (average, peak), each
// made in its container when first drawn, and the callout that names the
// slot and the figure under the cursor.

#include "clientlib/charts/znchartcallout.h"

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <utility>

class QPointF;
class QWidget;
class RegionFlowRecord;
class RegionStayRecord;
class ZNChartView;
namespace QtCharts {
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QChart;
class QLineSeries;
class QValueAxis;
}

class AreaStatisticsCharts
{
public:
    enum Line { FlowEnter, FlowLeave, Stay, Peak };

    // host parents the callout and is the context of the charts'
    // connections; the containers hold the charts once drawn.
    AreaStatisticsCharts(QWidget *host, QWidget *flowBars, QWidget *flowLines, QWidget *stayLines);

    // Draws a guest-flow answer of a method and a date, rows by time.
    void showFlow(const QMap<QString, RegionFlowRecord> &rows, int method, const QDate &date, const QString &title);
    void showStay(const QMap<QString, RegionStayRecord> &rows, int method, const QDate &date, const QString &title);
    // The series' names in the language now in use, and the titles.
    void relabel(const QString &flowTitle, const QString &stayTitle);

    // The pointer entered (on) or left a bar or a line's point: the callout
    // names the slot of the search drawn and the figure.
    void barHovered(bool on, int index, QtCharts::QBarSet *set);
    void lineHovered(Line line, const QPointF &point, bool on);
    void showCallout(const QString &text, const QPoint &globalPos);

private:
    // The members of one two-line chart, made together on first use.
    struct LineChart
    {
        QtCharts::QLineSeries **first;
        QtCharts::QLineSeries **second;
        QtCharts::QCategoryAxis **axisX;
        QtCharts::QValueAxis **axisY;
        QtCharts::QChart **chart;
        ZNChartView **view;
    };

    void buildLineChart(const LineChart &c, const std::pair<const char *, const char *> &names, QWidget *container,
                        const char *viewName, Line firstLine);
    void showFlowBars(const QMap<QString, RegionFlowRecord> &rows, int method, const QDate &date, const QString &title);
    void showFlowLines(const QMap<QString, RegionFlowRecord> &rows, int method, const QDate &date,
                       const QString &title);
    QString flowSlotText(int index) const;

    QWidget *m_host;
    QWidget *m_flowBars;
    QWidget *m_flowLines;
    QWidget *m_stayLines;
    ZNChartCallout m_callout;

    QtCharts::QBarSet *m_enterBars = nullptr;
    QtCharts::QBarSet *m_leaveBars = nullptr;
    QtCharts::QBarSeries *m_barSeries = nullptr;
    QtCharts::QChart *m_barChart = nullptr;
    QtCharts::QBarCategoryAxis *m_barAxisX = nullptr;
    QtCharts::QValueAxis *m_barAxisY = nullptr;
    ZNChartView *m_barView = nullptr;
    QtCharts::QLineSeries *m_enterLine = nullptr;
    QtCharts::QLineSeries *m_leaveLine = nullptr;
    QtCharts::QCategoryAxis *m_flowAxisX = nullptr;
    QtCharts::QValueAxis *m_flowAxisY = nullptr;
    QtCharts::QChart *m_flowChart = nullptr;
    ZNChartView *m_flowView = nullptr;
    QtCharts::QLineSeries *m_stayLine = nullptr;
    QtCharts::QLineSeries *m_peakLine = nullptr;
    QtCharts::QCategoryAxis *m_stayAxisX = nullptr;
    QtCharts::QValueAxis *m_stayAxisY = nullptr;
    QtCharts::QChart *m_stayChart = nullptr;
    ZNChartView *m_stayView = nullptr;

    // What the charts show: the method and date of the last drawn search.
    int m_flowMethod;
    QDate m_flowDate;
    int m_stayMethod;
    QDate m_stayDate;
};
