#pragma once

// The operation-log kinds of every area, gathered by the build from the
// areas' parts (clientlib/core/logkind.h says how a part declares one): for
// the log page, which names each entry. Writers include their area's part.

#include "clientlib/core/logkind.h"

#include <cstddef>

struct LogKindInfo
{
    int type;
    const char *nameKey;
    const char *contentKey;
};

// Every kind of every area, in the areas' order.
struct LogKindList
{
    const LogKindInfo *rows;
    std::size_t count;

    std::size_t size() const { return count; }
    const LogKindInfo &operator[](std::size_t i) const { return rows[i]; }
    const LogKindInfo *begin() const { return rows; }
    const LogKindInfo *end() const { return rows + count; }
};
extern const LogKindList kLogKinds;

// Null for a number this client never writes (another client's, or an older one's).
const LogKindInfo *logKindOf(int type);
