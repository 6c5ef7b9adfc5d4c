#pragma once

// Records of the access-control permission groups: a group binds doors to
// persons of the platform's person libraries with an open-door time period,
// a number of openings, an end of validity and a holiday ban. A door belongs
// to at most one group. The two permission queries answer persons holding
// permissions and the doors a person may pass.

#include "dm/telvardata.h"

#include <map>
#include <string>
#include <vector>

namespace accessgroup {
// What a group's add and change do besides storing it.
enum SaveMode {
    SaveOnly = 1,
    SaveAndUpload = 2,
};
// A group name takes at most this many UTF-8 bytes.
constexpr int kMaxNameBytes = 50;
// Open-door times: 0 no limit, else 1 to kMaxOpenTimes.
constexpr int kMaxOpenTimes = 20;
// A page of any group list or query holds at most this many rows.
constexpr int kMaxPageSize = 100;
// The validity a new group starts with.
inline const char *const kDefaultValidity = "2088-12-30 23:59:59";
} // namespace accessgroup

// Person-library id to the chosen persons of that library; an empty list
// takes the whole library.
using ACPersonGroupMap = std::map<int, std::vector<int>>;

// The full record of one permission group.
class ST_MSGACGroupInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGACGroupInfo, TelvarData)
    TELVAR_FIELD(int, groupId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, groupName)
    TELVAR_FIELD(int, openDoorTimeId, telvar::kUnsetInt)
    TELVAR_FIELD(int, openDoorTimes, telvar::kUnsetInt)
    // "yyyy-MM-dd hh:mm:ss"
    TELVAR_FIELD(std::string, validTime)
    // 1: the doors stay shut on holidays.
    TELVAR_FIELD(int, banOpenDoor, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<std::string>, doorUidList)
    TELVAR_FIELD(ACPersonGroupMap, personGroupMap)
    TELVAR_FIELD(int, selectLowerLevel, telvar::kUnsetInt)
};

// One group as the list and the summary cache hold it.
class ST_MSGACGroupSummary : public TelvarData
{
    TELVAR_RECORD(ST_MSGACGroupSummary, TelvarData)
    TELVAR_FIELD(int, groupId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, groupName)
    TELVAR_FIELD(int, doorCount, 0)
    // Passable persons.
    TELVAR_FIELD(int, personCount, 0)
    TELVAR_FIELD(int, openDoorTimeId, telvar::kUnsetInt)
    TELVAR_FIELD(int, openDoorTimes, 0)
    TELVAR_FIELD(std::vector<std::string>, doorUidList)
};

// A person holding permissions, as both queries answer it. The identity-card
// and card numbers go only to a session allowed to read them.
class ST_MSGACArchiveInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGACArchiveInfo, TelvarData)
    TELVAR_FIELD(int, archiveId, telvar::kUnsetInt)
    TELVAR_FIELD(int, archiveGroupId, telvar::kUnsetInt)
    // 1 male, 2 female.
    TELVAR_FIELD(int, gender, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(std::string, certificateNo)
    TELVAR_FIELD(std::string, cardNo)
};

// A door a person may pass (or a door carrying permissions), with the group
// that grants it.
class ST_MSGACDoorPermission : public TelvarData
{
    TELVAR_RECORD(ST_MSGACDoorPermission, TelvarData)
    TELVAR_FIELD(std::string, doorUid)
    TELVAR_FIELD(int, groupId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, groupName)
    TELVAR_FIELD(int, openDoorTimeId, telvar::kUnsetInt)
    TELVAR_FIELD(int, openDoorTimes, 0)
    TELVAR_FIELD(std::string, validTime)
    // 0 nothing to upload, else the door's controller lacks the permissions.
    TELVAR_FIELD(int, uploadState, 0)
    // 1 in force, 0 past its validity.
    TELVAR_FIELD(int, enableState, 1)
    TELVAR_FIELD(int, banOpenDoor, 0)
};
