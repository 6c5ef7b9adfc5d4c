#include "devconfig/facepanel/facepaneltab.h"

#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "devconfig/facepanel/accesscontrolconditions.h"
#include "devconfig/facepanel/captureconfig.h"
#include "devconfig/facepanel/httpsubscribe.h"
#include "devconfig/facepanel/openingconditions.h"
#include "devconfig/facepanel/panelmachinesetting.h"
#include "devconfig/facepanel/systemparametersetting.h"
#include "dm/devicerecords.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

QString facePanelText(const char *key)
{
    return AppLanguageTr::translate(key);
}

namespace {

QString deviceName(int deviceId)
{
    const TelvarDevice *device = SessionDevices::getDevicesById(deviceId);
    return device ? QString::fromStdString(device->get_device_name()) : QString::number(deviceId);
}

} // namespace

FacePanelTab::FacePanelTab(QWidget *parent) : DevConfigTabPage(parent) {}

void FacePanelTab::showMessage(const QString &text, int type)
{
    QWidget *anchor = this;
    for (int i = 0; i < 3 && anchor->parentWidget(); ++i)
        anchor = anchor->parentWidget();
    ZNMessageBoxFlowDownWidget::showMessage(text, anchor, type, 0);
}

bool FacePanelTab::refuseWithoutDevice()
{
    if (m_deviceId >= 0)
        return false;
    refuse(facePanelText("TK_FacePanelNotRead"));
    return true;
}

void FacePanelTab::refuse(const QString &text)
{
    if (m_copying)
        m_refusal = text;
    else
        showMessage(text, 2);
    reportApplyOutcome(ApplyOutcome::Refused);
}

void FacePanelTab::readFailed(const QString &text)
{
    m_readTicket = 0;
    m_deviceId = -1;
    showMessage(text, 3);
    Q_EMIT loaded(false);
}

void FacePanelTab::writeDone(int deviceId, int logKind)
{
    // A copy target's success is the host's summary's.
    if (deviceId == m_deviceId)
        showMessage(facePanelText("TK_ModifySuccess"), 1);
    CuDAXClientLogManager::instance()->addLog(logKind, deviceName(deviceId), QStringLiteral("TK_DeviceConfig"));
    Q_EMIT applied(true, deviceId);
}

void FacePanelTab::writeFailed(int deviceId, const QString &text)
{
    if (deviceId == m_deviceId)
        showMessage(facePanelText("TK_Fail") + text, 2);
    else
        Q_EMIT copyRefused(deviceId, text);
    Q_EMIT applied(false, deviceId);
}

QLabel *FacePanelTab::addRow(QGridLayout *grid, int row, const char *labelName, const char *key, QWidget *field)
{
    auto *label = new QLabel(field->parentWidget());
    label->setObjectName(QString::fromLatin1(labelName));
    label->setMinimumWidth(200);
    m_labels.emplace_back(label, key);
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1);
    return label;
}

QWidget *FacePanelTab::heading(QWidget *parent, const char *name, const char *key)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    auto *label = new QLabel(box);
    label->setObjectName(QString::fromLatin1(name));
    m_labels.emplace_back(label, key);
    auto *line = new QFrame(box);
    line->setFrameShape(QFrame::HLine);
    line->setMaximumHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(39, 42, 51);\ncolor: rgb(39, 42, 51);"));
    column->addWidget(label);
    column->addWidget(line);
    return box;
}

void FacePanelTab::relabel(QComboBox *box, const QStringList &texts)
{
    for (int i = 0; i < texts.size() && i < box->count(); ++i)
        box->setItemText(i, texts.at(i));
}

void FacePanelTab::retranslateLabels()
{
    for (const auto &l : m_labels)
        l.first->setText(facePanelText(l.second));
}

void registerFacePanelTabs(DevConfigTabs &tabs)
{
    tabs.add({11, QStringLiteral("OpeningConditionsTab"), QStringLiteral("OpeningConditionsTabWidget"),
              "TK_OpeningConditions", false, [](QWidget *parent) { return new OpeningConditions(parent); }, nullptr, nullptr});
    tabs.add({12, QStringLiteral("HttpSubscribeTab"), QStringLiteral("HttpSubscribeTabWidget"), "TK_HttpSubscribe", true,
              [](QWidget *parent) { return new HttpSubscribe(parent); }, nullptr, nullptr});
    tabs.add({13, QStringLiteral("SystemParameterSettingTab"), QStringLiteral("SystemParameterSettingTabWidget"),
              "TK_SystemParameterSetting", false, [](QWidget *parent) { return new SystemParameterSetting(parent); },
              nullptr, nullptr});
    tabs.add({14, QStringLiteral("CaptureConfigTab"), QStringLiteral("CaptureConfigTabWidget"), "TK_CaptureConfig", true,
              [](QWidget *parent) { return new CaptureConfig(parent); }, nullptr, nullptr});
    tabs.add({15, QStringLiteral("PanelMachineSettingTab"), QStringLiteral("PanelMachineSettingTabWidget"),
              "TK_PanelMachineSetting", true, [](QWidget *parent) { return new PanelMachineSetting(parent); }, nullptr,
              nullptr});
    tabs.add({17, QStringLiteral("AccessControlConditionsTab"), QStringLiteral("AccessControlConditionsTabWidget"),
              "TK_AccessControlConditions", true, [](QWidget *parent) { return new AccessControlConditions(parent); },
              nullptr, nullptr});
}
