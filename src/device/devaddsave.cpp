// DevAddDialog's saving: the device made from the form, the check of its
// real type with the confirmation it may ask, the follow-ups of a stored
// device and the buttons that save.

#include "device/devadddialog.h"
#include "ui_devadddialog.h"

#include "device/devicelogkinds.h"
#include "device/devserverboxes.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/userrecords.h"
#include "message/deviceerrors.h"
#include "message/devicemessages.h"

#include <QtCore/QRandomGenerator>

#include <climits>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

// The kind and the protocol a box's current row stands for.
const TelvarDeviceType *chosenType(const QComboBox *box)
{
    return static_cast<const TelvarDeviceType *>(box->currentData().value<NODE>().object);
}

const TelvarDeviceProvider *chosenProtocol(const QComboBox *box)
{
    return static_cast<const TelvarDeviceProvider *>(box->currentData().value<NODE>().object);
}

} // namespace

// ---- saving ----------------------------------------------------------------

void DevAddDialog::runFollowUps(int typeCode, int deviceId)
{
    // Sent and not waited for: a missing set-up is made again later.
    for (const auto &request : CuDAXClientDeviceManager::newDeviceFollowUps(typeCode, deviceId))
        ClientRequest::sendRaw(*request, this, [](int, TelvarResponseMessage *) {});
}

void DevAddDialog::setLoading(bool on)
{
    if (!m_pLoading)
        m_pLoading = new ZNLoaddingWidget(this);
    if (on)
        m_pLoading->start(0);
    else
        m_pLoading->stop();
}

void DevAddDialog::askRealType(TelvarDevice device, int chosenTypeId, const QString &chosenName)
{
    const TelvarDeviceType *real = SessionDevices::getDeviceTypeById(device.get_device_type_id());
    const QString text = tr_("TK_CurDevType") + QStringLiteral(" : ") + chosenName + QStringLiteral("\n")
            + tr_("TK_ReallDevType") + QStringLiteral(" : ")
            + (real ? AppTranslationHelper::getStringAfterTranslation(real->get_device_type_name()) : QString())
            + QStringLiteral("\n") + tr_("TK_AddErrorDevTypeConfim");
    device.set_checkDevType(false);
    m_objPendingDevice = device;
    m_nChosenTypeId = chosenTypeId;
    m_pTypeConfirmDialog->showDialog(tr_("TK_AddDeviceTip"), text, 1, QVariant());
}

