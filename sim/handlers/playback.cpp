// The playback area: recordings of channels, days of a month with
// recordings, and segments. Tests and seed files put the recordings there.

#include "sim/handlers/playback.h"
#include "sim/simchanneluses.h"

#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/recordrecords.h"
#include "message/playbackmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simpage.h"
#include "sim/handlers/device/device.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QTime>

#include <algorithm>
#include <map>
#include <set>

namespace {

// What a recorder answers per page when the client leaves the size open, and
// the most it answers whatever size is asked for.
constexpr int kMaxPageSize = 100;

bool wanted(const std::vector<int> &filter, int value)
{
    return filter.empty() || std::find(filter.begin(), filter.end(), 0) != filter.end()
            || std::find(filter.begin(), filter.end(), value) != filter.end();
}

bool anyWanted(const std::vector<int> &filter, const std::set<int> &types)
{
    for (int type : types) {
        if (wanted(filter, type))
            return true;
    }
    return false;
}

// The record index: which channel has which record types on which day, per
// stream, both ways round. Made from the record table on first use and
// dropped by the table's next write (SimTable::derived), so the calendar and
// the tree ask it without reading the segments.
struct RecordDayIndex
{
    using Types = std::set<int>;
    // (stream, "yyyy-MM-dd") -> channel uid -> record types.
    std::map<std::pair<int, std::string>, std::map<std::string, Types>> channelsByDay;
    // (channel uid, stream) -> "yyyy-MM-dd" -> record types.
    std::map<std::pair<std::string, int>, std::map<std::string, Types>> daysByChannel;
};

// A segment longer than this is taken for a damaged record: only its first
// and last days count.
constexpr int kMaxSegmentDays = 31;

const RecordDayIndex &recordDayIndex(SimStore &store)
{
    return store.table<TelvarRecord>(simcollection::kRecord).derived<RecordDayIndex>([](const SimTable<TelvarRecord> &table) {
        RecordDayIndex index;
        const auto add = [&index](const TelvarRecord &r, const std::string &day) {
            index.channelsByDay[{r.get_stream_id(), day}][r.get_channel_uid()].insert(r.get_record_type());
            index.daysByChannel[{r.get_channel_uid(), r.get_stream_id()}][day].insert(r.get_record_type());
        };
        table.forEach([&](const TelvarRecord &r) {
            if (r.get_begin_time().size() < 10 || r.get_end_time().size() < 10)
                return;
            const std::string first = r.get_begin_time().substr(0, 10);
            const std::string last = r.get_end_time().substr(0, 10);
            add(r, first);
            if (last == first)
                return;
            add(r, last);
            // Every day between counts as well (a segment over midnight, or
            // several).
            const QDate from = QDate::fromString(QString::fromStdString(first), QStringLiteral("yyyy-MM-dd"));
            const QDate to = QDate::fromString(QString::fromStdString(last), QStringLiteral("yyyy-MM-dd"));
            if (!from.isValid() || !to.isValid() || from.daysTo(to) > kMaxSegmentDays)
                return;
            for (QDate d = from.addDays(1); d < to; d = d.addDays(1))
                add(r, d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
        });
        return index;
    });
}

// The segments of each channel and stream, by start (those of one start in
// id order), kept until the records change: a search reads its channel's
// alone.
using RecordChannelIndex = std::map<std::pair<std::string, int>, std::vector<const TelvarRecord *>>;

const RecordChannelIndex &recordChannelIndex(SimStore &store)
{
    return store.table<TelvarRecord>(simcollection::kRecord).derived<RecordChannelIndex>(
            [](const SimTable<TelvarRecord> &table) {
                RecordChannelIndex index;
                table.forEach([&](const TelvarRecord &r) {
                    index[{r.get_channel_uid(), r.get_stream_id()}].push_back(&r);
                });
                for (auto &[channel, rows] : index) {
                    std::stable_sort(rows.begin(), rows.end(), [](const TelvarRecord *a, const TelvarRecord *b) {
                        return a->get_begin_time() < b->get_begin_time();
                    });
                }
                return index;
            });
}

int queryRecordDate(SimContext &ctx, const TelvarQueryRecordDateRequestMessage &req,
                    TelvarQueryRecordDateResponseMessage &resp)
{
    const TelvarChannel *channel = nullptr;
    if (const int code = simChannelRight(ctx, req.get_channel_uid(), simuse::Playback, &channel))
        return code;
    if (req.get_month() < 1 || req.get_month() > 12 || req.get_year() < 1970 || req.get_year() > 9999)
        return TelvarError::InvalidParam;
    resp.set_channel_uid(channel->get_channel_uid());
    resp.set_dates(simrecordindex::recordDays(ctx.store, channel->get_channel_uid(), req.get_stream_id(),
                                              req.get_year(), req.get_month(), req.get_list_record_type()));
    return 0;
}

int queryRecords(SimContext &ctx, const TelvarRecordQueryRequestMessage &req, TelvarRecordQueryResponseMessage &resp)
{
    const TelvarRecord &q = req.get_record();
    const TelvarChannel *channel = nullptr;
    if (const int code = simChannelRight(ctx, q.get_channel_uid(), simuse::Playback, &channel))
        return code;
    if (q.get_begin_time().empty() || q.get_end_time().empty() || q.get_begin_time() > q.get_end_time())
        return TelvarError::InvalidParam;
    const std::vector<TelvarRecord> found =
            simrecordindex::segments(ctx.store, channel->get_channel_uid(), q.get_stream_id(), q.get_begin_time(),
                                     q.get_end_time(), q.get_list_record_type(), q.get_list_alarm_type());
    const int pageSize = req.get_page_size() > 0 ? std::min(req.get_page_size(), kMaxPageSize) : kMaxPageSize;
    const SimPage<TelvarRecord> page = simPage(found, req.get_page_no(), pageSize);
    resp.set_records(page.items);
    simAnswerPage(resp, page);
    return 0;
}

// The channels with a segment on the day that the session sees and may play
// back.
int queryRecordChannelByDate(SimContext &ctx, const TelvarQueryRecordChannelByDateRequestMessage &req,
                             TelvarQueryRecordChannelByDateResponseMessage &resp)
{
    const QDate day = QDate::fromString(QString::fromStdString(req.get_date()), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid() || day.year() < 1970 || day.year() > 9999)
        return TelvarError::InvalidParam;
    const std::string date = day.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    resp.set_date(date);
    std::vector<std::string> uids;
    for (const std::string &uid : simrecordindex::channelsOnDay(ctx.store, req.get_stream_id(), date,
                                                                req.get_list_record_type())) {
        if (simChannelRight(ctx, uid, simuse::Playback) == 0)
            uids.push_back(uid);
    }
    resp.set_channel_uids(uids);
    return 0;
}

void registerHandlers(SimHandlerRegistry &registry)
{
    const SimRight playback{SimAccess::SignedIn, FunctionPlayback};
    registry.add<TelvarQueryRecordDateRequestMessage, TelvarQueryRecordDateResponseMessage>(playback, queryRecordDate);
    registry.add<TelvarQueryRecordChannelByDateRequestMessage, TelvarQueryRecordChannelByDateResponseMessage>(
            playback, queryRecordChannelByDate);
    registry.add<TelvarRecordQueryRequestMessage, TelvarRecordQueryResponseMessage>(playback, queryRecords);
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarRecord>(simcollection::kRecord);
}

// Recordings over the last 30 days for each video channel of the demo's
// devices (cameras and recorders), on the stream the playback page asks for.
void seedDemo(SimSeedPlan &plan)
{
    constexpr int kDemoDays = 30;
    constexpr int kPlaybackStream = 1;
    std::set<int> video;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice)) {
        // The terminals at a door and the face algorithm boxes record nothing here.
        const int type = d.get_device_type_id();
        if (DeviceTypeTable::has(type, DeviceCap::Video)
            && !DeviceTypeTable::hasAny(type, DeviceCap::DoorTerminal | DeviceCap::FaceAlgorithm))
            video.insert(d.get_id());
    }
    std::vector<TelvarRecord> &rows = plan.rows<TelvarRecord>(simcollection::kRecord);
    const QDateTime now = WallClock::currentDateTime();
    const QDate today = now.date();
    std::set<int> online;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        if (d.get_device_state() == 1)
            online.insert(d.get_id());
    for (TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        if (!video.count(c.get_device_id()))
            continue;
        const size_t first = rows.size();
        for (int back = kDemoDays - 1; back >= 0; --back)
            simrecordindex::addDemoDay(rows, c.get_channel_uid(), c.get_device_id(), kPlaybackStream,
                                       today.addDays(-back), c.get_id(),
                                       back == 0 ? now.time().msecsSinceStartOfDay() / 1000 : 86399);
        // The device status reads the channel's recording from what was recorded.
        std::string latest;
        for (size_t i = first; i < rows.size(); ++i)
            latest = std::max(latest, rows[i].get_end_time());
        c.channel_latestRecordTime = latest;
        c.channel_recordState = online.count(c.get_device_id()) && !latest.empty() ? 1 : 0;
    }
}

} // namespace

