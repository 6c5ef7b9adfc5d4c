#include "alarm/process/processalarmqueue.h"

#include "dm/telvardata.h"

bool ProcessAlarmQueue::add(const ProcessAlarmItem &item, bool realTime)
{
    const int id = item.alarmId();
    if (id != telvar::kUnsetInt && contains(id))
        return false;
    while (m_entries.size() >= kMaxPending) {
        m_entries.removeFirst();
        if (m_current > 0)
            --m_current;
    }
    m_entries.append(PendingAlarm{item.kind, item.payload, realTime, id});
    return true;
}

void ProcessAlarmQueue::clear()
{
    m_entries.clear();
    m_current = 0;
}

bool ProcessAlarmQueue::contains(int alarmId) const
{
    for (const PendingAlarm &e : m_entries) {
        if (e.alarmId == alarmId)
            return true;
    }
    return false;
}

void ProcessAlarmQueue::setCurrentIndex(int index)
{
    m_current = m_entries.isEmpty() ? 0 : qBound(0, index, m_entries.size() - 1);
}

const PendingAlarm *ProcessAlarmQueue::current() const
{
    return m_entries.isEmpty() ? nullptr : &m_entries.at(m_current);
}

bool ProcessAlarmQueue::removeAt(int index)
{
    if (index < 0 || index >= m_entries.size())
        return false;
    m_entries.removeAt(index);
    if (index < m_current)
        --m_current;
    if (m_current >= m_entries.size())
        m_current = qMax(0, m_entries.size() - 1);
    return true;
}
