#include "access/accesscontrolconfigwidget.h"
#include "access/accessforms.h"

#include "access/accesscontrolalarmsettingwidget.h"
#include "access/accesscontrolsystemparamwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicerecords.h"
#include "message/deviceparamwritemessages.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

using accessform::tr_;

namespace {

// A tab's page: the tab's widget at a fixed width, left-aligned, the free
// space below.
QWidget *tabPage(QWidget *parent, const char *name, QWidget *content, int width)
{
    auto *page = new QWidget(parent);
    page->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(page);
    content->setParent(page);
    content->setFixedWidth(width);
    layout->addWidget(content, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return page;
}

} // namespace

AccessControlConfigWidget::AccessControlConfigWidget(QWidget *parent) : DevConfigKindHost(parent)
{
    setObjectName(QStringLiteral("AccessControlConfigWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    layout->addWidget(m_tabs);
    m_system = new AccessControlSystemParamWidget;
    m_system->setObjectName(QStringLiteral("widgetSystemParam"));
    m_alarm = new AccessControlAlarmSettingWidget;
    m_alarm->setObjectName(QStringLiteral("widgetAlarmSetting"));
    m_tabs->addTab(tabPage(m_tabs, "tabSystemParam", m_system, 550), QString());
    m_tabs->addTab(tabPage(m_tabs, "tabAlarmSetting", m_alarm, 350), QString());
    initForm();
}

void AccessControlConfigWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_tabs, 16);
    m_tabs->setCurrentIndex(0);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        Q_EMIT hideOrShowApplyButton(false);
        queryCurrentTab();
    });
    connect(m_system, &AccessControlSystemParamWidget::resetDevice, this, &AccessControlConfigWidget::slotResetDevice);
    for (ControllerTab *tab : {static_cast<ControllerTab *>(m_system), static_cast<ControllerTab *>(m_alarm)}) {
        connect(tab, &ControllerTab::queried, this, [this, tab](bool ok, const QString &error) {
            if (tab != currentTab())
                return;
            if (!ok)
                ZNMessageBoxFlowDownWidget::showMessage(error, this, 2, 0);
            // Apply writes only a tab read for the controller shown.
            Q_EMIT hideOrShowApplyButton(ok && tab->loadedDevice() == m_deviceId);
        });
        connect(tab, &ControllerTab::applied, this, [this, tab](bool ok, const QString &error) {
            ZNMessageBoxFlowDownWidget::showMessage(ok ? tr_("TK_SaveSuccess") : error, this, ok ? 1 : 2, 0);
            Q_EMIT hideOrShowApplyButton(tab == currentTab() && tab->loadedDevice() == m_deviceId);
        });
    }
    retranslateUi();
}

void AccessControlConfigWidget::retranslateUi()
{
    m_tabs->setTabText(0, tr_("TK_SystemParameterSetting"));
    m_tabs->setTabText(1, tr_("TK_AlarmSetting"));
}

ControllerTab *AccessControlConfigWidget::currentTab() const
{
    return m_tabs->currentIndex() == 1 ? static_cast<ControllerTab *>(m_alarm) : static_cast<ControllerTab *>(m_system);
}

void AccessControlConfigWidget::treeItemDoubleClickedSlot(TelvarChannel *channel, Node node)
{
    Q_UNUSED(node)
    Q_EMIT hideOrShowApplyButton(false);
    if (!channel)
        return;
    const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
    m_deviceId = device ? device->get_id() : -1;
    if (device)
        queryCurrentTab();
}

void AccessControlConfigWidget::queryCurrentTab()
{
    const TelvarDevice *device = m_deviceId < 0 ? nullptr : SessionDevices::getDevicesById(m_deviceId);
    if (!device)
        return;
    ControllerTab *tab = currentTab();
    tab->setEnabled(true);
    tab->queryParam(device);
}

void AccessControlConfigWidget::tabChangeSlot(int index)
{
    m_tabs->setCurrentIndex(index);
}

void AccessControlConfigWidget::applyChangeSlot(bool checked)
{
    Q_UNUSED(checked)
    ControllerTab *tab = currentTab();
    if (m_deviceId < 0 || tab->loadedDevice() != m_deviceId)
        return;
    Q_EMIT hideOrShowApplyButton(false);
    tab->applyParam(m_deviceId);
}

void AccessControlConfigWidget::slotResetDevice()
{
    if (m_deviceId < 0 || m_resetting)
        return;
    TelvarRestoreDevicePU device;
    device.device_id = m_deviceId;
    TelvarRestoreDeviceRequestMessage request;
    request.setCmd("restore_device");
    request.setDeviceInfoList({device});
    m_resetting = true;
    Q_EMIT hideOrShowApplyButton(false);
    const int id = m_deviceId;
    ClientRequest::send<TelvarRestoreDeviceResponseMessage>(
            request, this,
            [this, id](TelvarRestoreDeviceResponseMessage &answer) {
                m_resetting = false;
                const bool ok = !answer.get_results().empty() && answer.get_results().front().get_code() == 0;
                ZNMessageBoxFlowDownWidget::showMessage(ok ? tr_("TK_RestoreDeviceSuccess") : tr_("TK_UnknownError"),
                                                        this, ok ? 1 : 3, 0);
                if (ok && id == m_deviceId) {
                    // The system tab shows the reset controller, whichever tab is current.
                    if (const TelvarDevice *device = SessionDevices::getDevicesById(id))
                        m_system->queryParam(device);
                }
                Q_EMIT resetFinished(ok);
            },
            [this](const ClientRequestError &error) {
                m_resetting = false;
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
                Q_EMIT hideOrShowApplyButton(currentTab()->loadedDevice() == m_deviceId);
                Q_EMIT resetFinished(false);
            });
}
