// The channel tab host's picture tab: the sensor answer fills the sensor
// page and plays the channel beside it; apply, a scheme switch and leaving
// the tab ask to keep the page's changes; the sensor mode goes back to
// normal on request; the factory restore of the sensor settings.

#include "devconfig/tabs/formconfigsetwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "devconfig/kit/configvideowin.h"
#include "devconfig/sensor/sensorparamsetwin.h"
#include "dm/devicerecords.h"

#include <QtCore/QTimer>

namespace {

void addSensorLog(int type, const TelvarDevice *device)
{
    if (device)
        CuDAXClientLogManager::instance()->addLog(type, QString::fromStdString(device->get_device_name()),
                                                  QStringLiteral("TK_DeviceConfig"));
}

template<class Req>
bool sensorTarget(Req &request, const TelvarChannel *channel, const TelvarDevice *device, const char *cmd)
{
    if (!channel || !device)
        return false;
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.setChannelUID(channel->get_channel_uid());
    request.device_id = device->get_id();
    request.setCmd(cmd);
    return true;
}

} // namespace

void FormConfigSetWidget::handleSensorParamResponse(const TelvarGetSensorParamResponseMessage &response)
{
    m_sensorPage->setChannel(channel());
    m_sensorPage->setDevice(device());
    m_sensorPage->setSensorParam(response);
    startPreview(m_sensorVideo, &FormConfigSetWidget::setSensorVideoStretchingSlot);
}

// The picture tab writes as it goes: apply and leaving the tab ask to keep
// the changes; the restore-default button restores the sensor.
void FormConfigSetWidget::installSensorHooks()
{
    TabHooks picture;
    picture.apply = [this] { askSaveSensor(); };
    picture.askSave = [this] { return askSaveSensor(); };
    picture.restoreFactory = [this] { askRestoreSensorFactory(); };
    if (const int key = keyOf(QStringLiteral("PictureTab")); key >= 0)
        setTabHooks(key, picture);
}

bool FormConfigSetWidget::askSaveSensor()
{
    if (m_baseParam.get_device_sub_type() == 2)
        return false;
    // A slider still in its pause counts as changed: written now, it is part
    // of what is asked about, and nothing changes the page after the answer.
    m_sensorPage->flushPendingWrites();
    if (m_sensorPage->isParamChanged()) {
        askWithDialog(m_sensorDialog, "TK_SensorConfig", "TK_IsSaveSensorConfiguration", [this] { slot_SensorSave(); },
                      [this] { slot_SensorCancel(); });
        return true;
    }
    if (m_schemeSwitched)
        reloadSensorScheme();
    m_schemeSwitched = false;
    return false;
}

void FormConfigSetWidget::slot_SchemeSwitch(int scheme)
{
    m_schemeSwitched = true;
    m_chosenScheme = scheme;
    askSaveSensor();
}

void FormConfigSetWidget::slot_SensorSave()
{
    m_sensorPage->commitTimeSegments();
    const bool switched = m_schemeSwitched;
    if (switched)
        reloadSensorScheme();
    if (m_sensorPage->getSensorMode() == 0 && !switched)
        QTimer::singleShot(100, this, &FormConfigSetWidget::slot_SwitchSensorMode);
    m_schemeSwitched = false;
    addSensorLog(LogKind::SetSensor, device());
}

void FormConfigSetWidget::slot_SensorCancel()
{
    m_sensorPage->cancelChange();
    const bool switched = m_schemeSwitched;
    if (switched)
        reloadSensorScheme();
    if (m_sensorPage->getSensorMode() == 0 && !switched)
        slot_SwitchSensorMode();
    m_schemeSwitched = false;
}

void FormConfigSetWidget::slot_SwitchSensorMode()
{
    // Offered on the picture tab only: a save asked on leaving the tab is
    // the one question of that leave.
    if (currentTabKey() == 1)
        askSensorMode();
}

void FormConfigSetWidget::askSensorMode()
{
    askWithDialog(m_sensorModeDialog, "TK_SensorConfig", "TK_IsSwitchNormalMode", [this] { slot_SensorModeSave(); },
                  nullptr);
}

