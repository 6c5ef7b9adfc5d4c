#pragma once

// What the recorder views compute without widgets: the texts and bar of a
// disk tile, the expiration choices, and the conversion between a record
// policy's schedule entries and the week editor's ranges.

#include <QtCore/QString>
#include <QtCore/QVector>

#include <utility>
#include <vector>

class ST_MSGDiskReport;
class ST_MSGRecordPolicy;
class ScheduleTime;
class ScheduleTimeParam;

namespace recorder {

// The key of a disk status code (table of the recorder's codes); empty for
// a code not listed.
const char *diskStatusKey(int status);
// Its translated text; a code not listed reads "unknown error" and the code.
QString diskStatusText(int status);
// The capacity as "1908.0GB" (sizes are MB), "---" when there is none.
QString diskTotalText(const ST_MSGDiskReport &disk);
// The space in use as "954.0GB", "---" when none is used.
QString diskUsedText(const ST_MSGDiskReport &disk);
// The used share in percent, truncated; 0 for a disk without capacity.
int diskUsedPercent(const ST_MSGDiskReport &disk);
// The tile's icon by status: normal, failed, any other.
QString diskIcon(int status);

// The expiration choices (days, 0 overwriting the oldest) and their texts.
std::vector<std::pair<int, QString>> expirationChoices();
QString expirationText(int days);

// The policy's schedule as the week editor's ranges, in entry order.
ScheduleTimeParam policySchedule(const ST_MSGRecordPolicy &policy);
// The editor's ranges as the policy's schedule entries, in range order.
void setPolicySchedule(ST_MSGRecordPolicy &policy, const ScheduleTimeParam &schedule);
// The first week day (0 Sunday) holding more than max ranges, or -1.
int crowdedWeekDay(const ScheduleTimeParam &schedule, int max);

} // namespace recorder
