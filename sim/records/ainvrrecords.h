#pragma once

// The recorders' person libraries, person types and persons as the AI area
// stores them (collections in aicollections.h), which the recorder imports,
// exports and searches read. Apart from the platform's persons
// (aipersonrecords.h) and the AI area's other records (airecords.h).

#include "dm/aiimportrecords.h"
#include "sim/records/aicollections.h"

#include <string>

// A person library stored on a recorder.
class SimNvrLibrary : public TelvarData
{
    TELVAR_RECORD(SimNvrLibrary, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
};

// A person type of a recorder.
class SimNvrType : public TelvarData
{
    TELVAR_RECORD(SimNvrType, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, name)
};

// A person stored on a recorder.
class SimNvrPerson : public TelvarData
{
    TELVAR_RECORD(SimNvrPerson, TelvarData)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGNvrPersonIndex, person)
    // The library's id (person.lib_name is its name when the person was
    // stored; answers give the library's current name).
    TELVAR_FIELD(int, library_id, telvar::kUnsetInt)
};
