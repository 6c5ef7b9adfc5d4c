#include "alarmhost/addalarmchilddevicewidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/devicecodenames.h"
#include "clientlib/look/appstylehelper.h"
#include "alarmhost/alarmhostlog.h"
#include "alarmhost/alarmhostlogkinds.h"
#include "alarmhost/alarmhostrules.h"
#include "alarmhost/childdialogparts.h"
#include "message/alarmhostmessages.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using childdialog::button;

AddAlarmChildDeviceWidget::AddAlarmChildDeviceWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("AddAlarmChildDeviceWidget"));
    resize(438, 312);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(20);

    auto *tips = new QPushButton(this);
    tips->setObjectName(QStringLiteral("pushButtonTips"));
    tips->setIcon(QIcon(QStringLiteral(":/images/home/main/menu/drop_about.png")));
    QPushButton *close = childdialog::addTitleRow(this, column, m_icon, m_title, "labelTittle", {tips});

    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSizeConstraint(QLayout::SetMaximumSize);
    grid->setHorizontalSpacing(30);
    grid->setVerticalSpacing(6);
    grid->setContentsMargins(30, grid->contentsMargins().top(), 30, grid->contentsMargins().bottom());
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    m_commTypes = new QComboBox(this);
    m_commTypes->setObjectName(QStringLiteral("comboBoxCommunicateType"));
    m_devTypes = new QComboBox(this);
    m_devTypes->setObjectName(QStringLiteral("comboBoxDeviceType"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("lineEditDeviceName"));
    m_id = new QLineEdit(this);
    m_id->setObjectName(QStringLiteral("lineEditDeviceID"));
    m_idLabel = label("labelDeviceID");
    grid->addWidget(label("labelCommunicateType"), 0, 0);
    grid->addWidget(m_commTypes, 0, 1);
    grid->addWidget(label("labelDeviceType"), 1, 0);
    grid->addWidget(m_devTypes, 1, 1);
    grid->addWidget(label("labelDeviceName"), 2, 0);
    grid->addWidget(m_name, 2, 1);
    grid->addWidget(m_idLabel, 3, 0);
    grid->addWidget(m_id, 3, 1);
    for (QWidget *w : {static_cast<QWidget *>(m_commTypes), static_cast<QWidget *>(m_devTypes),
                       static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_id)})
        w->setMinimumSize(80, 30);
    column->addLayout(grid, 8);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumHeight(1);
    column->addWidget(line);

    m_save = button(this, "pushButtonSave");
    auto *cancel = button(this, "pushButtonCancel");
    childdialog::addButtonRow(column, "horizontalLayout_2", {m_save, cancel});

    connect(m_save, &QPushButton::clicked, this, &AddAlarmChildDeviceWidget::on_pushButtonSave_clicked);
    connect(cancel, &QPushButton::clicked, this, &AddAlarmChildDeviceWidget::on_pushButtonCancel_clicked);
    connect(close, &QPushButton::clicked, this, &AddAlarmChildDeviceWidget::on_pushButtonClose_clicked);
    initForm();
}

AddAlarmChildDeviceWidget::~AddAlarmChildDeviceWidget() = default;

void AddAlarmChildDeviceWidget::initForm()
{
    m_commTypes->clear();
    m_commTypes->addItem(QString(), 3);
    m_commTypes->addItem(QString(), 7);
    m_devTypes->clear();
    for (int i = 1; i <= 15; ++i)
        m_devTypes->addItem(QString(), i);
    m_commTypes->setCurrentIndex(0);
    m_devTypes->setCurrentIndex(0);
    if (auto *tips = findChild<QPushButton *>(QStringLiteral("pushButtonTips")))
        tips->hide();
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    AppStyleHelper::updateWidgetStyle(m_save, 1);
    AppStyleHelper::updateWidgetStyle(findChild<QPushButton *>(QStringLiteral("pushButtonCancel")), 1);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line")), 14);
    retranslateUi();
    connect(m_commTypes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AddAlarmChildDeviceWidget::slot_changeCommunicateType, Qt::UniqueConnection);
}

void AddAlarmChildDeviceWidget::retranslateUi()
{
    static const std::pair<const char *, const char *> texts[] = {
            {"labelCommunicateType", "TK_CommunicateType"},
            {"labelDeviceType", "TK_DevType"},
            {"labelDeviceName", "TK_DevName"},
    };
    for (const auto &t : texts) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(t.first)))
            l->setText(AppLanguageTr::translate(t.second));
    }
    m_title->setText(AppLanguageTr::translate(m_mode == 1 ? "TK_ModifyDevice" : "TK_AddDevice"));
    m_save->setText(AppLanguageTr::translate("TK_Save"));
    if (auto *cancel = findChild<QPushButton *>(QStringLiteral("pushButtonCancel")))
        cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    m_commTypes->setItemText(0, AppLanguageTr::translate("TK_WirelessType"));
    m_commTypes->setItemText(1, AppLanguageTr::translate("TK_LineType"));
    for (int i = 0; i < 15 && i < m_devTypes->count(); ++i)
        m_devTypes->setItemText(i, DeviceCodeNames::getAlarmChildDeviceType(i + 1));
    slot_changeCommunicateType(m_commTypes->currentIndex());
}

