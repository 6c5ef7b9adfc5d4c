#pragma once

// Saved layouts of the signed-in user: the list, adding, changing, deleting,
// and the notice that tells every session of the user about a change.

#include "dm/layoutrecords.h"
#include "dm/telvarenums.h"
#include "message/telvarmessage.h"

class TelvarGetLayoutRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetLayoutRequestMessage, TelvarRequestMessage)
};

// The user's layouts in the order they were made; channel names filled in
// from the channels the user sees.
class TelvarGetLayoutResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetLayoutResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<TelvarLayout>, layouts)
};

class TelvarAddLayoutRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddLayoutRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarLayout, layout)
    // The page that made it; travels back in the notice.
    TELVAR_FIELD(int, function_id, 0)
};

class TelvarAddLayoutResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddLayoutResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

class TelvarModifyLayoutRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarModifyLayoutRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(TelvarLayout, layout)
};

class TelvarModifyLayoutResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarModifyLayoutResponseMessage, TelvarResponseMessage)
};

// All or nothing: refused when any id is unknown or another user's.
class TelvarDelLayoutRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelLayoutRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, list_id)
};

class TelvarDelLayoutResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelLayoutResponseMessage, TelvarResponseMessage)
};

// Pushed to every session of the layouts' owner after a change; a delete
// carries the layouts as they were.
class TelvarLayoutChangeNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarLayoutChangeNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(TelvarOperatorType, operator_type, TelvarOperatorAdd)
    TELVAR_FIELD(std::vector<TelvarLayout>, layouts)
    TELVAR_FIELD(int, function_id, 0)
};
