#include "device/devadddialog.h"

#include "clientlib/core/imagefile.h"
#include "clientlib/widgets/treenode.h"
#include "dm/devicetypetable.h"
#include "ui_devadddialog.h"

#include "clientlib/core/clientrequest.h"
#include "device/devicelogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "device/codereader/codereader.h"
#include "dm/userrecords.h"
#include "message/devicemessages.h"
#include "message/deviceerrors.h"
#include "util/system.h"

#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtGui/QImage>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAction>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>

#include <climits>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

const TelvarDeviceType *typeOf(const NODE &node)
{
    return static_cast<const TelvarDeviceType *>(node.object);
}

const TelvarDeviceProvider *protocolOf(const NODE &node)
{
    return static_cast<const TelvarDeviceProvider *>(node.object);
}

// Kinds that analyse other cameras' pictures (recorders, boxes) may go
// without an analysis server ("not configured").
bool analysisOptional(int typeCode)
{
    return DeviceTypeTable::has(typeCode, DeviceCap::ChannelKinds | DeviceCap::Analysed);
}

// Default port and whether the device-ID row replaces the address row.
QString defaultPort(int accessProtocol)
{
    switch (accessProtocol) {
    case 2: case 12: case 13: return QStringLiteral("80");
    case 5: case 11: return QStringLiteral("8000");
    case 9: return QStringLiteral("20001");
    default: return QStringLiteral("30001");
    }
}

} // namespace

DevAddDialog::DevAddDialog(QWidget *parent) : ZNEditorDialog(parent), ui(new Ui::DevAddDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    hide();
    ui->labelNru->hide();
    ui->comboBoxNRU->hide();
    ui->comboBoxDomain->hide();
    ui->labelDomain->hide();
    m_bShowMore = true;
    toggleShowMore();
    initForm();
}

DevAddDialog::~DevAddDialog()
{
    delete m_pOrgTreeView;
}

void DevAddDialog::initForm()
{
    for (QWidget *b : {ui->pushButtonContinue, ui->pushButtonCheck, ui->pushButtonUpdate, ui->pushButtonAdd,
                       ui->pushButtonCancel, ui->pushButtonShowMore})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(ui->labelTitle, 7);
    AppStyleHelper::updateWidgetStyle(ui->line, 14);
    m_eOperatorType = TelvarOperatorAdd;
    initTypeProtocolMaps();

    std::vector<NODE> protocols;
    DeviceTreeNodes::getProtocolNodeList(protocols);
    for (const NODE &node : protocols)
        ui->comboBoxProtocol->addItem(node.name, QVariant::fromValue(node));
    fillTypeBox();

    m_bPasswordVisible = false;
    m_pViewPasswordAction = ui->lineEditDevPassword->addAction(QIcon(passwordIconPath(false)), QLineEdit::TrailingPosition);
    connect(m_pViewPasswordAction, &QAction::triggered, this, &DevAddDialog::viewPassword);
    showDeviceIdRow(false);

    m_pTypeConfirmDialog = new ZNMessageDialog(this);
    m_pTypeConfirmDialog->setObjectName(QStringLiteral("TypeConfirmDialog"));
    m_pTypeConfirmDialog->changeBtnTranslate();
    connect(m_pTypeConfirmDialog, &ZNMessageDialog::signalConfirmed, this, &DevAddDialog::slotConfirmAddTrueTypeDev);
    connect(m_pTypeConfirmDialog, &ZNMessageDialog::signalCanceled, this, &DevAddDialog::slotCancelAddTrueTypeDev);

    ui->comboBoxDevConnectType->addItem(tr_("TK_DevWaitConnect"), 1);
    ui->comboBoxDevConnectType->addItem(tr_("TK_DevRegister"), 0);

    connectTypeBox(true);
    connectProtocolBox(true);
    QAction *qr = ui->lineEditP2PDevId->addAction(QIcon(QStringLiteral(":/images/home/common/common_16/qrcode_16.png")),
                                                  QLineEdit::TrailingPosition);
    qr->setObjectName(QStringLiteral("actionQrcode"));
    connect(qr, &QAction::triggered, this, &DevAddDialog::showQrcodeChoose);
}

