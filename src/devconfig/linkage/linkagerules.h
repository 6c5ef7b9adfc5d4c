#pragma once

// What the linkage page decides without widgets: the timer's texts and
// weekday bits, defence ranges and the schedule grid's, the key that finds
// repeated actions, port masks, the child-device type an alarm offers, a
// new strategy's defaults and whether an edited strategy differs from the
// stored one.

#include "dm/linkagerecords.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <array>
#include <vector>

class QTime;
class ScheduleTimeParam;

namespace linkage {

constexpr int kOn = 2;
constexpr int kOff = 1;
constexpr int kUnset = -99999;
constexpr int kPtzGoToPreset = 33;
constexpr int kTimerTrigger = 1;
constexpr int kAlarmTrigger = 2;
constexpr int kMaxRows = 16;
constexpr int kDefaultAlarmType = 2001;
// Every child of an alarm host (childDeviceTypeOf).
constexpr int kEveryChild = 99999;
// Presets offered for the alarm's own source, whose PTZ nobody can ask.
constexpr int kOneselfPresets = 64;
// Outputs offered where the device cannot be asked (the alarm's own source).
constexpr int kOneselfPorts = 16;
constexpr int kMaxNameChars = 20;

// The action target that stands for the alarm's source.
QString oneself();

// Monday first: bit 0 Monday ... bit 6 Sunday.
int weekdayBits(const std::array<bool, 7> &mondayFirst);
std::array<bool, 7> weekdaysOf(int bits);
// "hh-mm"; an invalid time for a text that is not one.
QString timerText(const QTime &time);
QTime timerTime(const QString &text);

// The grid's ranges as records ("hh-mm", 24-00 for midnight at the end) and back.
std::vector<AlarmLinkageDefenceTime> defenceTimesOf(const ScheduleTimeParam &param);
ScheduleTimeParam scheduleOf(const std::vector<AlarmLinkageDefenceTime> &times);

// Target, child, preset and ports: what makes two actions the same (the
// interval does not).
QString actionKey(const TelvarAlarmLinkageAction &action);
bool hasRepeatedActions(const std::vector<TelvarAlarmLinkageAction> &actions);

// Ports 1 to 16 of a mask (bit n-1 for port n); higher bits are ignored.
QVector<int> portsFromMask(int mask);
int maskOfPorts(const QVector<int> &ports);

// The child-device type whose children an alarm code offers: -1 none (not a
// child-device alarm), kEveryChild for every child.
int childDeviceTypeOf(int alarmCode);
// Whether a child of childDevType (1 to 15) raises an alarm whose
// childDeviceTypeOf is childType.
bool childOffered(int childDevType, int childType);
// The code of the n-th child (from 1) offered under a host's node: below
// the host, where the host's channels would be (a child's tree holds none).
QString childNodeUid(const QString &hostNodeUid, int n);

// A new strategy: an alarm event, armed all week, actions off.
ST_MSGAlarmLinkageStrategy newStrategy(const QString &name);

// The parts the editors produce, compared as the page compares them: the
// client-alarm and app-push switches are not shown, so never differ.
bool sameTrigger(const ST_MSGAlarmLinkageStrategy &a, const ST_MSGAlarmLinkageStrategy &b);
bool sameActions(const ST_MSGAlarmLinkageStrategy &a, const ST_MSGAlarmLinkageStrategy &b);
bool sameDefence(const std::vector<AlarmLinkageDefenceTime> &a, const std::vector<AlarmLinkageDefenceTime> &b);

} // namespace linkage
