// The media area: play addresses of channels on the media service
// (sim/media/simmedia.h) and talks with their cameras (sim/media/simtalkservice.h). An
// address goes only to a signed-in session whose user holds the channel
// privilege of its purpose (live, playback, download, talk); the token in it
// is what the media service checks.

#include "dm/devicerecords.h"
#include "dm/maprecords.h"
#include "sim/simchanneluses.h"
#include "dm/telvarenums.h"
#include "dm/recordrecords.h"
#include "dm/userrecords.h"
#include "message/mediamessages.h"
#include "message/telvarerrorcode.h"
#include "message/videoerrors.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/records/maprecords.h"
#include "sim/records/playbackrecords.h"
#include "sim/simarea.h"
#include "sim/simconnection.h"
#include "sim/simhandlers.h"
#include "sim/media/simmedia.h"
#include "sim/simrights.h"
#include "sim/simserver.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include "util/wallclock.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtNetwork/QHostAddress>

#include <algorithm>
#include <map>

namespace {

constexpr const char *kTimeFormat = "yyyy-MM-dd hh:mm:ss";
// The longest recorded play one address covers.
constexpr qint64 kMaxRecordSpan = 7 * 24 * 3600;

bool parseTime(const std::string &text, qint64 &seconds)
{
    const QDateTime t = QDateTime::fromString(QString::fromStdString(text), QLatin1String(kTimeFormat));
    if (!t.isValid())
        return false;
    seconds = t.toSecsSinceEpoch();
    return true;
}

// The purpose a play type asks a channel for: false for an unknown type.
bool useOfPlay(int playType, SimChannelUse &use)
{
    switch (playType) {
    case 32:
        use = simuse::Live;
        return true;
    case 16:
        use = simuse::Playback;
        return true;
    case 2:
        use = simuse::Download;
        return true;
    default:
        return false;
    }
}

// Whether [start, end] lies within the time the channel has recordings, on
// any stream (the sub-stream is made from the same recording): a range
// before its first recording or after its last (1970, 2100) would be encoded
// for nothing.
bool withinRecordings(SimStore &store, const std::string &channelUid, qint64 start, qint64 end)
{
    const std::string from = QDateTime::fromSecsSinceEpoch(start).toString(QLatin1String(kTimeFormat)).toStdString();
    const std::string to = QDateTime::fromSecsSinceEpoch(end).toString(QLatin1String(kTimeFormat)).toStdString();
    bool before = false, after = false;
    store.table<TelvarRecord>(simcollection::kRecord).forEach([&](const TelvarRecord &r) {
        if (r.get_channel_uid() != channelUid)
            return;
        before = before || r.get_begin_time() <= to;
        after = after || r.get_end_time() >= from;
    });
    return before && after;
}

// The media services' host as the client reached it: a server on every
// address hands out the one the client used.
QString reachedHost(SimContext &ctx)
{
    QString host = ctx.server.media().listenAddress();
    if (QHostAddress(host) == QHostAddress::AnyIPv4 || QHostAddress(host) == QHostAddress::AnyIPv6
        || QHostAddress(host) == QHostAddress::Any)
        host = ctx.connection.localAddress();
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    return host;
}

int getPlayUrl(SimContext &ctx, const TelvarGetPlayUrlRequestMessage &req, TelvarGetPlayUrlResponseMessage &resp)
{
    if (!ctx.store.table<TelvarChannel>(simcollection::kChannel).find(req.get_channel_id()))
        return TelvarError::NotFound;
    // 32 live, 16 recorded play, 2 a record download (sim/media/simrecordservice.h).
    SimChannelUse use;
    if (!useOfPlay(req.get_play_type(), use))
        return TelvarError::InvalidParam;
    const TelvarChannel *channel = nullptr;
    if (const int code = simChannelRight(ctx, req.get_channel_id(), use, &channel))
        return code;
    if (req.get_stream_id() != 1 && req.get_stream_id() != 2)
        return TelvarError::InvalidParam;
    if (req.get_speed_index() < 0 || req.get_speed_index() > 6)
        return TelvarError::InvalidParam;

    // An offline device sends no live video; what it recorded before plays on.
    if (req.get_play_type() == 32) {
        const TelvarDevice *device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id());
        if (!device || (device->get_device_state() != 1 && device->get_device_state() != 5))
            return TelvarError::DeviceUnreachable;
    }

