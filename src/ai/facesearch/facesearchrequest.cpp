#include "ai/facesearch/facesearchrequest.h"

#include "dm/telvardata.h"

#include <algorithm>

namespace {

// The block of fields the request carries as the page has always filled it.
const std::vector<int> kReservedBlock = {telvar::kUnsetInt, 0, 0, 0, telvar::kUnsetInt, telvar::kUnsetInt,
                                         telvar::kUnsetInt, telvar::kUnsetInt, 0, 0, 0, 0, 0, telvar::kUnsetInt, 0,
                                         telvar::kUnsetInt, 0, telvar::kUnsetInt, 0};

double toCelsius(double value, int unit)
{
    return unit == 1 ? (value - 32.0) / 1.8 : value;
}

} // namespace

FaceSearchPack packFaceSearch(const FaceSearchConditions &conditions, const std::vector<FaceSearchCamera> &cameras,
                              int pageNum, int pageSize)
{
    FaceSearchPack pack;
    if (cameras.empty()) {
        pack.refusal = QStringLiteral("TK_NoDeviceSelected");
        return pack;
    }
    for (const FaceSearchCamera &camera : cameras) {
        if (camera.handle <= 0 || camera.channelUid.empty())
            continue;
        pack.iauChannels[camera.handle].push_back(camera.channelUid);
        if (!camera.iauUid.empty()) {
            FaceSearchServer &server = pack.servers[camera.iauUid];
            server.handle = camera.handle;
            server.channelUids.push_back(camera.channelUid);
        }
    }
    if (pack.iauChannels.empty()) {
        pack.refusal = QStringLiteral("TK_NoIAUConfig");
        return pack;
    }
    TelvarSearchSnapFaceRequestMessage &req = pack.request;
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    req.setStartTime(conditions.start.toString(format).toStdString());
    req.setEndTime(conditions.end.toString(format).toStdString());
    req.reserved = kReservedBlock;
    req.page_no = std::max(1, pageNum);
    req.page_size = std::max(1, pageSize);
    if (conditions.temperatureOn) {
        if (conditions.low > conditions.high) {
            pack.refusal = QStringLiteral("TK_TempRange");
            pack.iauChannels.clear();
            pack.servers.clear();
            return pack;
        }
        req.low_temperature = toCelsius(conditions.low, conditions.temperatureUnit);
        req.high_temperature = toCelsius(conditions.high, conditions.temperatureUnit);
    }
    // Handles in ascending order, each server's cameras as checked.
    for (const auto &[handle, uids] : pack.iauChannels)
        for (const std::string &uid : uids)
            req.addChannelUID(uid);
    switch (conditions.mode) {
    case FaceSearchConditions::Common:
        req.compare_result = conditions.resultFilter;
        break;
    case FaceSearchConditions::Person:
        if (conditions.personIds.empty()) {
            pack.refusal = QStringLiteral("TK_SelectPersonFirst");
            pack.iauChannels.clear();
            pack.servers.clear();
            return pack;
        }
        for (int id : conditions.personIds)
            req.addArchiveID(id);
        break;
    case FaceSearchConditions::Picture:
        req.similarity = std::clamp(conditions.similarity, 0, 100);
        break;
    }
    return pack;
}
