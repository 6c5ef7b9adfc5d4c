#include "alarm/lists/maskalarm.h"

#include "alarm/lists/alarmcells.h"
#include "alarm/process/overtemperatureprocessdialog.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/alarmstates.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/ai/daxclientaimanager.h"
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
    auto t = [](const char *key) { return AppLanguageTr::translate(key); };
    return {{t("TK_Id"), 0.05, 1},        {t("TK_Snap"), 0.1, 4},      {t("TK_Picture"), 0.1, 4},
            {t("TK_Information"), 0.12, 4}, {t("TK_Temperature"), 0.12, 2}, {t("TK_SnapTime"), 0.13, 4},
            {t("TK_Status"), 0.13, 4},    {t("TK_Executant"), 0.1, 4}, {t("TK_E-time"), 0.1, 5},
            {t("TK_Remark"), 0.1, 4},     {t("TK_Operation"), 0.1, 4}};
}

void MaskAlarm::initForm()
{
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &MaskAlarm::slotOperatorButtonClicked);
    using Cell = AlarmRowModel::Cell;
    m_rows->setLayout({Cell::Number, Cell::Snapshot, Cell::Picture, Cell::Information, Cell::Temperature,
                       Cell::AlarmTime, Cell::State, Cell::Executant, Cell::ProcessedTime, Cell::OneLineRemark,
                       Cell::Empty});
    m_table->initTableView(organizeHeaders(), true, 146, true);
    m_table->setVertical(100);
    m_table->setShowImageWidth(80);
    createSearchProcessDialog();
    createCommonChildren();
}

void MaskAlarm::retranslateUi()
{
    m_table->updateTableHeader(organizeHeaders(), false);
    slotGoToPage(shownPage(), 50);
    m_pageTool->translatePageTool();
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
    query.user_id = DaxClient::instance()->getCurUserId();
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
    const int pageIndex = qMax(0, m_pageTool->getCurPageNum());
    const TargetCompareAlarmRecord &record = *found;
    const TelvarAlarmMessage &alarm = record.get_alarm();
    const TelvarCompareResultArchiveInfo &person = record.get_archive();
    const TelvarCompareResultSnapTargetInfo &target = record.get_target();
    const bool processed = alarm.get_alarm_status() == 2;

    AlarmRowModel::AlarmRow row;
    row.alarm = alarm;
    row.number = m_rows->rowCount() + 1 + pageIndex * m_pageTool->getCurPageSize();
    row.operators = isAdministrator() && processed ? 16530 : 146;
    row.snapshot = downloadSuccess ? snapPath : unloadPicture();
    row.picture = downloadSuccess ? personPath : unloadPicture();
    const bool stranger = alarmcells::isStranger(person.get_id(), target.get_similarity());
    const QString location = QString::fromStdString(alarm.get_area_name());
    row.information = alarmcells::information(&location, person.get_name(), person.get_group_id(),
                                              target.get_similarity(), stranger, QStringLiteral("\n\r"));
    if (!stranger)
        row.informationHint = DAXClientAIManager::instance()->getCompleteLibPath(person.get_group_id());
    if (target.get_temperature_present() != 0) {
        const int state = target.get_temperature_state();
        const QString colourKey = state == 1                ? QStringLiteral("$word_overtemp")
                                  : state == 2 || state == 3 ? QStringLiteral("$word_anormaltemp")
                                                             : QStringLiteral("$word_normaltemp");
        row.temperature = AppLanguageTr::translate("<font color=\"%1\" size= \"5\"> %2</font>")
                                  .arg(QssFormatHelper::getInstance()->findColorStrByKey(colourKey),
                                       DAXClientAIManager::instance()->convertNumberToTemperature(
                                               float(target.get_temperature()), true, true));
    }
    m_rows->appendAlarmRow(row);
    if (m_rows->rowCount() == m_page.count)
        setTips(AppLanguageTr::translate("TK_SearchFinished"), 1);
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
