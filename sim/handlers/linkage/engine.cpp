// The linkage strategies at work: what the platform does when an alarm of a
// strategy's sources comes inside its defence time, or a timer's minute
// comes. Each run turns cameras to presets, switches outputs on for their
// time and hands a mail to the mail host it names; the run is kept in the
// store and the operation log.

#include "sim/handlers/linkage/linkageparts.h"

#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "message/aierrors.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "message/thermalmessages.h"
#include "message/usermessages.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/user.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/controlactions.h"
#include "sim/records/linkagerecords.h"
#include "sim/simcoreregistry.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <algorithm>
#include <cctype>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace simlinkageengine {
namespace {

constexpr int kOn = 2;
constexpr int kEventTrigger = 2;
constexpr int kTimerTrigger = 1;
constexpr int kTickMs = 250;
// Stored alarms a tick looks at, at most (4,000 a second).
constexpr int kAlarmsPerTick = 1000;
constexpr int kMaxOutputs = 16;
// What the store keeps of the engine's work: the newest runs and mails.
constexpr int kKeptRuns = 2000;
constexpr int kKeptMails = 500;
constexpr int kMaxListedMails = 100;
// The operation log's kind for a strategy's run (the client names it).
constexpr int kRunLogType = 59;
const std::string kOneself = "oneself";
const char *const kTimeFormat = "yyyy-MM-dd hh:mm:ss";

QString timeText(const QDateTime &t)
{
    return t.toString(QLatin1String(kTimeFormat));
}

// Whether the strategy is armed at t: a range of t's week day (0 Sunday ...
// 6 Saturday) holds its minute.
bool armedAt(const ST_MSGAlarmLinkageStrategy &s, const QDateTime &t)
{
    const int day = t.date().dayOfWeek() % 7;
    const int minute = t.time().hour() * 60 + t.time().minute();
    return std::any_of(s.get_defence_times().begin(), s.get_defence_times().end(), [&](const AlarmLinkageDefenceTime &r) {
        const int from = simDefenceMinutes(r.get_start_time(), true, false);
        const int to = simDefenceMinutes(r.get_end_time(), true, true);
        return r.get_week_day() == day && from >= 0 && minute >= from && minute < to;
    });
}

// Whether a strategy's source raised the alarm: the channel itself, or a
// device, whose alarms and whose channels' alarms are its own; a child of an
// alarm host (the host and the child's id) raised the alarms whose detail
// names it.
bool raisedBy(SimStore &store, const TelvarAlarmLinkageTriggerDevice &source, const TelvarAlarmMessage &alarm)
{
    const std::string &uid = source.get_channel_uid();
    const std::string &child = source.get_sub_channel_uid();
    bool fromSource = uid == alarm.get_uid();
    if (!fromSource && uid.find('#') == std::string::npos) {
        const TelvarDevice *device = simDeviceByUid(store, uid);
        fromSource = device && alarm.get_device_id() == device->get_id();
    }
    if (!fromSource || child.empty())
        return fromSource;
    const SimAlarmDetail *detail = store.table<SimAlarmDetail>(simcollection::kAlarmDetail).find(alarm.get_id());
    return detail && detail->get_child_id() == child;
}

// The enabled event strategies by the alarm code they wait for, rebuilt
// after each write of the strategies.
using StrategiesByCode = std::multimap<int, ST_MSGAlarmLinkageStrategy>;

const StrategiesByCode &eventStrategies(SimStore &store)
{
    return store.table<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy)
            .derived<StrategiesByCode>([](const SimTable<ST_MSGAlarmLinkageStrategy> &table) {
                StrategiesByCode byCode;
                table.forEach([&](const ST_MSGAlarmLinkageStrategy &s) {
                    if (s.get_enable_strategy() == kOn && s.get_trigger_type() == kEventTrigger)
                        byCode.emplace(s.get_alarm_type(), s);
                });
                return byCode;
            });
}

