#pragma once

// The over-temperature alarms: the list of the alarm search's
// over-temperature class, and page 18 of its own (no condition bar; it loads
// on its first show and on Enter). A row appears for an alarm once its
// snapshot and the matched person's picture have arrived. The list exports
// every alarm of a condition to a workbook (OverTemperatureExport).

#include "alarm/lists/alarmpicturelist.h"
#include "alarm/alarmrecords.h"

#include <QtCore/QMap>

#include <vector>

class OverTemperatureExport;
class TelvarGetOverTemperatureAlarmRequestMessage;
class TelvarSnapTargetSource;

class OverTemperatureAlarm : public AlarmPictureList
{
    Q_OBJECT
public:
    explicit OverTemperatureAlarm(QWidget *parent = nullptr);
    ~OverTemperatureAlarm() override;

    void searchAlarms(OverTempAlarmSearchCondition condition);
    // Asks for the file, then exports.
    void exportAlarms(OverTempAlarmSearchCondition condition);
    // The export into a chosen file.
    bool exportAlarmsTo(OverTempAlarmSearchCondition condition, const QString &path);
    void processSelectedAlarms() override;

    // Page 18: loads the first page when first shown.
    void setStandalonePage(bool standalone) { m_standalone = standalone; }

    void initForm() override;
    void doAfterWidgetShow() override;
    void shortcutEnter() override;

    const OverTempAlarmSearchCondition &searchCondition() const { return m_condition; }
    OverTemperatureExport *exporter() const { return m_export; }

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize) override;
    void on_pushButtonSearch_clicked();
    void slotProcessFinished();

private:
    QVector<ZNTableColumn> organizeHeaders() const override;
    TelvarGetOverTemperatureAlarmRequestMessage requestOf(const OverTempAlarmSearchCondition &condition) const;
    void loadInfo(int alarmId);
    bool alarmOf(int alarmId, TelvarAlarmMessage &alarm) const override;
    void processOne(int alarmId) override;
    void sendReset(const TelvarAlarmMessage &alarm, std::function<void()> done,
                   ClientRequest::Failed failed) override;
    void reloadAfterReset() override;
    void transferEnded(int alarmId, int index, const QVector<FileOutcome> &files) override;

    AlarmPage<OverTemperatureAlarmRecord> m_page;
    QMap<int, AlarmPictureRecord> m_pictureMap;
    int m_pageNum = 1;
    int m_pageSize = 10;
    bool m_standalone = false;
    bool m_shownOnce = false;
    OverTempAlarmSearchCondition m_condition;
    OverTemperatureExport *m_export = nullptr;
};
