#include "alarm/lists/maskalarm.h"

#include "alarm/lists/alarmcells.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/alarmstates.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/look/qssformathelper.h"
#include "alarm/models/alarmrowmodel.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "message/alarmmessages.h"
#include "shell/pageapi/alarmprocessing.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QFileInfo>

namespace {
// A transfer that never ends blocks paging and search no longer than this.
constexpr int kGuardMs = 5000;
} // namespace

MaskAlarm::MaskAlarm(QWidget *parent) : AlarmPictureList(QStringLiteral("MaskAlarm"), kGuardMs, parent)
{
    resize(1115, 565);
    initForm();
}

MaskAlarm::~MaskAlarm() = default;

QVector<ZNTableColumn> MaskAlarm::organizeHeaders() const
{
    return columnsOf({{"TK_Id", 0.05, 1},        {"TK_Snap", 0.1, 4},      {"TK_Picture", 0.1, 4},
                      {"TK_Information", 0.12, 4}, {"TK_Temperature", 0.12, 2}, {"TK_SnapTime", 0.13, ZNCompareTime},
                      {"TK_Status", 0.13, 4},    {"TK_Executant", 0.1, 4}, {"TK_E-time", 0.1, 5},
                      {"TK_Remark", 0.1, 4},     {"TK_Operation", 0.1, 4}});
}

void MaskAlarm::initForm()
{
    using Cell = AlarmRowModel::Cell;
    setUpTable({Cell::Number, Cell::Snapshot, Cell::Picture, Cell::Information, Cell::Temperature,
                Cell::AlarmTime, Cell::State, Cell::Executant, Cell::ProcessedTime, Cell::OneLineRemark,
                Cell::Empty},
               100, 80);
    createSearchProcessDialog();
    createCommonChildren();
}

void MaskAlarm::shortcutEnter()
{
    on_pushButtonSearch_clicked();
}

void MaskAlarm::on_pushButtonSearch_clicked()
{
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void MaskAlarm::searchAlarms(MaskAlarmSearchCondition condition)
{
    m_condition = std::move(condition);
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void MaskAlarm::slotGoToPage(int pageNum, int pageSize)
{
    clampPage(pageNum, pageSize);
    m_pageNum = pageNum;
    m_pageSize = pageSize;

    ST_MSGIntelligentRecAlarmReqInfo query;
    query.user_id = ClientSession::getCurUserId();
    query.process_status = m_condition.processStatus;
    std::string start, end;
    if (splitTimeRange(m_condition.timeRange, start, end, true)) {
        query.start_time = start;
        query.end_time = end;
    }
    for (const QString &uid : m_condition.channelUidList)
        query.channel_uids.push_back(uid.toStdString());
    query.alarm_types = m_condition.alarmTypeList;
    query.page_no = pageNum;
    query.page_size = pageSize;
    TelvarGetIntelligentRecognitionAlarmARequestMessage request;
    request.setQueryInfo(query);
    loadPage<TelvarGetIntelligentRecognitionAlarmAResponseMessage>(m_page, request, [](const TargetCompareAlarmRecord &r) {
        return PictureSource{r.get_alarm().get_id(), r.get_server_uid(), r.get_target().get_picture_url(),
                             r.get_archive().get_picture_url(), r.get_archive().get_id() > 0};
    });
}

void MaskAlarm::transferEnded(int alarmId, int, const QVector<FileOutcome> &files)
{
    const FileOutcome snap = files.value(0);
    const FileOutcome person = files.value(1);
    if (!snap.success || !person.success) {
        loadInfo(alarmId, false);
        return;
    }
    const bool personThere = QFileInfo::exists(person.localPath);
    const bool snapThere = QFileInfo::exists(snap.localPath);
    if (!personThere || !snapThere) {
        qDebug() << QStringLiteral("MaskAlarm::processTransEvent() pixmap not exsit[person:%1,snap:%2],personurl:")
                            .arg(int(personThere))
                            .arg(int(snapThere))
                 << person.localPath << " snapurl:" << snap.localPath;
    }
    // A picture gone from the cache meanwhile (another alarm's transfer
    // rewriting the same file) shows as not loaded; the alarm keeps its row.
    loadInfo(alarmId, true, snapThere ? snap.localPath : unloadPicture(),
             personThere ? person.localPath : unloadPicture());
}

void MaskAlarm::loadInfo(int alarmId, bool downloadSuccess, const QString &snapPath, const QString &personPath)
{
    const TargetCompareAlarmRecord *found = m_page.find(alarmId);
    if (!found)
        return;
    const TargetCompareAlarmRecord &record = *found;
    const TelvarCompareResultArchiveInfo &person = record.get_archive();
    const TelvarCompareResultSnapTargetInfo &target = record.get_target();
    AlarmRowModel::AlarmRow row = faceRow(record.get_alarm(), downloadSuccess ? snapPath : unloadPicture(),
                                          downloadSuccess ? personPath : unloadPicture(), person.get_id(),
                                          person.get_name(), person.get_group_id(), target.get_similarity());
    if (target.get_temperature_present() != 0) {
        const int state = target.get_temperature_state();
        const QString colourKey = state == 1                ? QStringLiteral("$word_overtemp")
                                  : state == 2 || state == 3 ? QStringLiteral("$word_anormaltemp")
                                                             : QStringLiteral("$word_normaltemp");
        row.temperature = AppLanguageTr::translate("<font color=\"%1\" size= \"5\"> %2</font>")
                                  .arg(QssFormatHelper::getInstance()->findColorStrByKey(colourKey),
                                       TemperatureText::format(
                                               float(target.get_temperature()), true, true));
    }
    addRow(row, m_page.count);
}

bool MaskAlarm::alarmOf(int alarmId, TelvarAlarmMessage &alarm) const
{
    return m_page.alarmOf(alarmId, alarm);
}

void MaskAlarm::processOne(int alarmId)
{
    if (!m_processDlg)
        createProcessDialog([this] { slotProcessFinished(); });
    if (const TargetCompareAlarmRecord *found = m_page.find(alarmId))
        queueForProcessing(m_processDlg, found->get_alarm(), true);
}

void MaskAlarm::slotProcessFinished()
{
    setTips(AppLanguageTr::translate("TK_ProcessAlarmFinised"), 1);
    slotGoToPage(0, 50);
}

void MaskAlarm::slotAlarmProcessFinised()
{
    setTips(AppLanguageTr::translate("TK_ProcessAlarmFinised"), 1);
    slotGoToPage(shownPage(), m_pageTool->getCurPageSize());
}
