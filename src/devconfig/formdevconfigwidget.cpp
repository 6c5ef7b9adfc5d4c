#include "devconfig/formdevconfigwidget.h"

#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientrequest.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/asynchandlemanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/daxerrorcodetranslator.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/buttonstateswitch.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/kit/devconfigasync.h"
#include "devconfig/devconfighost.h"
#include "devconfig/devconfigareaform.h"
#include "devconfig/deviceweblink.h"
#include "devconfig/tabs/formconfigsetwidget.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtCore/QDebug>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

QString withColon(const char *key)
{
    return AppLanguageTr::translate(key) + AppLanguageTr::translate("TK_SpaceColon");
}

} // namespace

FormDevConfigWidget::FormDevConfigWidget(QWidget *parent) : BaseWidget(parent)
{
    m_webLink = new DeviceWebLink(this);
    connect(m_webLink, &DeviceWebLink::linkFound, this, &FormDevConfigWidget::showLink);
    setObjectName(QStringLiteral("FormDevConfigWidget"));
    m_ui = buildDevConfigAreaForm(this);
    initForm();
}

FormDevConfigWidget::~FormDevConfigWidget() = default;

void FormDevConfigWidget::initForm()
{
    m_ui.copyButton->hide();
    m_ui.defaultButton->hide();
    m_ui.cancelButton->hide();
    m_ui.upgradeButton->hide();
    m_ui.nameEdit->setEnabled(false);
    AppStyleHelper::updateWidgetStyle(m_ui.baseInfoLabel, 7);
    for (QPushButton *b : {m_ui.defaultButton, m_ui.copyButton, m_ui.applyButton, m_ui.refreshButton})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(findChild<QWidget *>(QStringLiteral("line")), 14);
    AppStyleHelper::updateWidgetStyle(m_ui.nameEdit, 12);
    retranslateUi();
    connect(m_ui.refreshButton, &QPushButton::clicked, this, &FormDevConfigWidget::refreshDevParamSlot);
    connect(m_ui.upgradeButton, &QPushButton::clicked, this, [this] {
        if (const TelvarDevice *d = device()) {
            if (QWidget *dialog = devconfigregistry::createUpgradeDialog(this, *d))
                dialog->show();
        }
    });
    connect(m_ui.editButton, &QPushButton::clicked, this, &FormDevConfigWidget::deviceNameEditSlot);
    connect(m_ui.cancelButton, &QPushButton::clicked, this, &FormDevConfigWidget::deviceNameCancelSlot);
    connect(m_ui.channelHost, &DevConfigKindHost::hideOrShowApplyButton, this,
            &FormDevConfigWidget::hideOrShowApplyButtonSlot);
    connect(AsyncHandleManager::instance(), &AsyncHandleManager::asyncHandleDone, this,
            &FormDevConfigWidget::loadUIParamDone);
    connectConfigKind(0);
    // The frame is the container's alone: a sheet without a selector also
    // framed the label inside it, which then cut its own text.
    m_ui.linkWebWidget->setAttribute(Qt::WA_StyledBackground);
    m_ui.linkWebWidget->setStyleSheet(QStringLiteral("QWidget#linkWebWidget { border:1px solid #393E42; border-radius:0px; }"
                                                  " QLabel { border: none; padding: 2px 4px; }"));
    m_ui.linkWebWidget->hide();
    for (DevConfigKindHost *host : m_ui.hosts)
        host->hide();
}

DevConfigKindHost *FormDevConfigWidget::kindHost(int kind) const
{
    return kind >= 0 && kind < 5 ? m_ui.hosts[kind] : nullptr;
}

