#include "ai/facesearch/facesearchrequest.h"

#include "clientlib/core/imagefile.h"
#include "dm/telvardata.h"

#include <QtCore/QFileInfo>
#include <QtGui/QImage>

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

bool isUsableSample(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Not through a link: the file chosen is the file sent.
    if (!info.isFile() || info.isSymLink() || info.size() <= 0 || info.size() > kMaxSampleBytes)
        return false;
    QImage sample;
    return ImageFile::tryLoad(path, sample, ImageFile::kMaxFacePixels);
}

NvrFaceSearchPack packNvrFaceSearch(const NvrFaceSearchConditions &conditions, int pageNum, int pageSize)
{
    NvrFaceSearchPack pack;
    const bool byPicture = conditions.mode == 1;
    if (byPicture && (!conditions.pictureLoaded || conditions.uploadedPicture.isEmpty())) {
        pack.refusal = QStringLiteral("TK_SelectSamplePicture");
        return pack;
    }
    const bool gender = conditions.gender == 1 || conditions.gender == 2;
    if (!byPicture && conditions.name.trimmed().isEmpty() && conditions.number.trimmed().isEmpty() && !gender) {
        pack.refusal = QStringLiteral("TK_EnterFeatureCondition");
        return pack;
    }
    if (conditions.channelUids.empty()) {
        pack.refusal = QStringLiteral("TK_NoDeviceSelected");
        return pack;
    }
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    ST_MSGSearchNvrSnapFaceReqInfo q;
    q.start_time = conditions.start.toString(format).toStdString();
    q.end_time = conditions.end.toString(format).toStdString();
    q.search_id = std::uint8_t(conditions.searchId & 0xff);
    q.re_query = 0;
    if (byPicture) {
        q.search_type = 1;
        q.similarity = std::uint8_t(std::clamp(conditions.similarity, 0, 100));
        q.pictures = {conditions.uploadedPicture.toStdString()};
    } else {
        q.search_type = 2;
        q.gender = std::uint8_t(gender ? conditions.gender : 0);
        q.number = conditions.number.trimmed().toStdString();
        q.name = conditions.name.trimmed().toStdString();
    }
    ST_MSGSearchNvrDeviceInfo device;
    device.device_id = conditions.deviceId;
    device.channel_uids = conditions.channelUids;
    q.devices = {device};
    pack.request.page_no = std::max(1, pageNum);
    pack.request.page_size = std::clamp(pageSize, 1, 20);
    pack.request.setQueryInfo(q);
    return pack;
}

TelvarFileUploadNameRequestMessage sampleUploadName(const QString &picturePath)
{
    QString suffix = QFileInfo(picturePath).suffix().toLower();
    if (suffix == QLatin1String("jpeg"))
        suffix = QStringLiteral("jpg");
    TelvarFileUploadNameRequestMessage name;
    name.set_folder("tmp");
    name.set_suffix(suffix.toStdString());
    return name;
}
