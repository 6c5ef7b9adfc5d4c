#include "ai/compare/aicomparesearchwidget.h"
#include "common/search/searchpageshell.h"

#include "ai/compare/aicomparesearchexport.h"
#include "ai/compare/compareexportjob.h"
#include "ai/compare/comparetablewidget.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/thermal/thermalchannels.h"
#include "clientlib/core/resendingrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/calendarpluginpopup.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/aimessages.h"
#include "message/snapcomparemessages.h"
#include "message/snapmessages.h"
#include "message/aierrors.h"
#include "message/telvarerrorcode.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
// A recorder answers "not yet" while it prepares a search: asked again every
// half second, for 30 s at most.
constexpr int kResendIntervalMs = 500;
constexpr int kMaxResends = 60;
constexpr int kPlatformPageSize = 50;
constexpr int kNvrPageSize = 20;

QString tk(const char *key)
{
    return AppLanguageTr::translate(QString::fromLatin1(key));
}

} // namespace

AICompareSearchWidget::AICompareSearchWidget(QWidget *parent) : BaseWidget(parent)
{
    qRegisterMetaType<std::vector<ST_MSGNvrMulitObectDataIndex>>("std::vector<ST_MSGNvrMulitObectDataIndex>");
    buildForm();
    initForm();
    // The analysis servers are known before the first result needs one's pictures.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
}

AICompareSearchWidget::~AICompareSearchWidget()
{
    delete m_pPersonGroupTree;
}

void AICompareSearchWidget::initForm()
{
    m_mapKeyIndex.clear();
    m_modeGroup = new QButtonGroup(this);
    for (QPushButton *b : {m_platform, m_nvr}) {
        b->setCheckable(true);
        m_modeGroup->addButton(b);
    }
    m_modeGroup->setExclusive(true);
    m_platform->setChecked(true);
    for (QWidget *w : {static_cast<QWidget *>(m_searchType), static_cast<QWidget *>(m_type),
                       static_cast<QWidget *>(m_temperature)})
        w->installEventFilter(this);
    AppStyleHelper::updateWidgetStyle(m_search, 4);
    AppStyleHelper::updateWidgetStyle(m_export, 4);
    AppStyleHelper::updateWidgetStyle(m_platform, 29);
    AppStyleHelper::updateWidgetStyle(m_nvr, 29);
    AppStyleHelper::updateWidgetStyle(m_channels, 23);
    AppStyleHelper::updateWidgetStyle(m_nvrChannels, 23);
    connect(m_nvrDevices, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AICompareSearchWidget::slotNvrDeviceSelectChanged);
    m_grid->initGrid(kPlatformPageSize, 4, 220);
    m_shell->showPages(1, 1, kPlatformPageSize, 0);
    m_search->setIcon(QIcon(QStringLiteral(":images/home/common/common_16/autoSearch_16.png")));
    m_export->setIcon(QIcon(QStringLiteral(":images/home/common/common_16/export_16.png")));
    m_time->setReadOnly(true);
    m_time->installEventFilter(this);
    QAction *calendar = m_time->addAction(QIcon(QStringLiteral(":/images/other_svg/calendar.svg")), QLineEdit::TrailingPosition);
    connect(calendar, &QAction::triggered, this, &AICompareSearchWidget::showZNCalendarWidget);
    m_calendar = new CalendarPluginPopup(
            this, [this](const QDateTime &start, const QDateTime &end) { slotCalendarChanged(start, end); });
    const QDateTime now = QDateTime::currentDateTime();
    slotCalendarChanged(QDateTime(now.date().addDays(-1), QTime(0, 0)), now);
    connect(m_searchType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &AICompareSearchWidget::slotSearchTypeChanged);
    // Person types added or renamed on another page.
    connect(DAXClientPersonLibManager::instance(), &DAXClientPersonLibManager::signalPersonTypeChanged, this,
            &AICompareSearchWidget::getPersonType);
    connect(DAXClientSnapManager::instance(), &DAXClientSnapManager::signalNvrMulitObectDataDownloadNotifyMessage, this,
            &AICompareSearchWidget::slot_nvrMulitObectDataDownloadNotifyMessage);
    m_pRefreshTimer = new QTimer(this);
    m_pRefreshTimer->setSingleShot(true);
    connect(m_pRefreshTimer, &QTimer::timeout, this, &AICompareSearchWidget::slotRefreshDevTree);
    m_pictureTimer = new QTimer(this);
    m_pictureTimer->setSingleShot(true);
    connect(m_pictureTimer, &QTimer::timeout, this, [this] {
        if (!m_searching)
            return;
        qWarning() << "AICompareSearchWidget: pictures timed out," << m_tasks.size() << "tasks," << m_cellsLeft
                   << "cells left";
        endSearch(false);
    });
    m_exportJob = new CompareExportJob(this);
    connect(m_exportJob, &CompareExportJob::finished, this, [this](const QString &, bool ok, const QString &message) {
        tip(message, ok ? 1 : 2);
    });
    retranslateUi();
    updateModeWidgets();
}