void FormDevConfigWidget::connectConfigKind(int kind)
{
    for (DevConfigKindHost *host : m_ui.hosts) {
        disconnect(this, &FormDevConfigWidget::treeItemDoubleClickedSignal, host, nullptr);
        disconnect(m_ui.applyButton, &QPushButton::clicked, host, nullptr);
        disconnect(host, &DevConfigKindHost::hideOrShowDefaultConfigSignal, this, nullptr);
        if (host != m_ui.channelHost)
            disconnect(host, &DevConfigKindHost::hideOrShowApplyButton, this, nullptr);
    }
    disconnect(m_ui.defaultButton, &QPushButton::clicked, this, nullptr);
    disconnect(this, &FormDevConfigWidget::restoreFactorySettingSignal, nullptr, nullptr);
    disconnect(m_ui.copyButton, &QPushButton::clicked, nullptr, nullptr);
    DevConfigKindHost *host = kindHost(kind);
    if (!host)
        return;
    connect(this, &FormDevConfigWidget::treeItemDoubleClickedSignal, host, &DevConfigKindHost::treeItemDoubleClickedSlot);
    if (kind != 3)
        connect(m_ui.applyButton, &QPushButton::clicked, host, &DevConfigKindHost::applyChangeSlot);
    if (kind == 0 || kind == 1) {
        connect(host, &DevConfigKindHost::hideOrShowDefaultConfigSignal, this,
                &FormDevConfigWidget::hideOrShowDefaultConfigSlot);
        connect(m_ui.defaultButton, &QPushButton::clicked, this, &FormDevConfigWidget::restoreFactorySettingSlot);
        connect(this, &FormDevConfigWidget::restoreFactorySettingSignal, host,
                &DevConfigKindHost::slot_RestoreFactorySetting);
    }
    if (kind == 0)
        connect(m_ui.copyButton, &QPushButton::clicked, host, &DevConfigKindHost::copyToClickedSlot);
    if (kind == 1 || kind == 2 || kind == 4)
        connect(host, &DevConfigKindHost::hideOrShowApplyButton, this, &FormDevConfigWidget::hideOrShowApplyButtonSlot);
}

void FormDevConfigWidget::showConfigKind(int kind)
{
    m_kind = kind;
    connectConfigKind(kind);
    for (int k = 0; k < 5; ++k)
        m_ui.hosts[k]->setVisible(k == kind);
    m_ui.noHost->setVisible(kind < 0 || kind >= 5);
    // Only a host that restores anything gets the button.
    m_ui.defaultButton->setVisible((kind == 0 || kind == 1) && m_ui.hosts[kind]->canRestoreFactory());
    m_ui.copyButton->hide();
    m_ui.applyButton->setVisible(kind != 3);
    m_ui.refreshButton->setVisible(kind != 3 && kind != 5);
}

int FormDevConfigWidget::nodeHashes() const
{
    return m_node.uid.count(QLatin1Char('#'));
}

TelvarDevice *FormDevConfigWidget::device() const
{
    return SessionDevices::getDevicesById(m_deviceId);
}

TelvarChannel *FormDevConfigWidget::channel() const
{
    return SessionDevices::getChannelById(m_channelId);
}

QLabel *FormDevConfigWidget::label(const char *name) const
{
    return findChild<QLabel *>(QString::fromLatin1(name));
}

bool FormDevConfigWidget::isCopyAllowed() const
{
    const TelvarDevice *d = device();
    return channel() && d && DeviceTypeTable::has(d->get_device_type_id(), DeviceCap::FacePanel)
           && d->get_access_protocol() == 13;
}

void FormDevConfigWidget::sendAsync(TelvarRequestMessage &request)
{
    // Only the latest request's answer counts.
    devconfig::cancelTracked(m_pending);
    m_pending = devconfig::sendTracked(request, this, [this](const devconfig::AsyncAnswer &answer) {
        m_pending = 0;
        handleAsyncResponse(answer.code, answer.response);
    });
    m_handle = m_pending;
}