// An alarm type's name as a mail shows it: the stored names are the
// client's text keys ("TK_MotionDetection"), which read "Motion Detection".
std::string readableTypeName(const std::string &key)
{
    if (key.rfind("TK_", 0) != 0)
        return key;
    std::string out;
    for (size_t i = 3; i < key.size(); ++i) {
        const char c = key[i];
        if (c == '_') {
            out += ' ';
            continue;
        }
        if (std::isupper(static_cast<unsigned char>(c)) && !out.empty() && out.back() != ' '
            && !std::isupper(static_cast<unsigned char>(key[i - 1])))
            out += ' ';
        out += c;
    }
    return out;
}

// "[[Element]]" of a mail's subject or content, filled from the alarm.
std::string filled(std::string text, const TelvarAlarmMessage *alarm, const std::string &alarmTypeName,
                   const QDateTime &now)
{
    const std::pair<const char *, std::string> elements[] = {
            {"AlarmTime", alarm ? alarm->get_alarm_time() : timeText(now).toStdString()},
            {"DeviceName", alarm ? alarm->get_device_name() : std::string()},
            {"ChannelName", alarm ? alarm->get_channel_name() : std::string()},
            {"AlarmType", alarmTypeName},
    };
    for (const auto &e : elements) {
        const std::string token = std::string("[[") + e.first + "]]";
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + e.second.size()))
            text.replace(at, token.size(), e.second);
    }
    return text;
}

class LinkageEngine : public QObject
{
public:
    explicit LinkageEngine(SimServer *server) : QObject(server), m_server(server), m_timer(new QTimer(this))
    {
        // Alarms stored before the server started were handled, or not, by
        // the platform that stored them.
        store().table<TelvarAlarmMessage>(simcollection::kAlarm).forEach(
                [this](const TelvarAlarmMessage &a) { m_lastAlarm = std::max(m_lastAlarm, a.get_id()); });
        m_lastMinute = minuteOf(WallClock::currentDateTime());
        connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_timer->start(kTickMs);
    }

private:
    SimStore &store() { return m_server->store(); }

    static qint64 minuteOf(const QDateTime &t) { return t.toSecsSinceEpoch() / 60; }

    void tick()
    {
        const QDateTime now = WallClock::currentDateTime();
        runAlarms(now);
        runTimers(now);
        endOutputs(now.toMSecsSinceEpoch());
    }

    void runAlarms(const QDateTime &now)
    {
        // At most kAlarmsPerTick alarms a tick, the rest at the next ones, and
        // only those of a code some strategy waits for are copied and read
        // further: a burst of stored alarms (a restore, an import) never
        // holds the thread for long.
        std::vector<TelvarAlarmMessage> fresh;
        {
            const StrategiesByCode &waited = eventStrategies(store());
            int taken = 0;
            store().table<TelvarAlarmMessage>(simcollection::kAlarm).forEachAbove(
                    m_lastAlarm, [&](const TelvarAlarmMessage &a) {
                        if (taken == kAlarmsPerTick)
                            return false; // the rest at the next ticks, unread now
                        ++taken;
                        m_lastAlarm = a.get_id();
                        if (waited.count(a.get_alarm_type_code()) && !repeatsAnotherArea(a))
                            fresh.push_back(a);
                        return true;
                    });
        }
        for (const TelvarAlarmMessage &alarm : fresh) {
            const QDateTime at = QDateTime::fromString(QString::fromStdString(alarm.get_alarm_time()),
                                                       QLatin1String(kTimeFormat));
            // A copy: a run writes the store, which rebuilds the index.
            std::vector<ST_MSGAlarmLinkageStrategy> matched;
            const StrategiesByCode &byCode = eventStrategies(store());
            const auto range = byCode.equal_range(alarm.get_alarm_type_code());
            for (auto it = range.first; it != range.second; ++it) {
                const ST_MSGAlarmLinkageStrategy &s = it->second;
                const auto &sources = s.get_trigger_devices();
                if (at.isValid() && armedAt(s, at)
                    && std::any_of(sources.begin(), sources.end(),
                                   [&](const auto &source) { return raisedBy(store(), source, alarm); }))
                    matched.push_back(s);
            }
            for (const ST_MSGAlarmLinkageStrategy &s : matched)
                run(s, &alarm, now);
        }
    }

