#pragma once

// What the live pages (the face-recognition live view and the temperature
// screening) say by the voice-broadcast strategies of a window: the
// strategy that speaks for a face, the sentence, the "HH-mm" times of a
// strategy's periods, and the two strategies a window without any starts
// with. No widgets: the pages and their settings dialogs use it, and the
// tests call it directly.

#include "dm/ailiverecords.h"

#include <QtCore/QString>

#include <vector>

namespace LiveSpeech {

// A face the comparison panel reported.
struct Face
{
    QString name;         // empty for a stranger
    QString temperature;  // the panel's temperature text, empty without one
    int temperatureState = 0;
    QString time;         // "hh:mm:ss"
    int groupId = -99999; // the archive's group; -99999 without one
    int maskStatus = 1;   // 2: no mask
};

// Seconds of the day of an "HH-mm" text ("24-00" is 86400); -1 for a text
// that is not two digits, a dash and two digits within the day.
int secondsOfHhmm(const QString &text);
// The reverse, for 0 to 86400 seconds (minutes kept).
QString hhmmOfSeconds(int seconds);

// The first strategy that speaks for the face: a face with a group and a
// name by a registered-person strategy listing the group, any other face by
// a stranger strategy. Null when none does.
const ST_MSGVoiceBroadcastStrategy *chooseStrategy(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies,
                                                   const Face &face);

// Whether one of the strategy's periods of that week day (0 Sunday) holds
// the face's time; a time that is not "hh:mm:ss" never does.
bool inPeriod(const ST_MSGVoiceBroadcastStrategy &strategy, int weekDay, const QString &time);

// The sentence of the strategy for the face (texts translated);
// fahrenheit: the configured unit. Empty when it says nothing.
QString compose(const ST_MSGVoiceBroadcastStrategy &strategy, const Face &face, bool fahrenheit);

// All of it: the sentence to speak now (empty for none).
QString sentenceFor(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies, const Face &face, int weekDay,
                    bool fahrenheit);

// The stranger strategy (the visitor greeting) and the registered-person
// strategy (hello) over every group, all week, for window 1.
std::vector<ST_MSGVoiceBroadcastStrategy> defaultStrategies(int userId, const std::vector<int> &groupIds);

// The screening's sentence of the strategy for the face: the name or the
// stranger's text, ",time,", the value or judgement of the temperature
// states the strategy announces, the no-mask text, the state's report text
// and the greeting (texts translated). decimalWord: the word that replaces
// the point of the value (the Russian interface's), empty to keep it.
QString composeScreening(const ST_MSGVoiceBroadcastStrategy &strategy, const Face &face, bool fahrenheit,
                         const QString &decimalWord = QString());
// All of it for the screening page: the sentence to speak now (empty for none).
QString screeningSentenceFor(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies, const Face &face,
                             int weekDay, bool fahrenheit, const QString &decimalWord = QString());
// The two strategies a screening window without any starts with, in the
// order they are added: the stranger's, then the registered persons'. Both
// unsaved (id -99999): each is added on its own and takes the id its answer
// gives.
std::vector<ST_MSGVoiceBroadcastStrategy> screeningDefaults(int userId, int windowId, const std::vector<int> &groupIds);

// A new registered-person tab's strategy: every group not in otherGroups.
ST_MSGVoiceBroadcastStrategy newRegisteredStrategy(const std::vector<int> &groups);

// Seven periods, Sunday to Saturday, each the whole day.
std::vector<StrategyTimeSegment> wholeWeek();

// The speech text as shown: the two greeting keys translated.
QString shownSpeech(const std::string &content);

} // namespace LiveSpeech