void FormDevConfigWidget::treeItemDoubleClickedSlot(Node node, QString tabName)
{
    m_ui.applyButton->setEnabled(false);
    m_ui.cancelButton->hide();
    m_ui.nameEdit->setEnabled(false);
    m_editing = false;
    m_ui.editButton->setText(AppLanguageTr::translate("TK_Edit"));
    m_ui.editButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/edit_16.png")));
    m_linkShown = false;
    const TelvarDevice *d = nullptr;
    const TelvarChannel *c = nullptr;
    qint64 channelNumber = -1;
    if (DeviceTreeNodes::isNodeChecked(node.uid, node.type, node.channelCount)) {
        c = static_cast<const TelvarChannel *>(node.object);
        if (!c)
            return;
        d = SessionDevices::getDevicesById(c->get_device_id());
        if (!d)
            return;
        channelNumber = 0;
        if (DeviceTypes::isNVROrDVRDeviceType(d->get_device_type_id())) {
            QString rest;
            int number = 0;
            if (SessionDevices::parseChannelUID(QString::fromStdString(c->get_channel_uid()), rest, number))
                channelNumber = number;
        }
    } else {
        d = static_cast<const TelvarDevice *>(node.object);
        if (!d)
            return;
    }
    m_deviceId = d->get_id();
    m_channelId = c ? c->get_id() : -99999;
    m_node = node;
    m_pendingTab = tabName;
    // Offered once a copy-to operation exists for the tab host.
    m_ui.copyButton->setVisible(isCopyAllowed() && m_ui.channelHost->canCopyTo());
    TelvarGetDeviceBaseParamRequestMessage request;
    request.setCmd("get_device_base_param");
    request.setDeviceUID(d->get_device_uid());
    request.setCMUID(std::to_string(d->get_cmu_id()));
    request.set_channel_id(channelNumber);
    request.set_device_id(d->get_id());
    sendAsync(request);
}

void FormDevConfigWidget::refreshDevParamSlot()
{
    ButtonStateSwitch guard(m_ui.refreshButton);
    // The node's object points into the cache a change may have reloaded.
    NODE node = m_node;
    if (TelvarChannel *c = channel())
        node.object = c;
    else if (TelvarDevice *d = device())
        node.object = d;
    else
        return;
    // A refresh reads the same tab again rather than going back to the first.
    const QWidget *tab = m_kind == 0 && m_ui.channelHost->isVisible() ? m_ui.channelHost->tabWidget()->currentWidget() : nullptr;
    treeItemDoubleClickedSlot(node, tab ? tab->objectName() : QString());
}

void FormDevConfigWidget::restoreFactorySettingSlot()
{
    Q_EMIT restoreFactorySettingSignal();
}

void FormDevConfigWidget::hideOrShowDefaultConfigSlot(bool show)
{
    const DevConfigKindHost *host = kindHost(m_kind);
    m_ui.defaultButton->setVisible(show && host && host->canRestoreFactory());
}

void FormDevConfigWidget::hideOrShowApplyButtonSlot(bool enable)
{
    m_ui.applyButton->setEnabled(enable);
}

void FormDevConfigWidget::handleAsyncResponse(int code, TelvarResponseMessage *response)
{
    const devconfig::AsyncAnswer answer{code, response};
    devconfig::reportAsyncFailure(answer, this, 3, "FormDevConfigWidget::event");
    if (answer.code != 0)
        m_ui.channelHost->clearVideoCodeForms();
    if (!answer.usable())
        clearDeviceInfo();
    if (answer.usable()) {
        const QString name = response->getClassName();
        if (name == QLatin1String("TelvarGetDeviceBaseParamResponseMessage"))
            onDeviceBaseParamResponse(*static_cast<TelvarGetDeviceBaseParamResponseMessage *>(response));
        else if (name == QLatin1String("TelvarDetectDeviceUpdatePortResponseMessage"))
            onDetectUpgradePortResponse(*static_cast<TelvarDetectDeviceUpdatePortResponseMessage *>(response));
        else
            qWarning() << "FormDevConfigWidget::event respMsg is unknow";
    }
}

