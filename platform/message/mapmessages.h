#pragma once

// Electronic maps: the list, adding, changing and deleting.

#include "dm/maprecords.h"
#include "message/telvarmessage.h"

class TelvarGetMapRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetMapRequestMessage, TelvarRequestMessage)
};

// The maps of the user's organisations.
class TelvarGetMapResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetMapResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarLocalMap>, maps)
public:
    const std::vector<TelvarLocalMap> &getMapList() const { return maps; }
};

class TelvarAddMapRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddMapRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarLocalMap, map)
public:
    void setMap(const TelvarLocalMap &m) { map = m; }
};

class TelvarAddMapResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddMapResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

class TelvarModifyMapRequestMessage : public TelvarAddMapRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyMapRequestMessage, TelvarAddMapRequestMessage)
};

class TelvarModifyMapResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyMapResponseMessage, TelvarResponseMessage)
};

// All or nothing: refused when any id is unknown or out of the user's reach.
class TelvarDelMapRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelMapRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_id)
public:
    void setListID(const std::vector<int> &ids) { list_id = ids; }
};

class TelvarDelMapResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelMapResponseMessage, TelvarResponseMessage)
};
