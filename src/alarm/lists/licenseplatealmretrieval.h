#pragma once

// The licence-plate alarms of the alarm search: each alarm's plate picture
// comes from its analysis server, and the page's table is built in one go
// once every transfer of the page has ended. When an analysis server cannot
// be reached the table is still built: the alarms without a transfer show
// the "not loaded" picture and a tip names the server.

#include "alarm/lists/alarmpicturelist.h"
#include "alarm/alarmrecords.h"

#include <QtCore/QMap>

#include <vector>


class LicensePlateAlmRetrieval : public AlarmPictureList
{
    Q_OBJECT
public:
    explicit LicensePlateAlmRetrieval(QWidget *parent = nullptr);
    ~LicensePlateAlmRetrieval() override;

    void searchAlarms(AlarmSearchCondition condition);

    void initForm() override;
    void retranslateUi() override {}
    void doAfterWidgetShow() override {}

    const AlarmSearchCondition &searchCondition() const { return m_condition; }

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize) override;
    void slotAlarmProcessFinised() override;

private:
    QVector<ZNTableColumn> organizeHeaders() const override;
    void openAlarmProcessDialog(const QList<int> &ids);
    void buildTableWhenDone();
    // The answered page's plate pictures, one transfer per alarm.
    void queuePlatePictures();
    bool alarmOf(int alarmId, TelvarAlarmMessage &alarm) const override;
    void processOne(int alarmId) override;
    void unknownButton() override {}
    void transferEnded(int alarmId, int index, const QVector<FileOutcome> &files) override;

    AlarmSearchCondition m_condition;
    AlarmPage<TargetCompareAlarmRecord> m_page;
    std::vector<TargetCompareAlarmRecord> m_shownRows;
    QMap<int, TargetCompareAlarmRecord> m_loadedRows; // by position in the answer
    bool m_queuingDone = false;
    bool m_built = false;
};
