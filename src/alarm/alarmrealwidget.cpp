/*
 * Fills the table in two ways: slotGoToPage requests a page and showAlarms replaces all rows with
 * the answer, while slotAlarmNotifyReceived puts single pushed alarms on top. A push passes the
 * stop box, the type lookup and the notice delay, then waits in m_heldAlarms while the pointer
 * hold is on, or goes to the row model under the repaint limit. Processing looks the chosen ids up
 * in the row model, and a finished dialog leads to a new request for the first page. The
 * constructor has to build the widgets before it calls initForm, which sets them up and connects
 * them.
 */
#include "alarm/alarmrealwidget.h"

#include "common/pointerhold.h"
#include "alarm/lists/alarmlistbase.h"
#include "alarm/process/alarmsearchprocessdlg.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/channelalarmnotice.h"
#include "clientlib/alarm/alarmstates.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "alarm/models/alarmrowmodel.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "message/alarmmessages.h"
#include "shell/pageapi/alarmclipplayer.h"
#include "shell/pageapi/alarmprocessing.h"
#include "shell/pageapi/serviceregistry.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace {
// Values of an alarm type's type flag: the first picks the pushes that the notice delay may drop,
// the second the alarms that go to the selection dialog as over-temperature records.
constexpr int kChannelClass = 3;
constexpr int kOverTemperatureClass = 5;
// The page's row buttons: process, clip and live video.
constexpr int kPageOperations = 50;
// Shortest time between two repaints of the table caused by pushes: painting
// the page costs milliseconds, and a site in trouble pushes hundreds of alarms
// a second, faster than anyone reads them.
constexpr int kRepaintIntervalMs = 100;
} // namespace

AlarmRealWidget::AlarmRealWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AlarmRealWidget"));
    resize(400, 300);
    setWindowTitle(QStringLiteral("Form"));
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_process = new QPushButton(this);
    m_process->setObjectName(QStringLiteral("pushButtonProcess"));
    m_process->setMinimumHeight(30);
    m_process->setFocusPolicy(Qt::NoFocus);
    m_clear = new QPushButton(this);
    m_clear->setObjectName(QStringLiteral("pushButtonClear"));
    m_clear->setMinimumHeight(30);
    m_clear->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/clean_16.png")));
    top->addWidget(m_process);
    top->addWidget(m_clear);
    column->addLayout(top);
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("widgetTable"));
    m_rows = new AlarmRowModel(this);
    m_table->setTableModel(m_rows);
    column->addWidget(m_table, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
    m_pageTool = new ZNPageToolView(this);
    m_pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    bottom->addWidget(m_pageTool);
    bottom->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_stopRefresh = new QCheckBox(this);
    m_stopRefresh->setObjectName(QStringLiteral("checkBoxStopRefresh"));
    bottom->addWidget(m_stopRefresh);
    column->addLayout(bottom);
    m_repaintTimer = new QTimer(this);
    // Single shot, so an idle page is not woken: the timer runs after a push and again after a
    // release that painted something.
    m_repaintTimer->setSingleShot(true);
    m_repaintTimer->setInterval(kRepaintIntervalMs);
    connect(m_repaintTimer, &QTimer::timeout, this, &AlarmRealWidget::releaseRepaint);
    m_loading = new ZNLoaddingWidget(this, false);
    // Connects the two on_pushButton..._clicked slots by object name. The buttons must have their
    // names by now, and renaming one would cut its slot off without a compile error.
    QMetaObject::connectSlotsByName(this);
    // Called from the constructor, this reaches the class's own initForm even if a derived class
    // overrides it.
    initForm();
}

// Defined here because the header only forward declares PointerHold, and the unique_ptr needs the
// complete type to delete it.
AlarmRealWidget::~AlarmRealWidget() = default;

void AlarmRealWidget::setTexts()
{
    m_process->setText(AppLanguageTr::translate("TK_AlarmProcess"));
    m_clear->setText(AppLanguageTr::translate("TK_Clear"));
    m_stopRefresh->setText(AppLanguageTr::translate("TK_StopRefresh"));
}

