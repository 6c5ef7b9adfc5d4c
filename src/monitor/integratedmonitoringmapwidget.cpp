/*
 * Lays the statistics panels over the map and keeps their figures fresh. Each round is one Refresh
 * object that refreshStatistics() makes current; its queries run side by side, and answered()
 * counts them down until updateStatisticsWidgets() draws the results together. A new round,
 * started by the timer or by another organisation or attendance group, cancels the one before, and
 * answers that still arrive from it are recognised by their Refresh and ignored. The device and
 * snapshot figures take another way: they arrive as a signal of the monitor manager and go
 * straight to their panels. After releaseResource() no new round begins.
 */
#include "monitor/integratedmonitoringmapwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/monitor/daxclientmonitormanager.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "message/attendancemessages.h"
#include "message/monitormessages.h"
#include "message/statisticsmessages.h"
#include "monitor/models/monitorstatistics.h"
#include "monitor/panels/comprehensiveattendance.h"
#include "monitor/panels/daystatisticchart.h"
#include "monitor/panels/hourpersoncarstatistic.h"
#include "monitor/panels/rangestatisticswidget.h"
#include "monitor/panels/snapstatistics.h"
#include "monitor/personsnapstatistic.h"
#include "monitor/realtimealarmstatistic.h"
#include "util/wallclock.h"
#include "video/kit/live/livepagestate.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "map/kit/model/maprules.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>

#include <algorithm>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Used twice: as the time between the starts of two refreshes, and as the wait for the pushed
// device figures after their request was answered.
constexpr int kPeriodMs = 30000;

// An empty cell of a panel: it keeps the panel's place and lets the map
// underneath take the mouse.
QWidget *panelCell(QWidget *view, const char *name)
{
    // The cell is a placeholder. placePanel() later gives its name, size limits and place in the
    // layout to the real panel and deletes it.
    auto *cell = new QWidget(view);
    cell->setObjectName(QLatin1String(name));
    cell->setAttribute(Qt::WA_TransparentForMouseEvents);
    return cell;
}

} // namespace