    // One event is one run: the alarms a source's areas raise for it in the
    // same second (a person crossing two areas of a camera) differ only in
    // their area, and only the first runs the strategies. Another alarm of
    // an area already seen is an event of its own. The alarms of the last
    // second seen are kept to tell them.
    bool repeatsAnotherArea(const TelvarAlarmMessage &alarm)
    {
        if (m_second != alarm.get_alarm_time()) {
            m_second = alarm.get_alarm_time();
            m_areasSeen.clear();
        }
        std::set<int> &areas = m_areasSeen[{alarm.get_uid(), alarm.get_alarm_type_code()}];
        const bool repeat = !areas.empty() && !areas.count(alarm.get_area_id());
        if (!repeat && !areas.empty())
            areas.clear(); // a new event of an area seen before
        areas.insert(alarm.get_area_id());
        return repeat;
    }

    // Each timer strategy whose minute came since the last tick, on a day
    // its week bits hold (bit 0 Monday ... bit 6 Sunday), inside its defence time.
    void runTimers(const QDateTime &now)
    {
        const qint64 minute = minuteOf(now);
        if (minute == m_lastMinute)
            return;
        // A clock set back, or far ahead, runs nothing for the minutes skipped.
        const qint64 from = (minute < m_lastMinute || minute - m_lastMinute > 60) ? minute : m_lastMinute + 1;
        m_lastMinute = minute;
        std::vector<ST_MSGAlarmLinkageStrategy> due;
        for (qint64 m = from; m <= minute; ++m) {
            const QDateTime t = QDateTime::fromSecsSinceEpoch(m * 60);
            const int minuteOfDay = t.time().hour() * 60 + t.time().minute();
            const int dayBit = 1 << (t.date().dayOfWeek() - 1);
            store().table<ST_MSGAlarmLinkageStrategy>(simcollection::kLinkageStrategy).forEach(
                    [&](const ST_MSGAlarmLinkageStrategy &s) {
                        if (s.get_enable_strategy() == kOn && s.get_trigger_type() == kTimerTrigger
                            && (s.get_timer_weekday() & dayBit)
                            && simDefenceMinutes(s.get_timer_trigger_time(), false, false) == minuteOfDay && armedAt(s, t))
                            due.push_back(s);
                    });
        }
        for (const ST_MSGAlarmLinkageStrategy &s : due)
            run(s, nullptr, now);
    }

    void run(const ST_MSGAlarmLinkageStrategy &s, const TelvarAlarmMessage *alarm, const QDateTime &now)
    {
        SimLinkageRun record;
        record.strategy_id = s.get_id();
        record.strategy_name = s.get_strategy_name();
        record.alarm_id = alarm ? alarm->get_id() : telvar::kUnsetInt;
        record.run_time = timeText(now).toStdString();
        if (s.get_enable_ptz_action() == kOn) {
            for (const TelvarAlarmLinkageAction &action : s.get_ptz_actions()) {
                const std::string channel = action.get_channel_uid() == kOneself ? sourceChannel(alarm)
                                                                                 : action.get_channel_uid();
                if (!channel.empty() && linkageGoToPreset(*m_server, channel, action.get_ptz_action_id()))
                    ++record.ptz_moved;
                else
                    ++record.ptz_failed;
            }
        }
        if (s.get_enable_io_action() == kOn) {
            for (const TelvarAlarmLinkageAction &action : s.get_io_actions()) {
                const int set = switchOn(s, action, alarm, now.toMSecsSinceEpoch());
                if (set > 0)
                    record.io_set += set;
                else
                    ++record.io_failed;
            }
        }
        if (s.get_enable_email_strategy() == kOn)
            record.mail_id = sendMail(s, alarm, now);
        auto &runs = store().table<SimLinkageRun>(simcollection::kLinkageRun);
        if (runs.insert(record) > kKeptRuns)
            runs.remove(record.get_id() - kKeptRuns);
        log(record);
    }

