/*
 * Runs the sensor page beside its video and settles what becomes of changed values. Apply, leaving
 * the tab and a scheme switch all pass through askSave, which opens a question or lets a waiting
 * switch through. m_schemeSwitched and m_chosenScheme carry that switch across the dialog until
 * save or cancel reloads the scheme. Ordinary readings come back through answer, while the scheme
 * reload and the factory restore have their own callbacks, which compare the channel id before
 * filling the page. The page is created in build and its signals are connected in built.
 */
#include "devconfig/tabs/picturetabhost.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "devconfig/devconfiglogkinds.h"
#include "devconfig/kit/configvideowin.h"
#include "devconfig/sensor/sensorparamsetwin.h"
#include "message/deviceparammessages.h"

#include <QtCore/QTimer>

// The requests are the host widget's (ClientRequest's context): they end
// with it, and the host's pending count is the tab's.
#include <QtWidgets/QHBoxLayout>

namespace {

// The entry needs the device's name, so a null device, such as one no longer found by its id,
// writes none.
void addSensorLog(int type, const TelvarDevice *device)
{
    if (device)
        CuDAXClientLogManager::instance()->addLog(type, QString::fromStdString(device->get_device_name()),
                                                  QStringLiteral("TK_DeviceConfig"));
}

} // namespace

PictureTabHost::PictureTabHost(ChannelTabSite &site, QObject *parent) : ChannelTabKind(site, parent)
{
    // These two dialogs are children of the site's widget and are used again for each question,
    // unlike the restore dialog, which is made anew each time.
    m_saveDialog = new ZNMessageDialog(site.siteWidget());
    m_modeDialog = new ZNMessageDialog(site.siteWidget());
}

PictureTabHost::~PictureTabHost() = default;

ConfigVideoWin *PictureTabHost::video() const
{
    return m_video;
}

std::vector<ChannelTabKind::Tab> PictureTabHost::tabs()
{
    Tab picture;
    picture.name = QStringLiteral("PictureTab");
    picture.parts.build = [this](QWidget *tab, const DevConfigTab &) { build(tab); };
    picture.parts.read = [this](TelvarChannel *ch) {
        site().showDefaultButton(true);
        read(ch);
    };
    // Sub-type 2 keeps its sensor mode.
    picture.parts.chosen = [this](const DevConfigTabContext &context) {
        m_page->setModeSwitchLocked(context.subType == 2);
    };
    // The picture tab writes as it goes: apply and leaving the tab ask to
    // keep the changes; the restore-default button restores the sensor.
    picture.hooks.apply = [this] { askSave(); };
    picture.hooks.askSave = [this] { return askSave(); };
    picture.hooks.restoreFactory = [this] { askRestoreFactory(); };
    return {picture};
}

void PictureTabHost::build(QWidget *tab)
{
    auto *row = new QHBoxLayout(tab);
    m_video = new SensorVideoWin(tab);
    m_video->setObjectName(QStringLiteral("SensorVideoWidget"));
    row->addWidget(m_video, 1);
    m_page = new SensorParamSetWin(tab);
    m_page->setObjectName(QStringLiteral("SensorParamWidge"));
    row->addWidget(m_page, 1);
}

void PictureTabHost::built()
{
    // Without a built tab there is no page whose signals could be connected.
    if (!m_page)
        return;
    connect(m_page, &SensorParamSetWin::signal_SchemeSwitch, this, &PictureTabHost::schemeSwitched);
    connect(m_page, &SensorParamSetWin::signal_SensorModeSwitch, this, &PictureTabHost::switchToNormalMode);
}

void PictureTabHost::stopPreviews()
{
    if (m_video)
        m_video->stopPlay();
}

void PictureTabHost::read(TelvarChannel *ch)
{
    TelvarGetSensorParamRequestMessage request;
    if (!channeltab::fillTarget(request, ch, site().device(), "get_sensor_param"))
        return;
    // Index -1 asks for the current scheme; reloadScheme sends the chosen index instead.
    request.set_schemeIndex(-1);
    request.set_segmentIndex(0);
    site().sendAsync(request);
}