    SimPlayGrant play;
    play.channelId = channel->get_id();
    play.channelUid = channel->get_channel_uid();
    play.channelName = QString::fromStdString(channel->get_channel_name());
    if (play.channelName.isEmpty()) {
        if (const TelvarDevice *device =
                    ctx.store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id()))
            play.channelName = QString::fromStdString(device->get_device_name());
    }
    play.streamId = req.get_stream_id();
    play.playType = req.get_play_type();
    play.mediaAbility = channel->get_media_ability();
    if (req.get_play_direction() != 0 && req.get_play_direction() != 1)
        return TelvarError::InvalidParam;
    play.reverse = play.playType == 16 && req.get_play_direction() == 1;
    play.speedIndex = play.playType == 16 ? req.get_speed_index() : 3;
    const bool recorded = play.playType == 16 || play.playType == 2;
    play.user = ctx.session.user.get_user_name();
    play.session = ctx.session.token;
    if (recorded) {
        if (!parseTime(req.get_start_time(), play.start) || !parseTime(req.get_end_time(), play.end)
            || play.end <= play.start || play.end - play.start > kMaxRecordSpan)
            return TelvarError::InvalidParam;
        play.position = play.start;
        if (!req.get_play_time().empty() && !parseTime(req.get_play_time(), play.position))
            return TelvarError::InvalidParam;
        play.position = qBound(play.start, play.position, play.end);
        // A download resumes where it stopped: an address from its end on carries nothing.
        if (play.playType == 2 && play.position >= play.end)
            return TelvarError::InvalidParam;
        if (!withinRecordings(ctx.store, play.channelUid, play.start, play.end))
            return TelvarError::NoRecordFound;
    }

    SimMediaService &media = ctx.server.media();
    // A continued play (seek or speed change) must continue a play of the
    // same user and channel; otherwise it counts as a new one.
    SimPlayGrant before;
    if (!req.get_continue_token().empty() && media.findGrant(req.get_continue_token(), &before)
        && before.user == play.user && before.channelId == play.channelId && before.playType == play.playType) {
        // A speed change reopens where the play stands: that is no seek.
        QString change;
        if (before.speedIndex != play.speedIndex)
            change = QStringLiteral("speed");
        else if (before.position != play.position || before.start != play.start)
            change = QStringLiteral("seek");
        play.continues = req.get_continue_token();
        if (req.get_reason() == "resume")
            play.change = QStringLiteral("resume");
        else // the same place again (a reconnect) is logged as a seek
            play.change = change.isEmpty() ? QStringLiteral("seek") : change;
    }
    QString error;
    // A recorded play's single frames come from the record service.
    if (play.playType == 2 || play.playType == 16) {
        if (!media.ensureRecordStarted(&error)) {
            qWarning().noquote() << "kelvane-sim:" << error;
            return TelvarError::Failed;
        }
    }
    if (play.playType != 2 && !media.ensureStarted(&error)) {
        qWarning().noquote() << "kelvane-sim:" << error;
        return TelvarError::Failed;
    }
    const std::string token = media.grant(play);
    resp.set_token(token);
    const QString host = reachedHost(ctx);
    if (play.playType == 16)
        resp.set_frame_url(QStringLiteral("http://%1:%2/record/%3")
                                   .arg(host)
                                   .arg(media.recordPort())
                                   .arg(QString::fromStdString(token))
                                   .toStdString());
    if (play.playType == 2)
        resp.set_url(QStringLiteral("http://%1:%2/record/%3")
                             .arg(host)
                             .arg(media.recordPort())
                             .arg(QString::fromStdString(token))
                             .toStdString());
    else
        resp.set_url(QStringLiteral("rtsp://%1:%2/play/%3")
                             .arg(host)
                             .arg(media.port())
                             .arg(QString::fromStdString(token))
                             .toStdString());
    return 0;
}

