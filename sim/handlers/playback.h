#pragma once

// The playback area: recorded segments of channels, and the record index
// that answers which days and which segments a channel has.

#include <QtCore/QString>

#include <string>
#include <vector>

class QDate;
class SimStore;
class TelvarRecord;

namespace simcollection {

inline const QString kRecord = QStringLiteral("record"); // TelvarRecord

} // namespace simcollection

// Reads of the stored recordings, for the playback handlers and whoever
// else answers record queries. Times are local "yyyy-MM-dd HH:mm:ss" texts.
// A type filter that is empty or holds 0 takes every type; alarm types
// filter only alarm segments (record type 2).
namespace simrecordindex {

// Record types of the segments the simulator's recorders write.
enum RecordType : int { Continuous = 1, Alarm = 2, Motion = 3 };

// "yyyy-MM-dd" of each day of the month on which the channel's stream has
// a segment (one over midnight counts for each day it touches), ascending.
std::vector<std::string> recordDays(SimStore &store, const std::string &channelUid, int streamId, int year,
                                    int month, const std::vector<int> &recordTypes);

// The uids of the channels whose stream has a segment on the day
// ("yyyy-MM-dd"), ascending; an indexed read, whoever may see them.
std::vector<std::string> channelsOnDay(SimStore &store, int streamId, const std::string &day,
                                       const std::vector<int> &recordTypes);

// The segments that overlap [begin, end], by begin time.
std::vector<TelvarRecord> segments(SimStore &store, const std::string &channelUid, int streamId,
                                   const std::string &begin, const std::string &end,
                                   const std::vector<int> &recordTypes, const std::vector<int> &alarmTypes);

// A recorder's day of a channel for the demo: continuous recording with a
// short gap, motion segments in working hours and an alarm now and then,
// varied by the day and the channel's seed number, up to untilSecond of the
// day (today's recording ends at the clock, and today is never a day off).
// Appends to rows.
void addDemoDay(std::vector<TelvarRecord> &rows, const std::string &channelUid, int deviceId, int streamId,
                const QDate &day, int seed, int untilSecond = 86399);

} // namespace simrecordindex
