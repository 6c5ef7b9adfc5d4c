#include "devconfig/recorder/formnvranddvrconfigsetwidget.h"

#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/treenode.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/device/daxclientdeviceparammanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "devconfig/kit/devconfigasync.h"
#include "devconfig/recorder/ddnswidget.h"
#include "devconfig/recorder/newnvrrecordconfigwidget.h"
#include "devconfig/recorder/newnvrstorageconfigwidget.h"
#include "devconfig/tabs/systemmaintenance.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "message/deviceparamwritemessages.h"

#include <QtCore/QDebug>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kDdnsTab = 0;
constexpr int kRecordTab = 1;
constexpr int kMaintenanceTab = 2;
constexpr int kBaseModelSubType = 9999;

const QString kTabWidthSheet = QStringLiteral("QTabBar::tab {width: 140;}");
const QString kHiddenTabsSheet = QStringLiteral(
        "QTabBar::tab:disabled {padding: 0px;min-width: 0px;width: 0; color: transparent;border-bottom: 3px solid transparent;}");

} // namespace

FormNvrAndDvrConfigSetWidget::FormNvrAndDvrConfigSetWidget(QWidget *parent) : DevConfigKindHost(parent)
{
    setObjectName(QStringLiteral("FormNvrAndDvrConfigSetWidget"));
    buildForm();
    m_dialog = new ZNMessageDialog(this);
    m_dialog->setObjectName(QStringLiteral("ddnsSaveDialog"));
    initForm();
}

FormNvrAndDvrConfigSetWidget::~FormNvrAndDvrConfigSetWidget() = default;

void FormNvrAndDvrConfigSetWidget::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);

    auto *ddnsTab = new QWidget(m_tabs);
    ddnsTab->setObjectName(QStringLiteral("DDNSTab"));
    auto *ddnsGrid = new QGridLayout(ddnsTab);
    m_ddns = new ddnsWidget(ddnsTab);
    ddnsGrid->addWidget(m_ddns, 0, 0);
    ddnsGrid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    ddnsGrid->setColumnStretch(0, 1);
    ddnsGrid->setColumnStretch(1, 1);
    m_tabs->addTab(ddnsTab, QString());

    auto *recordTab = new QWidget(m_tabs);
    recordTab->setObjectName(QStringLiteral("TabRecordConfig"));
    auto *recordRow = new QHBoxLayout(recordTab);
    m_side = new QListWidget(recordTab);
    m_side->setObjectName(QStringLiteral("listWidget"));
    recordRow->addWidget(m_side, 1);
    auto *views = new QVBoxLayout;
    m_record = new NewNvrRecordConfigWidget(recordTab);
    m_record->setObjectName(QStringLiteral("widgetConfig"));
    m_storage = new NewNvrStorageConfigWidget(recordTab);
    m_storage->setObjectName(QStringLiteral("widgetStorage"));
    views->addWidget(m_record);
    views->addWidget(m_storage);
    recordRow->addLayout(views, 6);
    m_tabs->addTab(recordTab, QString());

    m_maintenance = new SystemMaintenance;
    m_maintenance->setObjectName(QStringLiteral("SystemMaintenanceTab"));
    m_tabs->addTab(m_maintenance, QString());
    m_tabs->setCurrentIndex(kMaintenanceTab);
}

void FormNvrAndDvrConfigSetWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_tabs, 16);
    AppStyleHelper::updateWidgetStyle(m_side, 18);
    m_tabs->setStyleSheet(kTabWidthSheet);
    retranslateUi();
    disconnect(m_ddns, &DevConfigDdnsPage::testDDNS, this, &FormNvrAndDvrConfigSetWidget::slot_TestDDNS);
    connect(m_ddns, &DevConfigDdnsPage::testDDNS, this, &FormNvrAndDvrConfigSetWidget::slot_TestDDNS);
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormNvrAndDvrConfigSetWidget::slot_TabChanged);

    connect(m_record, &NewNvrRecordConfigWidget::loaded, this, [this](bool ok, const QString &text) {
        if (!ok)
            showMessage(text, 2);
    });
    connect(m_record, &NewNvrRecordConfigWidget::applied, this, [this](bool ok, const QString &text) {
        showMessage(ok ? AppLanguageTr::translate("TK_SaveSuccess") : text, ok ? 1 : 2);
    });
    connect(m_storage, &NewNvrStorageConfigWidget::disksLoaded, this, [this](bool ok, const QString &text) {
        if (!ok)
            showMessage(text, 2);
    });
    connect(m_storage, &NewNvrStorageConfigWidget::applied, this, [this](bool ok, const QString &text) {
        showMessage(ok ? AppLanguageTr::translate("TK_SaveSuccess") : text, ok ? 1 : 2);
    });
}

