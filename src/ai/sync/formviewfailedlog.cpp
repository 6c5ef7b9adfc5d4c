#include "ai/sync/formviewfailedlog.h"

#include "ai/panel/daxpanelfacelibmanager.h"
#include "ai/kit/formaddpersoninfo.h"
#include "ai/sync/syncstatetext.h"
#include "ai/sync/viewfailedlogtableview.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/excel/excelhelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "dm/airecords.h"
#include "dm/aisyncrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/aimessages.h"
#include "message/aisyncmessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QMap>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

QVector<ZNTableColumn> columns()
{
    return {{tr_("TK_Id"), 0.1, ZNCompareNumber},       {tr_("TK_Device"), 0.2, ZNCompareText},
            {tr_("TK_Name"), 0.2, ZNCompareText},         {tr_("TK_FaceDatabase"), 0.3, ZNCompareText},
            {tr_("TK_SyncToGroup"), 0.2, ZNCompareText}, {tr_("TK_FailReason"), 0.2, ZNCompareText},
            {tr_("TK_Operation"), 0.2, ZNCompareText}};
}

QString libraryText(const std::string &name)
{
    const QString q = QString::fromStdString(name);
    return q == QLatin1String("TK_DefaultLib") ? tr_("TK_DefaultLib") : q;
}

ZNTableData cell(const QString &text)
{
    ZNTableData d;
    d.text = text;
    return d;
}

// Page size of the export's fetches.
constexpr int kExportPageSize = 50;

} // namespace

struct FormViewFailedLog::Private
{
    // The records of the rows shown, by row id.
    QMap<QString, ST_MSGDeviceArchiveSyncFailArchive> rows;
    // The persons of the last lookup.
    std::vector<TelvarArchive> lookup;
    ExcelDataList exportRows;
    int exportPages = 0;
};

FormViewFailedLog::FormViewFailedLog(QWidget *parent)
    : ZNDialog(parent), m_titleIcon(new QLabel(this)), m_title(new QLabel(this)), m_close(new QPushButton(this)),
      m_table(new ViewFailedLogTableView(this)), m_pageTool(new ZNPageToolView(this)), m_export(new QPushButton(this)),
      d(new Private)
{
    setObjectName(QStringLiteral("FormViewFailedLog"));
    setWindowFlags(windowFlags() | Qt::Dialog);
    // Wide enough for a row's six texts and its button.
    resize(960, 480);
    m_titleIcon->setObjectName(QStringLiteral("labelTitleIcon"));
    m_titleIcon->setFixedSize(30, 30);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setFixedSize(30, 30);
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_table->setObjectName(QStringLiteral("widgetLogList"));
    m_pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    m_export->setObjectName(QStringLiteral("pushButtonExport"));
    m_export->setMinimumSize(80, 30);
    m_export->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    auto *layout = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    title->setObjectName(QStringLiteral("horizontalLayout"));
    title->addWidget(m_titleIcon);
    title->addWidget(m_title);
    title->addStretch(1);
    title->addWidget(m_close);
    layout->addLayout(title);
    layout->addWidget(m_table, 1);
    auto *bottom = new QHBoxLayout;
    bottom->setObjectName(QStringLiteral("horizontalLayout_2"));
    bottom->addWidget(m_pageTool);
    bottom->addStretch(1);
    bottom->addWidget(m_export);
    layout->addLayout(bottom);
    m_pageTool->setPageInfo(0, 1, 20, 0);
    initForm();
}

FormViewFailedLog::~FormViewFailedLog() = default;

void FormViewFailedLog::initForm()
{
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(m_close, 4);
    AppStyleHelper::updateWidgetStyle(m_export, 4);
    AppStyleHelper::updateWidgetStyle(m_titleIcon, 9);
    AppStyleHelper::updateWidgetStyle(m_title, 9);
    connect(m_export, &QPushButton::clicked, this, &FormViewFailedLog::slot_exportFailedReason, Qt::UniqueConnection);
    connect(m_close, &QPushButton::clicked, this, &FormViewFailedLog::slot_close, Qt::UniqueConnection);
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &FormViewFailedLog::slot_operatorButtonClicked,
            Qt::UniqueConnection);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &FormViewFailedLog::slot_goToPage, Qt::UniqueConnection);
}

