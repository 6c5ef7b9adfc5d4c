#include "alarm/lists/overtemperaturealarm.h"

#include "alarm/lists/alarmcells.h"
#include "alarm/process/alarmsearchprocessdlg.h"
#include "alarm/lists/overtemperatureexport.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/alarmstates.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientsession.h"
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
    return columnsOf({{"TK_Id", 0.05, 1},          {"TK_Snap", 0.1, 4},      {"TK_Picture", 0.1, 4},
                      {"TK_Information", 0.12, 4}, {"TK_Temperature", 0.12, 2}, {"TK_SnapTime", 0.13, 4},
                      {"TK_Status", 0.13, 4},      {"TK_Executant", 0.1, 4}, {"TK_E-time", 0.1, 5},
                      {"TK_Results", 0.1, 4},      {"TK_Remark", 0.05, 4},   {"TK_Operation", 0.05, 4}});
}

void OverTemperatureAlarm::initForm()
{
    using Cell = AlarmRowModel::Cell;
    setUpTable({Cell::Number, Cell::Snapshot, Cell::Picture, Cell::Information, Cell::Temperature,
                Cell::AlarmTime, Cell::State, Cell::DecipheredExecutant, Cell::ProcessedTime, Cell::Result,
                Cell::OneLineRemark, Cell::Empty},
               100, 80);
    createSearchProcessDialog();
    m_export = new OverTemperatureExport(this);
    createCommonChildren();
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
    request.set_user_id(ClientSession::getCurUserId());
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
             facePictures<OverTemperatureAlarmRecord>);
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
    const OverTemperatureAlarmRecord record = m_page.byId.value(alarmId);
    const AlarmPictureRecord pictures =
            m_pictureMap.value(alarmId, AlarmPictureRecord{record.get_person(), record.get_snap(), alarmId});
    const TelvarCompareResultPersonInfo &person = pictures.person;
    AlarmRowModel::AlarmRow row =
            faceRow(record.get_alarm(), QString::fromStdString(pictures.snap.get_snap_url()),
                    QString::fromStdString(person.get_face_url()), person.get_person_id(), person.get_name(),
                    person.get_group_id(), pictures.snap.get_similarity());
    row.temperature = AppLanguageTr::translate("<font color=\"red\" size= \"5\"> %1</font>")
                              .arg(TemperatureText::format(pictures.snap.get_temperature(), true, true));
    if (record.get_alarm().get_alarm_status() == 2)
        row.result = alarmcells::overTemperatureResult(record, QStringLiteral("\n\r"));
    addRow(row, m_page.count);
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
    ClientSession::getCurUserInfo(user);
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