void FormNvrAndDvrConfigSetWidget::retranslateUi()
{
    m_tabs->setTabText(kDdnsTab, AppLanguageTr::translate("TK_DDNS"));
    m_tabs->setTabText(kRecordTab, AppLanguageTr::translate("TK_RecordConfig"));
    m_tabs->setTabText(kMaintenanceTab, AppLanguageTr::translate("TK_SystemMaintenance"));
    fillSideList();
    refreshSideView();
}

void FormNvrAndDvrConfigSetWidget::fillSideList()
{
    disconnect(m_side, &QListWidget::itemClicked, this, &FormNvrAndDvrConfigSetWidget::listWidgetClicked);
    m_side->clear();
    m_side->addItem(AppLanguageTr::translate("TK_RecoderConfig"));
    m_side->addItem(AppLanguageTr::translate("TK_Storage"));
    m_side->setCurrentRow(0);
    m_storage->hide();
    m_record->show();
    connect(m_side, &QListWidget::itemClicked, this, &FormNvrAndDvrConfigSetWidget::listWidgetClicked);
}

void FormNvrAndDvrConfigSetWidget::setDeviceBaseParam(const TelvarGetDeviceBaseParamResponseMessage &param)
{
    m_baseParam = std::make_unique<TelvarGetDeviceBaseParamResponseMessage>(param);
}

const TelvarDevice *FormNvrAndDvrConfigSetWidget::device() const
{
    return m_deviceId < 0 ? nullptr : SessionDevices::getDevicesById(m_deviceId);
}

void FormNvrAndDvrConfigSetWidget::showMessage(const QString &text, int kind)
{
    ZNMessageBoxFlowDownWidget::showMessage(text, this, kind);
}

void FormNvrAndDvrConfigSetWidget::treeItemDoubleClickedSlot(TelvarChannel *channel, Node node)
{
    if (!channel)
        return;
    m_channelUid = channel->get_channel_uid();
    const TelvarDevice *d = SessionDevices::getDevicesById(channel->get_device_id());
    m_deviceId = d ? d->get_id() : -1;
    if (!d || !node.object)
        return;
    disconnect(m_tabs, &QTabWidget::currentChanged, this, &FormNvrAndDvrConfigSetWidget::slot_TabChanged);
    updateTabsForDevice();
    connect(m_tabs, &QTabWidget::currentChanged, this, &FormNvrAndDvrConfigSetWidget::slot_TabChanged);
    queryCurrentTab();
}

void FormNvrAndDvrConfigSetWidget::updateTabsForDevice()
{
    const bool baseModel = m_baseParam && m_baseParam->get_device_sub_type() == kBaseModelSubType;
    for (int tab : {kDdnsTab, kRecordTab}) {
        m_tabs->setTabEnabled(tab, !baseModel);
        // The tab widget shows its current page itself; showing another
        // here would float it over the current one.
        if (baseModel)
            m_tabs->widget(tab)->hide();
    }
    m_tabs->setStyleSheet(baseModel ? kHiddenTabsSheet : kTabWidthSheet);
    if (baseModel)
        m_tabs->setCurrentIndex(kMaintenanceTab);
}

void FormNvrAndDvrConfigSetWidget::tabChangeSlot(int index)
{
    m_tabs->setCurrentIndex(index);
}

void FormNvrAndDvrConfigSetWidget::queryCurrentTab()
{
    const int tab = m_tabs->currentIndex();
    if (QWidget *page = m_tabs->currentWidget())
        page->setEnabled(true);
    Q_EMIT hideOrShowDefaultConfigSignal(false);
    // The maintenance tab has buttons of its own: Apply writes nothing there.
    Q_EMIT hideOrShowApplyButton(tab != kMaintenanceTab);
    if (tab == kDdnsTab) {
        queryDDNSProvider();
    } else if (tab == kRecordTab) {
        refreshSideView();
    } else if (tab == kMaintenanceTab) {
        m_maintenance->setChannel(SessionDevices::getChannelByUid(QString::fromStdString(m_channelUid)));
        if (m_baseParam)
            m_maintenance->setDeviceBaseParam(*m_baseParam);
    }
}