void FormViewFailedLog::retranslateUi()
{
    setWindowTitle(tr_("TK_ViewFailedReason"));
    m_title->setText(tr_("TK_ViewFailedReason"));
    m_close->setToolTip(tr_("TK_Close"));
    m_export->setText(tr_("TK_Export"));
    m_table->updateTableHeader(columns(), false);
    m_table->initTableView(columns(), false, ZNOperatorEdit, true);
    m_table->setOperatorText(ZNOperatorEdit, QStringLiteral("TK_Modify"));
    m_pageTool->translatePageTool();
    // The rows hold translated texts: the page shown is read again.
    if (isVisible() && m_table->getRowCount() > 0)
        slot_goToPage(m_pageTool->getCurPageNum() + 1, m_pageTool->getCurPageSize());
}

void FormViewFailedLog::setSyncDevice(const int &strategyId, const QString &deviceUid, const QString &deviceName)
{
    m_strategyId = strategyId;
    m_deviceUid = deviceUid;
    m_deviceName = deviceName;
}

void FormViewFailedLog::doAfterWidgetShow()
{
    slot_goToPage(1, m_pageTool->getCurPageSize());
}

void FormViewFailedLog::doAfterWidgetHide()
{
    // Shown again for another device, the dialog loads its first page anew.
}

QStringList FormViewFailedLog::rowIds() const
{
    return d->rows.keys();
}

ZNTableRow FormViewFailedLog::rowOf(const ST_MSGDeviceArchiveSyncFailArchive &record, int n, const QString &deviceName,
                                    bool facePanel)
{
    ZNTableData key = cell(QString::number(n));
    key.isKey = true;
    key.key = key.text;
    return {key,
            cell(deviceName),
            cell(QString::fromStdString(record.get_personName())),
            cell(libraryText(record.get_faceLibName())),
            cell(facePanel ? tr_("TK_WhiteName") : QString::fromStdString(record.get_syncToGroupName())),
            cell(syncstate::failReasonText(record.get_failReason()))};
}

QList<QVariant> FormViewFailedLog::exportRowOf(const ST_MSGDeviceArchiveSyncFailArchive &record, int j,
                                               const QString &deviceName)
{
    const QString toGroup = QString::fromStdString(record.get_syncToGroupName());
    // Every cell is text: a name of digits stays what it is.
    return {QString::number(j),
            deviceName,
            QString::fromStdString(record.get_personName()),
            libraryText(record.get_faceLibName()),
            toGroup.trimmed().isEmpty() ? tr_("TK_WhiteName") : toGroup,
            syncstate::failReasonText(record.get_failReason())};
}

void FormViewFailedLog::slot_goToPage(int pageNum, int pageSize)
{
    m_table->cleanDatas();
    d->rows.clear();
    const auto page = syncstate::clampAtLeast(pageNum, pageSize, 20);
    TelvarGetDeviceArchiveSyncFailArchiveRequestMessage request;
    request.strategyId = m_strategyId;
    request.setDeviceUID(m_deviceUid.toStdString());
    request.page_no = page.first;
    request.page_size = page.second;
    ClientRequest::cancel(m_pageTicket);
    ++m_busy;
    m_pageTicket = DAXPanelFaceLibManager::instance()->viewFailedReason(
            request, this,
            [this, page](TelvarGetDeviceArchiveSyncFailArchiveResponseMessage &answer) {
                m_pageTicket = 0;
                --m_busy;
                const TelvarDevice *device = SessionDevices::getDevicesByUid(m_deviceUid.toStdString());
                const bool facePanel =
                        device && DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::FacePanel);
                QVector<ZNTableRow> rows;
                int k = 0;
                for (const ST_MSGDeviceArchiveSyncFailArchive &r : answer.get_archives()) {
                    const int n = syncstate::rowNumber(page.first, page.second, k++);
                    rows.append(rowOf(r, n, m_deviceName, facePanel));
                    d->rows.insert(QString::number(n), r);
                }
                m_table->setRows(rows);
                updatePageTool();
                Q_EMIT pageLoaded();
            },
            [this](const ClientRequestError &error) {
                m_pageTicket = 0;
                --m_busy;
                setTips(error.text(), 2);
                Q_EMIT pageLoaded();
            });
}

void FormViewFailedLog::updatePageTool()
{
    const PageInfo &page = DAXPanelFaceLibManager::instance()->pageInfo();
    m_pageTool->disconnect(this);
    m_pageTool->setPageInfo(page.totalPage, page.curPage, page.pageSize, page.totalCount);
    m_pageTool->setOtherPageInfo(page.otherA, page.otherB);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &FormViewFailedLog::slot_goToPage);
}