IntegratedMonitoringMapWidget::IntegratedMonitoringMapWidget(QWidget *parent)
    : GisMapGraphWidget(parent), d(std::make_unique<State>())
{
    // The panels' area is the view's parent, the map container.
    m_state = new LivePageState(this, 1, this);
    m_notifyTimer = new QTimer(this);
    m_notifyTimer->setObjectName(QStringLiteral("notifyTimer"));
    m_notifyTimer->setSingleShot(true);
    m_refreshTimer = new QTimer(this);
    m_refreshTimer->setObjectName(QStringLiteral("refreshTimer"));
    // Neither timer repeats. refreshStatistics() starts this one again each time, so a refresh
    // caused by a user's choice moves the next timed one a full period away.
    m_refreshTimer->setSingleShot(true);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("IntegratedMonitoringMapWidget"));
    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout_5"));
    root->setSpacing(0);
    root->setContentsMargins(0, 0, 0, 0);
    // The cells lie over the map: they never make the map view larger than
    // the cell the page gives it.
    root->setSizeConstraint(QLayout::SetNoConstraint);

    m_title = new QWidget(this);
    m_title->setObjectName(QStringLiteral("widgetTitle"));
    m_title->setFixedHeight(54);
    // Over the map, the title needs a ground of its own to be read.
    m_title->setAttribute(Qt::WA_StyledBackground);
    m_title->setStyleSheet(QStringLiteral("#widgetTitle{background-color:rgba(22,24,29,230);}"));
    auto *titleRow = new QHBoxLayout(m_title);
    titleRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    m_titleLabel = new QLabel(m_title);
    m_titleLabel->setObjectName(QStringLiteral("label"));
    m_titleLabel->setIndent(15);
    titleRow->addWidget(m_titleLabel);
    titleRow->addSpacerItem(new QSpacerItem(854, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_close = new QPushButton(m_title);
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setFocusPolicy(Qt::NoFocus);
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    titleRow->addWidget(m_close);
    root->addWidget(m_title);

    auto *columns = new QHBoxLayout;
    columns->setObjectName(QStringLiteral("horizontalLayout"));
    columns->setSpacing(5);
    columns->setContentsMargins(5, 5, 5, 5);
    auto *left = new QVBoxLayout;
    left->setObjectName(QStringLiteral("verticalLayout"));
    rangeStatisticsWidget = panelCell(this, "widgetRangeStatistics");
    // These limits reach further than the empty cell: placePanel() copies them to the panel that
    // takes its place.
    rangeStatisticsWidget->setMinimumSize(260, 350);
    rangeStatisticsWidget->setMaximumSize(260, 420);
    snapStatistics = panelCell(this, "widgetSnapStatistics");
    dayStatisticChart = panelCell(this, "widgetDayStatistics");
    // The stretches are shares and not pixels. If the column has 925 pixels to give out, the three
    // get 350, 245 and 330, as far as their size limits allow.
    left->addWidget(rangeStatisticsWidget, 350);
    left->addWidget(snapStatistics, 245);
    left->addWidget(dayStatisticChart, 330);
    auto *middle = new QVBoxLayout;
    middle->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *above = new QHBoxLayout;
    above->setObjectName(QStringLiteral("horizontalLayout_2"));
    // Only spacers stand above the hour chart, so the middle of the map stays free to see and to
    // use.
    above->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *aboveColumn = new QVBoxLayout;
    aboveColumn->setObjectName(QStringLiteral("verticalLayout_4"));
    aboveColumn->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    above->addLayout(aboveColumn);
    middle->addLayout(above, 1);
    hourPersonCarStatistic = panelCell(this, "widgetHourPersonCarStatistics");
    hourPersonCarStatistic->setFixedHeight(220);
    middle->addWidget(hourPersonCarStatistic);
    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout_3"));
    right->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Fixed));
    comprehensiveAttendance = panelCell(this, "widgetAttendanceStatistics");
    personSnapStatistic = panelCell(this, "widgetPersonSnapStatistics");
    realTimeAlarmStatistic = panelCell(this, "widgetRealTimeAlarmStatistics");
    right->addWidget(comprehensiveAttendance);
    right->addWidget(personSnapStatistic);
    right->addWidget(realTimeAlarmStatistic);
    columns->addLayout(left, 260);
    columns->addLayout(middle, 1380);
    columns->addLayout(right, 261);
    root->addLayout(columns, 1);

    m_loading = new ZNLoaddingWidget(this, true);

    // The panels.
    auto *range = new RangeStatisticsWidget(this, m_state);
    placePanel(Panel::Range, range);
    placePanel(Panel::Snap, new SnapStatistics(this));
    auto *days = new DayStatisticChart(this, m_state);
    placePanel(Panel::Day, days);
    placePanel(Panel::Hour, new HourPersonCarStatistic(this));
    auto *attendance = new ComprehensiveAttendance(this);
    placePanel(Panel::Attendance, attendance);
    placePanel(Panel::PersonSnap, new PersonSnapStatistic(this, m_state));
    auto *alarms = new RealTimeAlarmStatistic(this, m_state);
    placePanel(Panel::RealTimeAlarm, alarms);
    connect(alarms, &RealTimeAlarmStatistic::sig_AlarmMessageClicked, this,
            &IntegratedMonitoringMapWidget::slotAlarmMessageClicked);

    qDebug() << "IntegratedMonitoringMapWidget init";
    // Taken from the panels, so that the first refresh asks for what they show. Later changes
    // arrive through the signals connected below.
    m_currentOrga = range->getCurrentOrga();
    m_groupIDList = attendance->getCurGroupIDList();

    // The device and snapshot figures come by this signal; the answer to their request is only a
    // sign that they are on their way.
    connect(DAXClientMonitorManager::instance(), &DAXClientMonitorManager::signalDevSnapStatistics, this,
            &IntegratedMonitoringMapWidget::slotProcessTelvarDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage);
    connect(range, &RangeStatisticsWidget::sigCurChoosedOrgaChanged, this,
            &IntegratedMonitoringMapWidget::slotCurChoosedOrgaChanged);
    connect(m_notifyTimer, &QTimer::timeout, this, &IntegratedMonitoringMapWidget::slotNotifyTimeOut);
    connect(m_refreshTimer, &QTimer::timeout, this, &IntegratedMonitoringMapWidget::slotrefreshTimeOut);
    connect(attendance, &ComprehensiveAttendance::sig_attendanceGroupChanged, this,
            &IntegratedMonitoringMapWidget::slotCurChoosedAttendanceChanged);
    connect(days, &DayStatisticChart::sig_isWidgetHide, range, &RangeStatisticsWidget::slotwidgetDayStatisticsHide);
    connect(m_close, &QPushButton::clicked, this, &IntegratedMonitoringMapWidget::on_pushButtonClose_clicked);
    AppStyleHelper::updateWidgetStyle(m_close, 1);
    retranslateUi();
    m_title->hide();
    // Comes last, because the queries need the organisation, the groups and the panels set up
    // above. The view is not visible yet, so this round runs without the loading cover.
    refreshStatistics();
}

