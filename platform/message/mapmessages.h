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

// Where one channel stands on a map: the map (0: on none), the camera's point
// and its two view-direction points, and the installation site sent back as
// read. The channel's name travels along; the server keeps its own.
class TelvarModifyChannelRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyChannelRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
    TELVAR_FIELD(int, map_id, 0)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(std::string, point1, "0,100")
    TELVAR_FIELD(std::string, point2, "100,0")
    TELVAR_FIELD(std::string, position, "0,0")
    TELVAR_FIELD(std::string, site)
public:
    void setId(int v) { id = v; }
    void setMapId(int v) { map_id = v; }
    void setName(const std::string &v) { name = v; }
    void setPoint1(const std::string &v) { point1 = v; }
    void setPoint2(const std::string &v) { point2 = v; }
    void setPosition(const std::string &v) { position = v; }
    void setSite(const std::string &v) { site = v; }
};

class TelvarModifyChannelResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyChannelResponseMessage, TelvarResponseMessage)
};
