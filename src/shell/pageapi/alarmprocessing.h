#pragma once

// How the main window's title bar hands pushed alarms to the alarm area's
// processing dialog without knowing the area: the area provides the
// AlarmProcessor service (serviceregistry.h, in registerAlarmPages), the
// title bar makes one processor on first need, as its child, and queues
// into it.

#include <QtCore/QMetaType>
#include <QtCore/QVariant>

#include <functional>

class QWidget;

// One alarm waiting to be processed: the kind is the alarm type's flag (5 for
// temperature alarms), the payload a TelvarAlarmMessage, or for temperature
// notices a TelvarCompareNotifyMessage.
struct ProcessAlarmItem
{
    ProcessAlarmItem() = default;
    ProcessAlarmItem(const int &kind, const QVariant &payload) : kind(kind), payload(payload) {}

    int kind = 0;
    QVariant payload;
    // The alarm the payload stands for: the alarm's id, or a notice's target
    // alarm id; -99999 when it holds neither.
    int alarmId() const;
};
Q_DECLARE_METATYPE(ProcessAlarmItem)

// The dialog side the title bar talks to.
class AlarmProcessor
{
public:
    using Factory = std::function<AlarmProcessor *(QWidget *parent)>;

    virtual ~AlarmProcessor() = default;
    // Queues the alarm once (an alarm already waiting is ignored) and shows
    // the processor when it was hidden. realTime: a live alarm.
    virtual void addAlarm(const ProcessAlarmItem &item, bool realTime) = 0;
    // The processor's window (owned by the parent it was made with).
    virtual QWidget *widget() = 0;
    // One snapshot target (target: a TelvarSnapTargetSource) processed on
    // its own: the processor holds that one alone, its over-temperature
    // reasons hidden. False when the processor does not take targets.
    virtual bool processTargetOnly(const QVariant &target)
    {
        Q_UNUSED(target)
        return false;
    }
};
