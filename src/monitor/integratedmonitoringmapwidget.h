#pragma once

// The monitoring screen's map view: the map canvas with the cells of the
// statistics panels laid over it (a range counter, snapshots and the
// seven-day chart on the left; the 24-hour chart below the map; attendance,
// person snapshots and real-time alarms on the right), and the title bar of
// the full-screen map. The cells are empty here; the area between them
// shows the map.

#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/tools/functiontoolwidget.h"
#include "dm/userrecords.h"

#include <vector>

class QLabel;
class QPushButton;
class TelvarAlarmMessage;

class IntegratedMonitoringMapWidget : public GisMapGraphWidget
{
    Q_OBJECT
public:
    using DetailGroupIDList = std::vector<int>;

    explicit IntegratedMonitoringMapWidget(QWidget *parent = nullptr);
    ~IntegratedMonitoringMapWidget() override;

    // The organisation and attendance groups the dashboard shows, for the
    // view the page keeps between two openings.
    void getStatisticsState(TelvarGroup &orga, DetailGroupIDList &groupIDList) const;
    void setStatisticsState(const TelvarGroup &orga, const DetailGroupIDList &groupIDList);
    void releaseResource();
    void retranslateUi();

    // The panels' cells, children of the view.
    QWidget *rangeStatisticsWidget = nullptr;
    QWidget *snapStatistics = nullptr;
    QWidget *dayStatisticChart = nullptr;
    QWidget *hourPersonCarStatistic = nullptr;
    QWidget *realTimeAlarmStatistic = nullptr;
    QWidget *personSnapStatistic = nullptr;
    QWidget *comprehensiveAttendance = nullptr;
    QWidget *titleBar() const { return m_title; }

Q_SIGNALS:
    void exitFullScreen(FunctionToolWidget::ClickStatus status);

public Q_SLOTS:
    void slotFullScreenStateChange(bool full);
    // Shows where an alarm's camera stands: its map, and on the GIS map its
    // place at zoom level 18.
    void slotAlarmMessageClicked(const TelvarAlarmMessage &message);
    void on_pushButtonClose_clicked();

private:
    QWidget *m_title = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_close = nullptr;
    TelvarGroup m_currentOrga;
    DetailGroupIDList m_groupIDList;
};
