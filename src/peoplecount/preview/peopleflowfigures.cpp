#include "peoplecount/preview/peopleflowfigures.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "message/peoplecountmessages.h"
#include "peoplecount/preview/previewrules.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>

#include <algorithm>

namespace {

const QString kFull = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kFailed = QStringLiteral("TK_GetDataFailed");

std::string cut(const QDateTime &time, int length)
{
    return time.toString(kFull).left(length).toStdString();
}

QDateTime parseFull(const std::string &text)
{
    return QDateTime::fromString(QString::fromStdString(text), kFull);
}

int userId()
{
    return ClientSession::getCurUserId();
}

} // namespace

PeopleFlowFigures::PeopleFlowFigures(QObject *parent)
    : QObject(parent), m_clock([] { return QDateTime::currentDateTime(); }), m_timer(new QTimer(this))
{
    m_timer->setInterval(1000);
    connect(m_timer, &QTimer::timeout, this, &PeopleFlowFigures::tick);
}

PeopleFlowFigures::~PeopleFlowFigures() = default;

void PeopleFlowFigures::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

QDateTime PeopleFlowFigures::now() const
{
    return m_clock();
}

void PeopleFlowFigures::setArea(int areaId)
{
    m_areaId = areaId;
    m_stayPoints.clear();
    ++m_generation;
}

bool PeopleFlowFigures::usable(const char *where) const
{
    if (m_areaId > 0)
        return true;
    qDebug().noquote() << QStringLiteral("MainPreviewWidget::%1() areaid:").arg(QLatin1String(where)) << m_areaId
                       << "invalid";
    return false;
}

void PeopleFlowFigures::reload()
{
    if (!usable("getAllStaticsData"))
        return;
    m_timer->stop();
    ++m_generation;
    queryStayDetail();
    queryNow();
    if (m_mode == 1) {
        queryChannels();
        queryTodayHours();
        querySpeed();
        queryTodayTotal();
    }
    m_timer->start();
}

void PeopleFlowFigures::stop()
{
    m_timer->stop();
}

bool PeopleFlowFigures::isRunning() const
{
    return m_timer->isActive();
}

void PeopleFlowFigures::tick()
{
    const QTime t = now().time();
    if (t.second() % 5 == 0)
        refreshNow();
    if (t.minute() != 0) {
        m_hourUpdated = false;
    } else if (!m_hourUpdated) {
        m_hourUpdated = true;
        refreshHourly();
    }
}

void PeopleFlowFigures::refreshNow()
{
    if (usable("updateStaticsDataOneMinute"))
        queryNow();
}

void PeopleFlowFigures::refreshHourly()
{
    if (m_mode != 1 || !usable("updateStaticsDataOneHour"))
        return;
    queryChannels();
    queryTodayHours();
    querySpeed();
    queryTodayTotal();
}

int PeopleFlowFigures::pending() const
{
    return ClientRequest::pendingCount(this);
}

template <class Response, class Request>
void PeopleFlowFigures::ask(const Request &request, Query query, std::function<void(Response &)> answered)
{
    const quint64 generation = m_generation;
    ClientRequest::send<Response>(
        request, this,
        [this, generation, answered = std::move(answered)](Response &answer) {
            if (generation == m_generation)
                answered(answer);
        },
        [this, generation, query](const ClientRequestError &error) {
            if (generation != m_generation)
                return;
            qDebug() << "PeopleFlowFigures: query" << query << "failed:" << error.code();
            emit failed(query, kFailed);
        });
}

void PeopleFlowFigures::queryNow()
{
    const QDateTime t = previewrules::alignDateTime(now(), 0);
    TelvarGetRegionPeopleStayAndFlowRealTimeRequestMessage req;
    req.setUserId(userId());
    req.setRegionId(m_areaId);
    req.setCurrentTime(t.toString(kFull).toStdString());
    ask<TelvarGetRegionPeopleStayAndFlowRealTimeResponseMessage>(req, QueryNow, [this, t](auto &answer) {
        PeopleFlowNow f;
        f.entered = answer.get_flow().get_enterCount();
        f.left = answer.get_flow().get_leaveCount();
        f.staying = answer.get_stay_num();
        f.stillStaying = std::max(0, answer.get_still_stay_num());
        f.maximum = answer.get_max_num();
        f.alarm = answer.get_alarm_threshold();
        qDebug() << "MainPreviewWidget::realTimeAllStatic() enterPersonNum:" << f.entered << "leavePersonNum:" << f.left
                 << "stayPersonNum:" << f.staying << "stillStayPersonNum:" << answer.get_still_stay_num()
                 << "alarmPersonNum:" << f.alarm << "maxPersonNum:" << f.maximum << "m_areaId:" << m_areaId;
        emit nowFigures(f);
        previewrules::rollStayPoints(m_stayPoints, t, f.staying);
        emit staying(t.addSecs(-1800), t, m_stayPoints);
    });
}

