#include "alarm/lists/alarmsearchwidget.h"

#include "alarm/lists/alarmcells.h"
#include "alarm/process/alarmsearchprocessdlg.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "alarm/thermal/widgetbigpicview.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/alarmstates.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "alarm/models/alarmrowmodel.h"
#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/alarmmessages.h"
#include "message/thermalmessages.h"
#include "shell/pageapi/alarmprocessing.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>

namespace {
// Temperature alarms of a thermal channel, whose snapshots can be shown.
constexpr int kThermalAlarmCodes[] = {2030, 2031, 2032, 2033, 2038, 2047, 2048};
} // namespace

AlarmSearchWidget::AlarmSearchWidget(QWidget *parent) : AlarmListBase(QStringLiteral("AlarmSearchWidget"), parent)
{
    resize(1361, 75);
    initForm();
}

AlarmSearchWidget::~AlarmSearchWidget() = default;

void AlarmSearchWidget::initForm()
{
    setWindowTitle(AppLanguageTr::translate("TK_AlarmSearch"));
    createProcessDialog([this] { slotAlarmProcessFinised(); });
    createSearchProcessDialog();
    createCommonChildren();
    m_loading = new ZNLoaddingWidget(this, false);
}

QVector<ZNTableColumn> AlarmSearchWidget::organizeHeaders() const
{
    auto t = [](const char *key) { return AppLanguageTr::translate(key); };
    const QString third = m_nAlarmClass == 1 ? t("TK_Server") : t("TK_Device");
    // One phrase per header: words glued from two keys read as one in
    // English ("DevicesUID").
    const QString fourth = m_nAlarmClass == 1   ? t("TK_ServerUID")
                           : m_nAlarmClass == 2 ? t("TK_DeviceUID")
                                                : t("TK_Channel");
    return {{t("TK_Id"), 0.1, 1},        {t("TK_AlarmTime"), 0.12, 5}, {third, 0.1, 4},
            {fourth, 0.17, 4},           {t("TK_AlarmType"), 0.18, 4}, {t("TK_Executant"), 0.1, 4},
            {t("TK_ProgressStatus"), 0.1, 4}, {t("TK_Remark"), 0.05, 4},  {t("TK_Operation"), 0.8, 4}};
}

void AlarmSearchWidget::setAlarmClass(int alarmClass)
{
    m_nAlarmClass = alarmClass;
    disconnect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &AlarmSearchWidget::slotOperatorButtonClicked);
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &AlarmSearchWidget::slotOperatorButtonClicked);
    using Cell = AlarmRowModel::Cell;
    m_rows->setLayout({Cell::Number, Cell::AlarmTime, Cell::Device, alarmClass == 3 ? Cell::Channel : Cell::Uid,
                       Cell::AlarmType, Cell::Executant, Cell::State, Cell::OneLineRemark, Cell::Empty});
    // The table offers every button a row of this list may carry; each row
    // narrows them down with its own set.
    m_table->initTableView(organizeHeaders(), true, 2 | 16 | 128 | 256 | 16384, true);
}

void AlarmSearchWidget::retranslateUi()
{
    m_table->updateTableHeader(organizeHeaders(), false);
    setWindowTitle(AppLanguageTr::translate("TK_AlarmSearch"));
    if (!m_objCondition.timeRange.isEmpty())
        slotGoToPage(1, 50);
    m_pageTool->translatePageTool();
}

void AlarmSearchWidget::searchAlarms(GeneralAlarmSearchCondition condition)
{
    m_objCondition = std::move(condition);
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

int AlarmSearchWidget::operationsOf(const TelvarAlarmMessage &alarm) const
{
    int set = ZNOperatorProcess;
    const int code = alarm.get_alarm_type_code();
    if (m_nAlarmClass == 3) {
        const QString uid = QString::fromStdString(alarm.get_uid());
        bool thermal = false;
        if (const TelvarDevice *device = SessionDevices::getDevicesByUid(alarm.get_uid()))
            thermal = DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::Thermal);
        else if (const TelvarChannel *channel = SessionDevices::getChannelByUid(uid))
            thermal = DeviceTypeTable::has(channel->get_channel_type_id(), DeviceCap::Thermal);
        if (thermal && std::find(std::begin(kThermalAlarmCodes), std::end(kThermalAlarmCodes), code)
                               != std::end(kThermalAlarmCodes))
            set = ZNOperatorProcess | ZNOperatorThermalSnap;
        if (code != 2028 && code != 2003)
            set |= ZNOperatorPlayback | ZNOperatorDownload;
    }
    if (alarm.get_alarm_status() == 2 && isAdministrator())
        set |= ZNOperatorReset;
    return set;
}

