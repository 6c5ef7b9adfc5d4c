#pragma once

// The face-recognition live view: the voice-broadcast strategies of a
// live-view window (the signed-in user's own) and the recorder channels whose
// comparisons a session receives.

#include "dm/ailiverecords.h"
#include "message/telvarmessage.h"

#include <string>
#include <vector>

// The user's strategies of one window, in the order they were added.
class TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, window_id, 1)
    // Kept for callers that fill it; the server reads the session's user.
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
};

class TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGVoiceBroadcastStrategy>, strategies)
};

class TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGVoiceBroadcastStrategy, strategy)
public:
    void setVoiceBroadcastStrategy(const ST_MSGVoiceBroadcastStrategy &s) { strategy = s; }
};

class TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddAiCompareVoiceBroadcastStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, id, telvar::kUnsetInt)
};

class TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetAiCompareVoiceBroadcastStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGVoiceBroadcastStrategy, strategy)
public:
    void setVoiceBroadcastStrategy(const ST_MSGVoiceBroadcastStrategy &s) { strategy = s; }
};

class TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetAiCompareVoiceBroadcastStrategyResponseMessage, TelvarResponseMessage)
};

class TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelAiCompareVoiceBroadcastStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, ids)
public:
    void addID(int id) { ids.push_back(id); }
};

class TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelAiCompareVoiceBroadcastStrategyResponseMessage, TelvarResponseMessage)
};

// The recorder channels whose comparisons this session is sent from now on
// for one window (kind: 1 the face-recognition live view, 2 and 3 the
// temperature screening's two pages); an empty list ends it.
class TelvarUpdateNvrCtrlSnapParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarUpdateNvrCtrlSnapParamRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, kind, 1)
    TELVAR_FIELD(std::vector<std::string>, channel_uids)
};

class TelvarUpdateNvrCtrlSnapParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarUpdateNvrCtrlSnapParamResponseMessage, TelvarResponseMessage)
};
