/*
 * Restarts a device or restores its default settings, each after a confirmation. setChannel copies
 * the ids into m_target, from which both requests are built, so it has to run before the buttons
 * are used. Each operation has its own flag and switches off its own button while its request is
 * on its way, so one does not block the other. An answer from the device ends in showResult, a
 * failed request in showError.
 */
#include "devconfig/tabs/systemmaintenance.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/deviceparamwritemessages.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

SystemMaintenance::SystemMaintenance(QWidget *parent) : DevConfigTabPage(parent)
{
    setObjectName(QStringLiteral("SystemMaintenance"));
    resize(400, 300);
    auto *layout = new QVBoxLayout(this);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget"));
    auto *row = new QHBoxLayout(panel);
    auto *grid = new QGridLayout;
    grid->setSpacing(25);
    m_restart = new QPushButton(panel);
    m_restart->setObjectName(QStringLiteral("pushButtonRestart"));
    m_restartLabel = new QLabel(panel);
    m_restartLabel->setObjectName(QStringLiteral("labelRestart"));
    m_keepIp = new QCheckBox(panel);
    m_keepIp->setObjectName(QStringLiteral("checkBoxKeepSetIPAddress"));
    m_restore = new QPushButton(panel);
    m_restore->setObjectName(QStringLiteral("pushButtonRestore"));
    m_restoreLabel = new QLabel(panel);
    m_restoreLabel->setObjectName(QStringLiteral("labelRestore"));
    for (QLabel *l : {m_restartLabel, m_restoreLabel})
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->addWidget(m_restart, 0, 0);
    grid->addWidget(m_restartLabel, 0, 1);
    grid->addWidget(m_keepIp, 1, 1);
    grid->addWidget(m_restore, 2, 0);
    grid->addWidget(m_restoreLabel, 2, 1);
    row->addLayout(grid);
    row->addStretch(1);
    layout->addWidget(panel);
    layout->addStretch(1);
    connect(m_restart, &QPushButton::clicked, this, &SystemMaintenance::on_pushButtonRestart_clicked);
    connect(m_restore, &QPushButton::clicked, this, &SystemMaintenance::on_pushButtonRestore_clicked);
    // Both calls need the widgets made above. initForm also creates the dialog that the two click
    // handlers use.
    initForm();
    retranslateUi();
}

void SystemMaintenance::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_restart, 1);
    AppStyleHelper::updateWidgetStyle(m_restore, 1);
    m_dialog = new ZNMessageDialog(this);
}

void SystemMaintenance::retranslateUi()
{
    m_restart->setText(AppLanguageTr::translate("TK_Restart"));
    m_restore->setText(AppLanguageTr::translate("TK_RestoreDefaultSettings"));
    m_restartLabel->setText(AppLanguageTr::translate("TK_RestartDevice"));
    m_restoreLabel->setText(AppLanguageTr::translate("TK_RestoreDefaultSettingParams"));
    m_keepIp->setText(AppLanguageTr::translate("TK_KeepSetIPAddress"));
    // Ticked is the default; it is set again with each retranslation and after a successful
    // restore.
    m_keepIp->setChecked(true);
}

// A null channel leaves the earlier target in place. Otherwise the ids are copied, so the
// channel's pointer is not kept.
void SystemMaintenance::setChannel(TelvarChannel *channel)
{
    if (!channel)
        return;
    m_target.set_channel_uid(channel->get_channel_uid());
    m_target.set_device_id(channel->get_device_id());
    const TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
    // An unknown device gives an empty CMU id, so the one of the previous target is not left
    // beside the new device id.
    m_target.set_cmu_id(device ? std::to_string(device->get_cmu_id()) : std::string());
}

void SystemMaintenance::setDeviceBaseParam(const TelvarGetDeviceBaseParamResponseMessage &base)
{
    // Hiding the box does not change its tick, and slot_Restore sends the tick whether the box is
    // visible or not.
    m_keepIp->setVisible(!DeviceTypeTable::has(base.get_device_type(), DeviceCap::FacePanel));
}

