#include "clientlib/core/logkinds.h"

// kLogKinds is generated from the areas' parts (logkindtable.cpp in the build).
const LogKindInfo *logKindOf(int type)
{
    for (const LogKindInfo &kind : kLogKinds)
        if (kind.type == type)
            return &kind;
    return nullptr;
}