IntegratedMonitoringMapWidget::~IntegratedMonitoringMapWidget() = default;

// One refresh: what it fetches and how many answers it still waits for.
// Answers of a refresh that is no longer the view's current one are dropped.
struct IntegratedMonitoringMapWidget::Refresh
{
    // The choices as they stood when the round began. A change made while answers are on their way
    // starts a new Refresh and leaves this one as it is.
    int orgaId = 0;
    DetailGroupIDList groups;
    monitorstats::RefreshSchedule::Due due;
    // Read once for the whole round, so the alarm and the person and car series cover the same
    // days even if midnight passes between their requests.
    QDate today;
    std::vector<ClientRequest::Ticket> tickets;
};

struct IntegratedMonitoringMapWidget::State
{
    monitorstats::RefreshSchedule schedule;
    ST_MSGCenterDetectionDevAndSnapStatistics devSnapStatistics;
    std::vector<AttendanceGroupStatistics> attendanceRecords;
    // Raised by an attendance answer and taken down when it is drawn. While it is down,
    // updateStatisticsWidgets() leaves the attendance panel as it is.
    bool attendanceAnswered = false;
};

// Returns a reference to the member itself, so placePanel() can put another widget in the same
// slot. Attendance leaves the switch and takes the return at the end, which gives every path a
// value.
QWidget *&IntegratedMonitoringMapWidget::cell(Panel which)
{
    switch (which) {
    case Panel::Range:
        return rangeStatisticsWidget;
    case Panel::Snap:
        return snapStatistics;
    case Panel::Day:
        return dayStatisticChart;
    case Panel::Hour:
        return hourPersonCarStatistic;
    case Panel::RealTimeAlarm:
        return realTimeAlarmStatistic;
    case Panel::PersonSnap:
        return personSnapStatistic;
    case Panel::Attendance:
        break;
    }
    return comprehensiveAttendance;
}

QWidget *IntegratedMonitoringMapWidget::panel(Panel which) const
{
    // cell() is not const because it hands out a reference that can be written to; here the
    // pointer is only read, so the cast changes nothing.
    return const_cast<IntegratedMonitoringMapWidget *>(this)->cell(which);
}

