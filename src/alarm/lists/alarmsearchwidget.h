#pragma once

// The server, device and channel alarms of the alarm search (one list per
// class): a page of stored alarms from the alarm manager, with processing,
// the clip, the record download, the thermal snapshots of thermal channel
// alarms and, for the administrator, the reset of a processed alarm.

#include "alarm/lists/alarmlistbase.h"
#include "alarm/alarmrecords.h"

#include <QtCore/QHash>

#include <vector>

class TelvarListHistoryAlarmsResponseMessage;
class WidgetBigPicView;
class ZNLoaddingWidget;

class AlarmSearchWidget : public AlarmListBase
{
    Q_OBJECT
public:
    explicit AlarmSearchWidget(QWidget *parent = nullptr);
    ~AlarmSearchWidget() override;

    // 1 server, 2 device, 3 channel alarms; once, before any search.
    void setAlarmClass(int alarmClass);
    int alarmClass() const { return m_nAlarmClass; }
    // Asks page 1 and returns; the rows come with the answer (a newer search
    // or page drops the answer of the one before).
    void searchAlarms(GeneralAlarmSearchCondition condition);

    void initForm() override;
    void retranslateUi() override;

    const GeneralAlarmSearchCondition &searchCondition() const { return m_objCondition; }
    WidgetBigPicView *bigPictureView() const { return m_pBigPicView; }
    // The row buttons of an alarm in this list's class.
    int operationsOf(const TelvarAlarmMessage &alarm) const;

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize) override;
    void slotAlarmProcessFinised() override;

private:
    QVector<ZNTableColumn> organizeHeaders() const;
    // The rows and page figures of an answer to slotGoToPage.
    void showPage(const TelvarListHistoryAlarmsResponseMessage &answer, int pageNum, int pageSize);
    bool alarmOf(int alarmId, TelvarAlarmMessage &alarm) const override;
    void processOne(int alarmId) override;
    void unknownButton() override;
    void showThermalSnapshots(int alarmId) override;
    void reloadAfterReset() override;

    static constexpr const char *kSearchFinished = "TK_SearchFinished";
    // The tip of the next page shown: a search's, or the processing's or
    // reset's that asked it.
    const char *m_answerTip = kSearchFinished;
    GeneralAlarmSearchCondition m_objCondition;
    int m_nAlarmClass = 2;
    WidgetBigPicView *m_pBigPicView = nullptr;
    // Shown while a page is asked.
    ZNLoaddingWidget *m_loading = nullptr;
    // The page still asked, 0 for none.
    quint64 m_searchTicket = 0;
};
