#pragma once

// What the structured snapshots' files share (structsnaps.cpp, the search
// and the store; structsnappictures.cpp, the pictures drawn from a record):
// which image types are vehicles and how a record's attribute lists are
// read.

#include "dm/telvardata.h"
#include "sim/records/structsnaprecords.h"

#include <vector>

namespace simplate {

inline bool isVehicleKind(int type)
{
    return type == kSimStructVehicle || type == kSimStructPlate;
}

// An attribute the record keeps as a list: its first value, else unset.
inline int firstOf(const std::vector<int> &list)
{
    return list.empty() ? telvar::kUnsetInt : list.front();
}

} // namespace simplate
