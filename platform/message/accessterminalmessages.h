#pragma once

// The access terminals' own requests: the picture of a card, the punch
// history, and the notices of a batch's outcome. The persons of a terminal
// travel on the archive requests with archive kind 3 (aiimportmessages.h).

#include "dm/accessterminalrecords.h"
#include "dm/deviceparamrecords.h"
#include "message/alarmmessages.h"
#include "message/telvarmessage.h"

#include <QtCore/QMetaType>

// The archive kind of an access terminal's persons.
namespace archivekind {
constexpr int Terminal = 3;
} // namespace archivekind

// The pictures of the listed cards (one card here) of the terminal of
// device_info.
class TelvarGetHKFaceCardImageUrlRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetHKFaceCardImageUrlRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(std::vector<ST_MSGFaceCardInfo>, card_info_list)

public:
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
    void setCardInfoList(const std::vector<ST_MSGFaceCardInfo> &list) { card_info_list = list; }
};

// One entry per card that has a picture.
class TelvarGetHKFaceCardImageUrlResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetHKFaceCardImageUrlResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGFaceCardImage>, images)
};

// One page of the punches of the terminal of device_info, newest first.
class TelvarGetDeviceHistoryAlarmsRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceHistoryAlarmsRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(ST_MsgChannelUidInfo, device_info)
    TELVAR_FIELD(ST_MSGQueryHistoryAlarmReq, query_info)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)

public:
    void setDeviceInfo(const ST_MsgChannelUidInfo &info) { device_info = info; }
    void setQueryInfo(const ST_MSGQueryHistoryAlarmReq &info) { query_info = info; }
};

class TelvarGetDeviceHistoryAlarmsResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarGetDeviceHistoryAlarmsResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(std::vector<ST_MSGHistoryAlarmInfo>, records)
    TELVAR_FIELD(int, page_count, 0)
    TELVAR_FIELD(int, page_no, 1)
    TELVAR_FIELD(int, page_size, 50)
    TELVAR_FIELD(int, total_count, 0)
};

// A terminal's outcome for the persons of an accepted batch, pushed after
// the batch's answer to the session that sent it.
class TelvarNvrArchivesUploadingNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarNvrArchivesUploadingNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, type, 0)
    TELVAR_FIELD(ST_MSGNvrUploadNotifyInfoList, infos)
};

// Punches of an access terminal, pushed to the sessions that see it: each a
// comparison notice (data_source 3) whose first archive is the card holder
// (archive name, certificate_no the card, archive_image_url the registered
// picture) and whose snapshot source holds the terminal's snapshot
// (snap_url), its name (extra_text), the punch time (snap_time) and the
// punch type (attr6).
class TelvarEntranceGuardCompareNotifyMessage : public TelvarNotifyMessage
{
    TELVAR_MESSAGE(TelvarEntranceGuardCompareNotifyMessage, TelvarNotifyMessage)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(std::vector<TelvarCompareNotifyMessage>, notices)
};

// Sets the pace of the terminals' punch engine (control channel): one punch
// on each online terminal every interval_ms (0 stops it); inject makes one
// punch at once on the terminal of device_id.
class TelvarSimTerminalPunchRequestMessage : public TelvarRequestMessage
{
    TELVAR_MESSAGE(TelvarSimTerminalPunchRequestMessage, TelvarRequestMessage)
    TELVAR_FIELD(int, interval_ms, -1)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
    TELVAR_FIELD(int, punch_type, punchtype::FaceSuccess)
    TELVAR_FIELD(bool, inject, false)
};

class TelvarSimTerminalPunchResponseMessage : public TelvarResponseMessage
{
    TELVAR_MESSAGE(TelvarSimTerminalPunchResponseMessage, TelvarResponseMessage)
    TELVAR_FIELD(int, punches_made, 0)
};

Q_DECLARE_METATYPE(ST_MSGNvrUploadNotifyInfoList)