template<class Req>
bool FormNvrAndDvrConfigSetWidget::fillDdnsTarget(Req &request, const char *cmd) const
{
    const TelvarDevice *d = device();
    if (!d)
        return false;
    request.setCmd(cmd);
    request.setCMUID(std::to_string(d->get_cmu_id()));
    // DDNS is the recorder's, not a channel's.
    request.setChannelUID(std::string());
    request.device_id = d->get_id();
    return true;
}

void FormNvrAndDvrConfigSetWidget::sendAsync(const TelvarRequestMessage &request)
{
    // Only the latest request's answer counts.
    devconfig::cancelTracked(m_waiting);
    m_pendingTab = kDdnsTab;
    const int askingTab = m_pendingTab;
    m_waiting = devconfig::sendTracked(request, this, [this, askingTab](const devconfig::AsyncAnswer &answer) {
        m_waiting = 0;
        handleAsyncResponse(askingTab, answer);
    });
    m_pendingHandle = m_waiting;
}

void FormNvrAndDvrConfigSetWidget::queryDDNSProvider()
{
    if (m_channelUid.empty() || !device())
        return;
    ++m_ddnsLoads;
    m_ddns->clearParam();
    TelvarGetDDNSProviderRequestMessage request;
    if (fillDdnsTarget(request, "get_ddns_provider"))
        sendAsync(request);
}

void FormNvrAndDvrConfigSetWidget::queryDDNSParam()
{
    TelvarGetDDNSRequestMessage request;
    if (fillDdnsTarget(request, "get_ddns_param"))
        sendAsync(request);
}

void FormNvrAndDvrConfigSetWidget::handleAsyncResponse(int askingTab, const devconfig::AsyncAnswer &answer)
{
    // -13: the recorder lacks what the tab shows; the tab that asked stays
    // off until it is read again, whichever tab is current now.
    if (answer.code == -13 && askingTab >= 0) {
        if (QWidget *page = m_tabs->widget(askingTab))
            page->setEnabled(false);
        if (askingTab == m_tabs->currentIndex())
            Q_EMIT hideOrShowApplyButton(false);
    }
    devconfig::reportAsyncFailure(answer, this, 2, "FormNvrAndDvrConfigSetWidget::event");
    if (answer.usable()) {
        const QString name = answer.response->getClassName();
        if (name == QLatin1String("TelvarGetDDNSResponseMessage")) {
            m_ddns->setDDNSParam(static_cast<TelvarGetDDNSResponseMessage *>(answer.response));
            Q_EMIT ddnsLoaded(true);
        } else if (name == QLatin1String("TelvarGetDDNSProviderResponseMessage")) {
            m_ddns->setDDNSProviderList(static_cast<TelvarGetDDNSProviderResponseMessage *>(answer.response));
            queryDDNSParam();
        } else {
            qWarning() << "FormNvrAndDvrConfigSetWidget::event respMsg is unknow";
        }
    } else {
        Q_EMIT ddnsLoaded(false);
    }
}

void FormNvrAndDvrConfigSetWidget::applyChangeSlot(bool)
{
    switch (m_tabs->currentIndex()) {
    case kDdnsTab:
        applyDDNSParam();
        break;
    case kRecordTab:
        applyRecordConfig();
        break;
    default:
        break;
    }
}

