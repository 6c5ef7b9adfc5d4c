#pragma once

// Fills the platform face search's request from the conditions the page
// holds, without widgets: the checked cameras grouped by the analysis server
// that serves them, the time range, temperature bounds in Celsius, and what
// the mode adds (result filter, persons, or similarity). A refusal names the
// tip's text key and fills nothing.

#include "message/filemessages.h"
#include "message/snapmessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>

#include <map>
#include <string>
#include <vector>

struct FaceSearchConditions
{
    enum Mode { Common, Person, Picture };
    Mode mode = Common;
    QDateTime start;
    QDateTime end;
    // The temperature box; the bounds in the configured unit (1 Fahrenheit).
    bool temperatureOn = false;
    double low = 0.0;
    double high = 0.0;
    int temperatureUnit = 0;
    // Common: 3 every face, 1 library persons, 2 strangers.
    int resultFilter = 3;
    // Person: the checked persons, in tree order.
    std::vector<int> personIds;
    // Picture: the lowest similarity in percent.
    int similarity = 80;
};

// A checked camera and the handle of the analysis server that serves it
// (DAXClientAIAlarmManager::getIAUServerHandle); a handle of 0 or below is no
// server, and the camera is left out.
struct FaceSearchCamera
{
    std::string channelUid;
    long handle = 0;
    // The analysis server's uid: every server may be reached through the
    // same connection, so the uid, not the handle, tells servers apart.
    std::string iauUid;
};

// One analysis server's part of a search: how it is reached and its cameras.
struct FaceSearchServer
{
    long handle = 0;
    std::vector<std::string> channelUids;
};
using FaceSearchServers = std::map<std::string, FaceSearchServer>;

struct FaceSearchPack
{
    // Empty when the request was filled, else the tip's text key.
    QString refusal;
    TelvarSearchSnapFaceRequestMessage request;
    // Handle to its cameras' uids, in the order checked.
    std::map<long, std::vector<std::string>> iauChannels;
    // Uid to the server's part, for the search by picture (cameras served by
    // a handle whose server has no uid are in iauChannels only).
    FaceSearchServers servers;
};

// pageNum from 1 (below 1: 1), pageSize at least 1.
FaceSearchPack packFaceSearch(const FaceSearchConditions &conditions, const std::vector<FaceSearchCamera> &cameras,
                              int pageNum, int pageSize);

// A sample picture a search may upload: a regular file of at most 10 MiB
// that decodes as a picture.
constexpr qint64 kMaxSampleBytes = 10 * 1024 * 1024;
bool isUsableSample(const QString &path);

// The question for the name a sample picture is uploaded under: the
// server's temporary folder, the file's suffix in lower case (".jpeg" as
// "jpg").
TelvarFileUploadNameRequestMessage sampleUploadName(const QString &picturePath);

// The recorder face search's conditions, as the recorder panel holds them.
struct NvrFaceSearchConditions
{
    QDateTime start;
    QDateTime end;
    // 1 by picture, 2 by features.
    int mode = 1;
    // Picture: a sample is loaded, and the server's name it was uploaded to.
    bool pictureLoaded = false;
    QString uploadedPicture;
    int similarity = 80;
    // Features: 0 any, 1 male, 2 female.
    int gender = 0;
    QString number;
    QString name;
    // 0 for a new search; else the recorder's id of the running one.
    int searchId = 0;
    int deviceId = -99999;
    std::vector<std::string> channelUids;
};

struct NvrFaceSearchPack
{
    // Empty when the request was filled, else the tip's text key.
    QString refusal;
    TelvarSearchNvrSnapFaceRequestMessage request;
};

// pageNum below 1 is sent as 1, pageSize above 20 as 20 (below 1 as 1). A
// picture search needs an uploaded sample (no search by the hidden name and
// number), a feature search something to search by, both a channel.
NvrFaceSearchPack packNvrFaceSearch(const NvrFaceSearchConditions &conditions, int pageNum, int pageSize);