void DevAddDialog::fillTypeBox()
{
    ui->comboBoxDevType->clear();
    std::vector<NODE> types;
    DeviceTreeNodes::getDeviceTypeNodeList(types);
    for (const NODE &node : types) {
        if (const TelvarDeviceType *type = typeOf(node)) {
            if (!DeviceTypeTable::facts(type->get_device_type_code()).listed)
                continue;
        }
        ui->comboBoxDevType->addItem(node.name, QVariant::fromValue(node));
    }
}

void DevAddDialog::connectTypeBox(bool on)
{
    if (on)
        connect(ui->comboBoxDevType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DevAddDialog::slotDevTypeChanged, Qt::UniqueConnection);
    else
        disconnect(ui->comboBoxDevType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &DevAddDialog::slotDevTypeChanged);
}

void DevAddDialog::connectProtocolBox(bool on)
{
    if (on)
        connect(ui->comboBoxProtocol, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DevAddDialog::slotProtocolChanged, Qt::UniqueConnection);
    else
        disconnect(ui->comboBoxProtocol, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &DevAddDialog::slotProtocolChanged);
}

void DevAddDialog::connectDomainBox(bool on)
{
    if (on)
        connect(ui->comboBoxDomain, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &DevAddDialog::slotDomainClicked, Qt::UniqueConnection);
    else
        disconnect(ui->comboBoxDomain, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                   &DevAddDialog::slotDomainClicked);
}

void DevAddDialog::retranslateUi()
{
    initTypeProtocolMaps();
    ui->pushButtonCancel->setText(tr_("TK_Cancel"));
    ui->pushButtonAdd->setText(tr_("TK_Add"));
    ui->pushButtonContinue->setText(tr_("TK_SaveAndNew"));
    for (QLineEdit *e : {ui->lineEditDevName, ui->lineEditDevIp, ui->lineEditDevPort, ui->lineEditDevUsername,
                         ui->lineEditDevPassword})
        e->setPlaceholderText(QString());
    ui->label_2->setText(tr_("TK_DevName"));
    ui->label_9->setText(tr_("TK_DevType"));
    ui->label_4->setText(tr_("TK_Protocol"));
    ui->labelIp->setText(tr_("TK_IPIDDomainName"));
    ui->labelPort->setText(tr_("TK_Port"));
    ui->labelP2PDevId->setText(tr_("TK_DevId"));
    ui->label_5->setText(tr_("TK_UserName"));
    ui->label_7->setText(tr_("TK_Password"));
    ui->label_8->setText(tr_("TK_Organization"));
    ui->label_DevConnectType->setText(tr_("TK_DevConnectType"));
    ui->labelDomain->setText(tr_("TK_Domain"));
    ui->labelIau->setText(tr_("TK_IAUServer"));
    ui->labelMdu->setText(tr_("TK_MDUServer"));
    ui->labelNru->setText(tr_("TK_NRUServer"));
    ui->pushButtonCheck->setText(tr_("TK_Test"));
    ui->pushButtonUpdate->setText(tr_("TK_Save"));
    ui->pushButtonShowMore->setText(tr_("TK_AdvancedSetting"));

    std::vector<NODE> protocols;
    DeviceTreeNodes::getProtocolNodeList(protocols);
    if (int(protocols.size()) != ui->comboBoxProtocol->count()) {
        // The lists were not loaded when the dialog was made: fill them now.
        connectProtocolBox(false);
        ui->comboBoxProtocol->clear();
        for (const NODE &node : protocols)
            ui->comboBoxProtocol->addItem(node.name, QVariant::fromValue(node));
        connectProtocolBox(true);
    }
    for (int i = 0; i < ui->comboBoxProtocol->count() && i < int(protocols.size()); ++i)
        ui->comboBoxProtocol->setItemText(i, protocols.at(size_t(i)).name);

    connectTypeBox(false);
    fillTypeBox();
    connectTypeBox(true);
    ui->comboBoxDevConnectType->clear();
    ui->comboBoxDevConnectType->addItem(tr_("TK_DevWaitConnect"), 1);
    ui->comboBoxDevConnectType->addItem(tr_("TK_DevRegister"), 0);
}