bool PictureTabHost::answer(TelvarResponseMessage *response)
{
    if (response->getClassName() != QLatin1String("TelvarGetSensorParamResponseMessage"))
        return false;
    m_sensor = std::make_unique<TelvarGetSensorParamResponseMessage>(
            *static_cast<TelvarGetSensorParamResponseMessage *>(response));
    // The page learns its channel and device before it gets the values; the re-read after a
    // factory restore keeps the same order.
    m_page->setChannel(site().channel());
    m_page->setDevice(site().device());
    m_page->setSensorParam(*m_sensor);
    site().startPreview(m_video, [this] { m_video->videoStretch(1, 4); });
    return true;
}

// True means a question was opened and its answer is still to come; nothing has been saved or
// rolled back by then.
bool PictureTabHost::askSave()
{
    // Sub-type 2 is not asked: it returns before the flush, the question and the reload.
    if (site().baseParam().get_device_sub_type() == 2)
        return false;
    // A slider still in its pause counts as changed: written now, it is part
    // of what is asked about, and nothing changes the page after the answer.
    m_page->flushPendingWrites();
    // m_schemeSwitched stays set while the question is open, because save and cancel read it to
    // decide whether a scheme has to be reloaded.
    if (m_page->isParamChanged()) {
        site().askWithDialog(m_saveDialog, "TK_SensorConfig", "TK_IsSaveSensorConfiguration", [this] { save(); },
                             [this] { cancel(); });
        return true;
    }
    // With nothing to ask, a waiting switch goes through at once. Choosing scheme 3 on an
    // unchanged page sets the flag and the index, reloads scheme 3 here and clears the flag.
    if (m_schemeSwitched)
        reloadScheme();
    m_schemeSwitched = false;
    return false;
}

void PictureTabHost::schemeSwitched(int scheme)
{
    // Both members are set before askSave, which may call reloadScheme straight away and needs the
    // index by then.
    m_schemeSwitched = true;
    m_chosenScheme = scheme;
    askSave();
}

void PictureTabHost::save()
{
    m_page->commitTimeSegments();
    const bool switched = m_schemeSwitched;
    if (switched)
        reloadScheme();
    // In mode 0 the operator is offered the normal mode, but not after a scheme switch, whose
    // reload is about to replace the page's values. The offer comes 100 ms later from the event
    // loop, when this dialog callback has returned.
    if (m_page->getSensorMode() == 0 && !switched)
        QTimer::singleShot(100, this, &PictureTabHost::offerNormalMode);
    m_schemeSwitched = false;
    addSensorLog(LogKind::SetSensor, site().device());
}

void PictureTabHost::cancel()
{
    // Rolled back first, so the mode tested below is the one in force after the rollback.
    // Declining drops the changed values but not the scheme switch, which is still reloaded.
    m_page->cancelChange();
    const bool switched = m_schemeSwitched;
    if (switched)
        reloadScheme();
    if (m_page->getSensorMode() == 0 && !switched)
        offerNormalMode();
    m_schemeSwitched = false;
}

// The tab is checked here and not by the callers, because save's timer may fire after the operator
// has moved to another tab. Declining the offer does nothing.
void PictureTabHost::offerNormalMode()
{
    // Offered on the picture tab only: a save asked on leaving the tab is
    // the one question of that leave.
    if (site().currentTabKey() == 1)
        site().askWithDialog(m_modeDialog, "TK_SensorConfig", "TK_IsSwitchNormalMode",
                             [this] { switchToNormalMode(); }, nullptr);
}

void PictureTabHost::switchToNormalMode()
{
    m_page->setSensorMode(1);
    // The re-read follows a second after the mode was set and is for the channel shown at that
    // time, which may no longer be the one switched.
    QTimer::singleShot(1000, this, [this] { read(site().channel()); });
}

