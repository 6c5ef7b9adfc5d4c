#include "ai/strategy/strategycameras.h"

#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/aimessages.h"
#include "util/system.h"

namespace {

bool has(int typeCode, unsigned caps)
{
    return DeviceTypeTable::has(typeCode, caps);
}

bool comparesFaces(int typeCode)
{
    return DeviceTypeTable::facts(typeCode).comparesFaces();
}

StrategyCamera cameraOf(const TelvarDevice &d, const TelvarChannel &c)
{
    StrategyCamera camera;
    camera.uid = QString::fromStdString(c.get_channel_uid());
    const QString channel = QString::fromStdString(c.get_channel_name());
    camera.text = has(c.get_channel_type_id(), DeviceCap::ChannelKinds)
            ? QString::fromStdString(d.get_device_name()) + QLatin1Char('[') + channel + QLatin1Char(']')
            : channel;
    camera.channelId = c.get_id();
    camera.deviceId = d.get_id();
    camera.deviceType = d.get_device_type_id();
    camera.channelType = c.get_channel_type_id();
    return camera;
}

} // namespace

namespace StrategyCameras {

std::vector<StrategyCamera> faceCameras()
{
    std::vector<StrategyCamera> cameras;
    std::vector<TelvarChannel> channels;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        const int type = d.get_device_type_id();
        const bool detects = System::isHaveTheAIdetectType(d.get_ai_detect(), 1);
        if (!DeviceTypes::isAIDevice(type) && !detects)
            continue;
        channels.clear();
        if (!SessionDevices::getChannelsByDeviceId(d.get_id(), channels) || channels.empty())
            continue;
        if (has(type, DeviceCap::ChannelKinds)) {
            for (const TelvarChannel &c : channels)
                if (comparesFaces(c.get_channel_type_id()))
                    cameras.push_back(cameraOf(d, c));
        } else if (comparesFaces(type) || detects) {
            cameras.push_back(cameraOf(d, channels.front()));
        }
    }
    return cameras;
}

std::vector<StrategyCamera> plateCameras()
{
    std::vector<StrategyCamera> cameras;
    std::vector<TelvarChannel> channels;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        const int type = d.get_device_type_id();
        if (!DeviceTypes::isAIDevice(type))
            continue;
        channels.clear();
        if (!SessionDevices::getChannelsByDeviceId(d.get_id(), channels) || channels.empty())
            continue;
        if (has(type, DeviceCap::Plate)) {
            cameras.push_back(cameraOf(d, channels.front()));
            continue;
        }
        for (const TelvarChannel &c : channels)
            if (has(c.get_channel_type_id(), DeviceCap::Plate))
                cameras.push_back(cameraOf(d, c));
    }
    return cameras;
}

std::set<std::string> takenCameras(const std::vector<TelvarArchiveCompareParam> &strategies, int strategyType)
{
    std::set<std::string> taken;
    for (const TelvarArchiveCompareParam &p : strategies)
        if (p.get_strategy_type() == strategyType && !p.get_group_map().empty())
            taken.insert(p.get_group_map().begin()->first);
    return taken;
}

} // namespace StrategyCameras

namespace StrategyCameras {

CompareStrategyRows compareRows(const std::vector<TelvarArchiveCompareParam> &strategies, int strategyType, int page,
                                int size, const std::set<QString> *offered)
{
    CompareStrategyRows out;
    struct Camera
    {
        const TelvarArchiveCompareParam *shown = nullptr;
        bool stranger = false;
    };
    std::vector<QString> order;
    std::map<QString, Camera> cameras;
    for (const TelvarArchiveCompareParam &p : strategies) {
        if (p.get_strategy_type() != strategyType)
            continue;
        const bool stranger = p.get_recognition_type() == 2;
        for (const auto &entry : p.get_group_map()) {
            const QString uid = QString::fromStdString(entry.first);
            if (offered && !offered->count(uid))
                continue;
            auto found = cameras.find(uid);
            if (found == cameras.end()) {
                found = cameras.emplace(uid, Camera()).first;
                order.push_back(uid);
            }
            out.channelIds[uid].append(p.get_id());
            if (!found->second.shown || (stranger && !found->second.stranger))
                found->second = {&p, stranger};
        }
    }
    out.total = int(order.size());
    const int first = (page - 1) * size;
    for (int i = first; i < out.total && i < first + size; ++i) {
        const Camera &c = cameras.at(order[size_t(i)]);
        CompareStrategyRow row;
        row.number = i + 1;
        row.uid = order[size_t(i)];
        row.libraries = c.shown->get_group_map().at(row.uid.toStdString());
        row.enable = c.shown->get_enable_strategy();
        row.similarity = c.shown->get_similarity();
        out.rows.push_back(row);
    }
    return out;
}

CameraTexts cameraTexts(const QString &uid)
{
    CameraTexts texts;
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
    if (!channel || !device)
        return texts;
    std::vector<TelvarChannel> channels;
    SessionDevices::getChannelsByDeviceId(device->get_id(), channels);
    texts.name = QString::fromStdString(channels.size() == 1 ? device->get_device_name() : channel->get_channel_name());
    texts.ip = QString::fromStdString(device->get_device_ip());
    const TelvarDeviceType *type = SessionDevices::getDeviceTypeById(device->get_device_type_id());
    texts.type = type ? AppTranslationHelper::getStringAfterTranslation(type->get_device_type_name())
                      : QStringLiteral("unknow");
    return texts;
}

TelvarDelFaceCompareParamRequestMessage deleteRequest(const QList<int> &ids, const QString &uid)
{
    std::vector<DelFaceCompareParam> entries;
    for (int id : ids) {
        DelFaceCompareParam entry;
        entry.param_id = id;
        entry.channel_uids = {uid.toStdString()};
        entries.push_back(entry);
    }
    TelvarDelFaceCompareParamRequestMessage request;
    request.setCmd("del_face_compare_param");
    request.setParamIdList(entries);
    return request;
}

} // namespace StrategyCameras