void DevAddDialog::openDialog(TelvarOperatorType mode, TelvarDevice *device)
{
    retranslateUi();
    // A new opening starts without the marks of an earlier failed check.
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        if (edit->property("verifyFailed").toBool()) {
            edit->setProperty("verifyFailed", false);
            edit->setToolTip(QString());
            edit->style()->unpolish(edit);
            edit->style()->polish(edit);
        }
    }
    m_bAIDetectDevice = device && System::isHaveTheAIdetectType(device->get_ai_detect(), 3);
    if (mode == TelvarOperatorAdd) {
        ui->labelTitle->setText(tr_("TK_AddDevice"));
        ui->label_6->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    } else {
        ui->labelTitle->setText(tr_("TK_ModifyDevice"));
        ui->label_6->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/edit_16.png")));
    }

    ui->comboBoxOrga->clear();
    std::vector<NODE> orgas;
    DeviceTreeNodes::getOrgaNodeList(orgas);
    delete m_pOrgTreeView;
    m_pOrgTreeView = new ZNTreeView(nullptr);
    m_pOrgTreeView->setObjectName(QStringLiteral("treeViewOrga"));
    m_pOrgTreeView->clearItemData();
    m_pOrgTreeView->appendItemData(orgas, true);
    m_pOrgTreeView->expandThree();
    ui->comboBoxOrga->setTreeView(m_pOrgTreeView);
    if (mode == TelvarOperatorModify && device) {
        for (const NODE &node : orgas) {
            if (node.id == device->get_group_id()) {
                m_pOrgTreeView->setCurrentItemTo(node.uid);
                ui->comboBoxOrga->showTreeCurrent();
                break;
            }
        }
    } else if (!orgas.empty()) {
        m_pOrgTreeView->setCurrentItemTo(orgas.front().uid);
        ui->comboBoxOrga->showTreeCurrent();
    }

    m_eOperatorType = mode;
    ui->lineEditDevPort->setText(QStringLiteral("30001"));
    if (mode == TelvarOperatorModify) {
        connectProtocolBox(false);
        loadDevice(device);
        connectProtocolBox(true);
    } else {
        clearForm();
    }
    const bool adding = mode != TelvarOperatorModify;
    ui->pushButtonContinue->setVisible(adding);
    ui->pushButtonCheck->setVisible(adding);
    ui->pushButtonAdd->setVisible(adding);
    ui->comboBoxDevType->setEnabled(adding);
    ui->pushButtonUpdate->setVisible(!adding);
    applyTypeProtocols(false);
    updateServerInfo();
    m_bPasswordVisible = false;
    ui->lineEditDevPassword->setEchoMode(QLineEdit::Password);
    m_pViewPasswordAction->setIcon(QIcon(passwordIconPath(false)));
    showZNDialog();
}

bool DevAddDialog::loadDevice(TelvarDevice *device)
{
    if (!device)
        return false;
    m_nDeviceId = device->get_id();
    ui->lineEditDevName->setText(QString::fromStdString(device->get_device_name()));
    ui->lineEditDevUsername->setText(QString::fromStdString(device->get_device_authname()));
    // The stored password is never shown: the field stays empty, and an
    // empty field keeps the stored password when the device is saved.
    ui->lineEditDevPassword->clear();
    ui->lineEditDevIp->setText(QString::fromStdString(device->get_device_ip()));
    ui->lineEditDevPort->setText(QString::number(device->get_device_port()));
    ui->comboBoxProtocol->setCurrentIndex(0);
    ui->comboBoxDevConnectType->setCurrentIndex(device->get_active_register() != 0 ? 1 : 0);
    if (device->get_access_protocol() == 3)
        ui->lineEditP2PDevId->setText(QString::fromStdString(device->get_device_ip()));

    // A kind the list does not offer shows as the entry that stands for it.
    const DeviceTypeFacts &kind = DeviceTypeTable::facts(device->get_device_type_id());
    const int shownType = kind.listed || !kind.listedAs ? device->get_device_type_id() : kind.listedAs;
    for (int i = 0; i < ui->comboBoxDevType->count(); ++i) {
        const TelvarDeviceType *type = typeOf(ui->comboBoxDevType->itemData(i).value<NODE>());
        if (type && type->get_device_type_code() == shownType) {
            ui->comboBoxDevType->setCurrentIndex(i);
            break;
        }
    }
    for (int i = 0; i < ui->comboBoxProtocol->count(); ++i) {
        const TelvarDeviceProvider *p = protocolOf(ui->comboBoxProtocol->itemData(i).value<NODE>());
        if (p && p->get_access_protocol() == device->get_access_protocol()) {
            ui->comboBoxProtocol->setCurrentIndex(i);
            break;
        }
    }
    m_objLoadedServerIds.clear();
    m_objLoadedServerIds.insert(5, device->get_iau_id());
    m_objLoadedServerIds.insert(3, device->get_mdu_id());
    m_eOperatorType = TelvarOperatorModify;
    return true;
}

