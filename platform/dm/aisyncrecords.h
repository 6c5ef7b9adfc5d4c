#pragma once

// Records of the persons face-panel terminals keep and of the strategies that
// copy platform person groups (face libraries) to face panels and to
// recorders with face analysis: a strategy, the sync state of one of its
// devices and the persons that failed to reach a device.

#include "dm/telvardata.h"

#include <QtCore/QMetaType>

#include <cstdint>
#include <string>
#include <vector>

// One person stored on a face-panel terminal.
class ST_MSGFacePanelArchive : public TelvarData
{
    TELVAR_RECORD(ST_MSGFacePanelArchive, TelvarData)
    TELVAR_FIELD(std::string, name)
    // 1 male, 2 female.
    TELVAR_FIELD(int, gender, 1)
    // "yyyy-MM-dd", possibly followed by a time; may be empty.
    TELVAR_FIELD(std::string, birthday)
    TELVAR_FIELD(std::string, id_card_no)
    // The terminal's person kind (1 on every terminal the platform knows).
    TELVAR_FIELD(int, person_kind, 1)
    TELVAR_FIELD(std::string, remark)
    // Server paths of the person's pictures; the first is the face.
    TELVAR_FIELD(std::vector<std::string>, pictures)
    // Non-zero when the platform put the person there (a sync strategy).
    TELVAR_FIELD(std::uint8_t, attached_to_platform, 0)
    // The terminal's own key of the person.
    TELVAR_FIELD(std::string, person_uid)
};

// A sync strategy: which platform person groups go to which devices.
// syncMode 2 is the refreshing sync the pages offer; 1 is accepted too.
class ST_MSGDeviceArchvieSyncStrategy : public TelvarData
{
    TELVAR_RECORD(ST_MSGDeviceArchvieSyncStrategy, TelvarData)
    TELVAR_FIELD(int, strategyId, telvar::kUnsetInt)
    TELVAR_FIELD(int, syncMode, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, strategyName)
    TELVAR_FIELD(std::vector<std::string>, deviceUidList)
    TELVAR_FIELD(std::vector<int>, personGroupIdList)
};

// A strategy's id and name, as the id query lists them.
class ST_MSGDeviceArchiveSyncStrategyName : public TelvarData
{
    TELVAR_RECORD(ST_MSGDeviceArchiveSyncStrategyName, TelvarData)
    TELVAR_FIELD(int, strategyId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, strategyName)
};

// The sync state of one device under one strategy. syncState: 1 waiting,
// 3 syncing (stateDetail the percentage), 4 abnormal (stateDetail says
// why), 5 failed, the device being offline, 6 finished, 7 finished with
// failed persons, 8 failed persons whose pictures were unclear.
// groupMode (recorders): 1 a library per platform group, named as the
// group; 2 every person into the library vecDevArchiveGroupNameList names.
class ST_MSGDeviceArchvieSyncInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGDeviceArchvieSyncInfo, TelvarData)
    TELVAR_FIELD(int, strategyId, telvar::kUnsetInt)
    TELVAR_FIELD(int, extraValue, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, deviceUid)
    // The library the copy went to before (a new target must differ).
    TELVAR_FIELD(std::string, groupName)
    TELVAR_FIELD(int, syncState, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, stateDetail)
    TELVAR_FIELD(int, groupMode, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<std::string>, vecDevArchiveGroupNameList)
};

// A person that failed to reach a device. failReason: 1 the device was
// offline, 2 the picture was unclear, 3 the person has no picture, 4 the
// device holds no more persons, 999 anything else.
class ST_MSGDeviceArchiveSyncFailArchive : public TelvarData
{
    TELVAR_RECORD(ST_MSGDeviceArchiveSyncFailArchive, TelvarData)
    TELVAR_FIELD(int, archiveId, telvar::kUnsetInt)
    TELVAR_FIELD(int, personGroupId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, personName)
    TELVAR_FIELD(std::string, deviceUid)
    // May be "TK_DefaultLib".
    TELVAR_FIELD(std::string, faceLibName)
    TELVAR_FIELD(std::string, syncToGroupName)
    TELVAR_FIELD(int, failReason, 999)
};

Q_DECLARE_METATYPE(ST_MSGDeviceArchvieSyncInfo)
