#pragma once

// The monitoring screen's map view: the map canvas with the statistics
// panels laid over it (a range counter, snapshots and the seven-day chart on
// the left; the 24-hour chart below the map; attendance, person snapshots
// and real-time alarms on the right), and the title bar of the full-screen
// map. The area between the panels shows the map.
//
// The view refreshes the dashboard every 30 s and on each choice of
// organisation or attendance group: a chain of requests with the view as
// context, answers of a refresh that a newer one replaced dropped; the hour
// data is fetched every 120th refresh, the day data every 2880th, both on a
// choice and when the date changes. The device and snapshot figures come
// after the request's acceptance as a push, awaited 30 s.
//
// Panels: each is a child of the view, placed in its cell of the form by
// placePanel. A panel follows the page through the view's LivePageState
// (the page's full screen, tool pop-ups and size, set by the page; the map
// container, the view's parent, as its area, whose height decides what a
// panel shows; the end of every refresh), never through the view or the
// page themselves.

#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/tools/functiontoolwidget.h"
#include "dm/userrecords.h"

#include <QtCore/QMap>
#include <QtCore/QString>

#include <memory>
#include <vector>

class LivePageState;
class QLabel;
class QPushButton;
class QTimer;
class TelvarAlarmMessage;
class ST_MSGCenterDetectionDevAndSnapStatistics;

class IntegratedMonitoringMapWidget : public GisMapGraphWidget
{
    Q_OBJECT
public:
    using DetailGroupIDList = std::vector<int>;
    using Series = QMap<QString, double>;

    enum class Panel { Range, Snap, Day, Hour, RealTimeAlarm, PersonSnap, Attendance };

    explicit IntegratedMonitoringMapWidget(QWidget *parent = nullptr);
    ~IntegratedMonitoringMapWidget() override;

    // The organisation and attendance groups the dashboard shows, for the
    // view the page keeps between two openings.
    void getStatisticsState(TelvarGroup &orga, DetailGroupIDList &groupIDList) const;
    // Restores a kept view: an organisation that still exists becomes the
    // dashboard's (a forced refresh), a group list the attendance panel's.
    void setStatisticsState(const TelvarGroup &orga, const DetailGroupIDList &groupIDList);
    // Ends the refresh cycle; nothing restarts it.
    void releaseResource();
    void retranslateUi();

    // What the panels follow; the page sets its full screen, tool pop-ups
    // and size there.
    LivePageState *liveState() const { return m_state; }
    // The map container: the panels measure its height.
    QWidget *mapContainer() const;

    // The part of the view the panels leave to the map, in the view's
    // coordinates: right of the left column, left of the right one, above
    // the 24-hour chart and below the full screen's title; the whole view
    // where panels cover nearly all of it.
    QRect mapArea() const;
    // Puts panel (a child of the view) into the cell of which: it takes the
    // cell's object name, place and stretch in the form, and the member
    // below points at it; the widget that held the cell is deleted.
    void placePanel(Panel which, QWidget *panel);
    QWidget *panel(Panel which) const;

    // The panels, children of the view (empty cells until placed).
    QWidget *rangeStatisticsWidget = nullptr;
    QWidget *snapStatistics = nullptr;
    QWidget *dayStatisticChart = nullptr;
    QWidget *hourPersonCarStatistic = nullptr;
    QWidget *realTimeAlarmStatistic = nullptr;
    QWidget *personSnapStatistic = nullptr;
    QWidget *comprehensiveAttendance = nullptr;
    QWidget *titleBar() const { return m_title; }

    // What the dashboard holds, for the panels and tests.
    const ST_MSGCenterDetectionDevAndSnapStatistics &devSnapStatistics() const;
    Series alarmsByDay() const { return m_alarmsByDay; }
    Series personsByDay() const { return m_personsByDay; }
    Series carsByDay() const { return m_carsByDay; }
    Series personsByHour() const { return m_personsByHour; }
    Series carsByHour() const { return m_carsByHour; }
    int hourRefreshCount() const;
    int dayRefreshCount() const;
    QTimer *refreshTimer() const { return m_refreshTimer; }
    QTimer *notifyTimer() const { return m_notifyTimer; }
    // Whether requests of a refresh are still on their way.
    bool isRefreshing() const { return m_pending > 0; }

Q_SIGNALS:
    void exitFullScreen(FunctionToolWidget::ClickStatus status);
    // A row of the alarm panel was pressed: the page shows where the
    // alarm's camera stands.
    void alarmClicked(const TelvarAlarmMessage &message);
    // A refresh has ended: its answers are in and handed to the panels.
    void statisticsRefreshed();
    // The dashboard's organisation or attendance groups changed.
    void statisticsStateChanged();

public Q_SLOTS:
    // One refresh now (the period starts again after it).
    void refreshStatistics();
    void slotCurChoosedOrgaChanged(const TelvarGroup &orga);
    void slotCurChoosedAttendanceChanged(const DetailGroupIDList &ids);
    void slotProcessTelvarDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(
            const ST_MSGCenterDetectionDevAndSnapStatistics &statistics);
    void slotNotifyTimeOut();
    void slotrefreshTimeOut();
    void slotFullScreenStateChange(bool full);
    // Asks the page to show where an alarm's camera stands (alarmClicked).
    void slotAlarmMessageClicked(const TelvarAlarmMessage &message);
    void on_pushButtonClose_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    // The map area, in the viewport.
    QRect pictureArea() const override;

private:
    struct Refresh;
    void queryDevStatusAndSnapInfo(const std::shared_ptr<Refresh> &refresh);
    void queryAlarmOfOrga(const std::shared_ptr<Refresh> &refresh);
    void queryPersonCarInfoOfDays(const std::shared_ptr<Refresh> &refresh);
    void queryPersonCarInfoOfHours(const std::shared_ptr<Refresh> &refresh);
    // Sends one of the seven-day or hourly series' requests; a successful
    // answer for the current refresh goes to build, and an empty one also
    // says there are no records.
    template<class Response, class Request, class Build>
    void querySeries(const std::shared_ptr<Refresh> &refresh, const Request &request, Build build);
    void queryAttendanceInfo(const std::shared_ptr<Refresh> &refresh);
    void answered(const std::shared_ptr<Refresh> &refresh);
    void updateStatisticsWidgets(const std::shared_ptr<Refresh> &refresh);
    void showMessage(const char *key, int kind);
    void refillAttendanceGroups();
    QWidget *&cell(Panel which);

    LivePageState *m_state = nullptr;
    QWidget *m_title = nullptr;
    QLabel *m_titleLabel = nullptr;
    QPushButton *m_close = nullptr;
    QTimer *m_notifyTimer = nullptr;
    QTimer *m_refreshTimer = nullptr;
    class ZNLoaddingWidget *m_loading = nullptr;
    TelvarGroup m_currentOrga;
    DetailGroupIDList m_groupIDList;
    Series m_alarmsByDay;
    Series m_personsByDay;
    Series m_carsByDay;
    Series m_personsByHour;
    Series m_carsByHour;
    struct State;
    std::unique_ptr<State> d;
    std::shared_ptr<Refresh> m_current;
    int m_pending = 0;
    bool m_released = false;
};