void AlarmSearchWidget::slotGoToPage(int pageNum, int pageSize)
{
    clampPage(pageNum, pageSize);
    qDebug() << "AlarmSearchWidget::slotGoToPage  req: pageNum " << pageNum << " pageSize " << pageSize;
    // A newer search or page replaces the one still asked.
    ClientRequest::cancel(m_searchTicket);
    m_searchTicket = 0;
    std::string start, end;
    if (!splitTimeRange(m_objCondition.timeRange, start, end, false)) {
        m_loading->stop();
        setTips(AppLanguageTr::translate("TK_SearchFailed"), 2);
        m_answerTip = kSearchFinished;
        return;
    }
    TelvarListHistoryAlarmsRequestMessage request;
    request.page_no = pageNum;
    request.page_size = pageSize;
    request.device_name = m_objCondition.devName.toStdString();
    request.start_time = start;
    request.end_time = end;
    request.alarm_type_codes = m_objCondition.alarmTypeList;
    request.process_status = m_objCondition.processStatus;
    for (const QString &uid : m_objCondition.channelUidList)
        request.channel_uids.push_back(uid.toStdString());
    // Shown only for an answer that takes a while: a quick one paints nothing.
    m_loading->start(300);
    m_searchTicket = ClientRequest::send<TelvarListHistoryAlarmsResponseMessage>(
            request, this,
            [this, pageNum, pageSize](TelvarListHistoryAlarmsResponseMessage &answer) {
                m_searchTicket = 0;
                m_loading->stop();
                showPage(answer, pageNum, pageSize);
            },
            [this](const ClientRequestError &error) {
                m_searchTicket = 0;
                m_loading->stop();
                setTips(AppLanguageTr::translate("TK_SearchFailed") + error.text(), 2);
                m_answerTip = kSearchFinished;
            });
}

void AlarmSearchWidget::showPage(const TelvarListHistoryAlarmsResponseMessage &answer, int pageNum, int pageSize)
{
    QVector<AlarmRowModel::AlarmRow> rows;
    int number = (pageNum - 1) * pageSize + 1;
    for (const TelvarAlarmMessage &alarm : answer.get_alarms()) {
        AlarmRowModel::AlarmRow row;
        row.alarm = alarm;
        row.number = number++;
        row.operators = operationsOf(alarm);
        rows << row;
    }
    m_rows->setAlarmRows(rows);
    const AlarmPageInfo page = AlarmPageInfo::of(answer);
    qDebug() << "slotGoToPage resp: pageNum " << page.pageNo << " pageSize " << page.pageSize << " pageCount "
             << page.pageCount;
    connectPageTool(page);
    setTips(AppLanguageTr::translate(m_answerTip), 1);
    m_answerTip = kSearchFinished;
}

void AlarmSearchWidget::slotAlarmProcessFinised()
{
    m_answerTip = "TK_ProcessAlarmFinised";
    slotGoToPage(shownPage(), m_pageTool->getCurPageSize());
}

void AlarmSearchWidget::reloadAfterReset()
{
    // The page after a reset says the reset succeeded, as the list did
    // before it asked the page.
    m_answerTip = "TK_UpdateSuccess";
    AlarmListBase::reloadAfterReset();
}

bool AlarmSearchWidget::alarmOf(int alarmId, TelvarAlarmMessage &alarm) const
{
    return m_rows->alarmOf(alarmId, alarm);
}

void AlarmSearchWidget::processOne(int alarmId)
{
    m_processDlg->clearAlarms();
    TelvarAlarmMessage alarm;
    if (!m_rows->alarmOf(alarmId, alarm)) {
        qDebug() << "AlarmSearchWidget: no alarm" << alarmId;
        return;
    }
    queueForProcessing(m_processDlg, alarm, false);
}

void AlarmSearchWidget::unknownButton()
{
}

void AlarmSearchWidget::showThermalSnapshots(int alarmId)
{
    TelvarAlarmMessage alarm;
    if (!m_rows->alarmOf(alarmId, alarm))
        return;
    const auto *found = &alarm;
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    TelvarGetThermalSnapRequestMessage request;
    request.start_time = found->get_alarm_time();
    request.end_time = QDateTime::fromString(QString::fromStdString(found->get_alarm_time()), format)
                               .addSecs(20)
                               .toString(format)
                               .toStdString();
    request.channel_uids = {found->get_uid()};
    if (!m_pBigPicView)
        m_pBigPicView = new WidgetBigPicView(this);
    m_pBigPicView->loadSnapPictures(request);
}