void DevAddDialog::clearForm()
{
    for (QLineEdit *e : {ui->lineEditDevName, ui->lineEditDevUsername, ui->lineEditDevPassword, ui->lineEditDevIp,
                         ui->lineEditP2PDevId}) {
        e->clear();
        e->setPlaceholderText(QString());
    }
    ui->comboBoxProtocol->setCurrentIndex(0);
}

void DevAddDialog::toggleShowMore()
{
    m_bShowMore = !m_bShowMore;
    ui->pushButtonShowMore->setIcon(QIcon(m_bShowMore ? QStringLiteral(":/images/home/charts/ai/hidden_16.png")
                                                      : QStringLiteral(":/images/home/charts/ai/show_16.png")));
    setFixedSize(470, m_bShowMore ? 570 : 500);
    for (QWidget *w : {static_cast<QWidget *>(ui->comboBoxDevConnectType), static_cast<QWidget *>(ui->comboBoxIAU),
                       static_cast<QWidget *>(ui->comboBoxMDU), static_cast<QWidget *>(ui->label_DevConnectType),
                       static_cast<QWidget *>(ui->labelIau), static_cast<QWidget *>(ui->labelMdu)})
        w->setVisible(m_bShowMore);
}

QString DevAddDialog::passwordIconPath(bool shown)
{
    return QStringLiteral(":/images/login/%1").arg(shown ? QStringLiteral("showS.png") : QStringLiteral("show.png"));
}

void DevAddDialog::viewPassword(bool)
{
    m_bPasswordVisible = !m_bPasswordVisible;
    ui->lineEditDevPassword->setEchoMode(m_bPasswordVisible ? QLineEdit::Normal : QLineEdit::Password);
    m_pViewPasswordAction->setIcon(QIcon(passwordIconPath(m_bPasswordVisible)));
}

// ---- type, protocol and field rules -------------------------------------------

void DevAddDialog::initTypeProtocolMaps()
{
    m_objTypeProtocolMap.clear();
    m_objProtocolTypeMap.clear();
    std::vector<NODE> protocols;
    std::vector<NODE> types;
    DeviceTreeNodes::getProtocolNodeList(protocols);
    DeviceTreeNodes::getDeviceTypeNodeList(types);
    // "Every node" means the nodes up to the first one without its record.
    QList<int> allProtocols;
    for (const NODE &p : protocols) {
        if (!protocolOf(p))
            break;
        allProtocols << protocolOf(p)->get_access_protocol();
    }
    QList<int> allTypes;
    QList<int> allTypesBut122;
    for (const NODE &t : types) {
        if (!typeOf(t))
            break;
        const int code = typeOf(t)->get_device_type_code();
        allTypes << code;
        if (DeviceTypeTable::facts(code).listed)
            allTypesBut122 << code;
    }
    for (const NODE &t : types) {
        if (!typeOf(t))
            break;
        const DeviceTypeFacts &kind = DeviceTypeTable::facts(typeOf(t)->get_device_type_code());
        if (!kind.listed)
            continue;
        QList<int> allowed;
        for (const int protocol : allProtocols) {
            if (kind.offersProtocol(protocol))
                allowed << protocol;
        }
        m_objTypeProtocolMap.insert(t.name, allowed);
    }
    for (const NODE &p : protocols) {
        if (!protocolOf(p))
            break;
        QList<int> allowed;
        switch (protocolOf(p)->get_access_protocol()) {
        case 0: case 3: case 9: allowed = allTypes; break;
        case 2: allowed = {1, 999}; break;
        case 5: allowed = {7, 999}; break;
        case 8: allowed = {1, 5, 999}; break;
        case 11: allowed = {121, 999}; break;
        case 12: case 13: allowed = {123, 999}; break;
        default: allowed = allTypesBut122;
        }
        m_objProtocolTypeMap.insert(p.name, allowed);
    }
}