void FormConfigSetWidget::slot_SensorModeSave()
{
    m_sensorPage->setSensorMode(1);
    QTimer::singleShot(1000, this, &FormConfigSetWidget::slot_RefreshSensor);
}

void FormConfigSetWidget::reloadSensorScheme()
{
    TelvarGetSensorParamRequestMessage request;
    request.set_schemeIndex(m_chosenScheme);
    if (!sensorTarget(request, channel(), device(), "get_sensor_param"))
        return;
    request.set_segmentIndex(0);
    // Only the latest scheme chosen is shown.
    ClientRequest::cancel(m_schemeTicket);
    const int channelId = m_channelId;
    m_schemeTicket = ClientRequest::send<TelvarGetSensorParamResponseMessage>(
            request, this, [this, channelId](TelvarGetSensorParamResponseMessage &response) {
                m_schemeTicket = 0;
                if (channelId == m_channelId)
                    m_sensorPage->setSensorParam(response);
            },
            [this](const ClientRequestError &) { m_schemeTicket = 0; });
}

void FormConfigSetWidget::askRestoreSensorFactory()
{
    auto *dialog = new ZNMessageDialog(this);
    dialog->setObjectName(QStringLiteral("restoreFactoryDialog"));
    connect(dialog, &ZNMessageDialog::signalConfirmed, this, &FormConfigSetWidget::slot_ConfirmedRestoreFactory);
    // One answer each: the dialog goes with it.
    connect(dialog, &ZNMessageDialog::signalConfirmed, dialog, &QObject::deleteLater);
    connect(dialog, &ZNMessageDialog::signalCanceled, dialog, &QObject::deleteLater);
    dialog->showDialog(AppLanguageTr::translate("TK_FactoryConfiguration"),
                       AppLanguageTr::translate("TK_ConfirmedRestoreFactory"), 1, QVariant());
}

// Failures show as failures (type 2), the restore's and the re-read's.
// The restore, then the re-read of the restored channel, each after the
// answer before; a confirmation while they run sends nothing.
void FormConfigSetWidget::slot_ConfirmedRestoreFactory()
{
    TelvarChannel *ch = channel();
    TelvarDevice *dev = device();
    if (!ch || !dev || m_sensorRestoring)
        return;
    TelvarRestoreSensorParamRequestMessage restore;
    sensorTarget(restore, ch, dev, "restore_sensor_param");
    m_sensorPage->discardPendingWrites();
    m_sensorRestoring = true;
    const int channelId = m_channelId;
    const int deviceId = m_deviceId;
    ClientRequest::send<TelvarRestoreSensorParamResponseMessage>(
            restore, this,
            [this, channelId, deviceId](TelvarRestoreSensorParamResponseMessage &) {
                const TelvarChannel *restored = SessionDevices::getChannelById(channelId);
                const TelvarDevice *owner = SessionDevices::getDevicesById(deviceId);
                addSensorLog(LogKind::RestoreSensor, owner);
                TelvarGetSensorParamRequestMessage read;
                if (!sensorTarget(read, restored, owner, "get_sensor_param")) {
                    m_sensorRestoring = false;
                    return;
                }
                read.set_schemeIndex(-1);
                read.set_segmentIndex(0);
                ClientRequest::send<TelvarGetSensorParamResponseMessage>(
                        read, this,
                        [this, channelId](TelvarGetSensorParamResponseMessage &response) {
                            m_sensorRestoring = false;
                            showMessage(AppLanguageTr::translate("TK_FactoryConfigRecoverySuccess"), 1);
                            if (channelId != m_channelId)
                                return;
                            m_sensorPage->setChannel(channel());
                            m_sensorPage->setDevice(device());
                            m_sensorPage->setSensorParam(response);
                        },
                        [this, channelId](const ClientRequestError &error) {
                            m_sensorRestoring = false;
                            if (channelId == m_channelId)
                                m_sensorPage->resetSensorParam();
                            showMessage(error.text(), 2);
                        });
            },
            [this](const ClientRequestError &error) {
                m_sensorRestoring = false;
                showMessage(error.text(), 2);
            });
}
