#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QVariant>

#include "shell/pageapi/alarmprocessing.h"

// The alarms the main window's title bar has handed on for processing,
// oldest first. Each alarm id is queued once; at most kMaxPending wait, the
// oldest giving way. signalAlarmAdded hands each new one to the alarm area's
// processing dialog (AlarmProcessor), which keeps its own queue.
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
