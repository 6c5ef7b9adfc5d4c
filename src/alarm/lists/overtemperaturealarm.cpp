#include "alarm/lists/overtemperaturealarm.h"

#include "alarm/lists/alarmcells.h"
#include "alarm/process/alarmsearchprocessdlg.h"
#include "alarm/lists/overtemperatureexport.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/alarmstates.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/ai/daxclientaimanager.h"
#include "alarm/models/alarmrowmodel.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>

OverTemperatureAlarm::OverTemperatureAlarm(QWidget *parent)
    : AlarmPictureList(QStringLiteral("OverTemperatureAlarm"), 0, parent)
{
    resize(1115, 565);
    initForm();
}

OverTemperatureAlarm::~OverTemperatureAlarm() = default;

QVector<ZNTableColumn> OverTemperatureAlarm::organizeHeaders() const
{
    auto t = [](const char *key) { return AppLanguageTr::translate(key); };
    return {{t("TK_Id"), 0.05, 1},          {t("TK_Snap"), 0.1, 4},      {t("TK_Picture"), 0.1, 4},
            {t("TK_Information"), 0.12, 4}, {t("TK_Temperature"), 0.12, 2}, {t("TK_SnapTime"), 0.13, 4},
            {t("TK_Status"), 0.13, 4},      {t("TK_Executant"), 0.1, 4}, {t("TK_E-time"), 0.1, 5},
            {t("TK_Results"), 0.1, 4},      {t("TK_Remark"), 0.05, 4},   {t("TK_Operation"), 0.05, 4}};
}

void OverTemperatureAlarm::initForm()
{
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this,
            &OverTemperatureAlarm::slotOperatorButtonClicked);
    using Cell = AlarmRowModel::Cell;
    m_rows->setLayout({Cell::Number, Cell::Snapshot, Cell::Picture, Cell::Information, Cell::Temperature,
                       Cell::AlarmTime, Cell::State, Cell::DecipheredExecutant, Cell::ProcessedTime, Cell::Result,
                       Cell::OneLineRemark, Cell::Empty});
    m_table->initTableView(organizeHeaders(), true, 146, true);
    m_table->setVertical(100);
    m_table->setShowImageWidth(80);
    createSearchProcessDialog();
    m_export = new OverTemperatureExport(this);
    createCommonChildren();
}

void OverTemperatureAlarm::retranslateUi()
{
    m_table->updateTableHeader(organizeHeaders(), false);
    slotGoToPage(shownPage(), 50);
    m_pageTool->translatePageTool();
}

void OverTemperatureAlarm::doAfterWidgetShow()
{
    if (m_standalone && !m_shownOnce) {
        m_shownOnce = true;
        on_pushButtonSearch_clicked();
    }
}

void OverTemperatureAlarm::shortcutEnter()
{
    on_pushButtonSearch_clicked();
}

