/*
 * Gives the processing code one time format and the small conversions around an alarm: payload to
 * alarm, stored time to shown time, alarm kind to dialog type and title.
 */
#pragma once

// What the over-temperature processing dialog's files share: limits of the
// note, the pictures shown when none came, and small readings of an alarm.

#include "clientlib/core/clientsession.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <algorithm>
#include <iterator>

namespace overtempprocess {

constexpr int kMaxNoteChars = 90;
constexpr int kMaxNoteLines = 10;
// Used for reading alarm times as well as for writing them into requests, so both directions
// change with it.
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
const QString kNoPhoto = QStringLiteral(":/images/home/charts/ai/faceImage_nophoto.png");
const QString kNoData = QStringLiteral(":/images/home/charts/ai/image_nodate.png");

inline bool isThermalAlarmCode(int code)
{
    static const int codes[] = {2030, 2031, 2032, 2033, 2038, 2047, 2048};
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

// A payload of another type gives a default-constructed alarm instead of an error, so the caller
// has to recognise an empty one.
inline TelvarAlarmMessage alarmOf(const QVariant &payload)
{
    return payload.userType() == qMetaTypeId<TelvarAlarmMessage>() ? payload.value<TelvarAlarmMessage>()
                                                                   : TelvarAlarmMessage();
}

// A time that doesn't match kTimeFormat gives an invalid date and so an empty text.
inline QString displayTime(const std::string &time)
{
    const QDateTime t = QDateTime::fromString(QString::fromStdString(time), QLatin1String(kTimeFormat));
    return t.toString(DateTimeFormat::chosen(QLatin1String(kTimeFormat)));
}

inline QString currentUserName()
{
    TelvarUser user;
    ClientSession::getCurUserInfo(user);
    return QString::fromStdString(DAX_TransDecrypt(user.get_user_name()));
}

// The kinds of alarm: dialog type and title key (empty: the type's own).
struct KindView
{
    int dialogType;
    const char *title;
};

// Returns false for an unknown kind and leaves *view untouched, so check the result before reading
// it. Kinds 3 and 6 share one view: both give dialog type 2 with the channel title.
inline bool kindView(int kind, KindView *view)
{
    switch (kind) {
    case 1: *view = {3, "TK_ServerAlarm"}; return true;
    case 2: *view = {3, "TK_DeviceAlarm"}; return true;
    case 3:
    case 6: *view = {2, "TK_ChannelAlarm"}; return true;
    case 4: *view = {1, ""}; return true;
    case 5: *view = {0, ""}; return true;
    case 7: *view = {5, "TK_WithoutMaskAlarm"}; return true;
    default: return false;
    }
}

} // namespace overtempprocess
