#pragma once

// Record policies and disks of recorders. The server routes these by class
// (no command); they name the recorder by device id and, as CMU id, the UID
// of the server the client signed in to (DaxClient::getLoginServerUid), with
// an empty channel UID.

#include "dm/recorderparamrecords.h"
#include "message/deviceparammessages.h"

class TelvarGetRecordPolicyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetRecordPolicyRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    // 1: the policies of every channel.
    TELVAR_FIELD(int, allChannels, 1)
};

class TelvarGetRecordPolicyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetRecordPolicyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGRecordPolicy>, policies)
public:
    const std::vector<ST_MSGRecordPolicy> &getRecordPolicyList() const { return policies; }
};

// Every channel of the recorder, each once.
class TelvarSetRecordPolicyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetRecordPolicyRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(std::vector<ST_MSGRecordPolicy>, policies)
public:
    void addRecordPolicy(const ST_MSGRecordPolicy &policy) { policies.push_back(policy); }
};

class TelvarSetRecordPolicyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetRecordPolicyResponseMessage, TelvarResponseMessage)
};

class TelvarGetDiskReportRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDiskReportRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    // -1: every disk.
    TELVAR_FIELD(int, diskNo, -1)
};

class TelvarGetDiskReportResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDiskReportResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGDiskReport>, disks)
public:
    const std::vector<ST_MSGDiskReport> &getDiskReportList() const { return disks; }
};

class TelvarGetDiskParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDiskParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(int, diskNo, telvar::kUnsetInt)
};

class TelvarGetDiskParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDiskParamResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGDiskParam>, params)
public:
    const std::vector<ST_MSGDiskParam> &getDiskParamList() const { return params; }
};

// The disk is the one the record names.
class TelvarSetDiskParamRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetDiskParamRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(ST_MSGDiskParam, param)
public:
    void setDiskParam(const ST_MSGDiskParam &p) { param = p; }
};

class TelvarSetDiskParamResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetDiskParamResponseMessage, TelvarResponseMessage)
};

// The disk reports status 6 while it formats, then 1 with all space free.
class TelvarFormatDiskRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarFormatDiskRequestMessage, TelvarRequestMessage)
    TELVAR_DEVICE_TARGET
    TELVAR_FIELD(int, diskNo, telvar::kUnsetInt)
};

class TelvarFormatDiskResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarFormatDiskResponseMessage, TelvarResponseMessage)
};