QRect IntegratedMonitoringMapWidget::mapArea() const
{
    // A pixel between the picture and a panel.
    constexpr int kGap = 1;
    // Starts from the whole view, and each visible panel then cuts off one side. If several panels
    // stand in a column, the widest cut counts, whatever the order.
    QRect area = rect();
    for (const Panel which : {Panel::Range, Panel::Snap, Panel::Day, Panel::Hour, Panel::RealTimeAlarm,
                              Panel::PersonSnap, Panel::Attendance}) {
        // isVisible() is also false while the view or a parent is hidden. Asked then, the method
        // returns the whole view.
        const QWidget *shown = panel(which);
        if (!shown || !shown->isVisible())
            continue;
        const QRect at = shown->geometry();
        // The side a panel cuts depends on where its centre lies, except for the hour panel, which
        // always cuts the bottom. QRect's edges are the last pixels inside: an hour panel with top
        // 780 gives a bottom of 778, and row 779 stays free. A left panel ending at pixel 264
        // gives a left edge of 266.
        if (which == Panel::Hour)
            area.setBottom(std::min(area.bottom(), at.top() - 1 - kGap));
        else if (at.center().x() < width() / 2)
            area.setLeft(std::max(area.left(), at.right() + 1 + kGap));
        else
            area.setRight(std::min(area.right(), at.left() - 1 - kGap));
    }
    if (m_title && m_title->isVisible())
        area.setTop(std::max(area.top(), m_title->geometry().bottom() + 1 + kGap));
    // If less than a quarter of the width or height is left, the panels are ignored. In a view 500
    // wide the limit is 125, so 110 free pixels between the columns give back the whole view.
    if (area.width() < width() / 4 || area.height() < height() / 4)
        return rect();
    return area;
}

QRect IntegratedMonitoringMapWidget::pictureArea() const
{
    const QRect area = mapArea();
    // Only the corner is converted, as the size is the same in both systems. The intersection cuts
    // off what lies outside the viewport.
    return QRect(viewport()->mapFrom(this, area.topLeft()), area.size()) & viewport()->rect();
}

// Puts a panel in the place of what fills the slot now. The view takes over the new panel and
// deletes the old widget, so a pointer to the old one must not be used afterwards.
void IntegratedMonitoringMapWidget::placePanel(Panel which, QWidget *panel)
{
    QWidget *&member = cell(which);
    QWidget *old = member;
    // The second test is needed as well: a panel put into its own place again would otherwise be
    // deleted at the end.
    if (!panel || panel == old)
        return;
    if (panel->parentWidget() != this)
        panel->setParent(this);
    panel->setObjectName(old->objectName());
    // The cell's own size limits hold for the panel put into it.
    if (old->minimumSize() != QSize(0, 0))
        panel->setMinimumSize(old->minimumSize());
    if (old->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        panel->setMaximumSize(old->maximumSize());
    // The cells lie in nested layouts, so the one that holds the old widget has to be searched
    // for. replaceWidget() returns the old layout item, which then belongs to the caller, hence
    // the delete.
    for (QLayout *layout : findChildren<QLayout *>()) {
        if (layout->indexOf(old) >= 0) {
            delete layout->replaceWidget(old, panel);
            break;
        }
    }
    // Over the map a panel needs a ground of its own to be read (the
    // application's style sheet gives it by the cell's name).
    panel->setAttribute(Qt::WA_StyledBackground);
    member = panel;
    // A child made after its parent was shown stays hidden until it is shown itself.
    panel->show();
    // Goes last, because its name, limits and place in the layout were read above.
    delete old;
}

QWidget *IntegratedMonitoringMapWidget::mapContainer() const
{
    return m_state->area();
}

const ST_MSGCenterDetectionDevAndSnapStatistics &IntegratedMonitoringMapWidget::devSnapStatistics() const
{
    return d->devSnapStatistics;
}

int IntegratedMonitoringMapWidget::hourRefreshCount() const
{
    return d->schedule.hourCount();
}

int IntegratedMonitoringMapWidget::dayRefreshCount() const
{
    return d->schedule.dayCount();
}

void IntegratedMonitoringMapWidget::getStatisticsState(TelvarGroup &orga, DetailGroupIDList &groupIDList) const
{
    orga = m_currentOrga;
    groupIDList = m_groupIDList;
}

void IntegratedMonitoringMapWidget::setStatisticsState(const TelvarGroup &orga, const DetailGroupIDList &groupIDList)
{
    bool changed = false;
    // An organisation deleted meanwhile is not restored.
    if (TelvarGroup *known = SessionDevices::getOrgaInfoById(orga.get_id())) {
        // The slot is typed as a plain QWidget, so the cast finds out whether the real panel is in
        // it; anything else is passed over.
        if (auto *range = qobject_cast<RangeStatisticsWidget *>(rangeStatisticsWidget)) {
            range->setCurrentOrga(*known);
        }
        // Set here directly, so the refresh below asks for this organisation whether or not the
        // panel reports its change.
        m_currentOrga = *known;
        changed = true;
    }
    if (!groupIDList.empty()) {
        // The queries keep the whole list, while the panel is given only the first group to show.
        m_groupIDList = groupIDList;
        if (auto *attendance = qobject_cast<ComprehensiveAttendance *>(comprehensiveAttendance))
            attendance->restoreGroup(groupIDList.front());
        changed = true;
    }
    // One refresh serves both changes. If neither the organisation nor a group could be restored,
    // the running round is left alone.
    if (changed) {
        d->schedule.force();
        refreshStatistics();
    }
}

void IntegratedMonitoringMapWidget::releaseResource()
{
    // Raised before anything is taken down: refreshStatistics() returns at once on it, so a late
    // signal cannot send new requests or start the timer again.
    m_released = true;
    m_notifyTimer->stop();
    m_refreshTimer->stop();
    if (m_current)
        for (ClientRequest::Ticket ticket : m_current->tickets)
            ClientRequest::cancel(ticket);
    // Without a current refresh, an answer that still gets through fails the comparison with
    // m_current and touches nothing.
    m_current.reset();
    m_pending = 0;
    m_loading->stop();
    disconnect(DAXClientMonitorManager::instance(), nullptr, this, nullptr);
    disconnect(m_notifyTimer, nullptr, this, nullptr);
    disconnect(m_refreshTimer, nullptr, this, nullptr);
    if (rangeStatisticsWidget)
        disconnect(rangeStatisticsWidget, nullptr, this, nullptr);
    if (comprehensiveAttendance)
        disconnect(comprehensiveAttendance, nullptr, this, nullptr);
    // The live panels end their intake, timers and players with the view.
    for (QWidget *live : {realTimeAlarmStatistic, personSnapStatistic})
        if (auto *panel = qobject_cast<BaseWidget *>(live))
            panel->releaseResource();
}

void IntegratedMonitoringMapWidget::retranslateUi()
{
    m_titleLabel->setText(AppLanguageTr::translate(QStringLiteral("TK_IntegratedMonitoring")));
}

void IntegratedMonitoringMapWidget::showMessage(const char *key, int kind)
{
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(QLatin1String(key)), this, kind);
}

