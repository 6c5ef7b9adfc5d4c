#include "device/devadddialog.h"
#include "ui_devadddialog.h"

#include "device/codereader/codereader.h"
#include "device/devaddrules.h"
#include "device/devserverboxes.h"
#include "device/devtypeprotocolboxes.h"

#include "clientlib/core/imagefile.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicetypetable.h"
#include "util/system.h"

#include <QtGui/QImage>
#include <QtWidgets/QAction>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

DevAddDialog::DevAddDialog(QWidget *parent) : ZNEditorDialog(parent), ui(new Ui::DevAddDialog)
{
    ui->setupUi(this);
    m_typeBoxes = new DevTypeProtocolBoxes(ui->comboBoxDevType, ui->comboBoxProtocol);
    m_servers = new DevServerBoxes({ui->comboBoxDomain, ui->comboBoxIAU, ui->comboBoxMDU, ui->comboBoxNRU},
                                   [this] { return currentTypeCode(); }, this);
    connect(m_servers, &DevServerBoxes::loadingChanged, this,
            [this](bool loading) { setSaveButtonsEnabled(!loading); });
    connect(m_servers, &DevServerBoxes::protocolToAdjust, this, [this] { m_typeBoxes->applyTypeProtocols(true); });
    connect(m_typeBoxes, &DevTypeProtocolBoxes::typeChosen, this, [this] { m_servers->fill(true); });
    connect(m_typeBoxes, &DevTypeProtocolBoxes::typeFollowed, this, [this] { m_servers->fill(false); });
    connect(m_typeBoxes, &DevTypeProtocolBoxes::protocolChosen, this, [this](int protocol) {
        ui->lineEditDevPort->setText(DevAddRules::defaultPort(protocol));
        showDeviceIdRow(protocol == 3);
    });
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
    m_typeBoxes->reload();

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

    QAction *qr = ui->lineEditP2PDevId->addAction(QIcon(QStringLiteral(":/images/home/common/common_16/qrcode_16.png")),
                                                  QLineEdit::TrailingPosition);
    qr->setObjectName(QStringLiteral("actionQrcode"));
    connect(qr, &QAction::triggered, this, &DevAddDialog::showQrcodeChoose);
}

void DevAddDialog::retranslateUi()
{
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

    m_typeBoxes->reload();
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
    m_servers->setAIDetect(device && System::isHaveTheAIdetectType(device->get_ai_detect(), 3));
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
        m_typeBoxes->connectProtocolBox(false);
        loadDevice(device);
        m_typeBoxes->connectProtocolBox(true);
    } else {
        clearForm();
    }
    const bool adding = mode != TelvarOperatorModify;
    ui->pushButtonContinue->setVisible(adding);
    ui->pushButtonCheck->setVisible(adding);
    ui->pushButtonAdd->setVisible(adding);
    ui->comboBoxDevType->setEnabled(adding);
    ui->pushButtonUpdate->setVisible(!adding);
    m_typeBoxes->applyTypeProtocols(false);
    m_servers->request(mode == TelvarOperatorModify);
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

    m_typeBoxes->showDevice(device->get_device_type_id(), device->get_access_protocol());
    m_servers->setLoadedServers(device->get_iau_id(), device->get_mdu_id());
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

// ---- field rules -------------------------------------------

int DevAddDialog::currentTypeCode() const
{
    return m_typeBoxes->currentTypeCode();
}

void DevAddDialog::showDeviceIdRow(bool shown)
{
    ui->labelIp->setVisible(!shown);
    ui->lineEditDevIp->setVisible(!shown);
    ui->labelP2PDevId->setVisible(shown);
    ui->lineEditP2PDevId->setVisible(shown);
}

bool DevAddDialog::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    using DevAddRules::Field;
    const std::pair<QLineEdit *, Field> fields[] = {
        {ui->lineEditDevName, Field::Name},         {ui->lineEditDevPort, Field::Port},
        {ui->lineEditDevIp, Field::Host},           {ui->lineEditDevUsername, Field::Username},
        {ui->lineEditDevPassword, Field::Password}, {ui->lineEditP2PDevId, Field::DeviceId}};
    for (const auto &[field, kind] : fields) {
        if (field != edit)
            continue;
        if (kind == Field::DeviceId && edit->isHidden())
            return true;
        return DevAddRules::checkField(kind, edit->text(), DeviceTypeTable::has(currentTypeCode(), DeviceCap::AlarmHost),
                                       m_eOperatorType == TelvarOperatorModify, errorText);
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

void DevAddDialog::setSaveButtonsEnabled(bool enabled)
{
    for (QPushButton *button : {ui->pushButtonAdd, ui->pushButtonContinue, ui->pushButtonUpdate})
        button->setEnabled(enabled);
}

bool DevAddDialog::isLoadingServers() const
{
    return m_servers->isLoading();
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