// The nine columns follow the order of the cells given to setLayout in initForm, the operation
// column standing over the Empty cell. A column added or moved here has to change there too.
QVector<ZNTableColumn> AlarmRealWidget::organizeHeaders() const
{
    auto t = [](const char *key) { return AppLanguageTr::translate(key); };
    return {{t("TK_Id"), 0.1, 1},          {t("TK_AlarmTime"), 0.12, 5},   {t("TK_Device"), 0.1, 4},
            {t("TK_Channel"), 0.17, 4},    {t("TK_AlarmType"), 0.18, 4},   {t("TK_Executant"), 0.1, 4},
            {t("TK_ProgressStatus"), 0.1, 4}, {t("TK_Remark"), 0.05, 4},   {t("TK_Operation"), 0.8, 4}};
}

void AlarmRealWidget::initForm()
{
    m_process->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/alarmProcessing_16.png")));
    AppStyleHelper::updateWidgetStyle(m_process, 4);
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &AlarmRealWidget::slotOperatorButtonClicked,
            Qt::UniqueConnection);
    m_table->setOperatorText(ZNOperatorProcess, QStringLiteral("TK_AlarmProcess"));
    using Cell = AlarmRowModel::Cell;
    m_rows->setLayout({Cell::Id, Cell::LooseAlarmTime, Cell::Device, Cell::TranslatedChannel, Cell::AlarmType,
                       Cell::Executant, Cell::State, Cell::Remark, Cell::Empty});
    m_table->initTableView(organizeHeaders(), true, kPageOperations, false);
    // Created before the manager's signals are connected, because slotAlarmNotifyReceived uses
    // m_hold without a null check.
    m_hold = std::make_unique<PointerHold>(m_table->viewport(), [this] { showHeldRows(); });
    DaxClientAlarmManager *manager = DaxClientAlarmManager::instance();
    // The unique connection keeps a repeated initForm from connecting the slot twice, which would
    // add a pushed alarm as two rows.
    connect(manager, &DaxClientAlarmManager::signalAlarmNotifyReceived, this, &AlarmRealWidget::slotAlarmNotifyReceived,
            Qt::UniqueConnection);
    connect(manager, &DaxClientAlarmManager::signalOtherUserProAlarm, this, &AlarmRealWidget::slotOtherUserProAlarm,
            Qt::UniqueConnection);
    // The video area provides the clip player; without it alarms offer no clip.
    if (!m_pAlarmVideoWidget
        && (m_pAlarmVideoWidget = ServiceRegistry::instance().make<AlarmClipPlayer>(this))) {
        // The player's signals are passed on as the page's own, which the page's link function
        // joins to PageLinks.
        connect(m_pAlarmVideoWidget, &AlarmClipPlayer::download, this, &AlarmRealWidget::download);
        connect(m_pAlarmVideoWidget, &AlarmClipPlayer::lockscreen, this, &AlarmRealWidget::lockscreen);
        m_pAlarmVideoWidget->hide();
    }
    // updatePageInfo reports page 1 of 1 whatever the count, so page buttons and a page total
    // would tell the operator nothing.
    m_pageTool->setPageButtonHide(true);
    m_pageTool->setPageTotalHide(true);
    setTexts();
}

