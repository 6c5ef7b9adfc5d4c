#pragma once

// The cameras the strategy editors offer, from the signed-in user's devices
// (DaxClient's caches), and which of them already hold a strategy. No
// widgets: the editors, the face camera list and the benchmark use it.

#include <QtCore/QList>
#include <QtCore/QString>

#include <map>
#include <set>

#include <string>
#include <vector>

class DaxClient;
class TelvarArchiveCompareParam;
class TelvarDelFaceCompareParamRequestMessage;

struct StrategyCamera
{
    QString uid;
    // The device name with the channel's in brackets for channels of
    // recorders and boxes (channel types 2 and 5), else the channel name.
    QString text;
    int channelId = 0;
    int deviceId = 0;
    int deviceType = 0;
    int channelType = 0;
};

namespace StrategyCameras {

// Face cameras: of recorders and boxes (device types 2, 5 and 10) every
// channel of a face type (14, 15, 18, 122, 123); of every other device that
// is an analysis device or detects faces, the first channel when the device
// is of a face type or detects faces.
std::vector<StrategyCamera> faceCameras(DaxClient &client);
// Plate cameras: of analysis devices, the first channel of plate devices
// (16, 18) and every plate channel (16, 18) of the others.
std::vector<StrategyCamera> plateCameras(DaxClient &client);

// The cameras that hold a strategy of that type: those a strategy names as
// the first (smallest) key of its map.
std::set<std::string> takenCameras(const std::vector<TelvarArchiveCompareParam> &strategies, int strategyType);

} // namespace StrategyCameras

// One row per camera of the plate strategy list.
struct PlateStrategyRow
{
    int number = 0; // running over the pages, from 1
    QString uid;
    // The libraries the row names: its not-in-library strategy's, or, for a
    // camera with in-library strategies only, the first one's.
    std::vector<int> libraries;
    int enable = 1;
};

struct PlateStrategyRows
{
    // Every camera's plate strategy ids, all pages.
    std::map<QString, QList<int>> channelIds;
    // The rows of the page asked for.
    std::vector<PlateStrategyRow> rows;
    int total = 0;
};

namespace StrategyCameras {

// The rows of one page (from 1) of size cameras: every camera that any plate
// strategy names, in the order they first appear.
PlateStrategyRows plateRows(const std::vector<TelvarArchiveCompareParam> &strategies, int page, int size);

// The texts of a camera's row: its name (the device's for a device of one
// channel), the device's address and its type's name ("unknow" for an
// unknown type); empty for an unknown camera.
struct CameraTexts
{
    QString name;
    QString ip;
    QString type;
};
CameraTexts cameraTexts(DaxClient &client, const QString &uid);

// The request that takes these strategies from the camera.
TelvarDelFaceCompareParamRequestMessage deleteRequest(const QList<int> &ids, const QString &uid);

} // namespace StrategyCameras
