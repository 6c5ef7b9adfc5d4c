#pragma once

// Records of the access terminals: a card whose picture is asked for, a
// punch of a terminal's history with its query, and a terminal's outcome of
// one person of a batch.

#include "dm/telvardata.h"

#include <string>
#include <vector>

// The punch types of a terminal: 0 any, 1 fingerprint matched, 2 fingerprint
// refused, 3 face matched, 4 face refused.
namespace punchtype {
constexpr int All = 0;
constexpr int FingerprintSuccess = 1;
constexpr int FingerprintFailure = 2;
constexpr int FaceSuccess = 3;
constexpr int FaceFailure = 4;
constexpr int Last = FaceFailure;
} // namespace punchtype

// One card of a terminal whose face picture is wanted.
class ST_MSGFaceCardInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGFaceCardInfo, TelvarData)
    TELVAR_FIELD(std::string, card_no)
    TELVAR_FIELD(bool, with_picture, true)
};

// The answer for one card: the server path of its picture, then the card.
class ST_MSGFaceCardImage : public TelvarData
{
    TELVAR_RECORD(ST_MSGFaceCardImage, TelvarData)
    TELVAR_FIELD(std::string, image_url)
    TELVAR_FIELD(std::string, card_no)
};

// A query of a terminal's punches: the time range ("yyyy-MM-dd hh:mm:ss"),
// the card and the name (empty: any), the punch type (0: any).
class ST_MSGQueryHistoryAlarmReq : public TelvarData
{
    TELVAR_RECORD(ST_MSGQueryHistoryAlarmReq, TelvarData)
    TELVAR_FIELD(std::string, start_time)
    TELVAR_FIELD(std::string, end_time)
    TELVAR_FIELD(std::string, card_no)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(int, punch_type, 0)
};

// One punch of a terminal: when ("yyyy-MM-dd hh:mm:ss"), whose card, the
// card holder's name, and its type.
class ST_MSGHistoryAlarmInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGHistoryAlarmInfo, TelvarData)
    TELVAR_FIELD(std::string, punch_time)
    TELVAR_FIELD(std::string, card_no)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(int, punch_type, 0)
};

// A terminal's outcome for one person of a batch: the person's card, the
// result (0 stored, else the refusal's code) and the terminal's device id.
class ST_MSGNvrUploadNotifyInfo : public TelvarData
{
    TELVAR_RECORD(ST_MSGNvrUploadNotifyInfo, TelvarData)
    TELVAR_FIELD(std::string, person_uid)
    TELVAR_FIELD(int, result, 0)
    TELVAR_FIELD(int, device_id, telvar::kUnsetInt)
};
using ST_MSGNvrUploadNotifyInfoList = std::vector<ST_MSGNvrUploadNotifyInfo>;
