#include "alarm/lists/comparealarm.h"

#include "alarm/lists/alarmcells.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "clientlib/alarm/alarmstates.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/ai/daxclientaimanager.h"
#include "alarm/models/alarmrowmodel.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "shell/pageapi/alarmprocessing.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtGui/QPixmap>

namespace {
// Paging and search come back at the latest this long after a page started loading.
constexpr int kGuardMs = 5000;
} // namespace

CompareAlarm::CompareAlarm(QWidget *parent) : AlarmPictureList(QStringLiteral("CompareAlarm"), kGuardMs, parent)
{
    resize(400, 300);
    initForm();
}

CompareAlarm::~CompareAlarm() = default;

QVector<ZNTableColumn> CompareAlarm::organizeHeaders() const
{
    auto t = [](const char *key) { return AppLanguageTr::translate(key); };
    return {{t("TK_Id"), 0.05, 1},          {t("TK_Snap"), 0.1, 4},     {t("TK_Picture"), 0.1, 4},
            {t("TK_Information"), 0.15, 4}, {t("TK_SnapTime"), 0.13, 4}, {t("TK_Status"), 0.13, 4},
            {t("TK_Executant"), 0.13, 4},   {t("TK_E-time"), 0.13, 5},   {t("TK_Results"), 0.13, 4},
            {t("TK_Operation"), 0.13, 4}};
}

void CompareAlarm::initForm()
{
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &CompareAlarm::slotOperatorButtonClicked);
    using Cell = AlarmRowModel::Cell;
    m_rows->setLayout({Cell::Number, Cell::Snapshot, Cell::Picture, Cell::Information, Cell::AlarmTime, Cell::State,
                       Cell::ProcessedExecutant, Cell::ProcessedTime, Cell::Rank, Cell::Empty});
    m_table->initTableView(organizeHeaders(), true, 146, true);
    m_table->setVertical(100);
    m_table->setShowImageWidth(80);
    createSearchProcessDialog();
    createProcessDialog([this] { slotAlarmProcessFinised(); });
    createCommonChildren();
}

void CompareAlarm::retranslateUi()
{
    m_table->updateTableHeader(organizeHeaders(), false);
    slotGoToPage(shownPage(), 50);
    m_pageTool->translatePageTool();
}

void CompareAlarm::searchAlarms(AlarmSearchCondition condition)
{
    m_condition = std::move(condition);
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void CompareAlarm::slotGoToPage(int pageNum, int pageSize)
{
    clampPage(pageNum, pageSize);
    m_pageNum = pageNum;
    m_pageSize = pageSize;
    m_pictureMap.clear();

    TelvarGetCompareAlarmRequestMessage request;
    request.set_user_id(DaxClient::instance()->getCurUserId());
    request.set_person_group_id(m_condition.libraryId);
    request.set_process_status(m_condition.processStatus);
    request.setlistAlarmType(m_condition.alarmTypeList);
    setTimeRange(request, m_condition.timeRange);
    request.set_page_no(pageNum);
    request.set_page_size(pageSize);
    loadPage<TelvarGetCompareAlarmResponseMessage>(m_page, request, [](const CompareAlarmRecord &r) {
        return PictureSource{r.get_alarm().get_id(), r.get_server_uid(), r.get_snap().get_snap_url(),
                             r.get_person().get_face_url(), r.get_person().get_person_id() > 0};
    });
}

void CompareAlarm::transferEnded(int alarmId, int, const QVector<FileOutcome> &files)
{
    const CompareAlarmRecord *found = m_page.find(alarmId);
    if (!found)
        return;
    const CompareAlarmRecord &r = *found;
    AlarmPictureRecord pictures;
    pictures.alarm_id = alarmId;
    pictures.person = r.get_person();
    pictures.snap = r.get_snap();
    pictures.snap.snap_url = files.value(0).localPath.toStdString();
    pictures.person.face_url = files.value(1).localPath.toStdString();
    // A picture that cannot be read (another transfer rewriting the same
    // cached file, a damaged file) shows as not loaded; the alarm keeps its row.
    if (QPixmap(QString::fromStdString(pictures.snap.get_snap_url())).isNull()) {
        qDebug() << "CompareAlarm: snapshot not readable" << files.value(0).localPath << alarmId;
        pictures.snap.snap_url = unloadPicture().toStdString();
    }
    if (QPixmap(QString::fromStdString(pictures.person.get_face_url())).isNull()) {
        qDebug() << "CompareAlarm: person picture not readable" << files.value(1).localPath << alarmId;
        pictures.person.face_url = unloadPicture().toStdString();
    }
    m_pictureMap.insert(alarmId, pictures);
    loadInfo(alarmId);
}

void CompareAlarm::loadInfo(int alarmId)
{
    const int pageIndex = qMax(0, m_pageTool->getCurPageNum());
    const CompareAlarmRecord record = m_page.byId.value(alarmId);
    const TelvarAlarmMessage &alarm = record.get_alarm();
    const AlarmPictureRecord pictures = m_pictureMap.value(alarmId, AlarmPictureRecord{record.get_person(), record.get_snap(), alarmId});
    const bool processed = alarm.get_alarm_status() == 2;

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
        row.informationHint = DAXClientAIManager::instance()->getCompleteLibPath(pictures.person.get_group_id());
    m_rows->appendAlarmRow(row);
    if (m_rows->rowCount() == m_page.count)
        setTips(AppLanguageTr::translate("TK_SearchFinished"), 1);
}

bool CompareAlarm::alarmOf(int alarmId, TelvarAlarmMessage &alarm) const
{
    return m_page.alarmOf(alarmId, alarm);
}

void CompareAlarm::processOne(int alarmId)
{
    if (const CompareAlarmRecord *found = m_page.find(alarmId))
        queueForProcessing(m_processDlg, found->get_alarm(), true);
}
