#pragma once

// The cameras the strategy editors offer, from the signed-in user's devices
// (the session's caches), and which of them already hold a strategy. No
// widgets: the editors, the face camera list and the benchmark use it.

#include <QtCore/QList>
#include <QtCore/QString>

#include <map>
#include <set>

#include <string>
#include <vector>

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
std::vector<StrategyCamera> faceCameras();
// Plate cameras: of analysis devices, the first channel of plate devices
// (16, 18) and every plate channel (16, 18) of the others.
std::vector<StrategyCamera> plateCameras();

// The cameras that hold a strategy of that type: those a strategy names as
// the first (smallest) key of its map.
std::set<std::string> takenCameras(const std::vector<TelvarArchiveCompareParam> &strategies, int strategyType);

} // namespace StrategyCameras

// One row per camera of a face or plate strategy list.
struct CompareStrategyRow
{
    int number = 0; // running over the pages, from 1
    QString uid;
    // The strategy the row shows: the camera's stranger (not-in-library)
    // strategy, or, for a camera with in-library strategies only, the first
    // one; its libraries on that camera, similarity and switch.
    std::vector<int> libraries;
    float similarity = 0.0f;
    int enable = 1;
};

struct CompareStrategyRows
{
    // Every camera's strategy ids of the type, all pages.
    std::map<QString, QList<int>> channelIds;
    // The rows of the page asked for.
    std::vector<CompareStrategyRow> rows;
    int total = 0;
};
using PlateStrategyRow = CompareStrategyRow;
using PlateStrategyRows = CompareStrategyRows;

namespace StrategyCameras {

// The rows of one page (from 1) of size cameras: every camera that any
// strategy of the type (1 face, 3 plate) names, in the order they first
// appear, so that a camera with in-library strategies only still has a row.
// offered, when given: the cameras that may hold a strategy of the type;
// another channel a strategy names (an alarm host's zone, a panel's input)
// has no row.
CompareStrategyRows compareRows(const std::vector<TelvarArchiveCompareParam> &strategies, int strategyType, int page,
                                int size, const std::set<QString> *offered = nullptr);
inline CompareStrategyRows plateRows(const std::vector<TelvarArchiveCompareParam> &strategies, int page, int size)
{
    return compareRows(strategies, 3, page, size);
}

// The texts of a camera's row: its name (the device's for a device of one
// channel), the device's address and its type's name ("unknow" for an
// unknown type); empty for an unknown camera.
struct CameraTexts
{
    QString name;
    QString ip;
    QString type;
};
CameraTexts cameraTexts(const QString &uid);

// The request that takes these strategies from the camera.
TelvarDelFaceCompareParamRequestMessage deleteRequest(const QList<int> &ids, const QString &uid);

} // namespace StrategyCameras
