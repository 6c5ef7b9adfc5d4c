#pragma once

// The records of the playback area that other areas read: the recorded
// segments of channels, and how a recorder's demo day of them is made.

#include "sim/records/playbackcollections.h"

#include <QtCore/QString>

#include <string>
#include <vector>

class QDate;
class TelvarRecord;

namespace simrecordindex {

// Record types of the segments the simulator's recorders write.
enum RecordType : int { Continuous = 1, Alarm = 2, Motion = 3 };

// A recorder's day of a channel for the demo: continuous recording with a
// short gap, motion segments in working hours and an alarm now and then,
// varied by the day and the channel's seed number, up to untilSecond of the
// day (today's recording ends at the clock, and today is never a day off).
// Appends to rows.
void addDemoDay(std::vector<TelvarRecord> &rows, const std::string &channelUid, int deviceId, int streamId,
                const QDate &day, int seed, int untilSecond = 86399);

// One segment of the day from fromSecond to toSecond (seconds of the day, at
// most 86399), with the file name and size a recorder gives it.
TelvarRecord segmentOf(const std::string &channelUid, int deviceId, int streamId, const QDate &day, int type,
                       int alarmType, int fromSecond, int toSecond);

} // namespace simrecordindex
