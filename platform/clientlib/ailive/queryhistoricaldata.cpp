#include "clientlib/ailive/queryhistoricaldata.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/devicerecords.h"
#include "message/snapmessages.h"

#include <QtCore/QDebug>

#include <algorithm>
#include <memory>

namespace {

constexpr int kProcessed = 2;

} // namespace

QueryHistoricalData::QueryHistoricalData(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<TelvarCompareNotifyMessageList>("TelvarCompareNotifyMessageList");
}

TelvarCompareNotifyMessage QueryHistoricalData::noticeOf(const TelvarSearchSnapFaceInfo &face)
{
    TelvarCompareNotifyMessage notice;
    TelvarSnapTargetInfo target;
    target.snap_id = face.get_id();
    TelvarSnapTargetSource &s = target.source;
    s.server_uid = face.get_iau_uid();
    s.snap_url = face.get_face_url();
    s.second_url = face.get_scene_url();
    s.channel_uid = face.get_channel_uid();
    s.snap_time = face.get_snap_time();
    s.alarm_id = face.get_alarm_id();
    s.temperature = face.get_temperature();
    s.temperature_state = face.get_temperature_level();
    s.set_target_type(0);
    s.set_compare_flag(1);
    s.set_mask_status(face.get_mask() == 2 ? 2 : 1);
    if (face.get_temperature() > 0) {
        s.temperature_valid = true;
        s.temperature_flag = 1;
    }
    if (const TelvarChannel *channel =
                SessionDevices::getChannelByUid(QString::fromStdString(face.get_channel_uid()))) {
        if (const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id()))
            s.device_type = DeviceTypes::isNVROrDVRDeviceType(device->get_device_type_id())
                    ? channel->get_channel_type_id()
                    : device->get_device_type_id();
    }
    notice.setSnapTarget(target);
    TelvarArchiveCompareInfo archive;
    const TelvarArchive &person = face.get_archive();
    archive.archive_id = person.get_id();
    archive.archive_group_id = person.get_archive_group_id();
    archive.archive = person;
    archive.archive_image_url = face.get_archive_url();
    archive.score = float(face.get_similarity() / 100.0);
    archive.attr1 = 0;
    archive.attr2 = 1;
    notice.setListArchive({archive});
    return notice;
}

TelvarCompareNotifyMessageList QueryHistoricalData::join(const std::vector<TelvarSearchSnapFaceInfo> &faces,
                                                         const std::vector<TelvarAlarmMessage> &alarms)
{
    TelvarCompareNotifyMessageList out;
    for (const TelvarSearchSnapFaceInfo &face : faces) {
        const int alarmId = face.get_alarm_id();
        const bool processed = alarmId != telvar::kUnsetInt
                               && std::any_of(alarms.begin(), alarms.end(), [&](const TelvarAlarmMessage &a) {
                                      return a.get_id() == alarmId && a.get_alarm_status() == kProcessed;
                                  });
        if (!processed)
            out.insert(out.begin(), noticeOf(face));
    }
    return out;
}

bool QueryHistoricalData::queryHistoryData(const HistoryQueryParam &param)
{
    if (param.channelUids.isEmpty())
        return false;
    TelvarSearchSnapFaceRequestMessage request;
    request.setStartTime(param.startTime.toStdString());
    request.setEndTime(param.endTime.toStdString());
    for (const QString &uid : param.channelUids)
        request.addChannelUID(uid.toStdString());
    request.page_no = 1;
    request.page_size = kPageSize;
    request.compare_result = 3;
    request.reserved = {1};
    ClientRequest::send<TelvarSearchSnapFaceResponseMessage>(
            request, this,
            [this](TelvarSearchSnapFaceResponseMessage &answer) {
                auto faces = std::make_shared<std::vector<TelvarSearchSnapFaceInfo>>(answer.get_faces());
                TelvarListHistoryAlarmsRequestMessage alarms;
                alarms.page_no = 1;
                alarms.page_size = kPageSize;
                alarms.process_status = kProcessed;
                for (const TelvarSearchSnapFaceInfo &f : *faces)
                    if (f.get_alarm_id() != telvar::kUnsetInt)
                        alarms.alarm_ids.push_back(f.get_alarm_id());
                if (alarms.alarm_ids.empty()) {
                    Q_EMIT signalHistoryCompareNotifyReceived(join(*faces, {}));
                    Q_EMIT finished(true);
                    return;
                }
                ClientRequest::send<TelvarListHistoryAlarmsResponseMessage>(
                        alarms, this,
                        [this, faces](TelvarListHistoryAlarmsResponseMessage &processed) {
                            Q_EMIT signalHistoryCompareNotifyReceived(join(*faces, processed.get_alarms()));
                            Q_EMIT finished(true);
                        },
                        [this, faces](const ClientRequestError &error) {
                            // Without the alarms nothing is left out.
                            qDebug() << "g_DAXClientAlarmManager->listHistoryAlarms" << error.text();
                            Q_EMIT signalHistoryCompareNotifyReceived(join(*faces, {}));
                            Q_EMIT finished(true);
                        });
            },
            [this](const ClientRequestError &error) {
                qDebug() << "searchSnapFace" << error.text();
                Q_EMIT finished(false);
            });
    return true;
}