void PeopleFlowFigures::queryStayDetail()
{
    const QDateTime t = previewrules::alignDateTime(now(), 0);
    const QDateTime ts = t.addSecs(-1800);
    ST_MSGRegionPeopleStayStatisticsReq q;
    q.userId = userId();
    q.detailType = 1;
    q.startTime = cut(ts, 16);
    q.endTime = cut(t, 16);
    q.regionIds = {m_areaId};
    TelvarGetRegionPeopleStayDetailRequestMessage req;
    req.setQueryInfo(q);
    ask<TelvarGetRegionPeopleStayDetailResponseMessage>(req, QueryStayDetail, [this, t, ts](auto &answer) {
        QList<QPointF> points;
        for (const RegionStayRecord &s : answer.get_stays()) {
            const QDateTime at = parseFull(s.get_time());
            if (!at.isValid()) {
                qDebug() << "MainPreviewWidget::realTimeStayPersonStatic() response time:"
                         << QString::fromStdString(s.get_time()) << "invalid!!!";
                continue;
            }
            points.append(QPointF(double(at.toMSecsSinceEpoch()), s.get_averageStay()));
        }
        m_stayPoints = points;
        emit staying(ts, t, m_stayPoints);
    });
}

void PeopleFlowFigures::queryChannels()
{
    const QDateTime n = now();
    const QString caption = previewrules::lastHourCaption(n);
    ST_MSGRegionPeopleFlowStatisticsReq q;
    q.userId = userId();
    q.statisticalMethod = 3;
    q.statisticalType = 3;
    q.queryFlag = 2;
    q.startTime = cut(n.addSecs(-3600), 13);
    q.endTime = cut(n, 13);
    RegionFlowTarget target;
    target.regionId = m_areaId;
    q.targets = {target};
    TelvarGetRegionPeopleFlowStatisticsRequestMessage req;
    req.setQueryInfo(q);
    ST_MSGRegionPageInfo page;
    page.page_no = 1;
    page.page_size = 100;
    req.setPageInfo(page);
    ask<TelvarGetRegionPeopleFlowStatisticsResponseMessage>(req, QueryChannels, [this, caption](auto &answer) {
        QList<ChannelFlow> flows;
        for (const RegionFlowRecord &f : answer.get_flows()) {
            const QString uid = QString::fromStdString(f.get_chn_uid());
            const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
            if (!channel) {
                qDebug() << "MainPreviewWidget::devEnterAndLeaveCompareStatic() channelUid:" << uid << "not find dev!!!";
                continue;
            }
            // Keyed by uid: two channels of one name are two bars.
            auto same = std::find_if(flows.begin(), flows.end(), [&](const ChannelFlow &c) { return c.uid == uid; });
            if (same == flows.end())
                same = flows.insert(flows.end(), ChannelFlow{uid, QString::fromStdString(channel->get_channel_name())});
            same->entered = f.get_enterCount();
            same->left = f.get_leaveCount();
        }
        std::sort(flows.begin(), flows.end(), [](const ChannelFlow &a, const ChannelFlow &b) {
            return a.name != b.name ? a.name < b.name : a.uid < b.uid;
        });
        emit channels(flows, caption);
    });
}

void PeopleFlowFigures::queryTodayHours()
{
    ST_MSGRegionPeopleFlowStatisticsReq q;
    q.userId = userId();
    q.statisticalMethod = 2;
    q.statisticalType = 3;
    q.queryFlag = 1;
    q.queryTime = cut(now(), 10);
    RegionFlowTarget target;
    target.regionId = m_areaId;
    q.targets = {target};
    TelvarGetRegionPeopleFlowStatisticsRequestMessage req;
    req.setQueryInfo(q);
    ask<TelvarGetRegionPeopleFlowStatisticsResponseMessage>(req, QueryTodayHours, [this](auto &answer) {
        if (answer.get_flows().size() > 24) {
            emit failed(QueryTodayHours, QStringLiteral("TK_UnknownError"));
            return;
        }
        QList<QPointF> entered;
        QList<QPointF> left;
        for (const RegionFlowRecord &f : answer.get_flows()) {
            const QDateTime at = parseFull(f.get_time());
            if (!at.isValid()) {
                qDebug() << "MainPreviewWidget::todayEnterAndLeaveStatic() response time:"
                         << QString::fromStdString(f.get_time()) << "invalid!!!";
                continue;
            }
            entered.append(QPointF(at.time().hour(), f.get_enterCount()));
            left.append(QPointF(at.time().hour(), f.get_leaveCount()));
        }
        emit todayHours(entered, left);
    });
}