void FormViewFailedLog::slot_operatorButtonClicked(ZNOperatorType type, QString dataId)
{
    qDebug() << "FormViewFailedLog::slot_operatorButtonClicked: " << type << " dataId " << dataId;
    const auto it = d->rows.constFind(dataId);
    if (type != ZNOperatorEdit || it == d->rows.constEnd() || !syncstate::isPictureReason(it->get_failReason()))
        return;
    TelvarGetArchiveRequestMessage request;
    request.page_no = 1;
    request.page_size = 1;
    request.archive_id = it->get_archiveId();
    request.setListGroupID({it->get_personGroupId()});
    request.user_id = ClientSession::getCurUserId();
    request.with_faces = 1;
    request.with_access = 1;
    ++m_busy;
    ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, this,
            [this](TelvarGetArchiveResponseMessage &answer) {
                --m_busy;
                d->lookup = answer.get_archives();
                if (d->lookup.empty() || answer.get_faces().empty()) {
                    setTips(tr_("TK_InvalidPerson"), 2);
                    Q_EMIT personLooked();
                    return;
                }
                if (!m_editor) {
                    m_editor = new FormAddPersonInfo(this);
                    connect(m_editor, &FormAddPersonInfo::signalModifyPerson, this, &FormViewFailedLog::slot_modifyPerson);
                }
                const TelvarArchive &person = d->lookup.front();
                const auto faces = answer.get_faces().find(person.get_id());
                const std::vector<std::string> pictures =
                        faces == answer.get_faces().end() ? std::vector<std::string>() : faces->second;
                const auto access = answer.get_access().find(person.get_id());
                // The editor asks for the libraries itself and chooses the
                // person's by its id.
                m_editor->showDialog(person.get_id(), QString());
                m_editor->setData(person, pictures,
                                  access == answer.get_access().end() ? TelvarArchiveAccessInfo() : access->second,
                                  false, false);
                Q_EMIT personLooked();
            },
            [this](const ClientRequestError &error) {
                --m_busy;
                setTips(error.text(), 2);
                Q_EMIT personLooked();
            });
}

void FormViewFailedLog::slot_modifyPerson()
{
    setTips(tr_("TK_ModifySuccess"), 1);
}

void FormViewFailedLog::slot_close()
{
    close();
}

void FormViewFailedLog::slot_exportFailedReason()
{
    if (m_loading)
        return; // one export at a time
    d->exportRows.clear();
    const QString proposed = FileChooser::proposedPath(
            QStringLiteral("failReasonExport_%1.xlsx")
                    .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss"))));
    const QString path = FileChooser::getSaveFileName(this, tr_("TK_SaveFile"), proposed, QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    m_exportPath = path;
    m_loading = new ZNLoaddingWidget(this);
    m_loading->start(0);
    ++m_busy;
    d->exportRows.append(QList<QVariant>{tr_("TK_Id"), tr_("TK_Device"), tr_("TK_Name"), tr_("TK_FaceDatabase"),
                                         tr_("TK_SyncToGroup"), tr_("TK_FailReason")});
    d->exportPages = 1;
    fetchExportPage(1);
}

void FormViewFailedLog::fetchExportPage(int page)
{
    TelvarGetDeviceArchiveSyncFailArchiveRequestMessage request;
    request.strategyId = m_strategyId;
    request.setDeviceUID(m_deviceUid.toStdString());
    request.page_no = page;
    request.page_size = kExportPageSize;
    DAXPanelFaceLibManager::instance()->viewFailedReason(
            request, this,
            [this, page](TelvarGetDeviceArchiveSyncFailArchiveResponseMessage &answer) {
                if (page == 1)
                    d->exportPages = answer.get_page_count();
                for (const ST_MSGDeviceArchiveSyncFailArchive &r : answer.get_archives())
                    d->exportRows.append(exportRowOf(r, d->exportRows.size(), m_deviceName));
                if (page < d->exportPages) {
                    fetchExportPage(page + 1);
                    return;
                }
                // Written beside the chosen file and renamed over it.
                if (ExcelHelper::instance()->setExcel(m_exportPath, d->exportRows))
                    endExport(true, tr_("TK_Exportcompleted"), 1);
                else
                    endExport(false, tr_("TK_ExportFailed"), 2);
            },
            [this](const ClientRequestError &error) { endExport(false, error.text(), 2); });
}

void FormViewFailedLog::endExport(bool ok, const QString &tip, int kind)
{
    --m_busy;
    d->exportRows.clear();
    setTips(tip, kind);
    if (m_loading) {
        m_loading->stop();
        m_loading->deleteLater();
        m_loading = nullptr;
    }
    Q_EMIT exportFinished(ok);
}
