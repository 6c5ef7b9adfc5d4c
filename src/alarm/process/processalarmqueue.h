#pragma once

// The processing dialog's queue of pending alarms, without widgets: arrival
// order, oldest first, each alarm at most once, at most kMaxPending, and the
// index of the entry shown.

#include "shell/pageapi/alarmprocessing.h"

#include <QtCore/QList>
#include <QtCore/QVariant>

struct PendingAlarm
{
    int kind = 0;
    QVariant payload;
    // A live alarm, whose validity is checked again when it is shown.
    bool realTime = false;
    // ProcessAlarmItem::alarmId of the payload.
    int alarmId = 0;
};

class ProcessAlarmQueue
{
public:
    static constexpr int kMaxPending = 999;

    // False, and nothing changes, when an entry of the same alarm waits
    // (notices compare by their target alarm's id; items without an alarm id
    // are never taken for one another). At the limit the oldest entry goes
    // and the current index follows the entry it designated (the next one
    // when that was the oldest).
    bool add(const ProcessAlarmItem &item, bool realTime);
    void clear();
    bool isEmpty() const { return m_entries.isEmpty(); }
    int size() const { return m_entries.size(); }
    const PendingAlarm &at(int index) const { return m_entries.at(index); }
    bool contains(int alarmId) const;

    int currentIndex() const { return m_current; }
    // Clamped into the queue (0 when empty).
    void setCurrentIndex(int index);
    // Null when empty.
    const PendingAlarm *current() const;
    // Removes the entry at index; the current index moves to the last entry
    // when it is past the end. False when index is outside the queue.
    bool removeAt(int index);

private:
    QList<PendingAlarm> m_entries;
    int m_current = 0;
};