// A talk goes with watching: the channel's live right, the camera online
// and with sound, and nobody else talking to it but an operator of fewer
// rights, whose talk it takes over.
int startTalk(SimContext &ctx, const TelvarStartTalkRequestMessage &req, TelvarStartTalkResponseMessage &resp)
{
    const TelvarChannel *channel = nullptr;
    if (const int code = simChannelRight(ctx, req.get_channel_id(), simuse::Talk, &channel))
        return code;
    if (!(channel->get_media_ability() & TelvarMediaAudio))
        return TelvarError::NoAudio;
    const TelvarDevice *device = ctx.store.table<TelvarDevice>(simcollection::kDevice).find(channel->get_device_id());
    if (!device || (device->get_device_state() != 1 && device->get_device_state() != 5))
        return TelvarError::DeviceUnreachable;
    SimMediaService &media = ctx.server.media();
    QString error;
    if (!media.ensureTalkStarted(&error)) {
        qWarning().noquote() << "kelvane-sim:" << error;
        return TelvarError::Failed;
    }
    SimTalkGrant grant;
    grant.channelId = channel->get_id();
    grant.user = ctx.session.user.get_user_name();
    grant.session = ctx.session.token;
    grant.everyRight = ctx.session.isAdmin();
    grant.roleCode = ctx.session.role.get_code();
    const std::string token = media.openTalk(grant);
    if (token.empty())
        return TelvarError::TalkInUse;
    resp.set_token(token);
    resp.set_sample_rate(SimTalkService::kSampleRate);
    resp.set_url(QStringLiteral("talk://%1:%2").arg(reachedHost(ctx)).arg(media.talkPort()).toStdString());
    return 0;
}

int stopTalk(SimContext &ctx, const TelvarStopTalkRequestMessage &req, TelvarStopTalkResponseMessage &)
{
    // Only the session's own talk; another's token reads as unknown.
    return ctx.server.media().stopTalk(req.get_token(), ctx.session.token) ? 0 : int(TelvarError::NotFound);
}

void registerHandlers(SimHandlerRegistry &registry)
{
    // Live and recorded video is watched from many pages (live view,
    // playback, alarms, maps, searches): the handler checks the page and the
    // channel privilege of the play's purpose (simChannelRight).
    registry.add<TelvarGetPlayUrlRequestMessage, TelvarGetPlayUrlResponseMessage>(SimRight(SimAccess::SignedIn),
                                                                                  getPlayUrl);
    registry.add<TelvarStartTalkRequestMessage, TelvarStartTalkResponseMessage>(
            SimRight(SimAccess::SignedIn, FunctionLiveView), startTalk);
    registry.add<TelvarStopTalkRequestMessage, TelvarStopTalkResponseMessage>(SimRight(SimAccess::SignedIn, FunctionLiveView),
                                                                              stopTalk);
}