namespace simrecordindex {

std::vector<std::string> recordDays(SimStore &store, const std::string &channelUid, int streamId, int year,
                                    int month, const std::vector<int> &recordTypes)
{
    const std::string prefix =
            QStringLiteral("%1-%2-").arg(year, 4, 10, QLatin1Char('0')).arg(month, 2, 10, QLatin1Char('0')).toStdString();
    const RecordDayIndex &index = recordDayIndex(store);
    std::vector<std::string> days;
    const auto channel = index.daysByChannel.find({channelUid, streamId});
    if (channel == index.daysByChannel.end())
        return days;
    // Days sort as text: the month's are one run from its first.
    for (auto it = channel->second.lower_bound(prefix);
         it != channel->second.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
        if (anyWanted(recordTypes, it->second))
            days.push_back(it->first);
    }
    return days;
}

std::vector<std::string> channelsOnDay(SimStore &store, int streamId, const std::string &day,
                                       const std::vector<int> &recordTypes)
{
    const RecordDayIndex &index = recordDayIndex(store);
    std::vector<std::string> uids;
    const auto found = index.channelsByDay.find({streamId, day});
    if (found == index.channelsByDay.end())
        return uids;
    for (const auto &[uid, types] : found->second) {
        if (anyWanted(recordTypes, types))
            uids.push_back(uid);
    }
    return uids;
}

std::vector<TelvarRecord> segments(SimStore &store, const std::string &channelUid, int streamId,
                                   const std::string &begin, const std::string &end,
                                   const std::vector<int> &recordTypes, const std::vector<int> &alarmTypes)
{
    std::vector<TelvarRecord> found;
    const RecordChannelIndex &index = recordChannelIndex(store);
    const auto channel = index.find({channelUid, streamId});
    if (channel == index.end())
        return found;
    // The channel's segments by start: those starting after the range's end
    // are the tail, never read.
    const std::vector<const TelvarRecord *> &rows = channel->second;
    const auto last = std::upper_bound(rows.begin(), rows.end(), end,
                                       [](const std::string &t, const TelvarRecord *r) { return t < r->get_begin_time(); });
    for (auto it = rows.begin(); it != last; ++it) {
        const TelvarRecord &r = **it;
        if (r.get_end_time() >= begin && wanted(recordTypes, r.get_record_type())
            && (r.get_record_type() != Alarm || wanted(alarmTypes, r.get_alarm_type())))
            found.push_back(r);
    }
    return found;
}


} // namespace simrecordindex

SimArea simArea_playback()
{
    return {"playback", registerHandlers, registerCollections, nullptr, seedDemo};
}