void OverTemperatureAlarm::on_pushButtonSearch_clicked()
{
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void OverTemperatureAlarm::searchAlarms(OverTempAlarmSearchCondition condition)
{
    m_export->cancel();
    m_condition = std::move(condition);
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

TelvarGetOverTemperatureAlarmRequestMessage
OverTemperatureAlarm::requestOf(const OverTempAlarmSearchCondition &condition) const
{
    TelvarGetOverTemperatureAlarmRequestMessage request;
    request.set_user_id(DaxClient::instance()->getCurUserId());
    request.set_person_group_id(condition.personGroupId);
    request.set_process_status(condition.processStatus);
    request.set_person_type(condition.personType);
    setTimeRange(request, condition.timeRange);
    if (!condition.channelUidList.isEmpty()) {
        std::vector<std::string> uids;
        for (const QString &uid : condition.channelUidList)
            uids.push_back(uid.toStdString());
        request.setListChannelUid(uids);
    }
    return request;
}

void OverTemperatureAlarm::slotGoToPage(int pageNum, int pageSize)
{
    clampPage(pageNum, pageSize);
    m_pageNum = pageNum;
    m_pageSize = pageSize;
    m_pictureMap.clear();

    TelvarGetOverTemperatureAlarmRequestMessage request = requestOf(m_condition);
    request.set_page_no(pageNum);
    request.set_page_size(pageSize);
    loadPage<TelvarGetOverTemperatureAlarmResponseMessage>(m_page, request,
             [](const OverTemperatureAlarmRecord &r) {
                 return PictureSource{r.get_alarm().get_id(), r.get_server_uid(), r.get_snap().get_snap_url(),
                                      r.get_person().get_face_url(), r.get_person().get_person_id() > 0};
             });
}

void OverTemperatureAlarm::transferEnded(int alarmId, int, const QVector<FileOutcome> &files)
{
    const OverTemperatureAlarmRecord *found = m_page.find(alarmId);
    if (!found)
        return;
    AlarmPictureRecord pictures;
    pictures.alarm_id = alarmId;
    pictures.person = found->get_person();
    pictures.snap = found->get_snap();
    pictures.snap.snap_url = files.value(0).localPath.toStdString();
    pictures.person.face_url = files.value(1).localPath.toStdString();
    m_pictureMap.insert(alarmId, pictures);
    loadInfo(alarmId);
}

void OverTemperatureAlarm::loadInfo(int alarmId)
{
    const int pageIndex = qMax(0, m_pageTool->getCurPageNum());
    const OverTemperatureAlarmRecord record = m_page.byId.value(alarmId);
    const TelvarAlarmMessage &alarm = record.get_alarm();
    const AlarmPictureRecord pictures =
            m_pictureMap.value(alarmId, AlarmPictureRecord{record.get_person(), record.get_snap(), alarmId});
    const bool processed = alarm.get_alarm_status() == 2;
    DAXClientAIManager *ai = DAXClientAIManager::instance();

    AlarmRowModel::AlarmRow row;
    row.alarm = alarm;
    row.number = m_rows->rowCount() + 1 + pageIndex * m_pageTool->getCurPageSize();
    row.operators = isAdministrator() && processed ? 16530 : 146;
    row.snapshot = QString::fromStdString(pictures.snap.get_snap_url());
    row.picture = QString::fromStdString(pictures.person.get_face_url());
    const bool stranger = alarmcells::isStranger(pictures.person.get_person_id(), pictures.snap.get_similarity());
    const QString location = QString::fromStdString(alarm.get_area_name());
    row.information = alarmcells::information(&location, pictures.person.get_name(), pictures.person.get_group_id(),
                                              pictures.snap.get_similarity(), stranger, QStringLiteral("\n\r"));
    if (!stranger)
        row.informationHint = ai->getCompleteLibPath(pictures.person.get_group_id());
    row.temperature = AppLanguageTr::translate("<font color=\"red\" size= \"5\"> %1</font>")
                              .arg(ai->convertNumberToTemperature(pictures.snap.get_temperature(), true, true));
    if (processed)
        row.result = alarmcells::overTemperatureResult(record, QStringLiteral("\n\r"));
    m_rows->appendAlarmRow(row);
    if (m_rows->rowCount() == m_page.count)
        setTips(AppLanguageTr::translate("TK_SearchFinished"), 1);
}

bool OverTemperatureAlarm::alarmOf(int alarmId, TelvarAlarmMessage &alarm) const
{
    return m_page.alarmOf(alarmId, alarm);
}

void OverTemperatureAlarm::processOne(int alarmId)
{
    if (!m_processDlg) {
        m_processDlg = new OverTemperatureProcessDialog(this);
        connect(m_processDlg, &OverTemperatureProcessDialog::signalProcessFinished, this,
                &OverTemperatureAlarm::slotProcessFinished);
    }
    const OverTemperatureAlarmRecord *found = m_page.find(alarmId);
    if (!found)
        return;
    qDebug() << "slotOperatorButtonClicked " << alarmId << "url" << QString::fromStdString(found->get_snap().get_snap_url())
             << "alarmtime" << QString::fromStdString(found->get_alarm().get_alarm_time());
    m_processDlg->openDialog(alarmrecords::targetOf(*found), false);
    if (found->get_alarm().get_alarm_status() != 0)
        m_processDlg->showNotePlusRow();
    else
        m_processDlg->hideNotePlusRow();
}

void OverTemperatureAlarm::sendReset(const TelvarAlarmMessage &alarm, std::function<void()> done,
                                     ClientRequest::Failed failed)
{
    TelvarProcessOverTemperatureAlarm reset;
    reset.alarm_id = alarm.get_id();
    TelvarUser user;
    DaxClient::instance()->getCurUserInfo(user);
    reset.user_name = user.get_user_name();
    reset.reset_status = 2;
    TelvarProcessOverTemperatureAlarmRequestMessage request;
    request.records = {reset};
    ClientRequest::send<TelvarProcessOverTemperatureAlarmResponseMessage>(
            request, this, [done = std::move(done)](TelvarProcessOverTemperatureAlarmResponseMessage &) { done(); },
            std::move(failed));
}

void OverTemperatureAlarm::reloadAfterReset()
{
    slotGoToPage(0, m_pageTool->getCurPageSize());
}

void OverTemperatureAlarm::processSelectedAlarms()
{
    const QStringList ids = m_table->getIdsSelected();
    if (ids.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_SeleteAlarmToProcess"), 2);
        return;
    }
    QMap<int, OverTemperatureAlarmRecord> alarms;
    for (const QString &id : ids) {
        // An id the page no longer holds has no record to process.
        const OverTemperatureAlarmRecord *found = m_page.find(id.toInt());
        if (!found) {
            qDebug() << "OverTemperatureAlarm::processSelectedAlarms not find alarmid" << id;
            continue;
        }
        alarms.insert(id.toInt(), *found);
    }
    m_searchProcessDlg->openDialog(alarms);
}

void OverTemperatureAlarm::slotProcessFinished()
{
    qDebug() << "slotProcessFinished ";
    setTips(AppLanguageTr::translate("TK_ProcessAlarmFinised"), 1);
    slotGoToPage(0, 50);
}

void OverTemperatureAlarm::exportAlarms(OverTempAlarmSearchCondition condition)
{
    const QString path = FileChooser::getSaveFileName(this, AppLanguageTr::translate("TK_SaveImportResult"),
                                                      OverTemperatureExport::defaultFileName(FileChooser::startFolder()),
                                                      QStringLiteral("Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    exportAlarmsTo(std::move(condition), path);
}

bool OverTemperatureAlarm::exportAlarmsTo(OverTempAlarmSearchCondition condition, const QString &path)
{
    m_condition = std::move(condition);
    return m_export->start(path, requestOf(m_condition));
}