void AICompareSearchWidget::retranslateUi()
{
    const int temperature = m_temperature->currentIndex();
    const int type = m_type->currentIndex();
    const int searchType = m_searchType->currentIndex();
    m_searchTypeLabel->setText(tk("TK_SearchType"));
    m_search->setText(tk("TK_Search"));
    m_export->setText(tk("TK_Export"));
    m_nvr->setText(tk("TK_NVR"));
    m_nvrLabel->setText(tk("TK_NVR"));
    m_platform->setText(tk("TK_PlatForm"));
    initSearchConditions();
    {
        const QSignalBlocker block(m_searchType);
        m_searchType->setCurrentIndex(std::max(0, searchType));
    }
    getPersonType();
    m_temperature->setCurrentIndex(std::max(0, temperature));
    if (m_nSearchMode == 0)
        m_type->setCurrentIndex(std::max(0, std::min(type, m_type->count() - 1)));
    m_channels->updateGeometry();
    m_shell->retranslate();
    if (m_calendar)
        m_calendar->setTexts({tk("TK_StartTime"), tk("TK_EndTime"), tk("TK_OK"), tk("TK_Cancel")});
}

void AICompareSearchWidget::initSearchConditions()
{
    m_id->setPlaceholderText(tk("TK_IdInputTip"));
    {
        const QSignalBlocker block(m_temperature);
        m_temperature->clear();
        m_temperature->addItem(tk("TK_AllTemperature"), 1);
        m_temperature->addItem(tk("TK_OverTemperature"), 2);
        m_temperature->addItem(tk("TK_NormalTemperature"), 3);
        m_temperature->addItem(tk("TK_LowTemp"), 4);
        m_temperature->addItem(tk("TK_AbnormalTemperature"), 5);
    }
    const QSignalBlocker block(m_searchType);
    m_searchType->clear();
    m_searchType->addItem(tk("TK_SearchByLib"), 1);
    m_searchType->addItem(tk("TK_SearchByDev"), 2);
}

void AICompareSearchWidget::loadLibraries()
{
    // Read when the page shows; the tree is rebuilt from the answer.
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this, [this](TelvarGetPersonGroupListResponseMessage &answer) {
                m_vecPersonGroups = answer.get_person_groups();
                const std::vector<NODE> nodes = DAXClientPersonLibManager::instance()->setPersonGroups(m_vecPersonGroups);
                m_org->clear();
                m_org->setMaxVisibleItems(25);
                if (nodes.empty())
                    return;
                delete m_pPersonGroupTree;
                m_pPersonGroupTree = new ZNTreeView;
                m_pPersonGroupTree->clearItemData();
                m_pPersonGroupTree->appendItemData(nodes, true);
                m_pPersonGroupTree->expandThree();
                m_org->setTreeView(m_pPersonGroupTree);
                if (m_pPersonGroupTree->setCurrentItemTo(nodes.front().uid))
                    m_org->showTreeCurrent();
            });
}

void AICompareSearchWidget::getPersonType()
{
    if (m_nSearchMode == 1)
        return;
    const QVariant current = m_type->currentData();
    m_type->clear();
    m_type->addItem(tk("TK_AllPerson"));
    if (m_searchType->currentData().toInt() == 2)
        m_type->addItem(tk("TK_Stranger"), 0);
    TelvarGetPersonTypeRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    ClientRequest::send<TelvarGetPersonTypeResponseMessage>(
            request, this, [this, current](TelvarGetPersonTypeResponseMessage &answer) {
                if (m_nSearchMode == 1)
                    return;
                for (const TelvarPersonType &t : answer.get_types())
                    m_type->addItem(AppTranslationHelper::getStringAfterTranslation(QString::fromStdString(t.get_type_name())),
                                    t.get_type_code());
                const int index = current.isValid() ? m_type->findData(current) : -1;
                if (index >= 0)
                    m_type->setCurrentIndex(index);
            });
}