void SystemMaintenance::on_pushButtonRestart_clicked()
{
    // The restart is sent from the callback given to the dialog, not by the click itself. The
    // restore button shares this dialog and works the same way.
    m_dialog->ask(this, AppLanguageTr::translate("TK_Confirm"), AppLanguageTr::translate("TK_RestartDeviceTips"),
                  [this] { slot_Restart(); });
}

void SystemMaintenance::on_pushButtonRestore_clicked()
{
    m_dialog->ask(this, AppLanguageTr::translate("TK_Confirm"), AppLanguageTr::translate("TK_RestoreDeviceTips"),
                  [this] { slot_Restore(); });
}

// Climbs at most three parents, so that messages appear over a larger widget than this page. It
// stops early at a widget without a parent: with one ancestor it returns that one, with none the
// page itself, and so never null.
QWidget *SystemMaintenance::messageParent()
{
    QWidget *w = this;
    for (int i = 0; i < 3 && w->parentWidget(); ++i)
        w = w->parentWidget();
    return w;
}

// A device that answers with no result or a non-zero code failed too: the
// operator sees the code.
void SystemMaintenance::showResult(int code, const char *successKey)
{
    if (code == 0) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(successKey), messageParent(), 1, 0);
        return;
    }
    // The code is put after the failure text, so an answer without a result ends in " (-1)".
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_Fail") + QStringLiteral(" (%1)").arg(code),
                                            messageParent(), 2, 0);
}

// For requests that failed without a usable answer: the error's own text is shown, with message
// type 3 where a device's refusal has type 2.
void SystemMaintenance::showError(const ClientRequestError &error)
{
    ZNMessageBoxFlowDownWidget::showMessage(error.text(), messageParent(), 3, 0);
}

namespace {
// The device's own result: -1 when the answer carries none.
template<class Response>
int firstResultCode(const Response &response)
{
    // Each request names a single device, so the first result is the one that counts. The -1 for
    // an empty list is not 0, so showResult reports it as a failure.
    const auto &results = response.get_results();
    return results.empty() ? -1 : results.front().get_code();
}
} // namespace

void SystemMaintenance::slot_Restart()
{
    // One restart at a time: the button stays off until the answer.
    if (m_restarting)
        return;
    TelvarRestartDeviceRequestMessage request;
    request.setDeviceInfoList({m_target});
    request.setCmd("restart_device");
    // Set before sending, because the callbacks undo both: if one ran before these lines, the
    // button would stay off with no answer left to turn it on.
    m_restarting = true;
    m_restart->setEnabled(false);
    ClientRequest::send<TelvarRestartDeviceResponseMessage>(
            request, this,
            [this](TelvarRestartDeviceResponseMessage &response) {
                m_restarting = false;
                m_restart->setEnabled(true);
                showResult(firstResultCode(response), "TK_RestartDeviceSuccess");
            },
            [this](const ClientRequestError &error) {
                // The failure path has to release the flag and the button as well, or one lost
                // request would block restarting for the life of the page.
                m_restarting = false;
                m_restart->setEnabled(true);
                showError(error);
            });
}

void SystemMaintenance::slot_Restore()
{
    if (m_restoring)
        return;
    // The restore has a record of its own, because it carries the keep-address choice besides the
    // ids. The box is read now, after the confirmation, and not when the button was clicked.
    TelvarRestoreDevicePU device;
    device.setChannelUID(m_target.get_channel_uid());
    device.set_device_id(m_target.get_device_id());
    device.set_keepIp(m_keepIp->isChecked());
    TelvarRestoreDeviceRequestMessage request;
    request.setDeviceInfoList({device});
    request.setCmd("restore_device");
    m_restoring = true;
    m_restore->setEnabled(false);
    ClientRequest::send<TelvarRestoreDeviceResponseMessage>(
            request, this,
            [this](TelvarRestoreDeviceResponseMessage &response) {
                m_restoring = false;
                m_restore->setEnabled(true);
                const int code = firstResultCode(response);
                // Only a successful restore puts the tick back; after a refusal the operator's
                // choice stays for another attempt.
                if (code == 0)
                    m_keepIp->setChecked(true);
                showResult(code, "TK_RestoreDeviceSuccess");
            },
            [this](const ClientRequestError &error) {
                m_restoring = false;
                m_restore->setEnabled(true);
                showError(error);
            });
}
