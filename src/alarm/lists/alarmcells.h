#pragma once

// Cell texts the alarm lists and the over-temperature export share.

#include <QtCore/QString>

#include <string>

class OverTemperatureAlarmRecord;

namespace alarmcells {

// No person matched: the person id or the similarity is below 0.
bool isStranger(int personId, float similarity);
// The matched person's library: the group's name, or "parent/group" when
// the parent group's shown name differs.
QString libraryName(int groupId);
// 0.873 gives "87.3%".
QString similarityText(float similarity);
// The information block of a matched person, lines joined by separator:
// location (when not null), name, library, similarity; "TK_Stranger"
// translated for a stranger.
QString information(const QString *location, const std::string &name, int groupId, float similarity, bool stranger,
                    const QString &separator);
// The result of a processed over-temperature alarm: the real temperature,
// the confirmation and, unless it was a misinformation, the reason (empty
// when none was given, the id when the reason is unknown).
QString overTemperatureResult(const OverTemperatureAlarmRecord &record, const QString &separator);
// A remark without its line feeds.
QString oneLine(const std::string &note);

} // namespace alarmcells
