#pragma once

// The preview's two area charts: staying persons over the last half hour
// with the places left beside them, and the person speed over the last
// six hours with its ratios to yesterday and last week.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QPointF>

class LegendLabel;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace QtCharts {
class QChart;
class QChartView;
class QDateTimeAxis;
class QLineSeries;
class QValueAxis;
} // namespace QtCharts

// The filled chart both panels draw; the y rule is the panel's.
class AreaChart
{
public:
    AreaChart(int xTicks, int yTicks, int emptyMax, bool speedRule);
    void update(QWidget *host, const QDateTime &start, const QDateTime &end, const QList<QPointF> &points);
    QtCharts::QChart *chart() const { return m_chart; }
    QtCharts::QValueAxis *yAxis() const { return m_yAxis; }

private:
    int m_xTicks;
    int m_yTicks;
    int m_emptyMax;
    bool m_speedRule;
    QtCharts::QChart *m_chart = nullptr;
    QtCharts::QChartView *m_view = nullptr;
    QtCharts::QDateTimeAxis *m_xAxis = nullptr;
    QtCharts::QValueAxis *m_yAxis = nullptr;
    QtCharts::QLineSeries *m_line = nullptr;
};

class AreaChartLeftWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit AreaChartLeftWidget(QWidget *parent = nullptr);
    ~AreaChartLeftWidget() override;

    void retranslateUi() override;
    void setDisplayMode(int mode);
    void setLeftPersonNum(const QString &text);
    void setChartData(const QDateTime &start, const QDateTime &end, QList<QPointF> points);
    const AreaChart &areaChart() const { return m_chart; }

private:
    LegendLabel *m_legend = nullptr;
    QLabel *m_leftCaption = nullptr;
    QLabel *m_value = nullptr;
    QLabel *m_leftValue = nullptr;
    QVBoxLayout *m_top = nullptr;
    QWidget *m_host = nullptr;
    AreaChart m_chart;
};

class AreaChartRightWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit AreaChartRightWidget(QWidget *parent = nullptr);
    ~AreaChartRightWidget() override;

    void retranslateUi() override;
    void setChartData(float yesterday, float lastWeek, const QDateTime &start, const QDateTime &end,
                      QList<QPointF> points);
    const AreaChart &areaChart() const { return m_chart; }

private:
    LegendLabel *m_legend = nullptr;
    QPushButton *m_tip = nullptr;
    QLabel *m_speed = nullptr;
    QLabel *m_speedUnit = nullptr;
    QLabel *m_yesterdayCaption = nullptr;
    QLabel *m_yesterday = nullptr;
    QLabel *m_lastWeekCaption = nullptr;
    QLabel *m_lastWeek = nullptr;
    QWidget *m_host = nullptr;
    AreaChart m_chart;
};