void IntegratedMonitoringMapWidget::slotrefreshTimeOut()
{
    // Only timed rounds count as a tick. A round caused by a new choice goes through force()
    // instead.
    d->schedule.tick();
    refreshStatistics();
}

void IntegratedMonitoringMapWidget::slotCurChoosedOrgaChanged(const TelvarGroup &orga)
{
    // Stored before the signal and the refresh, since getStatisticsState() and the queries both
    // read this member.
    m_currentOrga = orga;
    d->schedule.force();
    emit statisticsStateChanged();
    refreshStatistics();
}

void IntegratedMonitoringMapWidget::slotCurChoosedAttendanceChanged(const DetailGroupIDList &ids)
{
    m_groupIDList = ids;
    d->schedule.force();
    emit statisticsStateChanged();
    refreshStatistics();
}

// Starts a round from the present choices. It may be called at any time, also in the middle of a
// round, which it then replaces.
void IntegratedMonitoringMapWidget::refreshStatistics()
{
    if (m_released)
        return;
    // A newer refresh replaces the one still on its way.
    if (m_current)
        for (ClientRequest::Ticket ticket : m_current->tickets)
            ClientRequest::cancel(ticket);
    // Shared, because the callbacks hold it as well: an answer to a replaced round still needs its
    // own Refresh to compare with m_current.
    auto refresh = std::make_shared<Refresh>();
    refresh->orgaId = m_currentOrga.get_id();
    refresh->groups = m_groupIDList;
    refresh->today = WallClock::currentDate();
    refresh->due = d->schedule.begin(refresh->today);
    // Made current before the first query goes out, because the callbacks act only for the current
    // refresh.
    m_current = refresh;
    // Starting from zero is possible because answered() tests the refresh before it counts, so
    // answers of a replaced round do not lower the new count.
    m_pending = 0;
    // The cover shows only for answers that take long.
    if (isVisible())
        m_loading->start(300);
    // The device and attendance queries go out in every round. With the days due there are four
    // requests, and with the hours as well five.
    queryDevStatusAndSnapInfo(refresh);
    if (refresh->due.days) {
        queryAlarmOfOrga(refresh);
        queryPersonCarInfoOfDays(refresh);
    }
    if (refresh->due.hours)
        queryPersonCarInfoOfHours(refresh);
    queryAttendanceInfo(refresh);
    // The period runs from the start of a round and not from its last answer, so a round still
    // waiting after 30 seconds is replaced.
    m_refreshTimer->start(kPeriodMs);
}