void AICompareSearchWidget::updateModeWidgets()
{
    const bool recorder = m_nSearchMode == 1;
    m_nvrDevices->setVisible(recorder);
    m_nvrLabel->setVisible(recorder);
    m_nvrChannels->setVisible(recorder);
    m_searchType->setVisible(!recorder);
    m_searchTypeLabel->setVisible(!recorder);
    const bool byLibrary = m_searchType->currentData().toInt() == 1;
    m_org->setVisible(!recorder && byLibrary);
    m_channels->setVisible(!recorder && !byLibrary);
    m_id->setVisible(!recorder && byLibrary);
    // A recorder's page size is the operator's choice; the platform's is 50.
    m_pageTool->isHideSwitchPageCombox(!recorder);
}

void AICompareSearchWidget::slotSearchTypeChanged(int)
{
    m_id->clear();
    updateModeWidgets();
    getPersonType();
}

void AICompareSearchWidget::refreshPlatformChannels()
{
    m_channels->clearItems();
    // The channels that measure temperature: a comparison carries the
    // temperature its thermal camera took.
    for (const auto &device : ThermalChannels::getCurUserThermalChannels())
        for (const TelvarChannel &c : device.second)
            m_channels->addCheckItem(QString::fromStdString(c.get_channel_name()),
                                     QString::fromStdString(c.get_channel_uid()), true);
}

void AICompareSearchWidget::refreshNvrDevices()
{
    const QSignalBlocker block(m_nvrDevices);
    const QVariant current = m_nvrDevices->currentData();
    m_nvrDevices->clear();
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices())
        if (DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Recorder | DeviceCap::Analysed)
            && (d.get_ai_detect() & 1))
            m_nvrDevices->addItem(QString::fromStdString(d.get_device_name()), d.get_id());
    const int index = m_nvrDevices->findData(current);
    m_nvrDevices->setCurrentIndex(index >= 0 ? index : (m_nvrDevices->count() > 0 ? 0 : -1));
    slotNvrDeviceSelectChanged(m_nvrDevices->currentIndex());
}

void AICompareSearchWidget::slotNvrDeviceSelectChanged(int)
{
    m_nvrChannels->clearItems();
    const int device = m_nvrDevices->currentData().toInt();
    if (device <= 0)
        return;
    // The recorder's channels of thermal cameras.
    const auto channels = ThermalChannels::getCurUserThermalChannels();
    const auto it = channels.find(device);
    if (it != channels.end())
        for (const TelvarChannel &c : it->second)
            m_nvrChannels->addCheckItem(QString::fromStdString(c.get_channel_name()),
                                        QString::fromStdString(c.get_channel_uid()), true);
    loadNvrPersonTypes(device);
}

void AICompareSearchWidget::loadNvrPersonTypes(int deviceId)
{
    m_type->clear();
    m_type->addItem(tk("TK_AllPerson"));
    TelvarGetArchiveTypeRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    request.kind = 2;
    request.device_id = deviceId;
    ClientRequest::send<TelvarGetArchiveTypeResponseMessage>(
            request, this, [this, deviceId](TelvarGetArchiveTypeResponseMessage &answer) {
                if (m_nSearchMode != 1 || m_nvrDevices->currentData().toInt() != deviceId)
                    return;
                for (const TelvarPersonType &t : answer.get_types())
                    m_type->addItem(QString::fromStdString(t.get_type_name()));
            });
}

void AICompareSearchWidget::doAfterWidgetShow()
{
    loadLibraries();
    getPersonType();
    refreshPlatformChannels();
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &AICompareSearchWidget::slotDeviceInfoChanged, Qt::UniqueConnection);
    on_pushButtonSearch_clicked();
}

void AICompareSearchWidget::releaseResource()
{
    cancelSearch();
    disconnect(SessionDevices::notices(), nullptr, this, nullptr);
    if (m_exportJob)
        m_exportJob->stop();
}

void AICompareSearchWidget::processSpecialParam(const ParamMap &)
{
    qDebug() << "AICompareSearchWidget::processSpecialParam()";
}

void AICompareSearchWidget::slotDeviceInfoChanged(const TelvarDevice &device)
{
    qDebug().noquote() << "AICompareSearchWidget::slotDeviceInfoChanged name:"
                       << QString::fromStdString(device.get_device_name()).left(64);
    // A burst of changes refreshes the lists once.
    m_pRefreshTimer->start(1000);
}

void AICompareSearchWidget::slotRefreshDevTree()
{
    m_pRefreshTimer->stop();
    refreshPlatformChannels();
    refreshNvrDevices();
}

