#pragma once

// What the structured snapshots' files share (structsnaps.cpp, the search
// and the store; structsnappictures.cpp, the pictures drawn from a record):
// the image types and how a record's attribute lists are read.

#include "dm/telvardata.h"

#include <vector>

namespace simplate {

constexpr int kPerson = 2;
constexpr int kPlate = 3;
constexpr int kVehicle = 4;

inline bool isVehicleKind(int type)
{
    return type == kVehicle || type == kPlate;
}

// An attribute the record keeps as a list: its first value, else unset.
inline int firstOf(const std::vector<int> &list)
{
    return list.empty() ? telvar::kUnsetInt : list.front();
}

} // namespace simplate