void AlarmRealWidget::retranslateUi()
{
    setTexts();
    m_table->updateTableHeader(organizeHeaders(), false);
    m_pageTool->translatePageTool();
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void AlarmRealWidget::doAfterWidgetShow()
{
    slotGoToPage(1, m_pageTool->getCurPageSize());
    setFocus();
}

namespace {

// The row of an alarm; false for an alarm of an unknown type, which is not listed.
bool realTimeRow(const TelvarAlarmMessage &alarm, AlarmRowModel::AlarmRow &row)
{
    const int code = alarm.get_alarm_type_code();
    if (!AlarmTypes::getAlarmTypeByCode(code)) {
        qDebug() << "AlarmRealWidget::orgaAlarmInfoMsg unknow alarmtype:" << code;
        return false;
    }
    // The row keeps the operators it was created with unless its code is 2003, 2028 or within 1000
    // to 1999, both ends included: 1999 is cut down to the process button, 2000 is not.
    row.alarm = alarm;
    // Alarms without video of their own offer the process button only.
    if (code == 2028 || code == 2003 || (code >= 1000 && code <= 1999))
        row.operators = ZNOperatorProcess;
    return true;
}

} // namespace

QList<TelvarAlarmMessage> AlarmRealWidget::alarmList() const
{
    const QVector<TelvarAlarmMessage> alarms = m_rows->alarms();
    return QList<TelvarAlarmMessage>(alarms.begin(), alarms.end());
}

// The map is ordered by id, not by arrival. Should two rows share an id, the lower row's alarm
// stays, because insert overwrites the earlier entry.
QMap<int, TelvarAlarmMessage> AlarmRealWidget::alarmMap() const
{
    QMap<int, TelvarAlarmMessage> map;
    for (const TelvarAlarmMessage &alarm : m_rows->alarms())
        map.insert(alarm.get_id(), alarm);
    return map;
}

void AlarmRealWidget::slotGoToPage(int pageNum, int pageSize)
{
    AlarmListBase::clampPage(pageNum, pageSize);
    qDebug() << "AlarmRealWidget::slotGoToPage  req: pageNum " << pageNum << " pageSize " << pageSize;
    // A newer reload replaces the one still asked.
    ClientRequest::cancel(m_pageTicket);
    TelvarListRealAlarmsRequestMessage request;
    request.page_no = pageNum;
    request.page_size = pageSize;
    request.list_type = 3;
    // Shown only for an answer that takes a while: a quick one paints nothing.
    m_loading->start(300);
    // The ticket lets the next call cancel this request. Both callbacks set it back to 0, so that
    // a request already answered is not cancelled later.
    m_pageTicket = ClientRequest::send<TelvarListRealAlarmsResponseMessage>(
            request, this,
            [this](TelvarListRealAlarmsResponseMessage &answer) {
                m_pageTicket = 0;
                m_loading->stop();
                // Stored before showAlarms, which ends with updatePageInfo(0) and so reads this
                // count.
                m_realCount = answer.get_total_count();
                showAlarms(answer.get_alarms());
            },
            [this](const ClientRequestError &error) {
                m_pageTicket = 0;
                m_loading->stop();
                // As before, a failed read leaves the page empty; the tip says why.
                showAlarms({});
                setTips(AppLanguageTr::translate("TK_GetFailed") + error.text(), 2);
            });
}

void AlarmRealWidget::showAlarms(const std::vector<TelvarAlarmMessage> &alarms)
{
    // The page read holds what was pushed before it.
    m_heldAlarms.clear();
    QVector<AlarmRowModel::AlarmRow> rows;
    for (const TelvarAlarmMessage &alarm : alarms) {
        AlarmRowModel::AlarmRow row;
        if (realTimeRow(alarm, row))
            rows << row;
    }
    m_rows->setAlarmRows(rows);
    updatePageInfo(0);
}

// A count of 0 stands for m_realCount. If the last answer counted 120, a call with 0 shows 120,
// and a push that brings a list of 121 alarms shows 121. A push with an empty list would therefore
// show the stored count as well.
void AlarmRealWidget::updatePageInfo(int count)
{
    const int pageSize = m_pageTool->getCurPageSize();
    if (count == 0)
        count = m_realCount;
    // Cut before setPageInfo so that a page signal sent from within it cannot start another
    // request. This drops all connections from the page tool's signals, including any made
    // elsewhere. The paging signal is first connected below, not in initForm, so paging works once
    // this method has run.
    disconnect(m_pageTool, nullptr, nullptr, nullptr);
    m_pageTool->setPageInfo(1, 1, pageSize, count);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &AlarmRealWidget::slotGoToPage);
}