// Called once for each answer or failure. Failures count as well, so that one failed query does
// not hold back the figures of the others.
void IntegratedMonitoringMapWidget::answered(const std::shared_ptr<Refresh> &refresh)
{
    // The refresh is compared first, and for a stale one the count is not touched. With four
    // requests the count goes 4, 3, 2, 1, 0, and only the last answer goes on to draw.
    if (refresh != m_current || --m_pending > 0)
        return;
    m_loading->stop();
    updateStatisticsWidgets(refresh);
}

void IntegratedMonitoringMapWidget::queryDevStatusAndSnapInfo(const std::shared_ptr<Refresh> &refresh)
{
    TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaRequestMessage request;
    request.orga_id = refresh->orgaId;
    request.user_id = ClientSession::getCurUserId();
    // Counted before the request is sent, so the count is never behind an answer.
    ++m_pending;
    refresh->tickets.push_back(ClientRequest::send<TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage>(
            request, this,
            [this, refresh](TelvarGetDevStatusStatisticsAndSnapInfoStatisticsOfOrgaResponseMessage &) {
                // The answer's content is not used. The wait for the pushed figures begins here
                // and ends when they arrive for the shown organisation.
                if (refresh == m_current)
                    m_notifyTimer->start(kPeriodMs);
                answered(refresh);
            },
            [this, refresh](const ClientRequestError &error) {
                if (refresh == m_current) {
                    qDebug() << "IntegratedMonitoringMapWidget::queryDevStatusAndSnapInfo fail" << error.code();
                    showMessage("TK_GetFailed", 3);
                }
                answered(refresh);
            }));
}

namespace {

// Fills the fields that the alarm and snapshot requests have under the same names; a template, so
// it works with either type.
template<class Request>
void fillRange(Request &request, const QDate &today, int orgaId)
{
    // Six days back plus today make seven: on the 10th the range runs from the 4th to the 10th.
    request.start_time = today.addDays(-6).toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    request.end_time = today.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    request.user_id = ClientSession::getCurUserId();
    request.orga_id = orgaId;
    request.time_unit = 2;
    request.scope = 2;
}

} // namespace

// The common way of the alarm, day and hour queries. The caller names the response type and passes
// build, which turns the records into the series to be drawn; counting, messages and the test for
// a stale round are the same for the three.
template<class Response, class Request, class Build>
void IntegratedMonitoringMapWidget::querySeries(const std::shared_ptr<Refresh> &refresh, const Request &request,
                                                Build build)
{
    ++m_pending;
    refresh->tickets.push_back(ClientRequest::send<Response>(
            request, this,
            [this, refresh, build](Response &answer) {
                // A stale answer must not overwrite the series or show a message, but it is still
                // handed to answered(), which drops it.
                if (refresh == m_current) {
                    // Every answer starts from zeros: an empty one shows no
                    // counts of before.
                    build(answer.records);
                    if (answer.records.empty())
                        showMessage("TK_NoRecords", 2);
                }
                answered(refresh);
            },
            [this, refresh](const ClientRequestError &error) {
                // After a failure build is not called, so the series keep the values of an earlier
                // round and are drawn with them again.
                if (refresh == m_current) {
                    qDebug().noquote() << "IntegratedMonitoringMapWidget: a statistics query failed" << error.text();
                    showMessage("TK_GetFailed", 3);
                }
                answered(refresh);
            }));
}