    // The channel an alarm's "oneself" turns: its own, or its device's first.
    std::string sourceChannel(const TelvarAlarmMessage *alarm)
    {
        if (!alarm)
            return std::string();
        if (alarm->get_uid().find('#') != std::string::npos)
            return alarm->get_uid();
        const std::vector<const TelvarChannel *> channels = simChannelsOfDevice(store(), alarm->get_device_id());
        return channels.empty() ? std::string() : channels.front()->get_channel_uid();
    }

    // Switches on the outputs an action names for its time: how many, 0
    // when its target is gone or out of reach.
    int switchOn(const ST_MSGAlarmLinkageStrategy &s, const TelvarAlarmLinkageAction &action,
                 const TelvarAlarmMessage *alarm, qint64 nowMs)
    {
        const TelvarDevice *device = nullptr;
        std::string sub = action.get_sub_channel_uid();
        if (action.get_channel_uid() == kOneself) {
            if (!alarm)
                return 0;
            const auto &findDevice = simCore().device;
            device = findDevice ? findDevice(store(), alarm->get_device_id()) : nullptr;
            sub.clear();
        } else {
            std::string uid = action.get_channel_uid();
            if (const size_t hash = uid.find('#'); hash != std::string::npos)
                uid.resize(hash);
            device = simDeviceByUid(store(), uid);
        }
        if (!device || device->get_device_state() != 1)
            return 0;
        const qint64 until = nowMs + qint64(std::max(0, action.get_io_interval_time())) * 1000;
        int set = 0;
        for (int bit = 0; bit < kMaxOutputs; ++bit) {
            if ((action.get_io_port() & (1 << bit))
                && simSwitchIoOutput(*m_server, *device, sub, bit + 1, true, until, s.get_id()))
                ++set;
        }
        m_nextOff = std::min(m_nextOff, until);
        return set;
    }

    // Outputs whose time is up go off; those switched by hand stay.
    void endOutputs(qint64 nowMs)
    {
        if (nowMs < m_nextOff)
            return;
        auto &outputs = store().table<SimIoOutput>(simcollection::kIoOutput);
        const std::vector<SimIoOutput> ending = outputs.select([&](const SimIoOutput &o) {
            return o.get_on() && o.get_until_ms() > 0 && o.get_until_ms() <= nowMs;
        });
        for (const SimIoOutput &out : ending) {
            const TelvarDevice *device = simDeviceByUid(store(), out.get_device_uid());
            if (!device || !simSwitchIoOutput(*m_server, *device, out.get_sub_channel_uid(), out.get_output(), false,
                                              0, out.get_strategy_id())) {
                SimIoOutput off = out;
                off.on = false;
                outputs.update(off);
            }
        }
        m_nextOff = std::numeric_limits<qint64>::max();
        outputs.forEach([&](const SimIoOutput &o) {
            if (o.get_on() && o.get_until_ms() > 0)
                m_nextOff = std::min(m_nextOff, o.get_until_ms());
        });
    }