bool AlarmRealWidget::withinNoticeDelay(const TelvarAlarmMessage &alarm) const
{
    // Taken by reference: the time written to lastShowCurrTime below must stay in the
    // configuration list for the next push, though the method itself is const.
    QList<CHANNELALARMNOTICECONFIG> &notices = channelalarmnotice::getChannelAlarmNoticeConfig();
    const QString uid = QString::fromStdString(alarm.get_uid());
    // The first notice that matches decides, and later matches are not looked at. An alarm that
    // matches none is shown without delay.
    for (CHANNELALARMNOTICECONFIG &notice : notices) {
        if (!notice.matches(uid, alarm.get_area_id(), alarm.get_alarm_type_code()))
            continue;
        // A notice that is switched off means no delay rather than no alarm: the push is shown and
        // the stored time stays as it is.
        if (!notice.noticeOn)
            return false;
        const QDateTime now = channelalarmnotice::now();
        const int delay = channelalarmnotice::getDelayTimeSec(notice.delayIndex);
        // With a delay of 30 seconds and an alarm shown at 10:00:00, one at 10:00:29 is dropped
        // and one at 10:00:30 is shown and becomes the new start. A dropped alarm does not move
        // the time, so a steady stream still shows one about every 30 seconds instead of being
        // silenced for good.
        if (notice.lastShowCurrTime.isValid() && notice.lastShowCurrTime.secsTo(now) < delay)
            return true;
        notice.lastShowCurrTime = now;
        return false;
    }
    return false;
}

void AlarmRealWidget::slotAlarmNotifyReceived(TelvarAlarmMessage alarm, QList<TelvarAlarmMessage> alarms)
{
    // While refresh is stopped a push is dropped, not held. Unticking the box does not bring it
    // back; it can return with a later page request.
    if (m_stopRefresh->checkState() != Qt::Unchecked)
        return;
    const TelvarAlarmType *type = AlarmTypes::getAlarmTypeByCode(alarm.get_alarm_type_code());
    if (!type)
        return;
    // The class is tested first because withinNoticeDelay has a side effect: it records the time
    // of an alarm it lets through. Alarms of other classes must not start a channel's delay.
    if (type->get_type_flag() == kChannelClass && withinNoticeDelay(alarm))
        return;
    AlarmRowModel::AlarmRow row;
    if (!realTimeRow(alarm, row))
        return;
    const int pageSize = m_pageTool->getCurPageSize();
    if (m_hold->holding()) {
        m_heldAlarms.append(alarm);
        // There is no use in holding more than a page can show: with a page size of 20, the 21st
        // held alarm pushes out the oldest. The count below is still updated, so the total stays
        // current while the rows stand still.
        if (m_heldAlarms.size() > pageSize)
            m_heldAlarms.removeFirst();
        updatePageInfo(alarms.size());
        return;
    }
    // Has to come before the row changes, so that updates are already off when the model reports
    // the new row.
    holdRepaint();
    // One row per push; the oldest rows go, and their alarms unless a row still shows them.
    m_rows->prependAlarmRow(row, pageSize);
    updatePageInfo(alarms.size());
}

// Traced with the 100 ms interval: a push at 0 ms starts the timer and is painted at once; a push
// at 40 ms finds the timer running and turns updates off; at 100 ms releaseRepaint turns them on,
// which paints the second push, and restarts the timer. If nothing follows, the timeout at 200 ms
// finds updates on and the timer rests.
void AlarmRealWidget::holdRepaint()
{
    if (!m_repaintTimer->isActive()) {
        m_repaintTimer->start();
        return;
    }
    m_table->viewport()->setUpdatesEnabled(false);
}

void AlarmRealWidget::releaseRepaint()
{
    QWidget *viewport = m_table->viewport();
    // No push came during the interval, so there is nothing to paint. Returning without a restart
    // ends the cycle, and the next push is painted at once.
    if (viewport->updatesEnabled())
        return;
    // Enabling updates repaints what changed while they were held; the
    // pushes after it wait for the next interval.
    viewport->setUpdatesEnabled(true);
    m_repaintTimer->start();
}

