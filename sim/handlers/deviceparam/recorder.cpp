// What recorders hold of their own, two device-level groups routed by class,
// on the area's store (deviceparamparts.h). "record_policy": one policy per
// channel, built from the type's template until a write stores them;
// "disk": the disk report and each disk's parameters. Their requests name,
// as CMU id, the server the client signed in to (the device's own CMU id is
// taken too) and no channel.

#include "sim/handlers/deviceparam/deviceparamparts.h"
#include "sim/simchanneluses.h"

#include "dm/serverrecords.h"
#include "dm/userrecords.h"
#include "message/analysismessages.h"
#include "message/devicemessages.h"
#include "message/deviceparammessages.h"
#include "message/deviceparamwritemessages.h"
#include "message/recorderparammessages.h"
#include "message/thermalmessages.h"
#include "sim/handlers/orga.h"
#include "dm/recordrecords.h"
#include "sim/records/playbackrecords.h"
#include "sim/records/serverrecords.h"
#include "sim/simcoreregistry.h"
#include "sim/simfiles.h"
#include "sim/simlog.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsteps.h"
#include "sim/store/simseedplan.h"
#include "util/wallclock.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unistd.h>
#include <mutex>

namespace simdeviceparam {
namespace {

// How long a disk reports "formatting" before it is empty and normal again.
constexpr int kDiskFormatMs = 3000;
constexpr int kMaxScheduleRangesPerDay = 8;

const QString kRecordPolicyGroup = QStringLiteral("record_policy");
const QString kDiskGroup = QStringLiteral("disk");

// The rules of every command, up to the group: a channel UID named, or a
// CMU id that is neither the login server's nor the device's, -8; then the
// device's rules (checkTarget); a type without the group, -13.
int recorderTarget(SimContext &ctx, const TelvarData &request, bool write, const QString &group, Target &t,
                   const GroupDefaults *&defaultsOut)
{
    const QCborMap fields = fieldsOf(request);
    t.device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(
            int(fields.value(QStringLiteral("device_id")).toInteger(telvar::kUnsetInt)));
    if (!fields.value(QStringLiteral("channel_uid")).toString().isEmpty())
        return TelvarError::InvalidParam;
    if (t.device) {
        const std::string cmu = fields.value(QStringLiteral("cmu_id")).toString().toStdString();
        const TelvarServer *login = simLoginServer(ctx.store);
        if (cmu != std::to_string(t.device->get_cmu_id()) && !(login && cmu == login->get_server_uid()))
            return TelvarError::InvalidParam;
    }
    if (const int code = checkTarget(ctx, t, write))
        return code;
    const TypeDefaults &type = typeDefaults(t.device->get_device_type_id());
    const auto it = type.groups.find(group);
    if (it == type.groups.end())
        return TelvarError::Unsupported;
    defaultsOut = &it->second;
    return 0;
}

bool storeDeviceGroup(SimStore &store, int deviceId, const QString &group, const QCborMap &values)
{
    SimDeviceParam row;
    if (const SimDeviceParam *stored = storedParam(store, deviceId, -1, group))
        row = *stored;
    row.set_device_id(deviceId);
    row.set_channel_id(-1);
    row.set_group(group.toStdString());
    row.set_values(values.toCborValue().toCbor());
    return row.get_id() > 0 ? paramTable(store).update(row) : paramTable(store).insert(row) > 0;
}

template<class T>
std::vector<T> recordsOf(const QCborValue &list)
{
    std::vector<T> out;
    for (const QCborValue v : list.toArray()) {
        T r;
        if (r.fromCbor(QCborValue(v).toCbor()))
            out.push_back(r);
    }
    return out;
}

template<class T>
QCborArray arrayOf(const std::vector<T> &records)
{
    QCborArray out;
    for (const T &r : records)
        out.append(QCborValue::fromCbor(r.toCbor()));
    return out;
}

// ---- record policies ----

std::vector<TelvarChannel> recorderChannels(SimStore &store, int deviceId)
{
    std::vector<TelvarChannel> channels = store.table<TelvarChannel>(simcollection::kChannel).select(
            [&](const TelvarChannel &c) { return c.get_device_id() == deviceId; });
    std::sort(channels.begin(), channels.end(), [](const TelvarChannel &a, const TelvarChannel &b) {
        return a.get_channel_number() < b.get_channel_number();
    });
    return channels;
}

// The stored policies, or one per channel from the template; names are the
// channels' current ones.
std::vector<ST_MSGRecordPolicy> recordPolicies(SimStore &store, const GroupDefaults &g, int deviceId)
{
    const std::vector<TelvarChannel> channels = recorderChannels(store, deviceId);
    std::vector<ST_MSGRecordPolicy> policies;
    if (const SimDeviceParam *p = storedParam(store, deviceId, -1, kRecordPolicyGroup)) {
        policies = recordsOf<ST_MSGRecordPolicy>(
                QCborValue::fromCbor(p->get_values()).toMap().value(QStringLiteral("policies")));
    } else {
        ST_MSGRecordPolicy templ;
        templ.fromCbor(g.record.value(QStringLiteral("template")).toCbor());
        for (const TelvarChannel &c : channels) {
            ST_MSGRecordPolicy policy = templ;
            policy.set_channelNo(c.get_channel_number());
            policies.push_back(policy);
        }
    }
    for (ST_MSGRecordPolicy &policy : policies) {
        for (const TelvarChannel &c : channels) {
            if (c.get_channel_number() == policy.get_channelNo())
                policy.set_channelName(c.get_channel_name());
        }
    }
    return policies;
}

// "hh-mm" as ScheduleTime::timeFormatConvert writes it, up to "24-00";
// -1 for any other text.
int scheduleTextSeconds(const std::string &text)
{
    static const QRegularExpression form(QStringLiteral("^(\\d{2})-(\\d{2})\\z"));
    const QRegularExpressionMatch m = form.match(QString::fromStdString(text));
    if (!m.hasMatch())
        return -1;
    const int h = m.captured(1).toInt();
    const int min = m.captured(2).toInt();
    if (h > 24 || min > 59 || (h == 24 && min != 0))
        return -1;
    return h * 3600 + min * 60;
}

// What the client carries back unchanged is still its text: bounded.
constexpr int kMaxRecordTypes = 16;
constexpr int kMaxCarriedChars = 256;

bool carriedFits(const ST_MSGRecordPolicy &policy)
{
    if (policy.get_recordTypes().size() > size_t(kMaxRecordTypes) || policy.get_remark().size() > size_t(kMaxCarriedChars))
        return false;
    for (const ST_MSGRecordPolicyItem &item : policy.get_recordTypes()) {
        if (item.get_name().size() > size_t(kMaxCarriedChars))
            return false;
    }
    return true;
}

bool scheduleFits(const std::vector<ST_MSGRecordSchedule> &schedules)
{
    int perDay[7] = {};
    for (const ST_MSGRecordSchedule &s : schedules) {
        if (s.get_weekDay() < 0 || s.get_weekDay() > 6 || ++perDay[s.get_weekDay()] > kMaxScheduleRangesPerDay)
            return false;
        const int start = scheduleTextSeconds(s.get_startTime());
        const int end = scheduleTextSeconds(s.get_endTime());
        if (start < 0 || end <= start)
            return false;
    }
    return true;
}

int getRecordPolicy(SimContext &ctx, const TelvarGetRecordPolicyRequestMessage &req,
                    TelvarGetRecordPolicyResponseMessage &resp)
{
    Target t;
    const GroupDefaults *g = nullptr;
    if (const int code = recorderTarget(ctx, req, false, kRecordPolicyGroup, t, g))
        return code;
    resp.set_policies(recordPolicies(ctx.store, *g, t.device->get_id()));
    return 0;
}

// Every channel named once, schedules in the devices' form with at most 8
// ranges a day, carried lists and texts bounded; the recorder's own fields (the channel's name, what it
// records now) are kept, the others stored as written. A channel whose
// policy changes needs the configuration privilege on it.
int setRecordPolicy(SimContext &ctx, const TelvarSetRecordPolicyRequestMessage &req,
                    TelvarSetRecordPolicyResponseMessage &)
{
    Target t;
    const GroupDefaults *g = nullptr;
    if (const int code = recorderTarget(ctx, req, true, kRecordPolicyGroup, t, g))
        return code;
    const std::vector<TelvarChannel> channels = recorderChannels(ctx.store, t.device->get_id());
    const std::vector<ST_MSGRecordPolicy> stored = recordPolicies(ctx.store, *g, t.device->get_id());
    if (req.get_policies().size() != channels.size())
        return TelvarError::InvalidParam;
    std::vector<ST_MSGRecordPolicy> written;
    QSet<int> named;
    for (ST_MSGRecordPolicy policy : req.get_policies()) {
        const auto channel = std::find_if(channels.begin(), channels.end(), [&](const TelvarChannel &c) {
            return c.get_channel_number() == policy.get_channelNo();
        });
        if (channel == channels.end() || named.contains(policy.get_channelNo()) || !scheduleFits(policy.get_schedules())
            || !carriedFits(policy))
            return TelvarError::InvalidParam;
        named.insert(policy.get_channelNo());
        const auto before = std::find_if(stored.begin(), stored.end(), [&](const ST_MSGRecordPolicy &p) {
            return p.get_channelNo() == policy.get_channelNo();
        });
        if (before != stored.end())
            policy.set_recordState(before->get_recordState());
        policy.set_channelName(channel->get_channel_name());
        if (before == stored.end() || !(*before == policy)) {
            if (const int code = simChannelRight(ctx, channel->get_id(), simuse::Configure))
                return code;
        }
        written.push_back(policy);
    }
    QCborMap values;
    values.insert(QStringLiteral("policies"), arrayOf(written));
    if (!storeDeviceGroup(ctx.store, t.device->get_id(), kRecordPolicyGroup, values))
        return TelvarError::Failed;
    qInfo().noquote() << "sim: device" << t.device->get_id() << "record policies set";
    return 0;
}

// ---- disks ----

struct RecorderDisks
{
    std::vector<ST_MSGDiskReport> reports;
    std::vector<ST_MSGDiskParam> params;
};

RecorderDisks recorderDisks(SimStore &store, const GroupDefaults &g, int deviceId)
{
    const QCborMap record = groupRecord(store, g, deviceId, -1, kDiskGroup);
    return {recordsOf<ST_MSGDiskReport>(record.value(QStringLiteral("disks"))),
            recordsOf<ST_MSGDiskParam>(record.value(QStringLiteral("params")))};
}

bool storeDisks(SimStore &store, int deviceId, const RecorderDisks &disks)
{
    QCborMap values;
    values.insert(QStringLiteral("disks"), arrayOf(disks.reports));
    values.insert(QStringLiteral("params"), arrayOf(disks.params));
    return storeDeviceGroup(store, deviceId, kDiskGroup, values);
}

// The disks of the recorder a request names, after the target's checks (of
// a change when write): 0 with the recorder's id and its disks, else the
// refusal.
int diskTarget(SimContext &ctx, const TelvarData &request, bool write, int *deviceId, RecorderDisks *disks)
{
    Target t;
    const GroupDefaults *g = nullptr;
    if (const int code = recorderTarget(ctx, request, write, kDiskGroup, t, g))
        return code;
    *deviceId = t.device->get_id();
    *disks = recorderDisks(ctx.store, *g, *deviceId);
    return 0;
}

int getDiskReport(SimContext &ctx, const TelvarGetDiskReportRequestMessage &req, TelvarGetDiskReportResponseMessage &resp)
{
    int deviceId = 0;
    RecorderDisks disks;
    if (const int code = diskTarget(ctx, req, false, &deviceId, &disks))
        return code;
    std::vector<ST_MSGDiskReport> out;
    for (const ST_MSGDiskReport &r : disks.reports) {
        if (req.get_diskNo() == -1 || r.get_diskNo() == req.get_diskNo())
            out.push_back(r);
    }
    resp.set_disks(out);
    return 0;
}

int getDiskParam(SimContext &ctx, const TelvarGetDiskParamRequestMessage &req, TelvarGetDiskParamResponseMessage &resp)
{
    int deviceId = 0;
    RecorderDisks disks;
    if (const int code = diskTarget(ctx, req, false, &deviceId, &disks))
        return code;
    std::vector<ST_MSGDiskParam> out;
    for (const ST_MSGDiskParam &p : disks.params) {
        if (p.get_diskNo() == req.get_diskNo())
            out.push_back(p);
    }
    if (out.empty())
        return TelvarError::NotFound;
    resp.set_params(out);
    return 0;
}

// A disk of the recorder; the expiration 0 (overwrite) to 365 days, the
// quota 1 to 100 percent and the group 1 to 16 where set. The disk's type,
// name and write protection are the recorder's and stay as they were.
int setDiskParam(SimContext &ctx, const TelvarSetDiskParamRequestMessage &req, TelvarSetDiskParamResponseMessage &)
{
    int deviceId = 0;
    RecorderDisks disks;
    if (const int code = diskTarget(ctx, req, true, &deviceId, &disks))
        return code;
    ST_MSGDiskParam written = req.get_param();
    const auto it = std::find_if(disks.params.begin(), disks.params.end(),
                                 [&](const ST_MSGDiskParam &p) { return p.get_diskNo() == written.get_diskNo(); });
    const auto inRange = [](int v, int min, int max, bool unsetOk) {
        return (unsetOk && v == telvar::kUnsetInt) || (v >= min && v <= max);
    };
    if (it == disks.params.end() || !inRange(written.get_expirationDays(), 0, 365, false)
        || !inRange(written.get_quotaPercent(), 1, 100, true) || !inRange(written.get_groupNo(), 1, 16, true))
        return TelvarError::InvalidParam;
    written.set_diskType(it->get_diskType());
    written.set_diskName(it->get_diskName());
    written.set_readOnly(it->get_readOnly());
    *it = written;
    if (!storeDisks(ctx.store, deviceId, disks))
        return TelvarError::Failed;
    qInfo().noquote() << "sim: device" << deviceId << "disk" << written.get_diskNo() << "parameters set";
    return 0;
}

// The disk ends its format: empty and normal.
void finishDiskFormat(SimServer &server, int deviceId, int diskNo)
{
    SimStore &store = server.store();
    const TelvarDevice *device = store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    if (!device)
        return;
    const TypeDefaults &type = typeDefaults(device->get_device_type_id());
    const auto g = type.groups.find(kDiskGroup);
    if (g == type.groups.end())
        return;
    RecorderDisks disks = recorderDisks(store, g->second, deviceId);
    for (ST_MSGDiskReport &r : disks.reports) {
        if (r.get_diskNo() == diskNo && r.get_status() == 6) {
            r.set_status(1);
            r.set_freeSize(r.get_totalSize());
            storeDisks(store, deviceId, disks);
            qInfo().noquote() << "sim: device" << deviceId << "disk" << diskNo << "formatted";
            return;
        }
    }
}

// A disk that is there and not formatting already reports status 6, then,
// after kDiskFormatMs, status 1 with all its space free.
int formatDisk(SimContext &ctx, const TelvarFormatDiskRequestMessage &req, TelvarFormatDiskResponseMessage &)
{
    int deviceId = 0;
    RecorderDisks disks;
    if (const int code = diskTarget(ctx, req, true, &deviceId, &disks))
        return code;
    const auto it = std::find_if(disks.reports.begin(), disks.reports.end(),
                                 [&](const ST_MSGDiskReport &r) { return r.get_diskNo() == req.get_diskNo(); });
    if (it == disks.reports.end() || it->get_status() == 6 || it->get_status() == 7)
        return TelvarError::InvalidParam;
    it->set_status(6);
    if (!storeDisks(ctx.store, deviceId, disks))
        return TelvarError::Failed;
    const int diskNo = req.get_diskNo();
    SimServer *server = &ctx.server;
    QTimer::singleShot(kDiskFormatMs, server, [server, deviceId, diskNo] { finishDiskFormat(*server, deviceId, diskNo); });
    qInfo().noquote() << "sim: device" << deviceId << "disk" << diskNo << "formatting";
    return 0;
}

} // namespace

void registerRecorderHandlers(SimHandlerRegistry &r)
{
    // Reads: signed in, the recorder in the session's scope. Writes: the
    // configuration page as well, checked before the body counts.
    r.add<TelvarGetRecordPolicyRequestMessage, TelvarGetRecordPolicyResponseMessage>(SimAccess::SignedIn,
                                                                                     getRecordPolicy);
    r.add<TelvarGetDiskReportRequestMessage, TelvarGetDiskReportResponseMessage>(SimAccess::SignedIn, getDiskReport);
    r.add<TelvarGetDiskParamRequestMessage, TelvarGetDiskParamResponseMessage>(SimAccess::SignedIn, getDiskParam);
    r.add<TelvarSetRecordPolicyRequestMessage, TelvarSetRecordPolicyResponseMessage>(
            {SimAccess::SignedIn, FunctionDeviceConfig}, setRecordPolicy);
    r.add<TelvarSetDiskParamRequestMessage, TelvarSetDiskParamResponseMessage>(
            {SimAccess::SignedIn, FunctionDeviceConfig}, setDiskParam);
    r.add<TelvarFormatDiskRequestMessage, TelvarFormatDiskResponseMessage>({SimAccess::SignedIn, FunctionDeviceConfig},
                                                                           formatDisk);
}

// ---- recording while the server runs ----

namespace {

// A channel that records, and when: seconds of the day [from, to) per
// weekday, 0 Sunday to 6 Saturday as the record schedules count them.
struct RecordingChannel
{
    std::string uid;
    int deviceId = 0;
    std::vector<std::pair<int, int>> ranges[7];
};

// An online recorder's channels record as their enabled policies' schedules
// say; an online camera that records (the recording state the server keeps)
// records all day, on the platform's own storage. Nothing else records.
std::vector<RecordingChannel> recordingChannels(SimStore &store)
{
    std::vector<RecordingChannel> out;
    const auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
    store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &device) {
        if (device.get_device_state() != 1)
            return;
        const TypeDefaults &type = typeDefaults(device.get_device_type_id());
        const auto group = type.groups.find(kRecordPolicyGroup);
        if (group != type.groups.end()) {
            const std::vector<TelvarChannel> own = recorderChannels(store, device.get_id());
            for (const ST_MSGRecordPolicy &policy : recordPolicies(store, group->second, device.get_id())) {
                const auto channel = std::find_if(own.begin(), own.end(), [&](const TelvarChannel &c) {
                    return c.get_channel_number() == policy.get_channelNo();
                });
                if (!policy.get_recordEnable() || channel == own.end())
                    continue;
                RecordingChannel r;
                r.uid = channel->get_channel_uid();
                r.deviceId = device.get_id();
                for (const ST_MSGRecordSchedule &s : policy.get_schedules()) {
                    const int from = scheduleTextSeconds(s.get_startTime());
                    const int to = scheduleTextSeconds(s.get_endTime());
                    if (s.get_weekDay() >= 0 && s.get_weekDay() <= 6 && from >= 0 && to > from)
                        r.ranges[s.get_weekDay()].push_back({from, to});
                }
                out.push_back(std::move(r));
            }
            return;
        }
        if (!DeviceTypeTable::facts(device.get_device_type_id()).has(DeviceCap::Video))
            return;
        channels.forEach([&](const TelvarChannel &c) {
            if (c.get_device_id() != device.get_id() || c.get_channel_recordState() != 1)
                return;
            RecordingChannel r;
            r.uid = c.get_channel_uid();
            r.deviceId = device.get_id();
            for (auto &day : r.ranges)
                day.push_back({0, 86400});
            out.push_back(std::move(r));
        });
    });
    return out;
}

