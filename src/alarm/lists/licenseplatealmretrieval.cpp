#include "alarm/lists/licenseplatealmretrieval.h"

#include "alarm/process/overtemperatureprocessdialog.h"
#include "clientlib/alarm/alarmmetatypes.h"
#include "clientlib/alarm/alarmstates.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "alarm/models/alarmrowmodel.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "message/alarmmessages.h"
#include "shell/pageapi/alarmprocessing.h"

#include <QtCore/QDebug>
#include <QtWidgets/QVBoxLayout>

LicensePlateAlmRetrieval::LicensePlateAlmRetrieval(QWidget *parent)
    : AlarmPictureList(QStringLiteral("LicensePlateAlmRetrieval"), 0, parent)
{
    resize(420, 334);
    m_layout->setContentsMargins(9, 9, 9, 9);
    initForm();
}

LicensePlateAlmRetrieval::~LicensePlateAlmRetrieval() = default;

QVector<ZNTableColumn> LicensePlateAlmRetrieval::organizeHeaders() const
{
    return columnsOf({{"TK_Id", 0.05, 1},           {"TK_VideoCamera", 0.15, 4}, {"TK_Time", 0.1, ZNCompareTime},
                      {"TK_LicensePlate", 0.1, 4},  {"TK_LicensePlateImage", 0.2, 4}, {"TK_LicensePlateLib", 0.1, 1},
                      {"TK_Status", 0.05, 4},       {"TK_Executant", 0.05, 4},   {"TK_E-time", 0.15, ZNCompareTime},
                      {"TK_Results", 0.05, 4},      {"TK_Operation", 0.05, 4}});
}

void LicensePlateAlmRetrieval::initForm()
{
    m_loadedRows.clear();
    using Cell = AlarmRowModel::Cell;
    setUpTable({Cell::Number, Cell::Channel, Cell::AlarmTime, Cell::Plate, Cell::PlatePicture, Cell::PlateLibrary,
                Cell::State, Cell::ProcessedExecutant, Cell::ProcessedTime, Cell::Rank, Cell::Empty},
               30, 150);
    createSearchProcessDialog();
    createCommonChildren();
}

void LicensePlateAlmRetrieval::searchAlarms(AlarmSearchCondition condition)
{
    m_condition = std::move(condition);
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void LicensePlateAlmRetrieval::slotGoToPage(int pageNum, int pageSize)
{
    clampPage(pageNum, pageSize);
    m_shownRows.clear();
    m_loadedRows.clear();
    m_queuingDone = false;
    m_built = false;

    TelvarGetTargetCompareAlarmRequestMessage request;
    setSearchPage(request, m_condition, pageNum, pageSize);
    request.set_library_id(m_condition.libraryId);
    fetchPage<TelvarGetTargetCompareAlarmResponseMessage>(m_page, request, [this] { queuePlatePictures(); });
}

void LicensePlateAlmRetrieval::queuePlatePictures()
{
    const std::vector<TargetCompareAlarmRecord> records = m_page.list;
    for (size_t i = 0; i < records.size(); ++i) {
        TargetCompareAlarmRecord r = records[i];
        const std::string server = r.get_target().get_picture_url();
        const QString local = localPathOf(server);
        r.target.picture_url = local.toStdString();
        m_loadedRows.insert(int(i), r); // replaced when its transfer ends
        if (!queueTransfer(r.get_alarm().get_id(), int(i), r.get_server_uid(),
                           {FileTask::File{local, QString::fromStdString(server)}})) {
            // The rest of the page gets no picture; its rows still show.
            for (size_t j = i; j < records.size(); ++j) {
                TargetCompareAlarmRecord missing = records[j];
                missing.target.picture_url = unloadPicture().toStdString();
                m_loadedRows.insert(int(j), missing);
            }
            setTips(AppLanguageTr::translate("TK_ConnectIAUFaile!") + QString::fromStdString(r.get_server_uid()), 3);
            break;
        }
    }
    m_queuingDone = true;
    allQueued();
    buildTableWhenDone();
}

void LicensePlateAlmRetrieval::transferEnded(int, int index, const QVector<FileOutcome> &files)
{
    if (!m_loadedRows.contains(index))
        return;
    TargetCompareAlarmRecord &r = m_loadedRows[index];
    const FileOutcome picture = files.value(0);
    r.target.picture_url = (picture.success ? picture.localPath : unloadPicture()).toStdString();
    buildTableWhenDone();
}

void LicensePlateAlmRetrieval::buildTableWhenDone()
{
    if (m_built || !m_queuingDone || !pendingTaskIds().isEmpty() || m_loadedRows.isEmpty())
        return;
    m_built = true;
    m_shownRows.clear();
    for (const TargetCompareAlarmRecord &r : m_loadedRows)
        m_shownRows.push_back(r);
    const QVector<NODE> libraries = DAXClientPersonLibManager::instance()->getLicensePlateTreeNodes();
    const AlarmPageInfo page = shownPageInfo();
    int rowNumber = (qMax(1, page.pageNo) - 1) * page.pageSize + 1;
    const bool admin = isAdministrator();
    QVector<AlarmRowModel::AlarmRow> rows;
    for (const TargetCompareAlarmRecord &r : m_shownRows) {
        AlarmRowModel::AlarmRow row;
        row.alarm = r.get_alarm();
        row.number = rowNumber++;
        row.operators = admin && row.alarm.get_alarm_status() == 2 ? 16530 : 146;
        row.operatorsOnEveryCell = true;
        row.plate = QString::fromStdString(r.get_target().get_plate_number());
        row.picture = QString::fromStdString(r.get_target().get_picture_url());
        row.plateLibrary = AppLanguageTr::translate("TK_NoEnterLib");
        for (const NODE &lib : libraries) {
            if (lib.id == r.get_archive().get_group_id()) {
                row.plateLibrary = lib.name;
                break;
            }
        }
        rows << row;
    }
    m_rows->setAlarmRows(rows);
}

bool LicensePlateAlmRetrieval::alarmOf(int alarmId, TelvarAlarmMessage &alarm) const
{
    return m_page.alarmOf(alarmId, alarm);
}

void LicensePlateAlmRetrieval::processOne(int alarmId)
{
    openAlarmProcessDialog({alarmId});
}

void LicensePlateAlmRetrieval::openAlarmProcessDialog(const QList<int> &ids)
{
    if (!m_processDlg)
        createProcessDialog([this] { slotAlarmProcessFinised(); });
    m_processDlg->clearAlarms();
    for (int id : ids) {
        const auto found = std::find_if(m_shownRows.begin(), m_shownRows.end(),
                                        [&](const TargetCompareAlarmRecord &r) { return r.get_alarm().get_id() == id; });
        if (found == m_shownRows.end())
            break;
        queueForProcessing(m_processDlg, found->get_alarm(), false);
    }
}

void LicensePlateAlmRetrieval::slotAlarmProcessFinised()
{
    setTips(AppLanguageTr::translate("TK_ProcessAlarmFinised"), 1);
    slotGoToPage(1, m_pageTool->getCurPageSize());
}
