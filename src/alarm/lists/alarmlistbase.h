#pragma once

// The shape every alarm list shares: a table of alarms keyed by alarm id
// above a page tool, paging that clamps its request and reconnects the page
// tool after each answer, and the row buttons that play the alarm's clip,
// ask for its download and reset a processed alarm.
//
// AlarmPictureList adds the picture transfers of the lists whose rows show
// pictures of an analysis server.

#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/basewidget.h"
#include "alarm/alarmrowbuttons.h"
#include "dm/alarmrecords.h"

#include <QtCore/QString>

#include <functional>
#include <string>
#include <vector>

class AlarmClipPlayer;
class AlarmRowModel;
class AlarmSearchProcessDlg;
class OverTemperatureProcessDialog;
class QVBoxLayout;
class ZNMessageDialog;
class ZNPageToolView;
class ZNTableView;

class AlarmListBase : public BaseWidget
{
    Q_OBJECT
public:
    ~AlarmListBase() override;

    ZNTableView *tableView() const { return m_table; }
    // The rows the table shows.
    AlarmRowModel *rowModel() const { return m_rows; }
    ZNPageToolView *pageToolView() const { return m_pageTool; }
    AlarmClipPlayer *clipPlayer() const { return m_pAlarmVideoWidget; }
    // The processing dialog of one row (made by the list, at its first use
    // in some), and the one of the ticked rows.
    OverTemperatureProcessDialog *processDialog() const { return m_processDlg; }
    AlarmSearchProcessDlg *searchProcessDialog() const { return m_searchProcessDlg; }

    // The alarms of the ticked rows into the ticked rows' processing
    // dialog; a tip when no row is ticked.
    virtual void processSelectedAlarms();

    // A page number below 1 becomes 1, a page size below 10 becomes 10.
    static void clampPage(int &pageNum, int &pageSize);
    // The two parts of a "start~end" range in the display format, as
    // "yyyy-MM-dd hh:mm:ss"; false unless there are exactly two parts.
    static bool splitTimeRange(const QString &range, std::string &start, std::string &end, bool keepEmptyParts);
    // The two parts of a "start~end" range (empty parts kept) as a request's
    // start and end time; nothing when the range has not two parts.
    template <typename Request>
    static void setTimeRange(Request &request, const QString &range)
    {
        std::string start, end;
        if (splitTimeRange(range, start, end, true)) {
            request.setStartTime(start);
            request.setEndTime(end);
        }
    }
    // A server time text ("yyyy-MM-dd hh:mm:ss") in the operator's display format
    // (AlarmRowModel::displayTime).
    static QString displayTime(const std::string &serverTime);
    // The signed-in user's role has every right of the platform.
    static bool isAdministrator();

Q_SIGNALS:
    // Channel uid, start and end ("yyyy-MM-dd hh:mm:ss"), stream (1 main).
    void download(const QString &channelUid, const QString &startTime, const QString &endTime, const int &stream);
    void lockscreen();
    // False while a page is loading, true when paging is enabled again.
    void enableSearchBtn(bool enable);

public Q_SLOTS:
    virtual void slotGoToPage(int pageNum, int pageSize) = 0;
    // A processing dialog has ended: by default the page shown is asked again.
    virtual void slotAlarmProcessFinised();
    void slotOperatorButtonClicked(ZNOperatorType type, QString alarmId);
    void slotAlarmReset();

protected:
    // objectName: the list's own; the table and page tool get the usual names.
    AlarmListBase(const QString &objectName, QWidget *parent);

    // Makes the clip player and the reset dialog (initForm of a subclass).
    void createCommonChildren();
    // Makes the ticked rows' processing dialog; its end calls slotAlarmProcessFinised.
    void createSearchProcessDialog();
    // Makes the row's processing dialog; its end (signalAlarmFinished)
    // calls finished.
    void createProcessDialog(std::function<void()> finished);
    // Disconnects the page tool, shows page's figures and reconnects it.
    void connectPageTool(const AlarmPageInfo &page);
    // 1-based page being shown.
    int shownPage() const;

    // The alarm of a row; false when the list holds no alarm of that id.
    virtual bool alarmOf(int alarmId, TelvarAlarmMessage &alarm) const = 0;
    // The process button of a row.
    virtual void processOne(int alarmId) = 0;
    // Sends the reset of a processed alarm (by default an update with reset
    // status 2) and returns; one of the callbacks runs with the answer.
    virtual void sendReset(const TelvarAlarmMessage &alarm, std::function<void()> done,
                           ClientRequest::Failed failed);
    // After an answered reset: page 1 with the page tool's page size.
    virtual void reloadAfterReset();
    // A button value the list does not handle.
    virtual void unknownButton();
    // The thermal snapshots of an alarm (lists of thermal channels).
    virtual void showThermalSnapshots(int alarmId)
    {
        Q_UNUSED(alarmId)
        unknownButton();
    }

    // The alarms of the ticked rows the list holds (ids it no longer holds
    // are skipped); false, with a tip, when no row is ticked.
    bool tickedAlarms(std::vector<TelvarAlarmMessage> &alarms) const;
    // Queues one alarm of the list into the processing dialog, with the
    // further-remark row for an alarm treated before; false without its type.
    static bool queueForProcessing(OverTemperatureProcessDialog *dialog, const TelvarAlarmMessage &alarm,
                                   bool realTime);

    // The alarm of a row whose channel can be played; false, with a tip,
    // when the row's alarm has no channel.
    bool playableAlarm(const QString &key, TelvarAlarmMessage &alarm);
    void playAlarm(int type, const QString &key);
    void downloadAlarm(const QString &key);

    QVBoxLayout *m_layout = nullptr;
    ZNTableView *m_table = nullptr;
    AlarmRowModel *m_rows = nullptr;
    ZNPageToolView *m_pageTool = nullptr;
    AlarmClipPlayer *m_pAlarmVideoWidget = nullptr;
    OverTemperatureProcessDialog *m_processDlg = nullptr;
    AlarmSearchProcessDlg *m_searchProcessDlg = nullptr;
    ZNMessageDialog *m_pResetDialog = nullptr;
    int m_nResetAlarmId = telvar::kUnsetInt;
    // A reset is asked: a second confirmation sends nothing.
    bool m_resetPending = false;
};