bool DevAddDialog::saveDevice()
{
    TelvarDevice d;
    d.set_device_name(ui->lineEditDevName->text().toStdString());
    d.set_device_authname(ui->lineEditDevUsername->text().toStdString());
    d.set_device_authpassword(ui->lineEditDevPassword->text().toStdString());
    d.set_device_ip((ui->lineEditDevIp->isHidden() ? ui->lineEditP2PDevId : ui->lineEditDevIp)->text().toStdString());
    d.set_device_port(ui->lineEditDevPort->text().toInt(nullptr, 10));
    const TelvarDeviceProvider *protocol = chosenProtocol(ui->comboBoxProtocol);
    if (!protocol)
        return false;
    d.set_access_protocol(protocol->get_access_protocol());
    d.set_load_balance(0);
    d.set_mdu_id(ui->comboBoxMDU->currentData().toInt());
    // A type this dialog offers no analysis server for keeps the one it has
    // (a thermal camera related to an analysis server for its faces): the box
    // cannot show it, so saving must not drop it.
    const bool keepsIau = m_eOperatorType == TelvarOperatorModify && !m_servers->isAIDeviceType();
    d.set_iau_id(keepsIau ? m_servers->loadedServer(5) : ui->comboBoxIAU->currentData().toInt());
    d.active_register = ui->comboBoxDevConnectType->currentData().toInt() == 0 ? 1 : 0;
    if (const TelvarDeviceType *type = chosenType(ui->comboBoxDevType)) {
        d.set_device_type_id(type->get_id());
        if (ui->comboBoxDevType->currentText() == tr_("TK_FacePanel"))
            d.set_device_type_id(122);
    }
    NODE orga;
    if (m_pOrgTreeView && m_pOrgTreeView->getCurrentItemData(orga) && orga.type == NodeTypeOrganisation && orga.object)
        d.set_group_id(static_cast<const TelvarGroup *>(orga.object)->get_id());

    const QString name = ui->lineEditDevName->text();
    if (m_eOperatorType == TelvarOperatorAdd) {
        d.set_input_number(0);
        d.set_device_uid(QString::number(QRandomGenerator::global()->bounded(INT_MAX)).toStdString());
        d.set_device_state(3);
        d.set_checkDevType(true);
        // The chosen type as the form shows it now, for the real-type question.
        const TelvarDeviceType *chosen = chosenType(ui->comboBoxDevType);
        const int chosenTypeId = chosen ? chosen->get_id() : d.get_device_type_id();
        const QString chosenName =
                AppTranslationHelper::getStringAfterTranslation(chosen ? chosen->get_device_type_name() : std::string());
        TelvarAddDeviceRequestMessage request;
        request.set_device(d);
        setLoading(true);
        m_requestTicket = ClientRequest::sendRaw(
                request, this,
                [this, d, name, chosenTypeId, chosenName](int code, TelvarResponseMessage *response) mutable {
                    m_requestTicket = 0;
                    setLoading(false);
                    auto *answer = dynamic_cast<TelvarAddDeviceResponseMessage *>(response);
                    if (code == 0) {
                        if (answer)
                            d.set_id(answer->get_id());
                        runFollowUps(d.get_device_type_id(), d.get_id());
                        CuDAXClientLogManager::instance()->addLog(LogKind::AddDevice, name, "TK_DevManager");
                        finishSave(true);
                        return;
                    }
                    if (code == TelvarError::DeviceTypeDiffers) {
                        // The answer names the real type; the question's answer adds the device.
                        if (answer && answer->get_device_type_id() != telvar::kUnsetInt)
                            d.set_device_type_id(answer->get_device_type_id());
                        askRealType(d, chosenTypeId, chosenName);
                        finishSave(false);
                        return;
                    }
                    ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(code).text(), this, 3, 0);
                    finishSave(false);
                });
        return true;
    }
    if (m_eOperatorType == TelvarOperatorModify) {
        d.set_id(m_nDeviceId);
        TelvarUpdateDeviceRequestMessage request;
        request.set_device(d);
        setLoading(true);
        const bool iauChanged = d.get_iau_id() != m_servers->loadedServer(5);
        const int typeId = d.get_device_type_id();
        m_requestTicket = ClientRequest::send<TelvarUpdateDeviceResponseMessage>(
                request, this,
                [this, name, iauChanged, typeId](TelvarUpdateDeviceResponseMessage &) {
                    m_requestTicket = 0;
                    setLoading(false);
                    // Follow-ups belong to a device whose analysis server really changed.
                    if (iauChanged)
                        runFollowUps(typeId, m_nDeviceId);
                    CuDAXClientLogManager::instance()->addLog(LogKind::ModifyDevice, name, "TK_DevManager");
                    finishSave(true);
                },
                [this](const ClientRequestError &error) {
                    m_requestTicket = 0;
                    setLoading(false);
                    ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
                    finishSave(false);
                });
        return true;
    }
    return false;
}

ZNEditorDialog::SaveResult DevAddDialog::saveRecord(AfterSave)
{
    // Enter as well as the buttons: no device goes out before its servers are known.
    if (m_servers->isLoading())
        return SaveResult::Refused;
    // One request at a time: the real type's add or a connection test may be on its way.
    if (m_requestTicket || !verifyInputs())
        return SaveResult::Refused;
    return saveDevice() ? SaveResult::Pending : SaveResult::Refused;
}

