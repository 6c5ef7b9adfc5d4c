#pragma once

// The last seven days as horizontal bars: the alarms per day, or the
// persons and vehicles per day, chosen with the selector label's drop-down
// or the two-dot switch under the chart; with auto switch on the two
// charts alternate every 10 s (paused while the pointer is on the switch).
// The map view hands in the counts; the panel hides itself while the map
// container is lower than 920 px and says so (sig_isWidgetHide).

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QVector>

class DayStatisticDropDownBox;
class LivePageState;
class LabelDynamicSwitch;
class OptionalLabel;
class QLabel;
class QTimer;

namespace QtCharts {
class QBarCategoryAxis;
class QBarSet;
class QChart;
class QChartView;
class QHorizontalBarSeries;
class QValueAxis;
} // namespace QtCharts

class DayStatisticChart : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kShownHeight = 920;
    static constexpr int kSwitchMs = 10000;

    // Without a state the panel keeps one of its own (LivePageState::standalone).
    explicit DayStatisticChart(QWidget *parent = nullptr, LivePageState *state = nullptr);

    // Keys "yyyy-MM-dd", the last one today; the three maps share the keys.
    void updateStatistics(QMap<QString, double> alarmsByDay, QMap<QString, double> personsByDay,
                          QMap<QString, double> carsByDay);

    int displayMode() const { return m_displayMode; }
    bool autoSwitch() const { return m_autoSwitch; }
    QTimer *switchTimer() const { return m_switchTimer; }
    DayStatisticDropDownBox *dropDownBox() const { return m_dropDownBox; }
    // The day labels both charts show, oldest first (empty before the first
    // update).
    QStringList dayLabels() const;
    QtCharts::QBarSet *alarmSet() const { return m_alarmSet; }
    QtCharts::QBarSet *personSet() const { return m_personSet; }
    QtCharts::QBarSet *carSet() const { return m_carSet; }
    QtCharts::QValueAxis *alarmValueAxis() const { return m_alarmValueAxis; }
    QtCharts::QValueAxis *personCarValueAxis() const { return m_personCarValueAxis; }
    QtCharts::QChartView *alarmChartView() const { return m_alarmChartView; }
    QtCharts::QChartView *personCarChartView() const { return m_personCarChartView; }

    void initForm() override;
    void retranslateUi() override;
    void releaseResource() override;

Q_SIGNALS:
    void sig_isWidgetHide(bool state);

public Q_SLOTS:
    void slotSwitchChart();
    void slotLabelSelectclicked(bool isCliked);
    void slotCheckBoxAutoSwitchClicked(bool checked);
    void slotRadioButtonAlarmClicked();
    void slotRadioButtonPersonCarClicked();
    void slotDynamicSwitchClicked(bool isLeft);
    void slotDynamicStateChanged(bool state);
    void slotResizeWidget();
    void slotBarSelected(bool status, int index, QtCharts::QBarSet *p_barSet);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void createCharts();
    void refreshCharts();
    void applyDisplayMode();
    void setSelectorText(const char *key);
    void initDropDownBox();
    void initConnections();
    QStringList labelsOfKeys() const;

    LivePageState *m_state = nullptr;
    OptionalLabel *m_labelSelect = nullptr;
    QLabel *m_title = nullptr;
    QWidget *m_chartArea = nullptr;
    LabelDynamicSwitch *m_switch = nullptr;
    DayStatisticDropDownBox *m_dropDownBox = nullptr;
    QTimer *m_switchTimer = nullptr;
    QLabel *m_tipLabel = nullptr;
    QtCharts::QBarSet *m_alarmSet = nullptr;
    QtCharts::QBarSet *m_personSet = nullptr;
    QtCharts::QBarSet *m_carSet = nullptr;
    QtCharts::QHorizontalBarSeries *m_alarmSeries = nullptr;
    QtCharts::QHorizontalBarSeries *m_personCarSeries = nullptr;
    QtCharts::QChart *m_alarmChart = nullptr;
    QtCharts::QChart *m_personCarChart = nullptr;
    QtCharts::QBarCategoryAxis *m_alarmDayAxis = nullptr;
    QtCharts::QBarCategoryAxis *m_personCarDayAxis = nullptr;
    QtCharts::QValueAxis *m_alarmValueAxis = nullptr;
    QtCharts::QValueAxis *m_personCarValueAxis = nullptr;
    QtCharts::QChartView *m_alarmChartView = nullptr;
    QtCharts::QChartView *m_personCarChartView = nullptr;
    int m_displayMode = 0;
    bool m_chartsBuilt = false;
    bool m_autoSwitch = true;
    QVector<double> m_alarmValues;
    QVector<double> m_personValues;
    QVector<double> m_carValues;
    QStringList m_dayKeys;
};
