#include "device/devicefilterdlg.h"

#include "clientlib/widgets/treenode.h"
#include "dm/devicetypetable.h"
#include "ui_devicefilterdlg.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "dm/devicerecords.h"

DeviceFilterDlg::DeviceFilterDlg(QWidget *parent) : BaseWidget(parent), ui(new Ui::DeviceFilterDlg)
{
    qRegisterMetaType<DeviceFilterParam>("DeviceFilterParam");
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::WindowModal);
    hide();
    initForm();
}

DeviceFilterDlg::~DeviceFilterDlg() = default;

void DeviceFilterDlg::initForm()
{
    for (QPushButton *b : {ui->pushButtonReset, ui->pushButtonOk, ui->pushButtonCancel}) {
        b->setFixedWidth(80);
        AppStyleHelper::updateWidgetStyle(b, 1);
    }
    for (QLabel *l : {ui->labelType, ui->labelState, ui->labelDevName})
        AppStyleHelper::updateWidgetStyle(l, 10);
    AppStyleHelper::updateWidgetStyle(ui->line, 14);
    retranslateUi();
}

void DeviceFilterDlg::retranslateUi()
{
    ui->labelType->setText(AppLanguageTr::translate("TK_DevType"));
    ui->labelState->setText(AppLanguageTr::translate("TK_OnlineState"));
    ui->labelDevName->setText(AppLanguageTr::translate("TK_DevName"));
    ui->pushButtonReset->setText(AppLanguageTr::translate("TK_RetoreDefault"));
    ui->pushButtonOk->setText(AppLanguageTr::translate("TK_Confirm"));
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    ui->lineEditDevName->setPlaceholderText(QString());
    initComboBoxData();
}

void DeviceFilterDlg::doAfterWidgetShow()
{
    initComboBoxData();
}

void DeviceFilterDlg::initComboBoxData()
{
    ui->comboBoxState->clear();
    ui->comboBoxState->addItem(AppLanguageTr::translate("TK_ALL"), -99999);
    ui->comboBoxState->addItem(AppLanguageTr::translate("TK_Online"), 1);
    ui->comboBoxState->addItem(AppLanguageTr::translate("TK_Offline"), 0);
    ui->comboBoxState->addItem(AppLanguageTr::translate("TK_WrongPwd"), 4);

    ui->comboBoxType->clear();
    ui->comboBoxType->addItem(AppLanguageTr::translate("TK_ALL"), -99999);
    std::vector<NODE> nodes;
    DeviceTreeNodes::getDeviceTypeNodeList(nodes);
    for (const NODE &node : nodes) {
        if (const auto *type = static_cast<const TelvarDeviceType *>(node.object)) {
            if (!DeviceTypeTable::facts(type->get_device_type_code()).listed)
                continue;
        }
        ui->comboBoxType->addItem(node.name, QVariant::fromValue(node));
    }
    ui->comboBoxState->setCurrentIndex(0);
    ui->comboBoxType->setCurrentIndex(0);
    m_nSavedStateIndex = ui->comboBoxState->currentIndex();
    m_nSavedTypeIndex = ui->comboBoxType->currentIndex();
    m_strDevType.clear();
}

void DeviceFilterDlg::resetDevType(int type)
{
    if (type == -99999)
        ui->comboBoxType->setCurrentIndex(0);
}

void DeviceFilterDlg::resetOnlineState(int state)
{
    if (state == -99999)
        ui->comboBoxState->setCurrentIndex(0);
}

void DeviceFilterDlg::resetDevName(const QString &name)
{
    if (name.isEmpty())
        ui->lineEditDevName->clear();
}

QStringList DeviceFilterDlg::chipKeys(const DeviceFilterParam &param)
{
    QStringList keys;
    if (param.deviceType != -99999)
        keys << QStringLiteral("DevType");
    if (param.onlineState != -99999)
        keys << QStringLiteral("OnlineState");
    if (!param.deviceName.isEmpty())
        keys << QStringLiteral("DevName");
    return keys;
}

QStringList DeviceFilterDlg::chipTexts(const DeviceFilterParam &param) const
{
    QStringList texts;
    for (const QString &key : chipKeys(param)) {
        const QString value = key == QLatin1String("DevType") ? m_strDevType
                : key == QLatin1String("OnlineState")         ? m_strOnlineState
                                                              : param.deviceName;
        texts << QStringLiteral(" ") + AppLanguageTr::translate(QStringLiteral("TK_") + key)
                        + QStringLiteral(":") + value;
    }
    return texts;
}

DeviceFilterParam DeviceFilterDlg::dropCondition(DeviceFilterParam param, const QString &key)
{
    if (key == QLatin1String("DevType")) {
        param.deviceType = -99999;
        resetDevType(-99999);
        m_nSavedTypeIndex = 0;
    } else if (key == QLatin1String("OnlineState")) {
        param.onlineState = -99999;
        resetOnlineState(-99999);
        m_nSavedStateIndex = 0;
    } else if (key == QLatin1String("DevName")) {
        param.deviceName.clear();
        resetDevName(QString());
        m_strSavedName.clear();
    }
    return param;
}

void DeviceFilterDlg::on_pushButtonOk_clicked()
{
    const QString name = ui->lineEditDevName->text();
    if (!name.isEmpty()) {
        QString error;
        if (!APPTextValidator::isDeviceNameFormat(name, error)
            || !APPTextValidator::isStringLengthValid(name, error, 1, 20)) {
            ui->lineEditDevName->clear();
            ui->lineEditDevName->setPlaceholderText(error);
            return;
        }
    }
    DeviceFilterParam param;
    param.onlineState = ui->comboBoxState->currentData().toInt();
    m_strOnlineState = ui->comboBoxState->currentText();
    if (ui->comboBoxType->currentIndex() <= 0) {
        param.deviceType = ui->comboBoxType->itemData(0).toInt();
    } else {
        const NODE node = ui->comboBoxType->currentData().value<NODE>();
        const auto *type = static_cast<const TelvarDeviceType *>(node.object);
        param.deviceType = type ? type->get_id() : -99999;
        m_strDevType = ui->comboBoxType->currentText();
    }
    param.deviceName = name;
    ui->lineEditDevName->setPlaceholderText(QString());
    m_nSavedStateIndex = ui->comboBoxState->currentIndex();
    m_nSavedTypeIndex = ui->comboBoxType->currentIndex();
    m_strSavedName = name;
    hide();
    Q_EMIT startFilterSearch(param);
}

void DeviceFilterDlg::on_pushButtonReset_clicked()
{
    ui->lineEditDevName->clear();
    ui->lineEditDevName->setPlaceholderText(QString());
    ui->comboBoxType->setCurrentIndex(0);
    ui->comboBoxState->setCurrentIndex(0);
}

void DeviceFilterDlg::on_pushButtonCancel_clicked()
{
    ui->comboBoxState->setCurrentIndex(m_nSavedStateIndex);
    ui->comboBoxType->setCurrentIndex(m_nSavedTypeIndex);
    ui->lineEditDevName->setText(m_strSavedName);
    hide();
}

void DeviceFilterDlg::shortcutEnter()
{
    on_pushButtonOk_clicked();
}

void DeviceFilterDlg::shortcutClose()
{
    on_pushButtonCancel_clicked();
}