void IntegratedMonitoringMapWidget::queryAlarmOfOrga(const std::shared_ptr<Refresh> &refresh)
{
    TelvarGetAlarmStatisticsOfOrgaRequestMessage request;
    fillRange(request, refresh->today, refresh->orgaId);
    // The lambda keeps the date of the request, so an answer that comes after midnight is still
    // sorted into the days that were asked for.
    const QDate today = refresh->today;
    querySeries<TelvarGetAlarmStatisticsOfOrgaResponseMessage>(refresh, request, [this, today](const auto &records) {
        m_alarmsByDay = monitorstats::alarmsByDay(records, today);
    });
}

void IntegratedMonitoringMapWidget::queryPersonCarInfoOfDays(const std::shared_ptr<Refresh> &refresh)
{
    TelvarGetSnapDetailSamplesOfOrgaRequestMessage request;
    fillRange(request, refresh->today, refresh->orgaId);
    const QDate today = refresh->today;
    querySeries<TelvarGetSnapDetailSamplesOfOrgaResponseMessage>(refresh, request, [this, today](const auto &records) {
        // One answer fills both series, so persons and cars always come from the same records.
        monitorstats::personsCarsByDay(records, today, m_personsByDay, m_carsByDay);
    });
}

void IntegratedMonitoringMapWidget::queryPersonCarInfoOfHours(const std::shared_ptr<Refresh> &refresh)
{
    TelvarGetSnapDetailSamplesOfOrgaRequestMessage request;
    fillRange(request, refresh->today, refresh->orgaId);
    const QDateTime now = WallClock::currentDateTime();
    // Replaces the seven days set by fillRange(), while the user, organisation and scope stay. At
    // half past two in the afternoon the range runs from 00:00:00 to 14:30:00 of the same day.
    request.start_time = refresh->today.toString(QStringLiteral("yyyy-MM-dd")).toStdString() + " 00:00:00";
    request.end_time = now.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    request.time_unit = 3;
    querySeries<TelvarGetSnapDetailSamplesOfOrgaResponseMessage>(refresh, request, [this](const auto &records) {
        monitorstats::personsCarsByHour(records, m_personsByHour, m_carsByHour);
    });
}

void IntegratedMonitoringMapWidget::queryAttendanceInfo(const std::shared_ptr<Refresh> &refresh)
{
    TelvarGetAttendanceInfoStatisticsOfAttendanceGroupRequestMessage request;
    const std::string now = WallClock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
    request.setDetailGroupIDList(refresh->groups);
    // Begin and end are the same moment, taken from one reading of the clock, so the request asks
    // for the state at that time and not for a span.
    request.setBeginTime(now);
    request.setEndTime(now);
    request.user_id = ClientSession::getCurUserId();
    ++m_pending;
    // Sent through the manager, but the ticket joins the others, so a newer round cancels this
    // query like the rest.
    refresh->tickets.push_back(DAXClientMonitorManager::instance()->getAttendanceInfoStatisticsOfAttendanceGroup(
            request, this,
            [this, refresh](TelvarGetAttendanceInfoStatisticsOfAttendanceGroupResponseMessage &answer) {
                if (refresh == m_current) {
                    // Only stored here; the panel is filled when the round is complete. An answer
                    // without records shows no message, unlike the series queries, and leads to a
                    // cleared panel.
                    d->attendanceRecords = std::move(answer.records);
                    d->attendanceAnswered = true;
                }
                answered(refresh);
            },
            [this, refresh](const ClientRequestError &error) {
                if (refresh == m_current) {
                    qDebug().noquote() << "IntegratedMonitoringMapWidget::queryAttendanceInfo fail" << error.text();
                    showMessage("TK_GetFailed", 3);
                }
                answered(refresh);
            }));
}

