/*
 * Lays out an alarm table above its page tool and carries out what a click in either asks for. A
 * row button arrives with its alarm id, which the subclass resolves to a record through alarmOf
 * before the alarm is played, downloaded or reset. Subclasses supply the page request and the
 * processing of one row, and call the create functions to make the clip player and dialogs, whose
 * pointers are null until then. Resetting takes two steps: the button stores the id and asks the
 * operator, and the confirmation sends the request.
 */
#include "alarm/lists/alarmlistbase.h"

#include "alarm/process/alarmsearchprocessdlg.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "shell/pageapi/alarmclipplayer.h"
#include "alarm/models/alarmrowmodel.h"
#include "shell/pageapi/alarmprocessing.h"
#include "shell/pageapi/serviceregistry.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/alarm/alarmtypes.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtWidgets/QVBoxLayout>

namespace {
// The form in which times travel to and from the server; the operator's display format is
// converted to and from it.
const QString kServerTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");
} // namespace

AlarmListBase::AlarmListBase(const QString &objectName, QWidget *parent) : BaseWidget(parent)
{
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Form"));
    m_layout = new QVBoxLayout(this);
    m_layout->setObjectName(QStringLiteral("verticalLayout"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("widgetTable"));
    m_rows = new AlarmRowModel(this);
    m_table->setTableModel(m_rows);
    m_table->setOperatorText(ZNOperatorProcess, QStringLiteral("TK_AlarmProcess"));
    m_pageTool = new ZNPageToolView(this);
    m_pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    // Stretch 1 gives the table the spare height, while the page tool keeps its own.
    m_layout->addWidget(m_table, 1);
    m_layout->addWidget(m_pageTool);
}

AlarmListBase::~AlarmListBase() = default;

// Can be called again: a player or dialog that already exists is kept, so its signals are not
// connected twice.
void AlarmListBase::createCommonChildren()
{
    // The video area provides the clip player; without it alarms offer no clip.
    if (!m_pAlarmVideoWidget
        && (m_pAlarmVideoWidget = ServiceRegistry::instance().make<AlarmClipPlayer>(this))) {
        connect(m_pAlarmVideoWidget, &AlarmClipPlayer::download, this, &AlarmListBase::download);
        connect(m_pAlarmVideoWidget, &AlarmClipPlayer::lockscreen, this, &AlarmListBase::lockscreen);
        m_pAlarmVideoWidget->hide();
    }
    if (!m_pResetDialog) {
        m_pResetDialog = new ZNMessageDialog(this);
        connect(m_pResetDialog, &ZNMessageDialog::signalConfirmed, this, &AlarmListBase::slotAlarmReset);
    }
}

void AlarmListBase::createSearchProcessDialog()
{
    m_searchProcessDlg = new AlarmSearchProcessDlg(this);
    connect(m_searchProcessDlg, &AlarmSearchProcessDlg::signalAlarmFinished, this, &AlarmListBase::slotAlarmProcessFinised);
}

void AlarmListBase::createProcessDialog(std::function<void()> finished)
{
    m_processDlg = new OverTemperatureProcessDialog(this);
    connect(m_processDlg, &OverTemperatureProcessDialog::signalAlarmFinished, this, std::move(finished));
}

void AlarmListBase::processSelectedAlarms()
{
    // Needs createSearchProcessDialog to have run, as that makes the dialog opened here.
    std::vector<TelvarAlarmMessage> alarms;
    if (tickedAlarms(alarms))
        m_searchProcessDlg->openDialog(alarms);
}

void AlarmListBase::slotAlarmProcessFinised()
{
    // Asks for the same page at the same size, so the new status of the processed alarms comes
    // from the server and the operator keeps their place.
    slotGoToPage(shownPage(), m_pageTool->getCurPageSize());
}

void AlarmListBase::clampPage(int &pageNum, int &pageSize)
{
    pageNum = qMax(1, pageNum);
    pageSize = qMax(10, pageSize);
}

bool AlarmListBase::splitTimeRange(const QString &range, std::string &start, std::string &end, bool keepEmptyParts)
{
    // "start~" has two parts when empty ones are kept and one when they are skipped, which then
    // returns false. A kept empty part parses to an invalid date, whose text is empty, so that
    // side of the range goes out as an empty string.
    const QStringList parts =
            range.split(QLatin1Char('~'), keepEmptyParts ? Qt::KeepEmptyParts : Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return false;
    const QString display = DateTimeFormat::chosen(kServerTimeFormat);
    start = QDateTime::fromString(parts.at(0), display).toString(kServerTimeFormat).toStdString();
    end = QDateTime::fromString(parts.at(1), display).toString(kServerTimeFormat).toStdString();
    return true;
}

QString AlarmListBase::displayTime(const std::string &serverTime)
{
    return AlarmRowModel::displayTime(serverTime);
}

bool AlarmListBase::isAdministrator()
{
    return ClientSession::getCurUserRole().get_role_type() == 1;
}

void AlarmListBase::connectPageTool(const AlarmPageInfo &page)
{
    // Drops the connection made for the previous answer. Without this, connections would pile up
    // and one click on a page would request it several times. It also keeps signals sent while the
    // figures are being set from asking for a page. All receivers of the page tool's signals are
    // cut off, not just this list.
    disconnect(m_pageTool, nullptr, nullptr, nullptr);
    m_pageTool->setPageInfo(page.pageCount, page.pageNo, page.pageSize, page.total);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &AlarmListBase::slotGoToPage);
}

int AlarmListBase::shownPage() const
{
    // The page tool counts from 0 and requests count from 1: its page 2 is asked for as 3. A
    // negative number, as for no page, gives 1.
    return qMax(0, m_pageTool->getCurPageNum()) + 1;
}

void AlarmListBase::slotOperatorButtonClicked(ZNOperatorType type, QString alarmId)
{
    qDebug() << "slotOperatorButtonClicked " << int(type) << " " << alarmId;
    switch (int(type)) {
    case ZNOperatorProcess: processOne(alarmId.toInt()); break;
    case ZNOperatorPlayback:
    case ZNOperatorLive: playAlarm(type, alarmId); break;
    case ZNOperatorDownload: downloadAlarm(alarmId); break;
    case ZNOperatorThermalSnap: showThermalSnapshots(alarmId.toInt()); break;
    case ZNOperatorReset:
        // The id is kept in a member because the answer comes later through the dialog's signal;
        // slotAlarmReset reads it there.
        m_nResetAlarmId = alarmId.toInt();
        if (m_pResetDialog)
            m_pResetDialog->showDialog(AppLanguageTr::translate("TK_Reset"), AppLanguageTr::translate("TK_ConfirmToReset"),
                                       1, QVariant());
        break;
    default: unknownButton(); break;
    }
}

bool AlarmListBase::tickedAlarms(std::vector<TelvarAlarmMessage> &alarms) const
{
    alarms.clear();
    const QStringList ids = m_table->getIdsSelected();
    if (ids.isEmpty()) {
        // setTips is not const, while this lookup is, hence the cast.
        const_cast<AlarmListBase *>(this)->setTips(AppLanguageTr::translate("TK_SeleteAlarmToProcess"), 2);
        return false;
    }
    for (const QString &id : ids) {
        TelvarAlarmMessage alarm;
        if (alarmOf(id.toInt(), alarm))
            alarms.push_back(alarm);
        else
            qDebug() << objectName() << "ticked alarm no longer listed" << id;
    }
    // True means that rows were ticked; alarms can hold fewer entries than there were ticks.
    return true;
}

bool AlarmListBase::queueForProcessing(OverTemperatureProcessDialog *dialog, const TelvarAlarmMessage &alarm,
                                       bool realTime)
{
    // The dialog item needs the type's flag, while the alarm carries only the type's code, so an
    // unknown code cannot be queued.
    const TelvarAlarmType *type = AlarmTypes::getAlarmTypeByCode(alarm.get_alarm_type_code());
    if (!type) {
        qDebug() << "no alarm type for the alarm" << alarm.get_id();
        return false;
    }
    dialog->setNoticeRowVisible(false);
    dialog->addAlarm(ProcessAlarmItem(type->get_type_flag(), QVariant::fromValue(alarm)), realTime);
    // Status 0 is an alarm not treated yet, which gets no row for a further remark.
    if (alarm.get_alarm_status() != 0)
        dialog->showNotePlusRow();
    else
        dialog->hideNotePlusRow();
    dialog->bringForward();
    return true;
}

void AlarmListBase::unknownButton()
{
    setTips(AppLanguageTr::translate("TK_UnknowType"), 2);
}

bool AlarmListBase::playableAlarm(const QString &key, TelvarAlarmMessage &alarm)
{
    // An empty key returns without a tip.
    if (key.trimmed().isEmpty())
        return false;
    alarmOf(key.trimmed().toInt(), alarm);
    // The channel uid decides: without one there is no video to ask for.
    if (QString::fromStdString(alarm.get_uid()).trimmed().isEmpty()) {
        setTips(AppLanguageTr::translate("TK_NoSupportedVideoPlay"), 2);
        return false;
    }
    return true;
}

void AlarmListBase::playAlarm(int type, const QString &key)
{
    TelvarAlarmMessage alarm;
    // Without a clip player the button does nothing; downloading does not depend on the player.
    if (!m_pAlarmVideoWidget || !playableAlarm(key, alarm))
        return;
    if (m_pAlarmVideoWidget->playAlarmVideo(type, QString::fromStdString(alarm.get_uid()),
                                            QString::fromStdString(alarm.get_alarm_time()),
                                            QString::fromStdString(alarm.get_device_name()), true))
        m_pAlarmVideoWidget->show();
    else
        setTips(AppLanguageTr::translate("TK_DeviceNotExist"), 2);
}

void AlarmListBase::downloadAlarm(const QString &key)
{
    TelvarAlarmMessage alarm;
    if (!playableAlarm(key, alarm))
        return;
    const QString uid = QString::fromStdString(alarm.get_uid());
    // The channel must be known to this session with an id of at least 1 before a download is
    // asked for.
    const TelvarChannel *channel = SessionDevices::getChannelByUid(uid);
    if (!channel || channel->get_id() < 1) {
        qDebug() << (channel ? "ChannelId is less than 0!" : "pChannel is NULL!");
        setTips(AppLanguageTr::translate("TK_DeviceNotExist"), 2);
        return;
    }
    // Read in the server's format, not the display format. An alarm at 10:00:00 asks for 09:59:45
    // to 10:00:15.
    const QDateTime at = QDateTime::fromString(QString::fromStdString(alarm.get_alarm_time()), kServerTimeFormat);
    // The clip of the alarm: 15 s before to 15 s after it.
    Q_EMIT download(uid, at.addSecs(-15).toString(kServerTimeFormat), at.addSecs(15).toString(kServerTimeFormat), 1);
}

void AlarmListBase::slotAlarmReset()
{
    if (m_resetPending)
        return;
    TelvarAlarmMessage alarm;
    // A page changed since the question holds the alarm no more: nothing to send.
    if (!alarmOf(m_nResetAlarmId, alarm)) {
        qDebug() << objectName() << "reset of an alarm the list no longer holds" << m_nResetAlarmId;
        setTips(AppLanguageTr::translate("TK_UpdateFailed"), 1);
        return;
    }
    // Set before sending and cleared by both callbacks; if either left it set, later resets of
    // this list would be ignored.
    m_resetPending = true;
    sendReset(
            alarm,
            [this] {
                // Cleared before the reload, so the list accepts another reset as soon as the new
                // page is asked for.
                m_resetPending = false;
                reloadAfterReset();
                setTips(AppLanguageTr::translate("TK_UpdateSuccess"), 1);
            },
            [this](const ClientRequestError &error) {
                m_resetPending = false;
                setTips(AppLanguageTr::translate("TK_UpdateFailed") + error.text(), 1);
            });
}

void AlarmListBase::sendReset(const TelvarAlarmMessage &alarm, std::function<void()> done,
                              ClientRequest::Failed failed)
{
    // A copy is changed, so the list's own record keeps its old reset status until the page is
    // loaded again.
    TelvarAlarmMessage reset = alarm;
    reset.set_reset_alarm_status(2);
    TelvarUpdateAlarmsRequestMessage request;
    request.alarms = {reset};
    // The content of the answer is not used: that it arrived as a success is enough to call done.
    ClientRequest::send<TelvarUpdateAlarmsResponseMessage>(
            request, this, [done = std::move(done)](TelvarUpdateAlarmsResponseMessage &) { done(); },
            std::move(failed));
}

void AlarmListBase::reloadAfterReset()
{
    slotGoToPage(1, m_pageTool->getCurPageSize());
}
