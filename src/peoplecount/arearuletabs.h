#pragma once

// The area configuration page's flow prevention and advanced parameter
// tabs: an area's strategy (the most persons, the alarms, the mail strategy,
// the IO outputs, the defence time) and its advanced parameters
// (calibration, clearings, IO-input linkage) read into the page's form and
// applied from it, the clears of the area's counts with their pushed
// outcome, and the defence-time dialog. The widgets are the page's form's;
// what they do is here.

#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/scheduletime.h"
#include "message/peoplecountmessages.h"

#include <QtCore/QMultiHash>
#include <QtCore/QObject>

class BaseWidget;
class QEvent;
class ScheduleTimeDialog;
class TelvarClearRegionStatisticsStateNotificationMessage;
class ZNMessageDialog;
namespace Ui { class PeopleStatisticsAreaConfig; }

class AreaRuleTabs : public QObject
{
    Q_OBJECT
public:
    // page shows the tips and parents the dialog; ui is its form.
    AreaRuleTabs(BaseWidget *page, Ui::PeopleStatisticsAreaConfig &ui);

    // The fields' validators, the IO rows' modes and the defence-time
    // dialog, once.
    void setUp();
    // The tabs' captions, and the mail strategies read again keeping the
    // one chosen.
    void retranslate();
    // Both tabs' defaults; neither applies until an area's values are in.
    void reset();
    // Reads the area's strategy and advanced parameters for the page's
    // load selection; each answer, read or refused, emits loaded(selection),
    // an answer of an earlier selection nothing.
    void load(int areaId, int selection);
    void tabShown(int index);
    void showDefenceTime();
    void applyStrategy(int areaId, const QString &areaName);
    void applyAdvanced(int areaId, const QString &areaName);
    // Clears the area's count now (kind 1) or, once confirmed, its stored
    // figures (kind 2); the outcome comes as a notice.
    void clearCount(int areaId);
    void clearStored(int areaId, ZNMessageDialog *confirm);
    void clearNotified(const TelvarClearRegionStatisticsStateNotificationMessage &notify);

    bool eventFilter(QObject *watched, QEvent *event) override;

Q_SIGNALS:
    void loaded(int selection);

private:
    void loadStrategy(int areaId, int selection);
    void loadAdvanced(int areaId, int selection);
    // One clear asked of that area and kind is over; false when none was.
    bool takeClear(int area, int kind);

    BaseWidget *m_page;
    Ui::PeopleStatisticsAreaConfig &m_ui;
    ScheduleTimeDialog *m_scheduleDialog = nullptr;
    ST_MSGPeopleFlowControlStrategyInfo m_strategy;
    int m_strategyId;
    // The defence time last accepted with OK in the dialog.
    ScheduleTimeParam m_acceptedSchedule;
    // Clears this page asked for, by area and kind, until their outcome is
    // pushed: another operator's clear is not this page's to announce.
    QMultiHash<int, int> m_clearsAsked;
    int m_selection = 0;
    ClientRequest::Ticket m_mailTicket = 0;
};
