#pragma once

// The face-comparison alarms of the alarm search: one page at a time from
// the analysis manager; a row appears for an alarm once its snapshot and the
// matched person's picture have arrived. Paging and search are blocked while
// a page loads, at most 5 seconds.

#include "alarm/lists/alarmpicturelist.h"
#include "alarm/alarmrecords.h"

#include <QtCore/QMap>

#include <vector>


class CompareAlarm : public AlarmPictureList
{
    Q_OBJECT
public:
    explicit CompareAlarm(QWidget *parent = nullptr);
    ~CompareAlarm() override;

    void searchAlarms(AlarmSearchCondition condition);

    void initForm() override;
    void doAfterWidgetShow() override {}

    const AlarmSearchCondition &searchCondition() const { return m_condition; }
    int alarmCount() const { return m_page.count; }

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize) override;

private:
    QVector<ZNTableColumn> organizeHeaders() const override;
    void loadInfo(int alarmId);
    bool alarmOf(int alarmId, TelvarAlarmMessage &alarm) const override;
    void processOne(int alarmId) override;
    void transferEnded(int alarmId, int index, const QVector<FileOutcome> &files) override;

    AlarmPage<CompareAlarmRecord> m_page;
    QMap<int, AlarmPictureRecord> m_pictureMap;
    int m_pageNum = 1;
    int m_pageSize = 10;
    AlarmSearchCondition m_condition;
};