void AlarmRealWidget::showHeldRows()
{
    if (m_heldAlarms.isEmpty())
        return;
    // The list is emptied before rows are added, so the same alarms cannot be put in twice if this
    // method is entered again.
    const QVector<TelvarAlarmMessage> held = std::exchange(m_heldAlarms, {});
    const int pageSize = m_pageTool->getCurPageSize();
    holdRepaint();
    // Held oldest first and put on top one by one, so A, B, C end up as C, B, A with the newest
    // first. The page tool needs no update, since its count was set as each alarm was held.
    for (const TelvarAlarmMessage &alarm : held) {
        AlarmRowModel::AlarmRow row;
        if (realTimeRow(alarm, row))
            m_rows->prependAlarmRow(row, pageSize);
    }
}

void AlarmRealWidget::on_pushButtonProcess_clicked()
{
    const QStringList keys = m_table->getIdsSelected();
    if (keys.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_SeleteAlarmToProcess"), 2);
        return;
    }
    // The table's keys are alarm ids as text. A key that is no number turns into 0, which the
    // lookup in openAlarmProcessDialog skips unless a row has that id.
    QVector<int> ids;
    for (const QString &key : keys)
        ids << key.toInt();
    qDebug() << "AlarmRealWidget AlarmProcess  size" << ids.size();
    openAlarmProcessDialog(ids);
}

// Sorts the chosen alarms into general and over-temperature ones, because openDialog takes one
// kind at a time. Ids without an alarm in the model or with an unknown type are logged and
// skipped, and the rest still go ahead.
void AlarmRealWidget::openAlarmProcessDialog(const QVector<int> &ids)
{
    qDebug() << " select alarmIds" << ids;
    // Created on first use and then kept, so the finished signal is connected once and one finish
    // leads to one reload.
    if (!m_pProcessDlg) {
        m_pProcessDlg = new AlarmSearchProcessDlg(this);
        connect(m_pProcessDlg, &AlarmSearchProcessDlg::signalAlarmFinished, this, &AlarmRealWidget::slotAlarmProcessFinised);
    }
    std::vector<TelvarAlarmMessage> general;
    QMap<int, OverTemperatureAlarmRecord> overTemperature;
    for (int id : ids) {
        TelvarAlarmMessage alarm;
        if (!m_rows->alarmOf(id, alarm)) {
            qDebug() << "AlarmRealWidget::openAlarmProcessDialog  fail alarmid " << id;
            continue;
        }
        const TelvarAlarmType *type = AlarmTypes::getAlarmTypeByCode(alarm.get_alarm_type_code());
        if (!type) {
            qDebug() << "AlarmRealWidget::openAlarmProcessDialog  fail alarmType is nullptr " << id;
            continue;
        }
        if (type->get_type_flag() == kOverTemperatureClass) {
            // Only the id and the type code are filled in; the record's other fields keep what its
            // constructor gave them, so the dialog cannot count on them.
            OverTemperatureAlarmRecord record;
            record.alarm.id = alarm.get_id();
            record.alarm.alarm_type_code = alarm.get_alarm_type_code();
            overTemperature.insert(id, record);
        } else {
            general.push_back(alarm);
        }
    }
    // A mixed selection is refused as a whole: nothing opens, and the operator has to select one
    // kind.
    if (!general.empty() && !overTemperature.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_ProOverAlarmSeparately"), 2);
        return;
    }
    // If all ids were skipped, both lists are empty and no dialog opens.
    if (!general.empty())
        m_pProcessDlg->openDialog(general);
    else if (!overTemperature.isEmpty())
        m_pProcessDlg->openDialog(overTemperature);
}

