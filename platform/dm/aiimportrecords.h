#pragma once

// Records of the person imports: a platform person with its uploaded
// pictures and access data, a recorder's person type, and a person stored on
// a recorder.

#include "dm/airecords.h"
#include "dm/telvardata.h"

#include <cstdint>
#include <string>
#include <vector>

// One person to add to a platform library: the record, the server names of
// its uploaded face pictures and its access data.
class TelvarArchiveInfo : public TelvarData
{
    TELVAR_RECORD(TelvarArchiveInfo, TelvarData)
    TELVAR_FIELD(TelvarArchive, archive)
    TELVAR_FIELD(std::vector<std::string>, faces)
    TELVAR_FIELD(TelvarArchiveAccessInfo, access)
    TELVAR_FIELD(std::vector<int>, door_ids)
};

// A person type of a recorder: its name and the recorder's value for it.
class ST_MSGFaceDatabaseTypeInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGFaceDatabaseTypeInfo, TelvarData)
    TELVAR_FIELD(std::string, type_name)
    TELVAR_FIELD(int, type_value, 1)
};

// A person in a person library stored on a recorder. Validity texts both
// empty mean valid for ever; pictures are server paths of uploaded files.
class ST_MSGNvrPersonIndex : public TelvarData
{
    TELVAR_RECORD(ST_MSGNvrPersonIndex, TelvarData)
    TELVAR_FIELD(std::string, person_uid)
    TELVAR_FIELD(int, person_index, -1)
    TELVAR_FIELD(std::string, lib_name)
    TELVAR_FIELD(std::string, person_name)
    TELVAR_FIELD(std::string, person_no)
    TELVAR_FIELD(std::string, card_no)
    // An access terminal's number for the person: 0 to 65535 (an int on
    // the wire, so that the server refuses a number out of range rather
    // than reading it cut to 16 bits).
    TELVAR_FIELD(int, work_no, 0)
    // 1 male, 2 female.
    TELVAR_FIELD(std::uint8_t, gender, 1)
    TELVAR_FIELD(std::int16_t, age, 0)
    // "yyyy-MM-dd" or empty.
    TELVAR_FIELD(std::string, birthday)
    TELVAR_FIELD(std::string, type_name)
    TELVAR_FIELD(int, certificate_type, 0)
    TELVAR_FIELD(std::string, valid_begin)
    TELVAR_FIELD(std::string, valid_end)
    TELVAR_FIELD(int, face_count, -1)
    TELVAR_FIELD(std::vector<std::string>, pictures)
    // In a pushed batch: 2 marks the record that ends the transfer (it
    // carries no person); -1 elsewhere.
    TELVAR_FIELD(int, notify_status, -1)
    // The id of the library that holds the person (lib_name names it too).
    TELVAR_FIELD(int, lib_id, telvar::kUnsetInt)
};

// One person library of a recorder: its name, a second text (the new name
// of a rename) and its id (-99999 when not given).
class ST_MSGFaceDatabaseInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGFaceDatabaseInfo, TelvarData)
    TELVAR_FIELD(std::string, lib_name)
    TELVAR_FIELD(std::string, lib_text)
    TELVAR_FIELD(int, lib_id, telvar::kUnsetInt)
};

// One recorder person to delete: its key (person_uid) and library name, or
// its library name and number.
class ST_MSGDelNvrPersonIndex : public TelvarData
{
    TELVAR_RECORD(ST_MSGDelNvrPersonIndex, TelvarData)
    TELVAR_FIELD(std::string, person_uid)
    TELVAR_FIELD(std::string, lib_name)
    TELVAR_FIELD(std::string, person_no)
    TELVAR_FIELD(std::int16_t, flag, 0)
    TELVAR_FIELD(std::string, person_name)
};