// Every interval each recording channel's continuous segment grows to the
// clock, within its schedule's range; a range that begins anew (a new
// day, the next range of a day) begins a segment of its own. What passed
// while the server was not running stays unrecorded. A child of the server,
// in its thread; the channels are read again each time, so a changed
// schedule or a device gone offline counts from the next interval.
class RecorderClock : public QObject
{
public:
    RecorderClock(SimServer *server, int intervalMs)
        : QObject(server), m_server(server), m_since(WallClock::currentDateTime())
    {
        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { record(); });
        timer->start(intervalMs);
    }

private:
    struct Open
    {
        int recordId = 0;
        QDate day;
        int rangeFrom = 0;
    };

    void record()
    {
        const QDateTime now = WallClock::currentDateTime();
        const QDateTime since = m_since;
        if (now <= since)
            return;
        m_since = now;
        SimStore &store = m_server->store();
        const std::vector<RecordingChannel> recording = recordingChannels(store);
        store.transaction([&] {
            for (const RecordingChannel &c : recording)
                grow(store, c, since, now);
        });
    }

    void grow(SimStore &store, const RecordingChannel &c, const QDateTime &since, const QDateTime &now)
    {
        auto &records = store.table<TelvarRecord>(simcollection::kRecord);
        // A server stopped for days records none of them: two days at most.
        QDate day = std::max(since.date(), now.date().addDays(-1));
        for (; day <= now.date(); day = day.addDays(1)) {
            const int first = day == since.date() ? since.time().msecsSinceStartOfDay() / 1000 : 0;
            const int last = day == now.date() ? now.time().msecsSinceStartOfDay() / 1000 : 86400;
            for (const auto &[rangeFrom, rangeTo] : c.ranges[day.dayOfWeek() % 7]) {
                const int from = std::max(rangeFrom, first);
                const int to = std::min({rangeTo, last, 86399});
                if (from >= to)
                    continue;
                Open &open = m_open[c.uid];
                const TelvarRecord *stored = open.recordId ? records.find(open.recordId) : nullptr;
                if (stored && open.day == day && open.rangeFrom == rangeFrom) {
                    TelvarRecord grown = *stored;
                    grown.setEndTime(simrecordindex::segmentOf(c.uid, c.deviceId, 1, day, simrecordindex::Continuous,
                                                               0, from, to)
                                             .get_end_time());
                    grown.set_file_size(grown.get_file_size() + (to - from) * 256);
                    records.update(grown);
                    continue;
                }
                TelvarRecord segment =
                        simrecordindex::segmentOf(c.uid, c.deviceId, 1, day, simrecordindex::Continuous, 0, from, to);
                if (records.insert(segment) > 0)
                    open = {segment.id, day, rangeFrom};
            }
        }
    }

    SimServer *m_server;
    QDateTime m_since;
    // The segment each channel writes, by channel uid.
    std::map<std::string, Open> m_open;
};

} // namespace

