#pragma once

// The alarms of one answered page, kept twice: in display order and by alarm
// id (rows look their record up by id). count is the number of rows the page
// will show, set before any picture is queued since rows arrive while the
// page is still being queued.

#include "dm/alarmrecords.h"

#include <QtCore/QMap>

#include <vector>

template <typename Record>
struct AlarmPage
{
    std::vector<Record> list;
    QMap<int, Record> byId;
    int count = 0;

    void clear()
    {
        list.clear();
        byId.clear();
        count = 0;
    }

    void take(std::vector<Record> records)
    {
        list = std::move(records);
        byId.clear();
        for (const Record &r : list)
            byId.insert(r.get_alarm().get_id(), r);
        count = int(list.size());
    }

    const Record *find(int alarmId) const
    {
        const auto it = byId.constFind(alarmId);
        return it == byId.constEnd() ? nullptr : &it.value();
    }

    bool alarmOf(int alarmId, TelvarAlarmMessage &alarm) const
    {
        const Record *r = find(alarmId);
        if (r)
            alarm = r->get_alarm();
        return r != nullptr;
    }
};