void DevAddDialog::applyTypeProtocols(bool selection)
{
    const auto it = m_objTypeProtocolMap.constFind(ui->comboBoxDevType->currentText());
    if (it == m_objTypeProtocolMap.constEnd())
        return;
    auto *model = qobject_cast<QStandardItemModel *>(ui->comboBoxProtocol->model());
    int firstAllowed = -1;
    for (int i = 0; i < ui->comboBoxProtocol->count(); ++i) {
        const TelvarDeviceProvider *p = protocolOf(ui->comboBoxProtocol->itemData(i).value<NODE>());
        if (!p)
            break;
        const bool allowed = it->contains(p->get_access_protocol());
        if (model && model->item(i))
            model->item(i)->setEnabled(allowed);
        if (allowed && firstAllowed < 0)
            firstAllowed = i;
    }
    if (!selection || firstAllowed < 0)
        return;
    // The kind's preferred protocol when it is offered, else the first one allowed.
    int target = firstAllowed;
    const int preferred = DeviceTypeTable::facts(currentTypeCode()).preferredProtocol;
    for (int i = firstAllowed; i < ui->comboBoxProtocol->count(); ++i) {
        const TelvarDeviceProvider *p = protocolOf(ui->comboBoxProtocol->itemData(i).value<NODE>());
        if (p && p->get_access_protocol() == preferred && it->contains(preferred)) {
            target = i;
            break;
        }
    }
    ui->comboBoxProtocol->setCurrentIndex(target);
}

int DevAddDialog::currentTypeCode() const
{
    const TelvarDeviceType *type = typeOf(ui->comboBoxDevType->currentData().value<NODE>());
    return type ? type->get_device_type_code() : -99999;
}

void DevAddDialog::showDeviceIdRow(bool shown)
{
    ui->labelIp->setVisible(!shown);
    ui->lineEditDevIp->setVisible(!shown);
    ui->labelP2PDevId->setVisible(shown);
    ui->lineEditP2PDevId->setVisible(shown);
}

void DevAddDialog::slotDevTypeChanged(int nIndex)
{
    fillServerBoxes(nIndex, true);
}

void DevAddDialog::slotProtocolChanged(int)
{
    if (const TelvarDeviceProvider *p = protocolOf(ui->comboBoxProtocol->currentData().value<NODE>())) {
        ui->lineEditDevPort->setText(defaultPort(p->get_access_protocol()));
        showDeviceIdRow(p->get_access_protocol() == 3);
    }
    const auto it = m_objProtocolTypeMap.constFind(ui->comboBoxProtocol->currentText());
    if (it == m_objProtocolTypeMap.constEnd() || it->isEmpty() || it->contains(currentTypeCode()))
        return;
    const int wanted = it->first();
    for (int i = 0; i < ui->comboBoxDevType->count(); ++i) {
        const TelvarDeviceType *type = typeOf(ui->comboBoxDevType->itemData(i).value<NODE>());
        if (!type || type->get_device_type_code() != wanted)
            continue;
        connectTypeBox(false);
        ui->comboBoxDevType->setCurrentIndex(i);
        fillServerBoxes(i, false);
        connectTypeBox(true);
    }
}