// Demo cameras with more than a picture, each a single-channel IP camera
// whose channel tells what it offers: a fish-eye over the main hall, a
// four-sensor camera over the car park, and the reception desk's camera
// with sound and talk; recorded over the last 30 days like the others.
// Seeded last, so that no area's numbering moves for them.
void seedDemo(SimSeedPlan &plan)
{
    static const struct { int site; const char *name; const char *model; int ability; } cameras[] = {
        {8, "Main Hall Fish-eye", "KV-FE4120", TelvarMediaFishEye},
        {9, "Car Park Four-eye", "KV-MS4820", TelvarMediaFourEye},
        {10, "Reception Desk", "KV-IPC2431A", TelvarMediaAudio},
    };
    constexpr int kDemoDays = 30;
    std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    std::vector<TelvarChannel> &channels = plan.rows<TelvarChannel>(simcollection::kChannel);
    std::vector<TelvarRecord> &records = plan.rows<TelvarRecord>(simcollection::kRecord);
    int deviceId = 0, channelId = 0;
    for (const TelvarDevice &d : devices)
        deviceId = std::max(deviceId, d.get_id());
    for (const TelvarChannel &c : channels)
        channelId = std::max(channelId, c.get_id());
    const QDateTime now = WallClock::currentDateTime();
    for (const auto &c : cameras) {
        ++deviceId;
        // An IP camera on the cameras' own protocol.
        TelvarDevice device = simSeedDeviceOf({deviceId, simSeedUid("ipc", deviceId), c.name, 1,
                                               "192.168.1." + std::to_string(100 + deviceId), c.model,
                                               simSeedMac("01:00", deviceId), c.site, true, 1});
        devices.push_back(device);
        for (TelvarChannel &channel : simDeviceChannels(device)) {
            channel.id = ++channelId;
            channel.media_ability = c.ability;
            const size_t first = records.size();
            for (int back = kDemoDays - 1; back >= 0; --back)
                simrecordindex::addDemoDay(records, channel.get_channel_uid(), device.id, 1,
                                           now.date().addDays(-back), channel.id,
                                           back == 0 ? now.time().msecsSinceStartOfDay() / 1000 : 86399);
            std::string latest;
            for (size_t i = first; i < records.size(); ++i)
                latest = std::max(latest, records[i].get_end_time());
            channel.channel_latestRecordTime = latest;
            channel.channel_recordState = latest.empty() ? 0 : 1;
            channels.push_back(channel);
        }
    }
    // On the GIS map by the area over the camera's own region (the area of
    // its organisation or of the nearest one above it), each looking east.
    plan.since(2);
    std::map<int, int> parentOf;
    for (const TelvarGroup &g : plan.rows<TelvarGroup>(simcollection::kGroup))
        parentOf[g.get_id()] = g.get_parent_id();
    std::map<int, const TelvarLocalMap *> areaOf;
    for (const TelvarLocalMap &m : plan.rows<TelvarLocalMap>(simcollection::kMap))
        if (m.get_local_map_type() == TelvarLocalMap::kGisMap && m.get_id() != kSimDemoGisRoot)
            areaOf.emplace(m.get_group_id(), &m);
    const auto areaAbove = [&](int group) -> const TelvarLocalMap * {
        for (size_t steps = 0; steps <= parentOf.size(); ++steps) {
            const auto found = areaOf.find(group);
            if (found != areaOf.end())
                return found->second;
            const auto up = parentOf.find(group);
            if (up == parentOf.end() || up->second == group)
                break;
            group = up->second;
        }
        return nullptr;
    };
    std::vector<SimChannelPlace> &places = plan.rows<SimChannelPlace>(simcollection::kChannelPlace);
    std::map<int, int> placedBy;
    for (const TelvarChannel &c : channels) {
        const auto device = std::find_if(devices.begin(), devices.end(),
                                         [&](const TelvarDevice &d) { return d.get_id() == c.get_device_id(); });
        const TelvarLocalMap *area = device == devices.end() ? nullptr : areaAbove(device->get_group_id());
        if (!c.get_media_ability() || !area)
            continue;
        const int n = placedBy[area->get_id()]++;
        SimChannelPlace place;
        place.id = c.get_id();
        place.map_id = kSimDemoGisRoot;
        place.position = QStringLiteral("%1,%2")
                                 .arg(area->get_local_map_postion_x() - 0.0045 + 0.003 * n, 0, 'f', 6)
                                 .arg(area->get_local_map_position_y() + 0.003, 0, 'f', 6)
                                 .toStdString();
        places.push_back(place);
    }
}

} // namespace

SimArea simArea_media()
{
    SimArea area{"media", registerHandlers, nullptr, nullptr, seedDemo};
    area.seedVersion = 2;
    return area;
}
