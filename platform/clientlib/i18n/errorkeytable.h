#pragma once

#include <cstddef>

// The text key of each error code that has one: every TELVAR_ERROR line of
// message/telvarerrorcode.h and of the areas' message/<area>errors.h, which
// the build gathers into <build>/platform/clientlib/errorkeytable.cpp
// (cmake/mergetables.cmake), refusing a code or a name given twice.
struct ErrorKeyRow
{
    int code;
    const char *key;
};

struct ErrorKeyList
{
    const ErrorKeyRow *rows;
    std::size_t count;

    const ErrorKeyRow *begin() const { return rows; }
    const ErrorKeyRow *end() const { return rows + count; }
};
extern const ErrorKeyList kErrorKeys;