bool DevAddDialog::isValidHost(const QString &host)
{
    if (APPTextValidator::isIpAddress(host))
        return true;
    QString name = host;
    bool scheme = false;
    for (const QString &prefix : {QStringLiteral("http://"), QStringLiteral("https://")}) {
        if (name.startsWith(prefix)) {
            name = name.mid(prefix.size());
            scheme = true;
            break;
        }
    }
    if (name.isEmpty() || name.size() > 253)
        return false;
    // Host-name labels: letters, digits and inner hyphens, at most 63 long.
    static const QRegularExpression label(QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?$"));
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    const QStringList labels = name.split(QLatin1Char('.'));
    if (scheme && labels.size() < 2)
        return false;
    bool allDigits = true;
    for (const QString &l : labels) {
        if (!label.match(l).hasMatch())
            return false;
        allDigits = allDigits && digits.match(l).hasMatch();
    }
    // Dotted numbers are an address or nothing: "300.1.1.1" is no host name.
    return !(allDigits && labels.size() > 1);
}

bool DevAddDialog::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    const QString text = edit->text();
    QString own;
    const auto fail = [&](const QString &message) {
        errorText += (errorText.isEmpty() ? QString() : QStringLiteral("\n")) + message;
        return false;
    };
    const bool terminal = DeviceTypeTable::has(currentTypeCode(), DeviceCap::AlarmHost);
    if (edit == ui->lineEditDevName) {
        if (text.isEmpty())
            return fail(tr_("TK_DevNameEmpty"));
        if (!APPTextValidator::isDeviceNameFormat(text, own) || !APPTextValidator::isStringLengthValid(text, own, 1, 32))
            return fail(own);
        return true;
    }
    if (edit == ui->lineEditDevPort) {
        if (text.isEmpty())
            return fail(tr_("TK_DevPortEmpty"));
        return APPTextValidator::isPortNumber(text, own) ? true : fail(tr_("TK_DevPortInvalidate"));
    }
    if (edit == ui->lineEditDevIp) {
        if (text.isEmpty())
            return fail(tr_("TK_DevIpEmpty"));
        return isValidHost(text) ? true : fail(tr_("TK_InvalidIpAddress"));
    }
    if (edit == ui->lineEditDevUsername) {
        if (text.isEmpty())
            return fail(tr_("TK_DevUsernameEmpty"));
        return APPTextValidator::isStringLengthValid(text, own, 1, terminal ? 16 : 23) ? true : fail(own);
    }
    if (edit == ui->lineEditDevPassword) {
        if (text.isEmpty()) {
            // On a change an empty field keeps the stored password.
            return m_eOperatorType == TelvarOperatorModify ? true : fail(tr_("TK_PasswordEmpty"));
        }
        if (!APPTextValidator::isStringLengthValid(text, own, terminal ? 0 : 1, terminal ? 16 : 20)
            || !APPTextValidator::isDevicePasswordFormat(text, own))
            return fail(own);
        return true;
    }
    if (edit == ui->lineEditP2PDevId) {
        if (edit->isHidden())
            return true;
        if (text.isEmpty())
            return fail(tr_("TK_P2PDevIdEmpty"));
        return APPTextValidator::isStringLengthValid(text, own, 1, 20) ? true : fail(own);
    }
    return true;
}

bool DevAddDialog::verifyInputs()
{
    // Every field is checked and marked; the tip names every problem, in the
    // order of the form, not only the last one found.
    bool ok = true;
    QStringList problems;
    for (QLineEdit *edit : {ui->lineEditDevName, ui->lineEditDevIp->isHidden() ? ui->lineEditP2PDevId : ui->lineEditDevIp,
                            ui->lineEditDevPort, ui->lineEditDevUsername, ui->lineEditDevPassword}) {
        if (verifyLineEditText(edit))
            continue;
        ok = false;
        const QString why = edit->property("verifyText").toString();
        if (!why.isEmpty())
            problems << why;
    }
    if (!problems.isEmpty())
        setTips(problems.join(QLatin1Char('\n')), 2);
    return ok;
}

// ---- servers ---------------------------------------------------------------

bool DevAddDialog::isAIDeviceType() const
{
    return DeviceTypes::isAIDevice(currentTypeCode()) || m_bAIDetectDevice;
}

void DevAddDialog::applyEnabledRule()
{
    const DeviceTypeFacts &kind = DeviceTypeTable::facts(currentTypeCode());
    ui->comboBoxIAU->setEnabled(isAIDeviceType() && !kind.has(DeviceCap::AlarmHost));
    ui->comboBoxMDU->setEnabled(kind.mediaServer != DeviceMediaServer::None);
}