void PictureTabHost::reloadScheme()
{
    TelvarGetSensorParamRequestMessage request;
    request.set_schemeIndex(m_chosenScheme);
    if (!channeltab::fillTarget(request, site().channel(), site().device(), "get_sensor_param"))
        return;
    request.set_segmentIndex(0);
    // Only the latest scheme chosen is shown.
    ClientRequest::cancel(m_schemeTicket);
    // Remembered to recognise a late answer. If scheme 2 is asked for on channel 5 and channel 8
    // is opened meanwhile, the answer clears the ticket and leaves the page alone.
    const int channelId = site().channelId();
    m_schemeTicket = ClientRequest::send<TelvarGetSensorParamResponseMessage>(
            request, site().siteWidget(),
            [this, channelId](TelvarGetSensorParamResponseMessage &response) {
                m_schemeTicket = 0;
                if (channelId == site().channelId())
                    m_page->setSensorParam(response);
            },
            [this](const ClientRequestError &) { m_schemeTicket = 0; });
}

void PictureTabHost::askRestoreFactory()
{
    auto *dialog = new ZNMessageDialog(site().siteWidget());
    dialog->setObjectName(QStringLiteral("restoreFactoryDialog"));
    // deleteLater waits for the event loop, so the dialog still exists while its confirmation is
    // being delivered to restoreFactory.
    connect(dialog, &ZNMessageDialog::signalConfirmed, this, &PictureTabHost::restoreFactory);
    // One answer each: the dialog goes with it.
    connect(dialog, &ZNMessageDialog::signalConfirmed, dialog, &QObject::deleteLater);
    connect(dialog, &ZNMessageDialog::signalCanceled, dialog, &QObject::deleteLater);
    dialog->showDialog(AppLanguageTr::translate("TK_FactoryConfiguration"),
                       AppLanguageTr::translate("TK_ConfirmedRestoreFactory"), 1, QVariant());
}

// Failures show as failures (type 2), the restore's and the re-read's.
void PictureTabHost::restoreFactory()
{
    TelvarChannel *ch = site().channel();
    TelvarDevice *dev = site().device();
    if (!ch || !dev || m_restoring)
        return;
    TelvarRestoreSensorParamRequestMessage restore;
    channeltab::fillTarget(restore, ch, dev, "restore_sensor_param");
    // A slider's delayed write sent after the restore would put an old value over a factory one,
    // so such writes are dropped first.
    m_page->discardPendingWrites();
    // Every way out of the chain has to clear this flag, or later confirmations would be ignored:
    // the failed restore, a re-read without a target and both outcomes of the re-read.
    m_restoring = true;
    const int channelId = site().channelId();
    const int deviceId = dev->get_id();
    ClientRequest::send<TelvarRestoreSensorParamResponseMessage>(
            restore, site().siteWidget(),
            [this, channelId, deviceId](TelvarRestoreSensorParamResponseMessage &) {
                // Ids were captured instead of pointers, and the records are looked up again,
                // since the session's list may have changed while the device was restoring.
                const TelvarChannel *restored = SessionDevices::getChannelById(channelId);
                const TelvarDevice *owner = SessionDevices::getDevicesById(deviceId);
                // Logged on the restore's own answer, so the entry is there even if the re-read
                // fails.
                addSensorLog(LogKind::RestoreSensor, owner);
                TelvarGetSensorParamRequestMessage read;
                if (!channeltab::fillTarget(read, restored, owner, "get_sensor_param")) {
                    m_restoring = false;
                    return;
                }
                read.set_schemeIndex(-1);
                read.set_segmentIndex(0);
                ClientRequest::send<TelvarGetSensorParamResponseMessage>(
                        read, site().siteWidget(),
                        [this, channelId](TelvarGetSensorParamResponseMessage &response) {
                            m_restoring = false;
                            site().showMessage(AppLanguageTr::translate("TK_FactoryConfigRecoverySuccess"), 1);
                            // The success is told whichever channel is open, but the values are
                            // put on the page only if it still shows the restored channel.
                            if (channelId != site().channelId())
                                return;
                            m_page->setChannel(site().channel());
                            m_page->setDevice(site().device());
                            m_page->setSensorParam(response);
                        },
                        [this, channelId](const ClientRequestError &error) {
                            m_restoring = false;
                            // The restore itself succeeded, but the new values are unknown. The
                            // page is reset if it still shows that channel, as its old values no
                            // longer describe the sensor.
                            if (channelId == site().channelId())
                                m_page->resetSensorParam();
                            site().showMessage(error.text(), 2);
                        });
            },
            [this](const ClientRequestError &error) {
                m_restoring = false;
                site().showMessage(error.text(), 2);
            });
}
