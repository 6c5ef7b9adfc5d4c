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