void DevAddDialog::updateServerInfo()
{
    connectDomainBox(false);
    ui->comboBoxDomain->clear();
    ui->comboBoxMDU->clear();
    ui->comboBoxIAU->clear();
    ui->comboBoxNRU->clear();
    m_objIauServerList.clear();
    m_objMduServerList.clear();
    // A media server named by the operator has no automatic choice.
    if (DeviceTypeTable::facts(currentTypeCode()).mediaServer != DeviceMediaServer::Named)
        ui->comboBoxMDU->addItem(tr_("TK_Auto"), 0);

    // The dialog opened again replaces the question still on its way.
    ClientRequest::cancel(m_serverTicket);
    setSaveButtonsEnabled(false);
    TelvarGetDomainServerRequestMessage request;
    m_serverTicket = ClientRequest::send<TelvarGetDomainServerResponseMessage>(
            request, this,
            [this](TelvarGetDomainServerResponseMessage &answer) {
                m_serverTicket = 0;
                setSaveButtonsEnabled(true);
                m_objDomainList = answer.get_domains();
                m_objDomainServerMap.clear();
                for (const auto &[domainId, list] : answer.get_servers())
                    m_objDomainServerMap.insert(domainId, list);
                showServerInfo();
            },
            [this](const ClientRequestError &error) {
                m_serverTicket = 0;
                setSaveButtonsEnabled(true);
                ui->comboBoxIAU->addItem(tr_(isAIDeviceType() ? "TK_NoIau" : "TK_NotSupport"), 0);
                qDebug().noquote() << "DevAddDialog::updateServerInfo getDomainServer error";
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
            });
}

void DevAddDialog::setSaveButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {ui->pushButtonAdd, ui->pushButtonContinue, ui->pushButtonUpdate})
        button->setEnabled(enabled);
}

void DevAddDialog::showServerInfo()
{
    const int code = currentTypeCode();
    int userDomain = 0;
    QString userDomainName;
    const bool known = CuDAXClientDeviceManager::instance()->getCurUserDomain(m_objDomainList, m_objDomainServerMap,
                                                                              userDomain, userDomainName);
    if (known)
        ui->comboBoxDomain->addItem(AppLanguageTr::translate(userDomainName), userDomain);
    for (const TelvarDomain &d : m_objDomainList) {
        if (!known || d.get_id() != userDomain)
            ui->comboBoxDomain->addItem(AppTranslationHelper::getStringAfterTranslation(d.get_node_name()), d.get_id());
    }
    ui->comboBoxDomain->setEnabled(false);
    const int domain = ui->comboBoxDomain->count() > 0 ? ui->comboBoxDomain->currentData().toInt() : 0;
    const bool modify = m_eOperatorType == TelvarOperatorModify;
    for (const TelvarServer &s : m_objDomainServerMap.value(domain)) {
        QComboBox *box = nullptr;
        if (s.get_server_type_code() == 3) {
            box = ui->comboBoxMDU;
            m_objMduServerList.push_back(s);
        } else if (s.get_server_type_code() == 5) {
            box = ui->comboBoxIAU;
            m_objIauServerList.push_back(s);
        } else {
            continue;
        }
        box->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
        if (modify && m_objLoadedServerIds.contains(s.get_server_type_code())
            && m_objLoadedServerIds.value(s.get_server_type_code()) == s.get_id())
            box->setCurrentIndex(box->count() - 1);
    }
    if (!modify) {
        fillServerBoxes(ui->comboBoxDevType->currentIndex(), true);
    } else if (isAIDeviceType()) {
        if (m_objIauServerList.empty()) {
            ui->comboBoxIAU->addItem(tr_("TK_NoIau"), 0);
        } else if (analysisOptional(code)) {
            if (m_objLoadedServerIds.value(5) != 0) {
                ui->comboBoxIAU->addItem(tr_("TK_NotConfig"), 0);
            } else {
                ui->comboBoxIAU->insertItem(0, tr_("TK_NotConfig"), 0);
                ui->comboBoxIAU->setCurrentIndex(0);
            }
        }
    } else {
        ui->comboBoxIAU->clear();
        ui->comboBoxIAU->addItem(tr_("TK_NotSupport"), 0);
    }
    applyEnabledRule();
    connectDomainBox(true);
}