    // Hands the strategy's mail to the mail host its mail strategy names, as
    // a test mail reaches it; the sink keeps it. Its id, unset when the
    // mail strategy is gone.
    int sendMail(const ST_MSGAlarmLinkageStrategy &s, const TelvarAlarmMessage *alarm, const QDateTime &now)
    {
        const SimMailStrategy *stored =
                store().table<SimMailStrategy>(simcollection::kMailStrategy).find(s.get_email_strategy_id());
        if (!stored)
            return telvar::kUnsetInt;
        const TelvarMailStrategy &how = stored->get_mail().get_strategy();
        std::string typeName;
        if (alarm) {
            const TelvarAlarmType *type = store().table<TelvarAlarmType>(simcollection::kAlarmType).findFirst(
                    [&](const TelvarAlarmType &t) { return t.get_alarm_type_code() == alarm->get_alarm_type_code(); });
            typeName = type ? readableTypeName(type->get_alarm_type_name()) : std::to_string(alarm->get_alarm_type_code());
        }
        SimSentMail mail;
        mail.linkage_id = s.get_id();
        mail.mail_strategy_id = stored->get_id();
        mail.host_adress = how.get_host_adress();
        mail.sender = how.get_sender();
        mail.recipients = stored->get_mail().get_recipients();
        const std::string subject = how.get_mail_subject().empty() ? s.get_strategy_name() : how.get_mail_subject();
        const std::string content = how.get_mail_content().empty()
                                            ? std::string(alarm ? "[[AlarmTime]] [[DeviceName]] [[ChannelName]] [[AlarmType]]"
                                                                : "[[AlarmTime]]")
                                            : how.get_mail_content();
        mail.subject = filled(subject, alarm, typeName, now);
        mail.content = filled(content, alarm, typeName, now);
        mail.sent_time = timeText(now).toStdString();
        mail.result = delivery(how);
        auto &mails = store().table<SimSentMail>(simcollection::kSentMail);
        const int id = mails.insert(mail);
        if (id <= 0)
            return telvar::kUnsetInt;
        if (id > kKeptMails)
            mails.remove(id - kKeptMails);
        writeMailFile(mail);
        return id;
    }

    // What the mail host does with the mail: 0 takes it, else the test
    // mail's error (no such host, the account refused).
    int delivery(const TelvarMailStrategy &how)
    {
        const SimMailHost *found = simMailHostAt(store(), how.get_host_adress(), how.get_host_port());
        if (!found)
            return TelvarError::MailHostUnreachable;
        if (found->get_refuse_login() || how.get_user_name().empty() || how.get_user_pwd().empty())
            return TelvarError::MailLoginRefused;
        return 0;
    }

