#pragma once

// The persons face-panel terminals keep (a page of them, wiping them all),
// the sync strategies that copy platform person groups to face panels and
// recorders, the per-device sync states the server pushes, the persons that
// failed, and the simulator's control of its sync pace.

#include "dm/aisyncrecords.h"
#include "dm/deviceparamrecords.h"
#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

// One page of the persons of the terminal device_info names (its channel
// uid, or its device id). name: persons whose name contains it, in any
// case (empty: any); gender -99999 any, 1 or 2. with_picture 1 answers the
// persons' picture paths, 0 leaves them out.
class TelvarGetFacePanelArchivesRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelArchivesRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(int, gender, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, with_picture, 0)

public:
    void setName(const std::string &text) { name = text; }
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
};
Q_DECLARE_METATYPE(TelvarGetFacePanelArchivesRequestMessage)

class TelvarGetFacePanelArchivesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetFacePanelArchivesResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, total_count, 0)
    TELVAR_FIELD(std::vector<ST_MSGFacePanelArchive>, archives)
};

// Wipes every person the terminal keeps.
class TelvarSetFacePanelResetFaceArchivesRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelResetFaceArchivesRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};

class TelvarSetFacePanelResetFaceArchivesResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetFacePanelResetFaceArchivesResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, removed, 0)
};

// ---- sync strategies ------------------------------------------------------

// A page of the ids and names of the session user's strategies (user_id is
// not read: the server takes the session's user).
class TelvarGetDeviceArchiveSyncStrategyIDRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceArchiveSyncStrategyIDRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 100)
    TELVAR_FIELD(int, user_id, telvar::kUnsetInt)
};

class TelvarGetDeviceArchiveSyncStrategyIDResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceArchiveSyncStrategyIDResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 100)
    TELVAR_FIELD(int, total_count, 0)
    TELVAR_FIELD(std::vector<ST_MSGDeviceArchiveSyncStrategyName>, strategies)
};

class TelvarGetDeviceArchiveSyncStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceArchiveSyncStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, strategy_ids)

public:
    void setStrategyIDList(const std::vector<int> &ids) { strategy_ids = ids; }
};

class TelvarGetDeviceArchiveSyncStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceArchiveSyncStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGDeviceArchvieSyncStrategy>, strategies)
};

class TelvarAddDeviceArchiveSyncStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarAddDeviceArchiveSyncStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGDeviceArchvieSyncStrategy, strategy)

public:
    void setDeviceArchvieSyncStrategy(const ST_MSGDeviceArchvieSyncStrategy &s) { strategy = s; }
};

class TelvarAddDeviceArchiveSyncStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarAddDeviceArchiveSyncStrategyResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, strategy_id, telvar::kUnsetInt)
};

class TelvarSetDeviceArchiveSyncStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetDeviceArchiveSyncStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MSGDeviceArchvieSyncStrategy, strategy)

public:
    void setDeviceArchvieSyncStrategy(const ST_MSGDeviceArchvieSyncStrategy &s) { strategy = s; }
};

class TelvarSetDeviceArchiveSyncStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetDeviceArchiveSyncStrategyResponseMessage, TelvarResponseMessage)
};

class TelvarDelDeviceArchiveSyncStrategyRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarDelDeviceArchiveSyncStrategyRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(std::vector<int>, strategy_ids)

public:
    void setStrategyIDList(const std::vector<int> &ids) { strategy_ids = ids; }
};

class TelvarDelDeviceArchiveSyncStrategyResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarDelDeviceArchiveSyncStrategyResponseMessage, TelvarResponseMessage)
};

// ---- sync states ------------------------------------------------------------

// A page of the sync states of a strategy's devices, in the strategy's order.
class TelvarGetDeviceArchiveSyncInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceArchiveSyncInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, strategyId, telvar::kUnsetInt)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 20)
};

class TelvarGetDeviceArchiveSyncInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceArchiveSyncInfoResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 20)
    TELVAR_FIELD(int, total_count, 0)
    TELVAR_FIELD(std::vector<ST_MSGDeviceArchvieSyncInfo>, infos)
};

// syncOperation 1: a new target library on a recorder (the record's
// groupMode and vecDevArchiveGroupNameList); 2: synchronise the device of
// the record again. Either starts the device's sync anew.
class TelvarSetDeviceArchiveSyncInfoRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSetDeviceArchiveSyncInfoRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, strategyId, telvar::kUnsetInt)
    TELVAR_FIELD(int, syncOperation, telvar::kUnsetInt)
    TELVAR_FIELD(ST_MSGDeviceArchvieSyncInfo, info)

public:
    void setDeviceArchvieSyncInfo(const ST_MSGDeviceArchvieSyncInfo &record) { info = record; }
};

class TelvarSetDeviceArchiveSyncInfoResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSetDeviceArchiveSyncInfoResponseMessage, TelvarResponseMessage)
};

// A page of the persons that failed to reach one device under a strategy.
class TelvarGetDeviceArchiveSyncFailArchiveRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceArchiveSyncFailArchiveRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, strategyId, telvar::kUnsetInt)
    TELVAR_FIELD(std::string, device_uid)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 20)

public:
    void setDeviceUID(const std::string &uid) { device_uid = uid; }
};

class TelvarGetDeviceArchiveSyncFailArchiveResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceArchiveSyncFailArchiveResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_size, 20)
    TELVAR_FIELD(int, total_count, 0)
    TELVAR_FIELD(std::vector<ST_MSGDeviceArchiveSyncFailArchive>, archives)
};

// Pushed to every session that sees the device when its sync state changes.
class TelvarSyncDeviceArchiveStateNotificationMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarSyncDeviceArchiveStateNotificationMessage, TelvarNotifyMessage)
    TELVAR_FIELD(ST_MSGDeviceArchvieSyncInfo, info)
};
Q_DECLARE_METATYPE(TelvarSyncDeviceArchiveStateNotificationMessage)

// ---- simulator control ------------------------------------------------------

// How fast the sync engine works: every interval_ms each device being
// synced takes one step (its waiting state, or batch_size persons);
// interval_ms 0 holds every device where it is.
class TelvarSimArchiveSyncPaceRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSimArchiveSyncPaceRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, interval_ms, 700)
    TELVAR_FIELD(int, batch_size, 10)
};

class TelvarSimArchiveSyncPaceResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSimArchiveSyncPaceResponseMessage, TelvarResponseMessage)
};