void startRecording(SimServer &server)
{
    if (server.options().recordIntervalMs > 0)
        new RecorderClock(&server, server.options().recordIntervalMs);
}

namespace {

// ---- demo ----

} // namespace

// The gate recorder records every channel on weekdays, has a normal, a
// failed and an unreadable disk and registers with DDNS; the yard recorder
// is a base model (sub type 9999) with none of these pages.
void seedRecorderDemo(SimSeedPlan &plan)
{
    const std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    const auto named = [&](const char *name) -> const TelvarDevice * {
        const auto it = std::find_if(devices.begin(), devices.end(),
                                     [&](const TelvarDevice &d) { return d.get_device_name() == name; });
        return it == devices.end() ? nullptr : &*it;
    };
    std::vector<SimDeviceParam> params;
    const auto add = [&](int deviceId, const QString &group, const QCborMap &values) {
        SimDeviceParam row;
        row.device_id = deviceId;
        row.channel_id = -1;
        row.group = group.toStdString();
        row.values = values.toCborValue().toCbor();
        params.push_back(row);
    };
    const TypeDefaults &recorder = typeDefaults(2);
    if (const TelvarDevice *gate = named("Gate Recorder"); gate && recorder.groups.count(kRecordPolicyGroup)) {
        ST_MSGRecordPolicy templ;
        templ.fromCbor(recorder.groups.at(kRecordPolicyGroup).record.value(QStringLiteral("template")).toCbor());
        std::vector<TelvarChannel> channels;
        for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
            if (c.get_device_id() == gate->get_id())
                channels.push_back(c);
        }
        std::sort(channels.begin(), channels.end(), [](const TelvarChannel &a, const TelvarChannel &b) {
            return a.get_channel_number() < b.get_channel_number();
        });
        std::vector<ST_MSGRecordPolicy> policies;
        for (const TelvarChannel &c : channels) {
            ST_MSGRecordPolicy p = templ;
            p.set_channelNo(c.get_channel_number());
            p.set_channelName(c.get_channel_name());
            p.set_recordEnable(true);
            p.set_recordState(1);
            p.set_audioEnable(c.get_channel_number() == 1);
            std::vector<ST_MSGRecordSchedule> week;
            for (int day = 1; day <= 5; ++day) {
                ST_MSGRecordSchedule s;
                s.set_weekDay(day);
                s.set_startTime("07-00");
                s.set_endTime("19-30");
                week.push_back(s);
            }
            p.set_schedules(week);
            policies.push_back(p);
        }
        QCborMap values;
        values.insert(QStringLiteral("policies"), arrayOf(policies));
        add(gate->get_id(), kRecordPolicyGroup, values);

        RecorderDisks disks = {recordsOf<ST_MSGDiskReport>(recorder.groups.at(kDiskGroup).record.value(QStringLiteral("disks"))),
                               recordsOf<ST_MSGDiskParam>(recorder.groups.at(kDiskGroup).record.value(QStringLiteral("params")))};
        disks.reports.resize(1);
        disks.params.resize(1);
        disks.params[0].set_expirationDays(30);
        const struct { int no; int status; qint64 total; qint64 free; } more[] = {{2, 2, 3907584, 3700000}, {3, 9, 0, 0}};
        for (const auto &m : more) {
            ST_MSGDiskReport r;
            r.set_diskNo(m.no);
            r.set_status(m.status);
            r.set_totalSize(m.total);
            r.set_freeSize(m.free);
            disks.reports.push_back(r);
            ST_MSGDiskParam p = disks.params[0];
            p.set_diskNo(m.no);
            p.set_diskName("HDD" + std::to_string(m.no));
            p.set_expirationDays(0);
            disks.params.push_back(p);
        }
        QCborMap diskValues;
        diskValues.insert(QStringLiteral("disks"), arrayOf(disks.reports));
        diskValues.insert(QStringLiteral("params"), arrayOf(disks.params));
        add(gate->get_id(), kDiskGroup, diskValues);

        QCborMap ddns = recorder.groups.at(QStringLiteral("ddns")).record;
        QCborMap entry = ddns.value(QStringLiteral("ddns")).toMap();
        entry.insert(QStringLiteral("enable"), true);
        entry.insert(QStringLiteral("hostName"), QStringLiteral("gate-recorder.example.net"));
        entry.insert(QStringLiteral("userName"), QStringLiteral("gatekeeper"));
        entry.insert(QStringLiteral("password"), QStringLiteral("Demo-Ddns-2026"));
        ddns.insert(QStringLiteral("ddns"), entry);
        add(gate->get_id(), QStringLiteral("ddns"), ddns);
    }
    if (const TelvarDevice *yard = named("Yard Recorder")) {
        QCborMap base;
        base.insert(QStringLiteral("device_sub_type"), 9999);
        add(yard->get_id(), QStringLiteral("base"), base);
    }
    std::vector<SimDeviceParam> &rows = plan.rows<SimDeviceParam>(simcollection::kDeviceParam);
    rows.insert(rows.end(), params.begin(), params.end());
}

} // namespace simdeviceparam
