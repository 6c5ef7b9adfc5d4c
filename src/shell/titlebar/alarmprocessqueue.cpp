/*
 * Keeps a bounded list of alarms and a set of their ids in step, announcing each accepted alarm by
 * signal.
 */
#include "shell/titlebar/alarmprocessqueue.h"

#include "dm/alarmrecords.h"

AlarmProcessQueue::AlarmProcessQueue(QObject *parent) : QObject(parent) {}

bool AlarmProcessQueue::addAlarm(const ProcessAlarmItem &item, bool flag)
{
    if (item.payload.userType() != qMetaTypeId<TelvarAlarmMessage>())
        return false;
    const int id = item.alarmId();
    if (m_ids.contains(id))
        return false;
    // At 999 entries the oldest goes first, and its id with it; an id left behind would bar that
    // alarm from being queued again.
    while (m_entries.size() >= kMaxPending)
        m_ids.remove(m_entries.takeFirst().alarmId);
    m_entries.append(Entry{item, flag, id});
    m_ids.insert(id);
    // Emitted last, so a directly connected slot already finds the alarm queued and may remove it.
    Q_EMIT signalAlarmAdded(item, flag);
    return true;
}

bool AlarmProcessQueue::removeAlarm(int alarmId)
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).alarmId == alarmId) {
            m_entries.removeAt(i);
            m_ids.remove(alarmId);
            return true;
        }
    }
    return false;
}
