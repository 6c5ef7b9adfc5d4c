#pragma once

// The person-flow preview's charts and their legend strip: entered persons
// of the last six hours against yesterday and last week, today's entered
// and left persons per hour, and the last hour per channel as bars. They
// draw what the page hands them; the chart objects are made at the first
// data and refilled afterwards.

#include "clientlib/widgets/basewidget.h"
#include "peoplecount/preview/peopleflowfigures.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QPointF>

class QLabel;
class QScrollArea;

namespace QtCharts {
class QBarCategoryAxis;
class QBarSet;
class QChart;
class QChartView;
class QDateTimeAxis;
class QHorizontalBarSeries;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

// A coloured square and a text per item.
class LegendLabel : public QWidget
{
    Q_OBJECT
public:
    using Item = QPair<QString, QString>; // text, colour

    explicit LegendLabel(QWidget *parent = nullptr);

    void setLegendItems(const QList<Item> &items, int spacing, bool colouredText);
    void setFontSize(int pixels);
    void updateLegendItems(const QList<Item> &items);
    QList<QLabel *> textLabels() const;

private:
    int m_fontSize = 12;
    QList<QPair<QLabel *, QLabel *>> m_itemLabels;
};

// The y axis of a count chart set by the rule for its largest value, or to
// 0..emptyMax with its ticks unchanged when there is none.
void applyCountAxis(QtCharts::QValueAxis *axis, const QList<QPointF> &points, int emptyMax);

// What the three charts share: the legend, the host of the chart view, the
// colours, the chart and its count axis, made at the first data, and the
// view's tip.
class FlowChartWidget : public BaseWidget
{
public:
    void showChartTips(const QString &text, const int &type) { setTips(text, type); }

    QtCharts::QChart *chart() const { return m_chart; }
    QtCharts::QValueAxis *countAxis() const { return m_countAxis; }

protected:
    explicit FlowChartWidget(QWidget *parent) : BaseWidget(parent) {}

    // The legend's entered and left items in the first two colours.
    QList<LegendLabel::Item> enterLeaveItems() const;
    // A line point's count left of the cursor while it is hovered.
    void showLineTip(const QPointF &point, bool state);

    LegendLabel *m_legend = nullptr;
    QWidget *m_host = nullptr;
    QStringList m_colours;
    QtCharts::QChart *m_chart = nullptr;
    QtCharts::QValueAxis *m_countAxis = nullptr;
    QtCharts::QChartView *m_chartView = nullptr;
    QLabel *m_tipLabel = nullptr;
};

class LineChartEnterTotalWidget : public FlowChartWidget
{
    Q_OBJECT
public:
    explicit LineChartEnterTotalWidget(QWidget *parent = nullptr);

    void setChartData(const QDateTime &start, const QDateTime &end, int total, QList<QPointF> yesterday,
                      QList<QPointF> lastWeek, QList<QPointF> today);
    void retranslateUi() override;

private:
    LegendLabel *m_title = nullptr;
    QLabel *m_value = nullptr;
    QLabel *m_unit = nullptr;
    QtCharts::QLineSeries *m_series[3] = {nullptr, nullptr, nullptr}; // today, yesterday, last week
    QtCharts::QDateTimeAxis *m_timeAxis = nullptr;
};

class LineChartEnterOrLeaveWidget : public FlowChartWidget
{
    Q_OBJECT
public:
    explicit LineChartEnterOrLeaveWidget(QWidget *parent = nullptr);

    void setChartData(QList<QPointF> enter, QList<QPointF> leave);
    void retranslateUi() override;

private:
    QtCharts::QLineSeries *m_series[2] = {nullptr, nullptr}; // enter, leave
};

class BarChartEnterOrLeaveWidget : public FlowChartWidget
{
    Q_OBJECT
public:
    explicit BarChartEnterOrLeaveWidget(QWidget *parent = nullptr);

    // One bar pair per channel, in the order given (by name, then uid).
    void setChartData(const QList<ChannelFlow> &channels);
    void setTimeText(const QString &text);
    void retranslateUi() override;
    QStringList categories() const;
    QWidget *host() const { return m_host; }

private:
    void slotSelected(bool status, int index, QtCharts::QBarSet *set);

    QLabel *m_time = nullptr;
    QtCharts::QBarSet *m_enter = nullptr;
    QtCharts::QBarSet *m_leave = nullptr;
    QtCharts::QHorizontalBarSeries *m_series = nullptr;
    QtCharts::QBarCategoryAxis *m_categoryAxis = nullptr;
};
