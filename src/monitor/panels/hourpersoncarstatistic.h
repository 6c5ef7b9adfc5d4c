#pragma once

// Today's persons and vehicles per hour as vertical bars, two per hour. The
// map view hands in the counts.
//
// The bars stand on the hour axis (24 categories, "0" to "23"), whose own
// labels stay hidden: a bar category axis draws every category's label and
// cuts them all to "..." once the panel is narrow. The hours read on a
// second axis under it instead, every hour where the plot has room for 24
// labels, else every second, third, fourth or sixth, always whole.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QVector>

class QLabel;

namespace QtCharts {
class QBarCategoryAxis;
class QBarSeries;
class QBarSet;
class QCategoryAxis;
class QChart;
class QChartView;
class QValueAxis;
} // namespace QtCharts

class HourPersonCarStatistic : public BaseWidget
{
    Q_OBJECT
public:
    explicit HourPersonCarStatistic(QWidget *parent = nullptr);

    // Keys "00" .. "23", the same in both maps.
    void updateStatistics(QMap<QString, double> personsByHour, QMap<QString, double> carsByHour);
    void retranslateUi() override;

    QtCharts::QBarSet *personSet() const { return m_personSet; }
    QtCharts::QBarSet *carSet() const { return m_carSet; }
    QtCharts::QValueAxis *countAxis() const { return m_countAxis; }
    QtCharts::QBarCategoryAxis *hourAxis() const { return m_hourAxis; }
    // The hours as they read under the bars, every labelStep()th.
    QtCharts::QCategoryAxis *hourLabelAxis() const { return m_hourLabelAxis; }
    int labelStep() const { return m_labelStep; }
    QtCharts::QChartView *hourChartView() const { return m_hourChartView; }

public Q_SLOTS:
    void slotBarSelected(bool status, int index, QtCharts::QBarSet *p_barSet);

private:
    void createChart();
    void refreshChart();
    // The step of the shown hours for the plot's width.
    void fitHourLabels();

    QLabel *m_title = nullptr;
    QWidget *m_chartArea = nullptr;
    QLabel *m_tipLabel = nullptr;
    QtCharts::QBarSet *m_personSet = nullptr;
    QtCharts::QBarSet *m_carSet = nullptr;
    QtCharts::QBarSeries *m_barSeries = nullptr;
    QtCharts::QChart *m_hourChart = nullptr;
    QtCharts::QBarCategoryAxis *m_hourAxis = nullptr;
    QtCharts::QValueAxis *m_countAxis = nullptr;
    QtCharts::QCategoryAxis *m_hourLabelAxis = nullptr;
    int m_labelStep = 0;
    QtCharts::QChartView *m_hourChartView = nullptr;
    bool m_chartsBuilt = false;
    QVector<double> m_personValues;
    QVector<double> m_carValues;
    QStringList m_hourLabels;
};
