#pragma once

// The playback area: recorded segments of channels, and the record index
// that answers which days and which segments a channel has. Its records,
// which other areas read and seed, are in sim/records/playbackrecords.h.

#include "sim/records/playbackrecords.h"

#include <QtCore/QString>

#include <string>
#include <vector>

class QDate;
class SimStore;
class TelvarRecord;

// Reads of the stored recordings, for the playback handlers and whoever
// else answers record queries. Times are local "yyyy-MM-dd HH:mm:ss" texts.
// A type filter that is empty or holds 0 takes every type; alarm types
// filter only alarm segments (record type 2).
namespace simrecordindex {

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

} // namespace simrecordindex