void AICompareSearchWidget::on_pushButtonPlatform_clicked()
{
    m_nSearchMode = 0;
    m_grid->clearDataCache();
    m_shell->showPages(1, 1, kPlatformPageSize, 0);
    if (m_pExportDialog)
        m_pExportDialog->setBigPixmapVisible(true);
    updateModeWidgets();
    getPersonType();
    on_pushButtonSearch_clicked();
}

void AICompareSearchWidget::on_pushButtonAiNvr_clicked()
{
    m_nSearchMode = 1;
    updateModeWidgets();
    m_grid->clearDataCache();
    m_shell->showPages(1, 1, kNvrPageSize, 0);
    refreshNvrDevices();
    if (m_pExportDialog)
        m_pExportDialog->setBigPixmapVisible(false);
    on_pushButtonSearch_clicked();
}

void AICompareSearchWidget::slotCalendarChanged(QDateTime startTime, QDateTime stopTime)
{
    const QString format = DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    m_time->setText(startTime.toString(format) + QLatin1Char('~') + stopTime.toString(format));
}

void AICompareSearchWidget::showZNCalendarWidget(bool)
{
    if (!m_calendar || !m_calendar->isAvailable())
        return;
    const QStringList parts = m_time->text().split(QLatin1Char('~'));
    if (parts.size() != 2)
        return;
    m_calendar->show(mapToGlobal(m_time->pos() + QPoint(0, m_time->height() + 15)));
    const QString format = DateTimeFormat::chosen(QLatin1String(kTimeFormat));
    m_calendar->setRange(QDateTime::fromString(parts.at(0), format), QDateTime::fromString(parts.at(1), format));
}

