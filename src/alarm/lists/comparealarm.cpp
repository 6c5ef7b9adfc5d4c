#include "alarm/lists/comparealarm.h"

#include "alarm/lists/alarmcells.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "clientlib/alarm/alarmstates.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientsession.h"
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
    return columnsOf({{"TK_Id", 0.05, 1},          {"TK_Snap", 0.1, 4},     {"TK_Picture", 0.1, 4},
                      {"TK_Information", 0.15, 4}, {"TK_SnapTime", 0.13, ZNCompareTime}, {"TK_Status", 0.13, 4},
                      {"TK_Executant", 0.13, 4},   {"TK_E-time", 0.13, 5},   {"TK_Results", 0.13, 4},
                      {"TK_Operation", 0.13, 4}});
}

void CompareAlarm::initForm()
{
    using Cell = AlarmRowModel::Cell;
    setUpTable({Cell::Number, Cell::Snapshot, Cell::Picture, Cell::Information, Cell::AlarmTime, Cell::State,
                Cell::ProcessedExecutant, Cell::ProcessedTime, Cell::Rank, Cell::Empty},
               100, 80);
    createSearchProcessDialog();
    createProcessDialog([this] { slotAlarmProcessFinised(); });
    createCommonChildren();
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
    setSearchPage(request, m_condition, pageNum, pageSize);
    request.set_person_group_id(m_condition.libraryId);
    loadPage<TelvarGetCompareAlarmResponseMessage>(m_page, request, facePictures<CompareAlarmRecord>);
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
    const CompareAlarmRecord record = m_page.byId.value(alarmId);
    const AlarmPictureRecord pictures = m_pictureMap.value(alarmId, AlarmPictureRecord{record.get_person(), record.get_snap(), alarmId});
    const TelvarCompareResultPersonInfo &person = pictures.person;
    addRow(faceRow(record.get_alarm(), QString::fromStdString(pictures.snap.get_snap_url()),
                   QString::fromStdString(person.get_face_url()), person.get_person_id(), person.get_name(),
                   person.get_group_id(), pictures.snap.get_similarity()),
           m_page.count);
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