void AddAlarmChildDeviceWidget::slot_changeCommunicateType(int index)
{
    m_idLabel->setText(AppLanguageTr::translate(index == 1 ? "TK_LineAddress" : "TK_DevId"));
}

void AddAlarmChildDeviceWidget::showDeviceDialog(int mode, const ST_MSGFSIoTDevice &device)
{
    m_mode = mode;
    m_name->setText(QString::fromStdString(device.get_devName()));
    m_id->setText(QString::fromStdString(device.get_devID()));
    const int comm = m_commTypes->findData(device.get_commType());
    const int type = m_devTypes->findData(device.get_devType());
    m_commTypes->setCurrentIndex(comm >= 0 ? comm : 0);
    m_devTypes->setCurrentIndex(type >= 0 ? type : 0);
    m_commType = device.get_commType();
    m_devType = device.get_devType();
    const bool rename = mode == 1;
    m_icon->setStyleSheet(rename ? QStringLiteral("QLabel{image: url(:/images/home/common/common_16/edit_16.png);}")
                                 : QStringLiteral("QLabel{image: url(:/images/home/common/common_16/add_16.png);}"));
    m_id->setEnabled(!rename);
    m_commTypes->setEnabled(!rename);
    m_devTypes->setEnabled(!rename);
    m_title->setText(AppLanguageTr::translate(rename ? "TK_ModifyDevice" : "TK_AddDevice"));
    m_saving = false;
    m_save->setEnabled(true);
    showZNDialog();
}

bool AddAlarmChildDeviceWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    if (edit == m_name)
        errorText = alarmhost::childNameError(edit->text());
    else if (edit == m_id && m_id->isVisible() && m_id->isEnabled())
        errorText = alarmhost::childIdError(edit->text());
    else
        return true;
    return errorText.isEmpty();
}

void AddAlarmChildDeviceWidget::on_pushButtonSave_clicked()
{
    if (m_saving)
        return;
    if (!verifyLineEditText(m_name) || !verifyLineEditText(m_id))
        return;
    ST_MSGFSIoTDevice device;
    device.operate = 1;
    device.enable = true;
    device.devID = m_id->text().trimmed().toStdString();
    device.devName = m_name->text().trimmed().toStdString();
    const bool rename = m_mode == 1;
    device.commType = rename ? m_commType : m_commTypes->currentData().toInt();
    device.devType = rename ? m_devType : m_devTypes->currentData().toInt();
    const char *okKey = rename ? "TK_ModifyFSIotDeviceSuccess" : "TK_AddFSIotDeviceSuccess";
    const char *failKey = rename ? "TK_ModifyFSIotDeviceFailed" : "TK_AddFSIotDeviceFailed";
    const int logKind = rename ? LogKind::ModifyAlarmHostChild : LogKind::AddAlarmHostChild;
    auto ok = [this, okKey, logKind, device] {
        m_saving = false;
        alarmhost::logWrite(logKind, m_deviceInfo, device.get_devName(), device.get_devID());
        m_save->setEnabled(true);
        // The dialog closes: the page it belongs to says so.
        auto *page = qobject_cast<BaseWidget *>(parentWidget());
        (page ? page : static_cast<BaseWidget *>(this))->setTips(AppLanguageTr::translate(okKey), 1);
        Q_EMIT signalModifySuccess();
        Q_EMIT saveFinished(true);
        close();
    };
    auto failed = [this, failKey](const ClientRequestError &error) {
        m_saving = false;
        m_save->setEnabled(true);
        setTips(AppLanguageTr::translate(failKey) + error.text(), 2);
        Q_EMIT saveFinished(false);
    };
    m_saving = true;
    m_save->setEnabled(false);
    if (rename) {
        TelvarModifyFSIotDeviceRequestMessage request;
        request.setDeviceInfo(m_deviceInfo);
        request.setIoTDevice(device);
        ClientRequest::send<TelvarModifyFSIotDeviceResponseMessage>(
                request, this, [ok](TelvarModifyFSIotDeviceResponseMessage &) { ok(); }, failed);
    } else {
        TelvarAddFSIotDeviceRequestMessage request;
        request.setDeviceInfo(m_deviceInfo);
        request.setIoTDevice(device);
        ClientRequest::send<TelvarAddFSIotDeviceResponseMessage>(
                request, this, [ok](TelvarAddFSIotDeviceResponseMessage &) { ok(); }, failed);
    }
}

void AddAlarmChildDeviceWidget::on_pushButtonClose_clicked()
{
    close();
}

void AddAlarmChildDeviceWidget::on_pushButtonCancel_clicked()
{
    close();
}