void FormDevConfigWidget::onDeviceBaseParamResponse(const TelvarGetDeviceBaseParamResponseMessage &response)
{
    m_baseParam = response;
    initLinkWeb();
    showDeviceBaseInfo(response);
    for (DevConfigKindHost *host : m_ui.hosts)
        host->setDeviceBaseParam(response);
    // A device node hands over its first channel; a device without channels
    // hands over none, and the host keeps what it shows.
    TelvarChannel *c = channel();
    if (!c) {
        std::vector<TelvarChannel> channels;
        if (SessionDevices::getChannelsByDeviceId(m_deviceId, channels) && !channels.empty())
            c = SessionDevices::getChannelById(channels.front().get_id());
    }
    NODE node = m_node;
    Q_EMIT treeItemDoubleClickedSignal(c, node);
    detectUpgradePort();
    if (!m_pendingTab.isEmpty()) {
        m_ui.channelHost->setCurrentTabByName(m_pendingTab);
        m_pendingTab.clear();
    }
}

void FormDevConfigWidget::showDeviceBaseInfo(const TelvarGetDeviceBaseParamResponseMessage &response)
{
    const int hashes = nodeHashes();
    if (hashes == 1) {
        m_ui.baseInfoLabel->setText(AppLanguageTr::translate("TK_DeviceInfo"));
        label("NameLabel")->setText(withColon("TK_DevName"));
    } else if (hashes == 2) {
        m_ui.baseInfoLabel->setText(AppLanguageTr::translate("TK_ChannelInfo"));
        label("NameLabel")->setText(withColon("TK_ChannelName"));
    }
    const TelvarDeviceType *type = SessionDevices::getDeviceTypeById(response.get_device_type());
    label("TypeValue")->setText(type ? AppLanguageTr::translate(QString::fromStdString(type->get_device_type_name()))
                                     : QString());
    label("IpValue")->setText(QString::fromLocal8Bit(response.get_device_ip().c_str()));
    label("IdValue")->setText(QString::fromStdString(response.get_id()));
    m_ui.nameEdit->setText(m_node.name);
    label("ProductModelValue")->setText(QString::fromStdString(response.get_product_model()));
    label("SofVerValue")->setText(QString::fromLocal8Bit(response.get_software_version().c_str()));
    label("SerialNumValue")->setText(QString::fromLocal8Bit(response.get_serial_number().c_str()));
    if (DeviceTypeTable::has(response.get_device_type(), DeviceCap::Decoder)) {
        label("HardwareVLabel")->setText(withColon("TK_DecodeVersion"));
        label("HardwareVValue")->setText(QString::fromStdString(response.get_decoder_version()));
    } else {
        label("HardwareVLabel")->setText(withColon("TK_HardwareVersion"));
        label("HardwareVValue")->setText(QString::fromStdString(response.get_hardware_version()));
    }
    const bool faceBox = DeviceTypeTable::has(response.get_device_type(), DeviceCap::FaceAlgorithm);
    label("labelFaceAlgorithmVer")->setVisible(faceBox);
    label("labelFaceAlgorithmVerValue")->setVisible(faceBox);
    label("labelFaceAlgorithmVerValue")->setText(
            faceBox ? QString::fromLocal8Bit(response.get_face_algorithm_version().c_str()) : QString());
}

void FormDevConfigWidget::clearDeviceInfo()
{
    for (const char *name : {"IpValue", "IdValue", "TypeValue", "SofVerValue", "SerialNumValue", "HardwareVValue",
                             "ProductModelValue"})
        label(name)->clear();
    m_ui.nameEdit->clear();
    m_ui.linkWebWidget->hide();
}

void FormDevConfigWidget::detectUpgradePort()
{
    m_ui.upgradeButton->hide();
    m_upgradable = false;
    const TelvarDevice *d = device();
    if (!d)
        return;
    TelvarDetectDeviceUpdatePortRequestMessage request;
    request.setCmd("detect_device_update_port");
    ST_MSGDevDetectPort entry;
    entry.set_cmu_id(std::to_string(d->get_cmu_id()));
    entry.set_device_uid(d->get_device_uid());
    entry.set_device_id(d->get_id());
    request.setDeviceUidDetectPortList({entry});
    sendAsync(request);
}

