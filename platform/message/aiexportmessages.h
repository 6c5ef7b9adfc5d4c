#pragma once

// Reading whole face libraries at once: every person of a list of libraries,
// for views that need all of them rather than a page (photo update tasks,
// person trees). The answer comes in slices the caller asks one after another.

#include "dm/airecords.h"
#include "message/telvarmessage.h"

#include <vector>

// The persons of exactly the listed libraries that the user sees, in id
// order, from the offset-th on, at most limit of them.
class TelvarGetAllPersonInfoByPersonGroupIDRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAllPersonInfoByPersonGroupIDRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_group_id)
    TELVAR_FIELD(int, offset, 0)
    TELVAR_FIELD(int, limit, 2000)

public:
    void setListGroupID(const std::vector<int> &ids) { list_group_id = ids; }
};

// total_count: how many persons the libraries hold in all.
class TelvarGetAllPersonInfoByPersonGroupIDResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAllPersonInfoByPersonGroupIDResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarArchive>, archives)
    TELVAR_FIELD(int, total_count, 0)
};
