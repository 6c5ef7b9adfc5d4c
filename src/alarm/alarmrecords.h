#pragma once

// The program's own alarm records: the snapshot record of the face and
// history searches, the picture-download context of the alarm lists, and the
// search conditions the alarm search page hands its lists; with the snapshot
// targets made from a search snapshot and from an over-temperature row.

#include "dm/alarmrecords.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <string>
#include <vector>

// A snapshot of the face and history searches.
struct SnapTargetDetail
{
    std::string server_uid;
    std::string snap_url;
    std::string second_url;
    std::string channel_uid;
    int attr0 = telvar::kUnsetInt;
    std::string snap_time;
    int attr2 = 0;
    int attr3 = telvar::kUnsetInt;
    int attr4 = 1;
    int attr5 = 1;
    int alarm_id = telvar::kUnsetInt;
    int temperature_flag = 0;
    double temperature = 0.0;
    int temperature_state = 0;
    bool temperature_valid = false;
    std::string extra_text2;
    std::string extra_text3;
};

// What one picture download of an alarm list is for (its transfer's user data).
struct AlarmPictureRecord
{
    TelvarCompareResultPersonInfo person;
    TelvarCompareResultSnapFaceInfo snap;
    int alarm_id = 0;
};

// Condition of the comparison and licence-plate alarm lists.
struct AlarmSearchCondition
{
    QString timeRange; // start and end in the display format, "~" between
    int processStatus = telvar::kUnsetInt;
    int libraryId = telvar::kUnsetInt;
    QString libraryName;
    std::vector<int> alarmTypeList;
};

// Classes 1, 2 and 3.
struct GeneralAlarmSearchCondition
{
    QString timeRange;
    int processStatus = telvar::kUnsetInt; // unset: every status
    QString devName;
    std::vector<int> alarmTypeList;
    QStringList channelUidList; // empty: every channel
};

// Class 5, search and export.
struct OverTempAlarmSearchCondition
{
    QString timeRange;
    int processStatus = telvar::kUnsetInt;
    int personGroupId = 1;
    QString personGroupName;
    int personType = 2; // 2 all, 1 a person of a group, 0 a stranger
    QStringList channelUidList;
};

// Class 7.
struct MaskAlarmSearchCondition
{
    QString timeRange;
    int processStatus = telvar::kUnsetInt;
    std::vector<int> alarmTypeList;
    QStringList channelUidList;
};

namespace alarmrecords {

// The target of a search snapshot; device_type from the cached channel (its
// device's type, a recorder channel's own type), unset without one.
TelvarSnapTargetSource targetOf(const SnapTargetDetail &detail);
// The target of an over-temperature list row, which the processing dialog opens.
TelvarSnapTargetSource targetOf(const OverTemperatureAlarmRecord &row);

} // namespace alarmrecords