void PeopleFlowFigures::querySpeed()
{
    const QDateTime t0 = previewrules::alignDateTime(now(), 1);
    const QDateTime ts = t0.addSecs(-21600);
    const auto range = [](const QDateTime &from, const QDateTime &to, int kind) {
        ST_MSGRegionQueryTime t;
        t.start_time = cut(from, 13);
        t.end_time = cut(to, 13);
        t.range_kind = kind;
        return t;
    };
    const std::vector<ST_MSGRegionQueryTime> ranges = {
        range(t0.addSecs(-3600), t0, 1),
        range(t0.addSecs(-3600).addDays(-1), t0.addDays(-1), 2),
        range(t0.addSecs(-3600).addDays(-7), t0.addDays(-7), 2),
    };
    TelvarGetRegionPeopleStayRealTimeRequestMessage req;
    req.setUserId(userId());
    req.setRegionId(m_areaId);
    req.query_kind = 1;
    req.setStartTime(cut(ts, 13));
    req.setEndTime(cut(t0, 13));
    req.setQueryTimeList(ranges);
    ask<TelvarGetRegionPeopleStayRealTimeResponseMessage>(req, QuerySpeed, [this, ts, t0, ranges](auto &answer) {
        QList<QPointF> points;
        for (const RegionStayRecord &s : answer.get_stays()) {
            const QDateTime at = parseFull(s.get_time());
            if (!at.isValid()) {
                qDebug() << "MainPreviewWidget::personSpeedStatic() response time:" << QString::fromStdString(s.get_time())
                         << "invalid!!!";
                continue;
            }
            points.append(QPointF(double(at.toMSecsSinceEpoch()), s.get_averageStay()));
        }
        float yesterday = 0;
        float lastWeek = 0;
        for (const ST_MSGRegionQueryTime &t : answer.get_query_times()) {
            if (t.get_start_time() == ranges[1].get_start_time())
                yesterday = t.get_value();
            else if (t.get_start_time() == ranges[2].get_start_time())
                lastWeek = t.get_value();
        }
        emit speed(yesterday, lastWeek, ts, t0, points);
    });
}

void PeopleFlowFigures::queryTodayTotal()
{
    const QDateTime t0 = previewrules::alignDateTime(now(), 1);
    const QDateTime ts = t0.addSecs(-21600);
    const auto range = [](const QDateTime &from, const QDateTime &to) {
        ST_MSGRegionQueryTime t;
        t.start_time = cut(from, 13);
        t.end_time = cut(to, 13);
        return t;
    };
    const std::vector<ST_MSGRegionQueryTime> ranges = {range(ts, t0), range(ts.addDays(-1), t0.addDays(-1)),
                                                       range(ts.addDays(-7), t0.addDays(-7))};
    TelvarGetRegionPeopleFlowRealTimeRequestMessage req;
    req.setUserId(userId());
    req.setRegionId(m_areaId);
    req.setQueryTimeList(ranges);
    ask<TelvarGetRegionPeopleFlowRealTimeResponseMessage>(req, QueryTodayTotal, [this, ts, t0, ranges](auto &answer) {
        QList<QPointF> today;
        QList<QPointF> yesterday;
        QList<QPointF> lastWeek;
        for (const RegionFlowTimeGroup &group : answer.get_groups()) {
            for (const RegionFlowRecord &f : group.get_flows()) {
                const QDateTime at = previewrules::alignDateTime(parseFull(f.get_time()), 1);
                if (!at.isValid()) {
                    qDebug() << "MainPreviewWidget::todayEnterTotalStatic() response time:"
                             << QString::fromStdString(f.get_time()) << "invalid!!!";
                    continue;
                }
                // Yesterday's and last week's hours laid over today's axis.
                if (group.get_start_time() == ranges[0].get_start_time())
                    today.append(QPointF(double(at.toMSecsSinceEpoch()), f.get_enterCount()));
                else if (group.get_start_time() == ranges[1].get_start_time())
                    yesterday.append(QPointF(double(at.addDays(1).toMSecsSinceEpoch()), f.get_enterCount()));
                else if (group.get_start_time() == ranges[2].get_start_time())
                    lastWeek.append(QPointF(double(at.addDays(7).toMSecsSinceEpoch()), f.get_enterCount()));
            }
        }
        emit todayTotal(ts, t0, answer.get_enter_today(), yesterday, lastWeek, today);
    });
}
