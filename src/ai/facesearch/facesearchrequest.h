#pragma once

// Fills the platform face search's request from the conditions the page
// holds, without widgets: the checked cameras grouped by the analysis server
// that serves them, the time range, temperature bounds in Celsius, and what
// the mode adds (result filter, persons, or similarity). A refusal names the
// tip's text key and fills nothing.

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
// (DAXClientAIManager::getIAUServerHandle); a handle of 0 or below is no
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