void FormDevConfigWidget::onDetectUpgradePortResponse(const TelvarDetectDeviceUpdatePortResponseMessage &response)
{
    if (response.get_results().empty()) {
        m_ui.upgradeButton->hide();
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_GetUpgradeAbilityFail"), this, 1);
        return;
    }
    m_upgradable = response.get_results().front().get_upgradable();
    // Without an upgrade dialog the button would lead nowhere.
    m_ui.upgradeButton->setVisible(m_upgradable && devconfigregistry::hasUpgradeDialog() && !m_editing);
}

// ---- renaming ----

void FormDevConfigWidget::deviceNameEditSlot(bool)
{
    if (!m_editing) {
        m_savedName = m_ui.nameEdit->text();
        m_editing = true;
        m_ui.nameEdit->setEnabled(true);
        m_ui.cancelButton->show();
        m_ui.upgradeButton->hide();
        m_ui.linkWebWidget->hide();
        m_ui.editButton->setText(AppLanguageTr::translate("TK_Save"));
        m_ui.editButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/save_16.png")));
        return;
    }
    // A press while the rename is on its way sends nothing twice.
    if (m_renaming)
        return;
    const QString name = m_ui.nameEdit->text();
    const int hashes = nodeHashes();
    if (hashes != 1 && hashes != 2) {
        leaveEditing();
        return;
    }
    if (name.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NameEmpty"), this, 1);
        return;
    }
    // The panel waits for the answer with Save and Cancel off; the answer
    // renames the record it was sent for, and the panel while it still
    // shows that node.
    const int deviceId = m_deviceId;
    const int channelId = m_channelId;
    const auto stillShown = [this, deviceId, channelId] { return deviceId == m_deviceId && channelId == m_channelId; };
    const auto done = [this, stillShown](bool ok, const char *failedKey) {
        setRenaming(false);
        if (ok)
            return;
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(failedKey), this, 1);
        if (stillShown())
            m_ui.nameEdit->setText(m_savedName);
    };
    setRenaming(true);
    if (hashes == 1) {
        TelvarModifyDeviceNameRequestMessage request;
        request.setCmd("modify_device_name");
        request.set_device_id(deviceId);
        request.setDeviceName(name.toStdString());
        const std::string sent = request.get_device_name();
        ClientRequest::send<TelvarModifyDeviceNameResponseMessage>(
                request, this,
                [this, deviceId, sent, name, stillShown, done](TelvarModifyDeviceNameResponseMessage &) {
                    if (const TelvarDevice *d = SessionDevices::getDevicesById(deviceId)) {
                        TelvarDevice renamed = *d;
                        renamed.set_device_name(sent);
                        SessionDevices::updateDeviceOfCurUser(renamed);
                    }
                    done(true, nullptr);
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeviceNameModifSuccess"), this, 1);
                    CuDAXClientLogManager::instance()->addLog(LogKind::RenameDevice, name, QStringLiteral("TK_DeviceConfig"));
                    if (stillShown()) {
                        m_node.name = m_ui.nameEdit->text();
                        leaveEditing();
                    }
                },
                [this, stillShown, done](const ClientRequestError &) {
                    done(false, "TK_DeviceNameModifFailed");
                    if (stillShown()) {
                        m_node.name = m_ui.nameEdit->text();
                        leaveEditing();
                    }
                });
        return;
    }
    TelvarModifyChannelNameRequestMessage request;
    request.setCmd("modify_channel_name");
    request.set_channel_id(channelId);
    request.setChannelName(name.toStdString());
    const std::string sent = request.get_channel_name();
    ClientRequest::send<TelvarModifyChannelNameResponseMessage>(
            request, this,
            [this, channelId, sent, name, stillShown, done](TelvarModifyChannelNameResponseMessage &) {
                if (const TelvarChannel *c = SessionDevices::getChannelById(channelId)) {
                    TelvarChannel renamed = *c;
                    renamed.set_channel_name(sent);
                    SessionDevices::updateChannelOfCurUser(renamed);
                }
                done(true, nullptr);
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ChannelNameModifSuccess"), this, 1);
                CuDAXClientLogManager::instance()->addLog(LogKind::RenameChannel, name, QStringLiteral("TK_DeviceConfig"));
                if (stillShown()) {
                    m_node.name = m_ui.nameEdit->text();
                    leaveEditing();
                }
            },
            [this, stillShown, done](const ClientRequestError &) {
                done(false, "TK_ChannelNameModifFailed");
                if (stillShown())
                    leaveEditing();
            });
}

