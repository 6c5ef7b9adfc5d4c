#pragma once

// What the permission groups store (groups.cpp): the groups, their doors,
// members and holders, and the cards a door holds since its last upload;
// for the area's files and the rules of the demo world.

#include "dm/accessgrouprecords.h"
#include "dm/telvardata.h"

#include <QtCore/QString>

#include <string>

namespace simcollection {
inline const QString kAccessGroup = QStringLiteral("access_group");               // SimAcGroup
inline const QString kAccessGroupDoor = QStringLiteral("access_group_door");      // SimAcGroupDoor
inline const QString kAccessGroupMember = QStringLiteral("access_group_member");  // SimAcMember
inline const QString kAccessHolder = QStringLiteral("access_holder");             // SimAcHolder
inline const QString kAccessDoorCard = QStringLiteral("access_door_card");        // SimAcDoorCard
} // namespace simcollection

// A stored group: the record as written (groupId its id) and who added it.
class SimAcGroup : public TelvarData
{
    TELVAR_RECORD(SimAcGroup, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGACGroupInfo, info)
    TELVAR_FIELD(int, person_count, 0)
};

// A door of a group, with its device's and its own name as the door filter
// reads them.
class SimAcGroupDoor : public TelvarData
{
    TELVAR_RECORD(SimAcGroupDoor, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, door_name)
    TELVAR_FIELD(std::string, device_name)
};

// A person of a group: whole 1 when the group takes the library whole.
class SimAcMember : public TelvarData
{
    TELVAR_RECORD(SimAcMember, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, group_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, person_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, library_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, whole, 0)
};

// A person holding permissions of grants groups.
class SimAcHolder : public TelvarData
{
    TELVAR_RECORD(SimAcHolder, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, person_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, library_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, grants, 0)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(int, gender, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, certificate_no)
    TELVAR_FIELD(std::string, card_no)
};

// A card a controller door holds since its last upload.
class SimAcDoorCard : public TelvarData
{
    TELVAR_RECORD(SimAcDoorCard, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, uid)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, person_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, card_no)
    TELVAR_FIELD(std::string, valid_time)
    TELVAR_FIELD(int, period_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, open_times, 0)
    TELVAR_FIELD(int, ban_holidays, 0)
};