void AlarmRealWidget::openAlarmOneProcessDialog(const QVector<int> &ids)
{
    if (!m_pOverTempProcessDlg) {
        m_pOverTempProcessDlg = new OverTemperatureProcessDialog(this);
        connect(m_pOverTempProcessDlg, &OverTemperatureProcessDialog::signalAlarmFinished, this,
                &AlarmRealWidget::slotAlarmProcessFinised);
    }
    // The open-dialog flag belongs to the title bar's dialog; the channel
    // notice is kept, since it is this page that it quietens.
    m_pOverTempProcessDlg->setNoticeRowVisible(false);
    m_pOverTempProcessDlg->setChannelNoticeRowVisible(true);
    // The dialog is reused between clicks, so alarms left from the last one must go before new
    // ones are added.
    m_pOverTempProcessDlg->clearAlarms();
    for (int id : ids) {
        TelvarAlarmMessage alarm;
        if (!m_rows->alarmOf(id, alarm)) {
            qDebug() << "AlarmRealWidget::openAlarmOneProcessDialog  fail alarmid " << id;
            continue;
        }
        const auto *found = &alarm;
        const TelvarAlarmType *type = AlarmTypes::getAlarmTypeByCode(found->get_alarm_type_code());
        if (!type) {
            qDebug() << "AlarmRealWidget::openAlarmOneProcessDialog  fail alarmType is nullptr " << id;
            continue;
        }
        // The variant holds its own copy of the alarm, so it outlives the local one that found
        // points to.
        m_pOverTempProcessDlg->addAlarm(ProcessAlarmItem(type->get_type_flag(), QVariant::fromValue(*found)), true);
    }
    m_pOverTempProcessDlg->bringForward();
}

void AlarmRealWidget::slotOperatorButtonClicked(ZNOperatorType type, QString key)
{
    qDebug() << "slotOperatorButtonClicked " << int(type) << " " << key;
    // Handled before the player is checked, so processing also works on a page that has no clip
    // player.
    if (type == ZNOperatorProcess) {
        openAlarmOneProcessDialog({key.toInt()});
        return;
    }
    if ((type != ZNOperatorPlayback && type != ZNOperatorLive) || !m_pAlarmVideoWidget || key.trimmed().isEmpty())
        return;
    // The strings stay empty if the row is gone by now, so a missing alarm and an alarm without a
    // channel uid end in the same tip below.
    QString uid, time, name;
    TelvarAlarmMessage alarm;
    if (m_rows->alarmOf(key.trimmed().toInt(), alarm)) {
        uid = QString::fromStdString(alarm.get_uid());
        time = QString::fromStdString(alarm.get_alarm_time());
        name = QString::fromStdString(alarm.get_device_name());
    }
    if (uid.trimmed().isEmpty()) {
        qDebug() << "strUid is empty" << key << uid << time << name;
        setTips(AppLanguageTr::translate("TK_NoSupportedVideoPlay"), 2);
        return;
    }
    // The player is shown only once it has accepted the alarm; otherwise it stays as it was and
    // the tip appears instead.
    if (m_pAlarmVideoWidget->playAlarmVideo(type, uid, time, name, true))
        m_pAlarmVideoWidget->show();
    else
        setTips(AppLanguageTr::translate("TK_DeviceNotExist"), 2);
}

void AlarmRealWidget::slotAlarmProcessFinised()
{
    setTips(AppLanguageTr::translate("TK_ProcessAlarmFinised"), 1);
    // Requests the page again rather than editing rows, so that both the states and the untreated
    // count come from a new answer. Both processing dialogs end here.
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void AlarmRealWidget::slotOtherUserProAlarm()
{
    // The same reload without the tip, since this operator did not do the processing.
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void AlarmRealWidget::on_pushButtonClear_clicked()
{
    // Held alarms have to go too, or showHeldRows would bring them back when the hold ends.
    // Clearing touches this page alone: no request is sent, so the alarms remain untreated and a
    // later reload can list them again.
    m_heldAlarms.clear();
    m_rows->clearAlarms();
    // With 0 the page tool goes on showing the last answered count, not the number of rows left.
    updatePageInfo(0);
}