void FormDevConfigWidget::setRenaming(bool renaming)
{
    m_renaming = renaming;
    m_ui.editButton->setEnabled(!renaming);
    m_ui.cancelButton->setEnabled(!renaming);
}

void FormDevConfigWidget::deviceNameCancelSlot(bool)
{
    m_ui.nameEdit->setText(m_savedName);
    leaveEditing();
}

void FormDevConfigWidget::leaveEditing()
{
    m_editing = false;
    m_ui.nameEdit->setEnabled(false);
    if (m_linkShown)
        m_ui.linkWebWidget->show();
    m_ui.editButton->setText(AppLanguageTr::translate("TK_Edit"));
    m_ui.editButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/edit_16.png")));
    m_ui.cancelButton->hide();
    if (m_upgradable && devconfigregistry::hasUpgradeDialog())
        m_ui.upgradeButton->show();
}

void FormDevConfigWidget::retranslateUi()
{
    m_ui.editButton->setText(AppLanguageTr::translate(m_editing ? "TK_Save" : "TK_Edit"));
    const int hashes = nodeHashes();
    m_ui.baseInfoLabel->setText(AppLanguageTr::translate(hashes == 2 ? "TK_ChannelInfo" : "TK_DeviceInfo"));
    label("NameLabel")->setText(hashes == 1   ? withColon("TK_DevName")
                                : hashes == 2 ? withColon("TK_ChannelName")
                                              : AppLanguageTr::translate("TK_DevName"));
    m_ui.upgradeButton->setText(AppLanguageTr::translate("TK_DeviceUpgrade"));
    label("IpLabel")->setText(withColon("TK_Ip"));
    label("IdLabel")->setText(withColon("TK_IdLetter"));
    label("TypeLabel")->setText(withColon("TK_DevType"));
    label("ProductModelLabel")->setText(withColon("TK_ProductModel"));
    label("HardwareVLabel")->setText(withColon(DeviceTypeTable::has(m_baseParam.get_device_type(), DeviceCap::Decoder)
                                                       ? "TK_DecodeVersion"
                                                       : "TK_HardwareVersion"));
    label("SofVerLabel")->setText(withColon("TK_SoftwareVersion"));
    label("SequenceNumLabel")->setText(withColon("TK_SserialNumber"));
    label("labelFaceAlgorithmVer")->setText(withColon("TK_FaceAlgorithmVer"));
    m_ui.applyButton->setText(AppLanguageTr::translate("TK_Apply"));
    m_ui.copyButton->setText(AppLanguageTr::translate("TK_Copy"));
    m_ui.refreshButton->setText(AppLanguageTr::translate("TK_Refresh"));
    m_ui.defaultButton->setText(AppLanguageTr::translate("TK_RestoreFactorySet"));
    m_ui.cancelButton->setText(AppLanguageTr::translate("TK_Cancel"));
    if (m_baseParam.get_device_type() != telvar::kUnsetInt) {
        const TelvarDeviceType *type = SessionDevices::getDeviceTypeById(m_baseParam.get_device_type());
        label("TypeValue")->setText(type ? AppLanguageTr::translate(QString::fromStdString(type->get_device_type_name()))
                                         : QString());
    }
    initLinkWeb();
}
