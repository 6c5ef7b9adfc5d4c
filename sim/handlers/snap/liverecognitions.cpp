/*
 * Keeps the list of cameras that live recognitions are drawn from, and builds the records and
 * notices for what they see. The rate set here drives the steps inherited from SimRatedSteps. A
 * refresh reads devices, channels and strategies from the store and offers each channel that
 * passes its filters to the derived class's take(), which fills its camera through describe().
 * When producing, the derived class stores a snapshot first, because the notice carries the stored
 * row's id.
 */
#include "sim/handlers/snap/liverecognitions.h"

#include "dm/devicerecords.h"
#include "dm/serverrecords.h"
#include "message/alarmmessages.h"
#include "message/orgamessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/records/aicollections.h"
#include "sim/records/controlactions.h"
#include "sim/records/serverrecords.h"
#include "sim/records/structsnaprecords.h"
#include "sim/simscope.h"
#include "sim/simrights.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>

#include <algorithm>
#include <map>

namespace {

// Cameras, their strategies and who sees them are read again this often.
constexpr qint64 kRefreshMs = 5000;

} // namespace

// kMaxRate is in faces per second while the base counts per minute, hence the factor of 60.
SimLiveRecognitions::SimLiveRecognitions(SimServer *server, const QString &name, int every)
    : SimRatedSteps(*server, kMaxRate * 60), m_server(server), m_every(every)
{
    setObjectName(name);
}

// Matches by object name among the server's direct children, so each kind of live recognition
// needs its own name; null when none was started.
SimLiveRecognitions *SimLiveRecognitions::find(SimServer &server, const QString &name)
{
    return server.findChild<SimLiveRecognitions *>(name, Qt::FindDirectChildrenOnly);
}

// An every of 0 keeps the present mix, but the camera filter is replaced on each call, an empty
// set meaning no filter.
void SimLiveRecognitions::setRate(int perMinute, int every, std::set<std::string> only)
{
    m_only = std::move(only);
    // An invalid timer makes the next refresh read at once, so the new filter need not wait out
    // kRefreshMs.
    m_read = QElapsedTimer();
    if (every > 0)
        m_every = every;
    setPerMinute(perMinute);
}

// Values are checked before anything changes, so a refused request leaves the old rate running. A
// value of 2 with count 5 gives 120 steps a minute and an every of 5; a count of 0 or less keeps
// the mix.
int SimLiveRecognitions::setRateAction(SimLiveRecognitions *live, const TelvarSimControlRequestMessage &req,
                                       TelvarSimControlResponseMessage &resp)
{
    if (!live || req.get_value() < 0 || req.get_value() > kMaxRate)
        return TelvarError::InvalidParam;
    live->setRate(req.get_value() * 60, req.get_count() > 0 ? req.get_count() : 0, simUidList(req.get_target_op()));
    resp.delivered = live->produced();
    return 0;
}

void SimLiveRecognitions::refresh(bool force)
{
    if (!force && m_read.isValid() && m_read.elapsed() < kRefreshMs)
        return;
    m_read.start();
    SimStore &store = m_server->store();
    clearCameras();
    // These pointers lead into the device table and are used only within this call.
    std::map<int, const TelvarDevice *> devices;
    store.table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) { devices[d.get_id()] = &d; });
    const std::vector<TelvarArchiveCompareParam> strategies =
            store.table<TelvarArchiveCompareParam>(simcollection::kFaceCompare).select([this](const TelvarArchiveCompareParam &p) {
                return p.get_enable_strategy() == 1 && takesStrategy(p);
            });
    store.table<TelvarChannel>(simcollection::kChannel).forEach([&](const TelvarChannel &c) {
        const auto d = devices.find(c.get_device_id());
        // Channels whose device is gone or not in state 1 produce nothing until a later refresh
        // finds them again.
        if (d == devices.end() || d->second->get_device_state() != 1)
            return;
        if (!m_only.empty() && !m_only.count(c.get_channel_uid()))
            return;
        take(*d->second, c, strategies);
    });
}

void SimLiveRecognitions::describe(const TelvarDevice &device, const TelvarChannel &channel, bool analysed,
                                   SimLiveCamera *camera) const
{
    camera->uid = channel.get_channel_uid();
    camera->deviceId = device.get_id();
    camera->deviceType = device.get_device_type_id();
    // Without analysis the server and viewers stay unset: a recorder's faces go to subscribed
    // sessions instead.
    if (!analysed)
        return;
    SimStore &store = m_server->store();
    camera->iauId = device.get_iau_id();
    if (const TelvarServer *s = store.table<TelvarServer>(simcollection::kServer).find(camera->iauId))
        camera->iauUid = s->get_server_uid();
    const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(device.get_group_id());
    camera->viewers = SimScope::whoSees(store, group);
}

SimStructSnap SimLiveRecognitions::structSnapOf(const SimLiveCamera &camera, int imageType)
{
    SimStructSnap snap;
    snap.device_id = camera.deviceId;
    snap.iau_id = camera.iauId;
    TelvarSnapRetrieval &info = snap.info;
    info.iau_uid = camera.iauUid;
    info.channel_uid = camera.uid;
    info.image_type = imageType;
    info.snap_time = nowText();
    return snap;
}

// Hands the new id back through the caller's snap, so a notice built afterwards can name the
// stored row.
bool SimLiveRecognitions::storeStructSnap(SimStructSnap &snap) const
{
    const int id = m_server->store().table<SimStructSnap>(simcollection::kStructSnap).insert(snap);
    if (id <= 0)
        return false;
    snap.id = id;
    return true;
}

void SimLiveRecognitions::pushToViewers(const TelvarNotifyMessage &notice, const SimLiveCamera &camera, int pageId) const
{
    simNotifyPages(*m_server, notice, camera.viewers, {pageId});
}

// Local time in fixed-width fields, largest unit first, so comparing the texts also orders them by
// time.
std::string SimLiveRecognitions::nowText()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
}

// Fills only what the snapshot itself tells; the caller adds matches, similarity and temperature.
TelvarCompareNotifyMessage SimLiveRecognitions::noticeOf(const SimLiveCamera &camera, int dataSource, int snapId,
                                                         const std::string &snapUrl, const std::string &secondUrl,
                                                         const std::string &snapTime, int targetType)
{
    TelvarCompareNotifyMessage notice;
    notice.data_source = dataSource;
    notice.snap_id = snapId;
    TelvarSnapTargetSource &source = notice.snap_target;
    source.server_uid = camera.iauUid;
    source.snap_url = snapUrl;
    source.second_url = secondUrl;
    source.channel_uid = camera.uid;
    source.device_type = camera.deviceType;
    source.snap_time = snapTime;
    source.set_target_type(targetType);
    source.set_compare_flag(1);
    return notice;
}
