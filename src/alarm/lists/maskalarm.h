#pragma once

// The without-mask alarms of the alarm search: the comparison list's shape
// with the measured temperature and the remark in place of the result. A row
// whose pictures failed shows the "not loaded" picture in both columns.

#include "alarm/lists/alarmpicturelist.h"
#include "alarm/alarmrecords.h"

#include <QtCore/QMap>

#include <vector>


class MaskAlarm : public AlarmPictureList
{
    Q_OBJECT
public:
    explicit MaskAlarm(QWidget *parent = nullptr);
    ~MaskAlarm() override;

    void searchAlarms(MaskAlarmSearchCondition condition);
    void processMoreAlarms() { processSelectedAlarms(); }

    void initForm() override;
    void shortcutEnter() override;

    const MaskAlarmSearchCondition &searchCondition() const { return m_condition; }

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize) override;
    void on_pushButtonSearch_clicked();
    void slotProcessFinished();
    void slotAlarmProcessFinised() override;

private:
    QVector<ZNTableColumn> organizeHeaders() const override;
    void loadInfo(int alarmId, bool downloadSuccess, const QString &snapPath = QString(),
                  const QString &personPath = QString());
    bool alarmOf(int alarmId, TelvarAlarmMessage &alarm) const override;
    void processOne(int alarmId) override;
    void transferEnded(int alarmId, int index, const QVector<FileOutcome> &files) override;

    AlarmPage<TargetCompareAlarmRecord> m_page;
    int m_pageNum = 1;
    int m_pageSize = 10;
    MaskAlarmSearchCondition m_condition;
};