void DevAddDialog::recordStored(AfterSave)
{
    Q_EMIT signalAddDeviceFinised(true, m_eOperatorType);
}

void DevAddDialog::on_pushButtonAdd_clicked()
{
    saveAndClose();
}

void DevAddDialog::on_pushButtonUpdate_clicked()
{
    saveAndClose();
}

void DevAddDialog::on_pushButtonContinue_clicked()
{
    saveAndContinue();
}

void DevAddDialog::shortcutClose()
{
    close();
}

void DevAddDialog::on_pushButtonClose_clicked()
{
    close();
}

void DevAddDialog::on_pushButtonCancel_clicked()
{
    close();
}

void DevAddDialog::on_pushButtonShowMore_clicked()
{
    toggleShowMore();
}

void DevAddDialog::addPendingDevice(const TelvarDevice &device)
{
    if (m_requestTicket)
        return;
    TelvarAddDeviceRequestMessage request;
    request.set_device(device);
    // Either answer: the follow-ups follow the device's real type.
    const int realType = m_objPendingDevice.get_device_type_id();
    const int logKind = m_eOperatorType == TelvarOperatorAdd ? LogKind::AddDevice : LogKind::ModifyDevice;
    const QString name = ui->lineEditDevName->text();
    setLoading(true);
    m_requestTicket = ClientRequest::send<TelvarAddDeviceResponseMessage>(
            request, this,
            [this, realType, logKind, name](TelvarAddDeviceResponseMessage &answer) {
                m_requestTicket = 0;
                setLoading(false);
                runFollowUps(realType, answer.get_id());
                CuDAXClientLogManager::instance()->addLog(logKind, name, "TK_DevManager");
                Q_EMIT signalAddDeviceFinised(true, m_eOperatorType);
                close();
            },
            [this](const ClientRequestError &error) {
                m_requestTicket = 0;
                setLoading(false);
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
            });
}

void DevAddDialog::slotConfirmAddTrueTypeDev()
{
    addPendingDevice(m_objPendingDevice);
}

void DevAddDialog::slotCancelAddTrueTypeDev()
{
    TelvarDevice d = m_objPendingDevice;
    d.set_device_type_id(m_nChosenTypeId);
    addPendingDevice(d);
}

void DevAddDialog::on_pushButtonCheck_clicked()
{
    if (!verifyInputs())
        return;
    TelvarDevice d;
    d.set_device_name(ui->lineEditDevName->text().toStdString());
    d.set_device_authname(ui->lineEditDevUsername->text().toStdString());
    d.set_device_authpassword(ui->lineEditDevPassword->text().toStdString());
    d.set_device_ip(ui->lineEditDevIp->text().toStdString());
    d.set_device_port(ui->lineEditDevPort->text().toInt(nullptr, 10));
    d.set_device_uid(ui->lineEditP2PDevId->text().toStdString());
    if (const TelvarDeviceProvider *p = chosenProtocol(ui->comboBoxProtocol)) {
        d.set_access_protocol(p->get_access_protocol());
        if (p->get_access_protocol() == 3)
            d.set_device_ip(ui->lineEditP2PDevId->text().toStdString());
    }
    if (m_requestTicket)
        return;
    TelvarTestDeviceConnectRequestMessage request;
    request.set_device(d);
    setLoading(true);
    // The button stays off until the answer, so one test runs at a time.
    ui->pushButtonCheck->setEnabled(false);
    auto done = [this](const QString &text, int kind) {
        m_requestTicket = 0;
        setLoading(false);
        ui->pushButtonCheck->setEnabled(true);
        ZNMessageBoxFlowDownWidget::showMessage(text, this, kind, 0);
    };
    m_requestTicket = ClientRequest::send<TelvarTestDeviceConnectResponseMessage>(
            request, this, [done](TelvarTestDeviceConnectResponseMessage &) { done(tr_("TK_ConnectSuccess"), 1); },
            [done](const ClientRequestError &error) { done(error.text(), 3); });
}
