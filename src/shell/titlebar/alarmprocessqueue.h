#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QVariant>

// One alarm waiting to be processed: the kind is the alarm type's flag (5 for
// temperature alarms), the variant holds the TelvarAlarmMessage.
struct ProcessAlarmItem
{
    ProcessAlarmItem() = default;
    ProcessAlarmItem(int kind, const QVariant &alarm) : kind(kind), alarm(alarm) {}

    int kind = 0;
    QVariant alarm;
    // The id of the alarm held, or -99999 when the variant holds none.
    int alarmId() const;
};
Q_DECLARE_METATYPE(ProcessAlarmItem)

// The alarms the main window's title bar hands on for processing, oldest
// first. Each alarm id is queued once; at most kMaxPending wait, the oldest
// giving way. The processing dialog of the alarm area takes its steps from
// here and shows itself on signalAlarmAdded.
class AlarmProcessQueue : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxPending = 999;

    struct Entry
    {
        ProcessAlarmItem item;
        bool flag = false;
        int alarmId = 0;
    };

    explicit AlarmProcessQueue(QObject *parent = nullptr);

    // False, and nothing queued, for an alarm id already waiting or an item
    // that holds no alarm.
    bool addAlarm(const ProcessAlarmItem &item, bool flag);
    // Takes the alarm out once processed; false when it was not waiting.
    bool removeAlarm(int alarmId);
    bool contains(int alarmId) const { return m_ids.contains(alarmId); }
    int count() const { return m_entries.size(); }
    QList<Entry> entries() const { return m_entries; }

Q_SIGNALS:
    void signalAlarmAdded(const ProcessAlarmItem &item, bool flag);

private:
    QList<Entry> m_entries;
    QSet<int> m_ids;  // ids of m_entries: an alarm burst checks duplicates often
};