    // The mail as a file of the data folder's "mail" folder, where a demo's
    // user reads it.
    void writeMailFile(const SimSentMail &mail)
    {
        if (m_server->dataDir().isEmpty())
            return;
        const QString dir = m_server->dataDir() + QStringLiteral("/mail");
        if (!QDir().mkpath(dir)
            || !QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return;
        QFile::remove(dir + QStringLiteral("/%1.txt").arg(mail.get_id() - kKeptMails));
        QFile file(dir + QStringLiteral("/%1.txt").arg(mail.get_id()));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QStringList to;
        for (const std::string &r : mail.get_recipients())
            to << QString::fromStdString(r);
        const QString text = QStringLiteral("Date: %1\nFrom: %2\nTo: %3\nSubject: %4\nX-Result: %5\n\n%6\n")
                                     .arg(QString::fromStdString(mail.get_sent_time()),
                                          QString::fromStdString(mail.get_sender()), to.join(QStringLiteral(", ")),
                                          QString::fromStdString(mail.get_subject()),
                                          mail.get_result() == 0 ? QStringLiteral("delivered")
                                                                 : QString::number(mail.get_result()),
                                          QString::fromStdString(mail.get_content()));
        file.write(text.toUtf8());
    }

    void log(const SimLinkageRun &record)
    {
        TelvarOperationLog entry;
        entry.user_name = "system";
        entry.log_type = kRunLogType;
        entry.module = "TK_AlarmEventLinkageManage";
        entry.content = record.get_strategy_name();
        entry.log_time = WallClock::currentSecsSinceEpoch();
        store().table<TelvarOperationLog>(simcollection::kOperationLog).insert(entry);
        qInfo().noquote() << "sim: linkage" << record.get_strategy_id() << simLogText(record.get_strategy_name())
                          << "ran for alarm" << record.get_alarm_id() << "ptz" << record.get_ptz_moved() << "io"
                          << record.get_io_set() << "mail" << record.get_mail_id();
    }

    SimServer *m_server;
    QTimer *m_timer;
    std::string m_second; // the alarm time of m_areasSeen
    std::map<std::pair<std::string, int>, std::set<int>> m_areasSeen; // source uid, code: areas
    int m_lastAlarm = 0;
    qint64 m_lastMinute = 0;
    qint64 m_nextOff = std::numeric_limits<qint64>::max();
};

// The control channel reads the sink: the newest mails (value of them, at
// most 100), a line each, "<id>\t<result>\t<time>\t<recipients>\t<subject>".
int listSentMail(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &resp)
{
    const int wanted = std::clamp(req.get_value(), 1, kMaxListedMails);
    const auto &mails = ctx.store.table<SimSentMail>(simcollection::kSentMail);
    std::vector<const SimSentMail *> newest;
    mails.forEach([&](const SimSentMail &m) { newest.push_back(&m); });
    newest.erase(newest.begin(), newest.end() - std::min<size_t>(newest.size(), size_t(wanted)));
    std::string text;
    for (const SimSentMail *m : newest) {
        std::string to;
        for (const std::string &r : m->get_recipients())
            to += (to.empty() ? "" : ",") + r;
        text += std::to_string(m->get_id()) + '\t' + std::to_string(m->get_result()) + '\t' + m->get_sent_time() + '\t'
                + to + '\t' + m->get_subject() + '\n';
    }
    resp.text = text;
    resp.delivered = int(newest.size());
    return 0;
}

} // namespace
} // namespace simlinkageengine

bool simSwitchIoOutput(SimServer &server, const TelvarDevice &device, const std::string &sub, int output, bool on,
                       qint64 untilMs, int strategyId)
{
    SimStore &store = server.store();
    auto &outputs = store.table<SimIoOutput>(simcollection::kIoOutput);
    const SimIoOutput *stored = outputs.findFirst([&](const SimIoOutput &o) {
        return o.get_device_uid() == device.get_device_uid() && o.get_sub_channel_uid() == sub
               && o.get_output() == output;
    });
    SimIoOutput out = stored ? *stored : SimIoOutput();
    const bool was = out.get_on();
    out.device_uid = device.get_device_uid();
    out.sub_channel_uid = sub;
    out.output = output;
    if (on) {
        // A hold by hand (0) or a longer one under way is kept.
        const bool keep = was && (out.get_until_ms() == 0 || out.get_until_ms() > untilMs);
        if (!keep)
            out.until_ms = untilMs;
    } else {
        out.until_ms = 0;
    }
    out.on = on;
    out.strategy_id = strategyId;
    if (!outputs.put(out))
        return false;
    if (was != on || !stored) {
        TelvarIoOutputStateNotifyMessage notice;
        notice.device_id = device.get_id();
        notice.sub_channel_uid = sub;
        notice.io_output = output;
        notice.on = on;
        const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(device.get_group_id());
        for (const std::string &name : SimScope::whoSees(store, group))
            server.broadcast(notice, QString::fromStdString(name));
    }
    return true;
}

std::vector<int> simIoOutputsOn(SimStore &store, const std::string &deviceUid)
{
    std::vector<int> on;
    store.table<SimIoOutput>(simcollection::kIoOutput).forEach([&](const SimIoOutput &o) {
        if (o.get_on() && o.get_device_uid() == deviceUid && o.get_sub_channel_uid().empty())
            on.push_back(o.get_output());
    });
    std::sort(on.begin(), on.end());
    return on;
}

void startLinkageEngine(SimServer &server)
{
    simAddControlAction("sent_mail", simlinkageengine::listSentMail);
    new simlinkageengine::LinkageEngine(&server);
}