bool AICompareSearchWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_time && event->type() == QEvent::MouseButtonPress) {
        showZNCalendarWidget(true);
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

void AICompareSearchWidget::resizeEvent(QResizeEvent *)
{
    const int width = this->width() > 1280 ? 150 : 110;
    m_nvrDevices->setFixedWidth(width);
    m_nvrChannels->setFixedWidth(width);
}

void AICompareSearchWidget::setControlsEnabled(bool enabled)
{
    m_pageTool->enablePageTool(enabled);
    for (QPushButton *b : {m_search, m_export, m_nvr, m_platform})
        b->setEnabled(enabled);
}

void AICompareSearchWidget::tip(const QString &text, int kind)
{
    m_lastTip = text;
    setTips(text, kind);
}

CompareConditions AICompareSearchWidget::conditions() const
{
    CompareConditions c;
    c.mode = m_nSearchMode;
    c.searchBy = m_searchType->currentData().toInt() == 2 ? 2 : 1;
    const QStringList parts = m_time->text().split(QLatin1Char('~'));
    if (parts.size() == 2) {
        const QString format = DateTimeFormat::chosen(QLatin1String(kTimeFormat));
        const QDateTime start = QDateTime::fromString(parts.at(0), format);
        const QDateTime end = QDateTime::fromString(parts.at(1), format);
        if (start.isValid() && end.isValid()) {
            c.start = start.toString(QLatin1String(kTimeFormat));
            c.end = end.toString(QLatin1String(kTimeFormat));
        }
    }
    // Only the active mode's camera box counts.
    const ZNCheckboxComboBox *box = m_nSearchMode == 1 ? m_nvrChannels : m_channels;
    for (const QVariant &uid : box->checkedData())
        c.channelUids.push_back(uid.toString().toStdString());
    if (m_nSearchMode == 1) {
        c.nvrPersonType = m_type->currentIndex() > 0 ? m_type->currentText() : QString();
    } else {
        NODE node;
        c.libraryId = m_pPersonGroupTree && m_pPersonGroupTree->getCurrentItemData(node) && node.id > 0 ? node.id : 1;
        if (m_type->currentIndex() > 0)
            c.personType = m_type->currentData().toInt();
    }
    c.temperatureCondition = m_temperature->currentData().isValid() ? m_temperature->currentData().toInt() : 1;
    if (m_nSearchMode == 0 && c.searchBy == 1)
        c.certificateNo = m_id->text();
    return c;
}

void AICompareSearchWidget::on_pushButtonSearch_clicked()
{
    if (m_exportJob)
        m_exportJob->stop();
    m_nNvrSearchId = 0;
    const QString id = m_id->text();
    if (!id.isEmpty()) {
        QString error;
        if (!APPTextValidator::isNormalStringFormat(id, error) || !APPTextValidator::isStringLengthValid(id, error, 0, 20)) {
            m_id->clear();
            m_id->setPlaceholderText(error);
            return;
        }
    }
    const CompareConditions c = conditions();
    if ((c.mode == 1 || c.searchBy == 2) && c.channelUids.empty()) {
        tip(tk("TK_NoDevice"), 2);
        return;
    }
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void AICompareSearchWidget::cancelSearch()
{
    if (m_requestTicket)
        ClientRequest::cancel(m_requestTicket);
    m_requestTicket = 0;
    if (m_resend)
        m_resend->cancel();
    m_tasks.clear();
    FileRequest::cancelAll(this);
    m_mapKeyIndex.clear();
    m_earlyNotices.clear();
    m_cellsLeft = 0;
    m_awaitingAnswer = false;
    m_pictureTimer->stop();
}

void AICompareSearchWidget::slotGoToPage(int pageNum, int pageSize)
{
    pageNum = std::max(1, pageNum);
    pageSize = std::max(10, pageSize);
    m_grid->setUnitCount(pageSize);
    qDebug() << "AICompareSearchWidget::slotGoToPage req: pageNum:" << pageNum << " pageSize:" << pageSize;
    cancelSearch();
    const CompareConditions c = conditions();
    if ((c.mode == 1 || c.searchBy == 2) && c.channelUids.empty()) {
        tip(tk("TK_NoDevice"), 2);
        return;
    }
    TelvarGetSnapCompareResultRequestMessage request;
    fillCompareRequest(c, pageNum, pageSize, request);
    m_grid->clearDataCache();
    m_vecResults.clear();
    m_searching = true;
    m_awaitingAnswer = true;
    setControlsEnabled(false);
    const auto failed = [this](const ClientRequestError &error) {
        m_requestTicket = 0;
        m_awaitingAnswer = false;
        m_nNvrSearchId = 0;
        m_grid->clearDataCache();
        m_grid->updateDataFromCache();
        const QString text = error.code() == TelvarError::NvrSearchPending && m_nSearchMode == 1 ? tk("TK_NoData")
                                                                                                  : error.text();
        endSearch(false);
        slotSearchFailed(text);
    };
    if (c.mode == 1) {
        request.nvr_search_id = m_nNvrSearchId;
        request.continuation = 0;
        ResendingRequest::Options options;
        options.intervalMs = kResendIntervalMs;
        options.maxResends = kMaxResends;
        m_resend = ResendingRequest::send<TelvarGetSnapCompareResultResponseMessage, TelvarGetSnapCompareResultRequestMessage>(
                request, this,
                [](TelvarGetSnapCompareResultRequestMessage &next, const TelvarGetSnapCompareResultResponseMessage &busy) {
                    next.nvr_search_id = busy.get_nvr_search_id();
                    next.continuation = 1;
                },
                [this](TelvarGetSnapCompareResultResponseMessage &answer) { showNvrPage(answer); }, failed, options);
    } else {
        m_requestTicket = ClientRequest::send<TelvarGetSnapCompareResultResponseMessage>(
                request, this, [this](TelvarGetSnapCompareResultResponseMessage &answer) { showPlatformPage(answer); },
                failed);
    }
}

void AICompareSearchWidget::on_pushButtonExport_clicked()
{
    if (!m_pExportDialog) {
        m_pExportDialog = new AICompareSearchExport(this);
        connect(m_pExportDialog, &AICompareSearchExport::sig_exportParamConfirmed, this,
                [this](const QString &file, AICompareSearchExport::ExportImageType type) {
                    slotExportParamConfirmed(file, int(type));
                });
    }
    m_pExportDialog->setBigPixmapVisible(m_nSearchMode == 0);
    m_pExportDialog->showZNDialog();
}

void AICompareSearchWidget::slotExportParamConfirmed(QString exportRsFileName, int type)
{
    if (m_pExportDialog)
        m_pExportDialog->close();
    ComparePictureMode mode = ComparePictureMode(std::clamp(type, 0, 2));
    // The big pictures are the analysis servers' only.
    if (m_nSearchMode == 1 && mode == ComparePictureMode::BigPixmap)
        mode = ComparePictureMode::NoPixmap;
    m_exportJob->start(conditions(), mode, exportRsFileName);
}

QString AICompareSearchWidget::lastExportFolder()
{
    return AICompareSearchExport::lastFolder();
}

AICompareSearchExport *AICompareSearchWidget::exportDialog() const
{
    return m_pExportDialog.data();
}