void FormNvrAndDvrConfigSetWidget::applyDDNSParam()
{
    // A form that fails its checks is not sent and does not become the
    // reference: leaving the tab still offers to keep or drop it.
    if (!m_ddns->verifyParam()) {
        showMessage(AppLanguageTr::translate("TK_Fail") + QStringLiteral(": ") + m_ddns->verifyText(), 2);
        Q_EMIT ddnsSaved(false);
        return;
    }
    if (!SessionDevices::getChannelByUid(QString::fromStdString(m_channelUid)))
        return;
    TelvarSetDDNSRequestMessage request;
    if (!fillDdnsTarget(request, "set_ddns_param"))
        return;
    TelvarDDNSParam param;
    m_ddns->getDDNSParam(param);
    request.setDDNSParam(param);
    const int loads = m_ddnsLoads;
    const std::string channelUid = m_channelUid;
    ClientRequest::cancel(m_ddnsWriteTicket);
    m_ddnsWriteTicket = ClientRequest::send<TelvarSetDDNSResponseMessage>(
            request, this,
            [this, param, loads, channelUid](TelvarSetDDNSResponseMessage &) {
                m_ddnsWriteTicket = 0;
                if (loads == m_ddnsLoads)
                    m_ddns->setOriginalParam(param);
                showMessage(AppLanguageTr::translate("TK_ModifySuccess"), 1);
                CuDAXClientLogManager::instance()->addLog(LogKind::SetDdns,
                                                          SessionDevices::getDevNameByChannelID(channelUid),
                                                          QStringLiteral("TK_DeviceConfig"));
                Q_EMIT ddnsSaved(true);
            },
            [this](const ClientRequestError &error) {
                m_ddnsWriteTicket = 0;
                showMessage(AppLanguageTr::translate("TK_Fail") + QStringLiteral(": ") + error.text(), 2);
                Q_EMIT ddnsSaved(false);
            });
}

void FormNvrAndDvrConfigSetWidget::applyRecordConfig()
{
    const TelvarDevice *d = device();
    if (!d)
        return;
    if (m_side->currentRow() == 0) {
        if (!m_record->applyRecordPolicy(d->get_id()))
            showMessage(m_record->refusal(), 2);
    } else if (!m_storage->applyDiskParam(d->get_id())) {
        showMessage(m_storage->refusal(), 2);
    }
}

void FormNvrAndDvrConfigSetWidget::slot_TabChanged(int)
{
    queryCurrentTab();
    askSaveDDNS();
}

void FormNvrAndDvrConfigSetWidget::askSaveDDNS()
{
    if (!m_ddns->isParamChanged())
        return;
    disconnect(m_dialog, nullptr, nullptr, nullptr);
    connect(m_dialog, &ZNMessageDialog::signalConfirmed, this, &FormNvrAndDvrConfigSetWidget::slot_DDNSParamSave);
    connect(m_dialog, &ZNMessageDialog::signalCanceled, this, &FormNvrAndDvrConfigSetWidget::slot_DDNSCancel);
    m_dialog->showDialog(AppLanguageTr::translate("TK_DDNS"), AppLanguageTr::translate("TK_IsSaveDDNSConfiguration"), 1,
                         QVariant());
}

void FormNvrAndDvrConfigSetWidget::slot_DDNSParamSave()
{
    applyDDNSParam();
}

void FormNvrAndDvrConfigSetWidget::slot_DDNSCancel()
{
    m_ddns->restoreParam();
}

void FormNvrAndDvrConfigSetWidget::slot_TestDDNS()
{
    TelvarTestDDNSRequestMessage request;
    if (!fillDdnsTarget(request, "test_ddns_param"))
        return;
    TelvarDDNSParam param;
    m_ddns->getDDNSParam(param);
    request.setDDNSParam(param);
    ClientRequest::cancel(m_ddnsTestTicket);
    m_ddnsTestTicket = ClientRequest::send<TelvarTestDDNSResponseMessage>(
            request, this,
            [this](TelvarTestDDNSResponseMessage &) {
                m_ddnsTestTicket = 0;
                showMessage(AppLanguageTr::translate("TK_TestDDNSOK"), 1);
                Q_EMIT ddnsTested(true);
            },
            [this](const ClientRequestError &error) {
                m_ddnsTestTicket = 0;
                showMessage(AppLanguageTr::translate("TK_TestDDNSFail") + QStringLiteral(": ") + error.text(), 2);
                Q_EMIT ddnsTested(false);
            });
}

void FormNvrAndDvrConfigSetWidget::listWidgetClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    if (m_side->row(item) == 0) {
        m_storage->hide();
        m_record->show();
        return;
    }
    if (const TelvarDevice *d = device())
        m_storage->showDisks(d->get_id());
    m_record->hide();
}

void FormNvrAndDvrConfigSetWidget::refreshSideView()
{
    const TelvarDevice *d = device();
    if (!d || !m_side)
        return;
    if (m_side->currentRow() == 0) {
        m_record->loadRecordPolicy(d->get_id());
    } else {
        m_storage->showDisks(d->get_id());
        m_record->hide();
    }
}