// Runs once per round, after its last answer. Charts whose series was not due are skipped, as
// nothing new was asked for them.
void IntegratedMonitoringMapWidget::updateStatisticsWidgets(const std::shared_ptr<Refresh> &refresh)
{
    if (refresh->due.days)
        if (auto *chart = qobject_cast<DayStatisticChart *>(dayStatisticChart))
            chart->updateStatistics(m_alarmsByDay, m_personsByDay, m_carsByDay);
    if (refresh->due.hours)
        if (auto *chart = qobject_cast<HourPersonCarStatistic *>(hourPersonCarStatistic))
            chart->updateStatistics(m_personsByHour, m_carsByHour);
    if (d->attendanceAnswered) {
        d->attendanceAnswered = false;
        if (auto *attendance = qobject_cast<ComprehensiveAttendance *>(comprehensiveAttendance)) {
            // The figures of the chosen group; an answer without it clears
            // them rather than keep another group's.
            const int chosen = refresh->groups.empty() ? telvar::kUnsetInt : refresh->groups.front();
            // The answer can hold several groups, and only the first chosen one is shown. With no
            // group chosen the search is for kUnsetInt.
            const auto found = std::find_if(d->attendanceRecords.begin(), d->attendanceRecords.end(),
                                            [chosen](const AttendanceGroupStatistics &r) { return r.group_id == chosen; });
            if (found != d->attendanceRecords.end())
                attendance->setStatistics(*found);
            else
                attendance->clearStatistics();
        }
    }
    // Both notices go out after the panels have their figures, so a listener finds the new state.
    emit statisticsRefreshed();
    m_state->notifyRefreshed();
}

void IntegratedMonitoringMapWidget::slotProcessTelvarDevStatusStatisticsAndSnapInfoStatisticsOfOrgaNotifyMessage(
        const ST_MSGCenterDetectionDevAndSnapStatistics &statistics)
{
    // Figures of an organisation no longer shown (a late push) are dropped.
    if (statistics.orga_id != m_currentOrga.get_id())
        return;
    // Only figures for the shown organisation end the wait; those dropped above leave the timer
    // running.
    m_notifyTimer->stop();
    d->devSnapStatistics = statistics;
    if (auto *range = qobject_cast<RangeStatisticsWidget *>(rangeStatisticsWidget))
        range->setStatisticsData(statistics);
    if (auto *snaps = qobject_cast<SnapStatistics *>(snapStatistics))
        snaps->setStatisticsData(statistics);
}

// Only tells the user. The panels keep their last figures, and the refresh timer goes on by
// itself.
void IntegratedMonitoringMapWidget::slotNotifyTimeOut()
{
    m_notifyTimer->stop();
    showMessage("TK_TimeOut", 2);
}

void IntegratedMonitoringMapWidget::showEvent(QShowEvent *event)
{
    // Happens at each show, so groups added or removed while the view was hidden are picked up.
    // The change to or from full screen hides and shows the view too and ends up here as well.
    refillAttendanceGroups();
    GisMapGraphWidget::showEvent(event);
}

void IntegratedMonitoringMapWidget::refillAttendanceGroups()
{
    if (auto *attendance = qobject_cast<ComprehensiveAttendance *>(comprehensiveAttendance))
        attendance->loadAttendanceGroups(true);
}

void IntegratedMonitoringMapWidget::slotFullScreenStateChange(bool full)
{
    m_title->setVisible(full);
    // Raised because tools and panels made or raised after the title would otherwise cover it.
    m_title->raise();
    // Entering full screen brings the day panel back if it was hidden; leaving it does not hide
    // the panel again.
    if (full)
        dayStatisticChart->setVisible(true);
}

void IntegratedMonitoringMapWidget::on_pushButtonClose_clicked()
{
    // The view does not change its window itself. The page treats this like a click on the
    // full-screen tool and toggles the container.
    emit exitFullScreen(FunctionToolWidget::FullScreen);
}

void IntegratedMonitoringMapWidget::slotAlarmMessageClicked(const TelvarAlarmMessage &message)
{
    // Passed on because finding the camera can mean opening another map, which is the page's work
    // in locateAlarm().
    emit alarmClicked(message);
}