void DevAddDialog::fillServerBoxes(int, bool adjustProtocol)
{
    const int code = currentTypeCode();
    ui->comboBoxIAU->clear();
    if (isAIDeviceType()) {
        if (m_objIauServerList.empty()) {
            ui->comboBoxIAU->addItem(tr_("TK_NoIau"), 0);
        } else {
            if (analysisOptional(code))
                ui->comboBoxIAU->addItem(tr_("TK_NotConfig"), 0);
            for (const TelvarServer &s : m_objIauServerList)
                ui->comboBoxIAU->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
        }
    } else {
        ui->comboBoxIAU->addItem(tr_("TK_NotSupport"), 0);
    }
    ui->comboBoxMDU->clear();
    if (m_objMduServerList.empty()) {
        ui->comboBoxMDU->addItem(tr_("TK_NoMdu"), 0);
    } else {
        if (DeviceTypeTable::facts(code).mediaServer != DeviceMediaServer::Named)
            ui->comboBoxMDU->addItem(tr_("TK_Auto"), 0);
        for (const TelvarServer &s : m_objMduServerList)
            ui->comboBoxMDU->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
    }
    applyEnabledRule();
    if (adjustProtocol)
        applyTypeProtocols(true);
}

void DevAddDialog::slotDomainClicked(int)
{
    ui->comboBoxMDU->clear();
    ui->comboBoxIAU->clear();
    ui->comboBoxNRU->clear();
    ui->comboBoxMDU->addItem(tr_("TK_Auto"), 0);
    ui->comboBoxIAU->addItem(tr_("TK_NotUseIau"), 0);
    for (const TelvarServer &s : m_objDomainServerMap.value(ui->comboBoxDomain->currentData().toInt())) {
        if (s.get_server_type_code() == 3)
            ui->comboBoxMDU->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
        else if (s.get_server_type_code() == 5)
            ui->comboBoxIAU->addItem(QString::fromStdString(s.get_server_name()), s.get_id());
    }
}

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
    const TelvarDeviceProvider *protocol = protocolOf(ui->comboBoxProtocol->currentData().value<NODE>());
    if (!protocol)
        return false;
    d.set_access_protocol(protocol->get_access_protocol());
    d.set_load_balance(0);
    d.set_mdu_id(ui->comboBoxMDU->currentData().toInt());
    // A type this dialog offers no analysis server for keeps the one it has
    // (a thermal camera related to an analysis server for its faces): the box
    // cannot show it, so saving must not drop it.
    const bool keepsIau = m_eOperatorType == TelvarOperatorModify && !isAIDeviceType();
    d.set_iau_id(keepsIau ? m_objLoadedServerIds.value(5) : ui->comboBoxIAU->currentData().toInt());
    d.active_register = ui->comboBoxDevConnectType->currentData().toInt() == 0 ? 1 : 0;
    if (const TelvarDeviceType *type = typeOf(ui->comboBoxDevType->currentData().value<NODE>())) {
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
        const TelvarDeviceType *chosen = typeOf(ui->comboBoxDevType->currentData().value<NODE>());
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
        const bool iauChanged = d.get_iau_id() != m_objLoadedServerIds.value(5);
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
    if (m_serverTicket)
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
    if (const TelvarDeviceProvider *p = protocolOf(ui->comboBoxProtocol->currentData().value<NODE>())) {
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

// ---- device ID from a picture ------------------------------------------------

void DevAddDialog::showQrcodeChoose(bool)
{
    const QString path = QFileDialog::getOpenFileName(this, tr_("TK_OpenFile"), QString(), QStringLiteral("*.png *.jpg"));
    if (path.isEmpty())
        return;
    readDeviceIdFromPicture(path);
}

void DevAddDialog::readDeviceIdFromPicture(const QString &path)
{
    QImage image;
    if (!ImageFile::tryLoad(path, image)) {
        ui->lineEditP2PDevId->clear();
        ui->lineEditP2PDevId->setPlaceholderText(tr_("TK_ImgLoadFailed"));
        return;
    }
    QString text;
    if (CodeReader::readFile(path, &text) != CodeReader::Result::Read) {
        ui->lineEditP2PDevId->clear();
        ui->lineEditP2PDevId->setPlaceholderText(tr_("TK_ReadQrcodeFailed"));
        return;
    }
    ui->lineEditP2PDevId->setText(text);
}
