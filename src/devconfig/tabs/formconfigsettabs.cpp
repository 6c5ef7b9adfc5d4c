// The parts and hooks of the channel tab host's own tabs (encoding, picture,
// OSD, motion detection, DDNS, network cards, face detection, the face
// algorithm, maintenance), and the copy hooks of the pages that copy
// themselves to other devices.

#include "devconfig/tabs/formconfigsetwidget.h"

#include "clientlib/core/clientrequest.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "devconfig/kit/configvideowin.h"
#include "devconfig/motion/detectionparamconfig.h"
#include "devconfig/sensor/sensorparamsetwin.h"
#include "devconfig/devconfigpageapi.h"
#include "devconfig/facepanel/facepaneltab.h"
#include "devconfig/tabs/facealgorithmcfgwidget.h"
#include "devconfig/tabs/formconfigsettarget.h"
#include "devconfig/tabs/systemmaintenance.h"
#include "devconfig/osd/osdparamwidget.h"
#include "devconfig/encoding/videocodeinfowidget.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/deviceparamwritemessages.h"

#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

void FormConfigSetWidget::registerOwnTabs(DevConfigTabs &tabs)
{
    const auto own = [&tabs](int key, const char *name, const char *pageName, const char *titleKey,
                             std::function<bool(const DevConfigTabContext &)> shows = nullptr) {
        tabs.add({key, QString::fromLatin1(name), QString::fromLatin1(pageName), titleKey, false, nullptr, std::move(shows),
                  nullptr});
    };
    own(0, "VideoCodeTab", "", "TK_VideoCode");
    own(1, "PictureTab", "", "TK_SensorConfig");
    own(2, "OSDTab", "", "TK_Osd");
    own(3, "MoveDetectionTab", "", "TK_MotionDetection");
    own(6, "NetWorkTab", "", "");
    own(10, "FaceAlgorithmTab", "faceAlgorithmTabWidget", "TK_FaceAlgorithm");
    own(16, "SystemMaintenanceTab", "SystemMaintenanceTabWidget", "TK_SystemMaintenance", devconfig::hasOwnAddress);
}

void FormConfigSetWidget::installOwnTabParts()
{
    TabParts encoding;
    encoding.build = [this](QWidget *tab, const DevConfigTab &) { buildEncodingTab(tab); };
    encoding.read = [this](TelvarChannel *) {
        ZNLoaddingWidget loading(m_tabs->currentWidget()->findChild<QWidget *>(QStringLiteral("scrollArea")), false);
        loading.start(0);
        queryVideoCode();
        loading.stop();
    };
    setTabParts(QStringLiteral("VideoCodeTab"), encoding);

    TabParts picture;
    picture.build = [this](QWidget *tab, const DevConfigTab &) { buildPictureTab(tab); };
    picture.read = [this](TelvarChannel *ch) {
        Q_EMIT hideOrShowDefaultConfigSignal(true);
        querySensor(ch);
    };
    // Sub-type 2 keeps its sensor mode.
    picture.chosen = [this](const DevConfigTabContext &context) { m_sensorPage->setModeSwitchLocked(context.subType == 2); };
    setTabParts(QStringLiteral("PictureTab"), picture);

    TabParts osd;
    osd.build = [this](QWidget *tab, const DevConfigTab &) { buildOsdTab(tab); };
    osd.read = [this](TelvarChannel *ch) { queryOSD(ch); };
    setTabParts(QStringLiteral("OSDTab"), osd);

    TabParts motion;
    motion.build = [this](QWidget *tab, const DevConfigTab &) { buildMotionTab(tab); };
    motion.read = [this](TelvarChannel *ch) { queryMotionDetection(ch); };
    // The cells drawn stay on the motion tab only.
    motion.left = [this] { slot_ClearMoveDetectionArea(false); };
    setTabParts(QStringLiteral("MoveDetectionTab"), motion);

    TabParts ddns;
    ddns.read = [this](TelvarChannel *ch) { queryDDNSProvider(ch); };
    setTabParts(QStringLiteral("DDNSTab"), ddns);

    TabParts network;
    network.build = [this](QWidget *tab, const DevConfigTab &) { buildNetworkTab(tab); };
    network.read = [this](TelvarChannel *) { queryNetwork(device()); };
    network.startsHidden = true;
    setTabParts(QStringLiteral("NetWorkTab"), network);

    TabParts face;
    face.build = [this](QWidget *tab, const DevConfigTab &def) { buildFaceDetectionTab(tab, def); };
    face.read = [this](TelvarChannel *ch) { queryFaceDetection(ch); };
    face.titleKey = [this] {
        const TelvarDevice *dev = device();
        return QString::fromLatin1(dev && DeviceTypes::isMultiObjectDevice(dev->get_device_type_id())
                                           ? "TK_AIMulitObject"
                                           : "TK_FaceDetection");
    };
    face.startsHidden = true;
    setTabParts(QStringLiteral("FaceDetectionTab"), face);

    TabParts algorithm;
    algorithm.build = [this](QWidget *tab, const DevConfigTab &def) {
        auto *box = new QVBoxLayout(tab);
        auto *page = new FaceAlgorithmCfgWidget(tab);
        page->setObjectName(def.pageName);
        box->addWidget(adoptPage(page));
    };
    setTabParts(QStringLiteral("FaceAlgorithmTab"), algorithm);

    TabParts maintenance;
    maintenance.build = [this](QWidget *tab, const DevConfigTab &def) {
        auto *box = new QVBoxLayout(tab);
        auto *page = new SystemMaintenance(tab);
        page->setObjectName(def.pageName);
        box->addWidget(adoptPage(page));
    };
    maintenance.read = [this](TelvarChannel *) {
        Q_EMIT hideOrShowApplyButton(currentTabCanApply());
        setSystemMaintenanceDevice(channel());
    };
    setTabParts(QStringLiteral("SystemMaintenanceTab"), maintenance);
}

void FormConfigSetWidget::installOwnTabHooks()
{
    // Hooks by tab key; a tab not registered has none.
    const auto hook = [this](const char *name, TabHooks hooks) {
        const int key = keyOf(QString::fromLatin1(name));
        if (key >= 0)
            setTabHooks(key, std::move(hooks));
    };
    TabHooks encoding;
    encoding.apply = [this] { applyVideoCode(); };
    encoding.askSave = [this] { return askSaveVideoCode(); };
    hook("VideoCodeTab", encoding);

    TabHooks osd;
    osd.apply = [this] { applyOSD(0, -99999); };
    osd.copyTo = [this](int copyType, int deviceId) { return applyOSD(copyType, deviceId); };
    hook("OSDTab", osd);

    TabHooks motion;
    motion.apply = [this] { applyMotionDetection(); };
    hook("MoveDetectionTab", motion);

    TabHooks ddns;
    ddns.apply = [this] { applyDDNS(); };
    ddns.askSave = [this] { return askSaveDDNS(); };
    hook("DDNSTab", ddns);

    TabHooks face;
    face.apply = [this] { applyFaceDetection(); };
    hook("FaceDetectionTab", face);
}

void FormConfigSetWidget::installCopyHooks()
{
    // Copyable pages write another device through their own applyChange,
    // report each write themselves and tell the summary what they refused
    // at once or the device refused later (applied, slot_copyAnswered).
    for (const DevConfigTab &def : m_tabDefs) {
        if (!def.copyable)
            continue;
        const QString name = def.pageName;
        TabHooks hooks;
        hooks.copyTo = [this, name](int copyType, int deviceId) {
            DevConfigTabPage *page = tabPage(name);
            if (!page || page->metaObject() == &DevConfigTabPage::staticMetaObject)
                return CopyOutcome::Skipped;
            // A terminal's tab keeps what it refuses for the summary.
            auto *panel = qobject_cast<FacePanelTab *>(page);
            if (panel)
                panel->setCopying(true);
            const DevConfigTabPage::ApplyOutcome outcome = page->applyTo(copyType, deviceId);
            if (panel) {
                panel->setCopying(false);
                if (outcome == DevConfigTabPage::ApplyOutcome::Refused)
                    copyRefusedBecause(deviceId, panel->takeRefusal());
            }
            switch (outcome) {
            case DevConfigTabPage::ApplyOutcome::Skipped:
                return CopyOutcome::Skipped;
            case DevConfigTabPage::ApplyOutcome::Refused:
                return CopyOutcome::Refused;
            case DevConfigTabPage::ApplyOutcome::Sent:
                return CopyOutcome::Sent;
            case DevConfigTabPage::ApplyOutcome::Written:
                break;
            }
            return CopyOutcome::Written;
        };
        setTabHooks(def.key, hooks);
    }
}

void FormConfigSetWidget::logWrite(int type, const std::string &channelUid)
{
    CuDAXClientLogManager::instance()->addLog(type, SessionDevices::getDevNameByChannelID(channelUid),
                                              QStringLiteral("TK_DeviceConfig"));
}

void FormConfigSetWidget::writeSent()
{
    ++m_writesPending;
    Q_EMIT hideOrShowApplyButton(false);
}

void FormConfigSetWidget::writeAnswered()
{
    if (m_writesPending > 0)
        --m_writesPending;
    Q_EMIT hideOrShowApplyButton(currentTabCanApply());
}

// ---- encoding ----

// Sets the stream widgets up from the kept answers; the audio list only
// on a load (a cancel keeps it).
void FormConfigSetWidget::loadStreamWidgets(bool withAudio)
{
    const std::vector<TelvarBaseStream> ability =
            m_videoAbilities.empty() ? std::vector<TelvarBaseStream>() : m_videoAbilities.front().get_streams();
    const int n = std::min<int>(int(m_encodeChannels.size()), 3);
    for (int i = 0; i < n; ++i) {
        const TelvarVideoEncodeChannel &c = m_encodeChannels[size_t(i)];
        VideoCodeInfoWidget *w = m_streams[i];
        w->setCurrentStreamId(c.get_streamId());
        w->setEncodeType(c.get_videoEncodeType());
        w->setResolutionWidth(c.get_resolutionWidth());
        w->setResolutionHeight(c.get_resolutionHeight());
        w->setEncodeChannel(c);
        w->setAbilityStreams(ability);
        if (withAudio)
            w->setAudioEncodeTypes(m_audioTypes);
        w->fillOptionLists();
    }
    for (int i = 0; i < n; ++i)
        m_streams[i]->showEncodeChannel(m_encodeChannels[size_t(i)]);
}

void FormConfigSetWidget::fillVideoCodeForms()
{
    loadStreamWidgets(true);
}

void FormConfigSetWidget::applyVideoCode()
{
    const TelvarDevice *dev = device();
    if (!dev || m_encodeChannels.empty())
        return;
    std::vector<TelvarVideoEncodeChannel> streams;
    std::string firstUid;
    const int n = std::min<int>(int(m_encodeChannels.size()), 3);
    for (int i = 0; i < n; ++i) {
        TelvarVideoEncodeChannel s = m_encodeChannels[size_t(i)];
        m_streams[i]->storeEncodeChannel(s);
        streams.push_back(s);
    }
    TelvarSetVideoEncodeParamRequestMessage request;
    request.setCMUID(std::to_string(dev->get_cmu_id()));
    request.device_id = dev->get_id();
    request.setChannelUID(m_channelUid);
    request.setAVStreamParamList(streams);
    request.setCmd("set_video_encode_param");
    const std::string uid = m_channelUid;
    writeSent();
    ClientRequest::send<TelvarSetVideoEncodeParamResponseMessage>(
            request, this,
            [this, uid, streams](TelvarSetVideoEncodeParamResponseMessage &) {
                writeAnswered();
                // The forms take the write only while they still show its
                // channel; another channel's streams were read meanwhile.
                if (uid == m_channelUid && m_encodeChannels.size() >= streams.size()) {
                    for (size_t i = 0; i < streams.size(); ++i) {
                        m_encodeChannels[i] = streams[i];
                        m_streams[i]->setEncodeChannel(streams[i]);
                    }
                }
                showMessage(AppLanguageTr::translate("TK_ModifySuccess"), 1);
                logWrite(LogKind::SetEncoding, uid);
            },
            [this](const ClientRequestError &error) {
                // The forms keep the operator's edits, still reported as changed.
                writeAnswered();
                showMessage(error.text(), 2);
            });
}

bool FormConfigSetWidget::askSaveVideoCode()
{
    if (m_videoAbilities.empty())
        return false;
    const int n = int(m_videoAbilities.front().get_streams().size());
    if (n < 1 || n > 3)
        return false;
    bool changed = false;
    for (int i = 0; i < n; ++i)
        changed = changed || m_streams[i]->isEncodeParamChanged();
    if (changed) {
        askWithDialog(m_videoCodeDialog, "TK_VideoCode", "TK_IsSaveSensorConfiguration", [this] { slot_VideoCodeSave(); },
                      [this] { slot_VideoCodeCancel(); });
    }
    return changed;
}

void FormConfigSetWidget::slot_VideoCodeSave()
{
    applyVideoCode();
}

void FormConfigSetWidget::slot_VideoCodeCancel()
{
    if (!m_videoAbilities.empty())
        loadStreamWidgets(false);
}

// ---- motion detection ----

std::string FormConfigSetWidget::scheduleText(int seconds)
{
    return QStringLiteral("%1-%2")
            .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
            .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
            .toStdString();
}

void FormConfigSetWidget::showMotionParam()
{
    if (!m_motion)
        return;
    m_motionPanel->showMotionParam(*m_motion);
    QVector<ScheduleTime> list;
    const std::vector<TelvarVideoMotionSchedule> &entries = m_motion->get();
    for (size_t i = 0; i < entries.size() && i < m_motionSeconds.size(); ++i)
        list << ScheduleTime(entries[i].get_weekDay(), quint32(m_motionSeconds[i].first),
                             quint32(m_motionSeconds[i].second));
    ScheduleTimeParam schedule;
    schedule.setScheduleTimeList(list);
    m_motionPanel->setMotionSchedule(schedule);
}

void FormConfigSetWidget::applyMotionDetection()
{
    const TelvarChannel *ch = SessionDevices::getChannelByUid(QString::fromStdString(m_channelUid));
    TelvarSetVideoMotionRequestMessage request;
    if (!fillTarget(request, ch, "set_video_motion_param"))
        return;
    request.set_enable(m_motionPanel->isMotionEnabled());
    request.set_sensitivity(m_motionPanel->currentSensitivity());
    request.set_alarmInterval(m_motionPanel->currentAlarmInterval());
    std::vector<int> cells;
    m_motionVideo->getCellNoList(cells);
    request.set_cellNo(cells);
    ScheduleTimeParam schedule;
    m_motionPanel->getMotionSchedule(schedule);
    std::vector<TelvarVideoMotionSchedule> entries;
    for (const ScheduleTime &t : schedule.getScheduleTimeList()) {
        TelvarVideoMotionSchedule e;
        e.set_weekDay(t.getWeekDay());
        e.set_startTime(scheduleText(int(t.getStartTime())));
        e.set_endTime(scheduleText(int(t.getEndTime())));
        entries.push_back(e);
    }
    request.set_schedules(entries);
    const std::string uid = m_channelUid;
    writeSent();
    ClientRequest::send<TelvarSetVideoMotionResponseMessage>(
            request, this,
            [this, uid](TelvarSetVideoMotionResponseMessage &) {
                writeAnswered();
                showMessage(AppLanguageTr::translate("TK_ModifySuccess"), 1);
                logWrite(LogKind::SetMotionDetection, uid);
            },
            [this](const ClientRequestError &) {
                writeAnswered();
                showMessage(AppLanguageTr::translate("TK_Fail"), 2);
            });
}

// ---- DDNS ----

DevConfigDdnsPage *FormConfigSetWidget::ddnsPage() const
{
    return findChild<DevConfigDdnsPage *>(QStringLiteral("ddnswidget"));
}

namespace {

// The form read into a record that starts off, with no provider.
TelvarDDNSParam ddnsForm(const DevConfigDdnsPage *page)
{
    TelvarDDNSParam param;
    param.set_enable(false);
    param.set_providerId(-99999);
    page->getDDNSParam(param);
    return param;
}

} // namespace

void FormConfigSetWidget::applyDDNS()
{
    DevConfigDdnsPage *page = ddnsPage();
    if (!page)
        return;
    // A form that fails its checks is not sent and does not become the
    // reference: leaving the tab still offers to keep or drop it.
    if (page->isDDNSEnabled() && !page->verifyParam()) {
        showMessage(AppLanguageTr::translate("TK_Fail"), 2);
        return;
    }
    const TelvarChannel *ch = SessionDevices::getChannelByUid(QString::fromStdString(m_channelUid));
    TelvarSetDDNSRequestMessage request;
    if (!fillTarget(request, ch, "set_ddns_param"))
        return;
    const TelvarDDNSParam param = ddnsForm(page);
    request.setDDNSParam(param);
    const std::string uid = m_channelUid;
    writeSent();
    ClientRequest::send<TelvarSetDDNSResponseMessage>(
            request, this,
            [this, uid, param](TelvarSetDDNSResponseMessage &) {
                writeAnswered();
                // The reference is the channel's: a form since refilled for
                // another channel keeps its own.
                DevConfigDdnsPage *shown = ddnsPage();
                if (shown && uid == m_channelUid)
                    shown->setOriginalParam(param);
                showMessage(AppLanguageTr::translate("TK_ModifySuccess"), 1);
                logWrite(LogKind::SetDdns, uid);
            },
            [this](const ClientRequestError &) {
                writeAnswered();
                showMessage(AppLanguageTr::translate("TK_Fail"), 2);
            });
}

bool FormConfigSetWidget::askSaveDDNS()
{
    DevConfigDdnsPage *page = ddnsPage();
    if (!page || !page->isParamChanged())
        return false;
    askWithDialog(m_ddnsDialog, "TK_DDNS", "TK_IsSaveDDNSConfiguration", [this] { slot_DDNSParamSave(); },
                  [this] { slot_DDNSCancel(); });
    return true;
}

void FormConfigSetWidget::slot_DDNSParamSave()
{
    applyDDNS();
}

void FormConfigSetWidget::slot_DDNSCancel()
{
    if (DevConfigDdnsPage *page = ddnsPage())
        page->restoreParam();
}

void FormConfigSetWidget::slot_TestDDNS()
{
    disconnect(m_ddnsDialog, nullptr, this, nullptr);
    DevConfigDdnsPage *page = ddnsPage();
    const TelvarChannel *ch = channel();
    if (!page || !page->verifyParam())
        return;
    TelvarTestDDNSRequestMessage request;
    if (!fillTarget(request, ch, "test_ddns_param"))
        return;
    request.setDDNSParam(ddnsForm(page));
    // One test at a time: a press while one is on its way sends nothing.
    if (m_ddnsTesting)
        return;
    m_ddnsTesting = true;
    ClientRequest::send<TelvarTestDDNSResponseMessage>(
            request, this,
            [this](TelvarTestDDNSResponseMessage &) {
                m_ddnsTesting = false;
                showMessage(AppLanguageTr::translate("TK_TestDDNSOK"), 1);
            },
            [this](const ClientRequestError &) {
                m_ddnsTesting = false;
                showMessage(AppLanguageTr::translate("TK_TestDDNSFail"), 2);
            });
}

// ---- face detection ----

DevConfigMultiObjectPage *FormConfigSetWidget::multiObjectPage() const
{
    return findChild<DevConfigMultiObjectPage *>(QStringLiteral("faceDetectionParamWidget"));
}

void FormConfigSetWidget::applyFaceDetection()
{
    DevConfigMultiObjectPage *page = multiObjectPage();
    if (!page)
        return;
    ST_AIMultilObjectParam param;
    if (page->getParam(param) == -1) {
        showMessage(AppLanguageTr::translate("TK_NoteDetectionArea"), 2);
        return;
    }
    if (!page->verifyParam()) {
        showMessage(AppLanguageTr::translate("TK_InvalidParam"), 2);
        return;
    }
    const TelvarChannel *ch = SessionDevices::getChannelByUid(QString::fromStdString(m_channelUid));
    if (!ch || !device())
        return;
    const std::string uid = m_channelUid;
    // The kept record follows a write the device took, while the page still
    // shows the channel written.
    const auto accepted = [this, uid, param] {
        writeAnswered();
        DevConfigMultiObjectPage *shown = multiObjectPage();
        if (shown && uid == m_channelUid)
            shown->getOriginalParam(param);
        showMessage(AppLanguageTr::translate("TK_ModifySuccess"), 1);
    };
    const auto refused = [this](const ClientRequestError &error) {
        writeAnswered();
        if (error.code() == -13)
            showMessage(AppLanguageTr::translate("TK_DEVICE_NOT_SUPPORT"), 2);
        else
            showMessage(AppLanguageTr::translate("TK_Fail") + error.text(), 2);
    };
    writeSent();
    // A face terminal at a door takes face detection parameters; the panels
    // have tabs of their own.
    if (DeviceTypeTable::has(ch->get_channel_type_id(), DeviceCap::DoorTerminal)
        && !DeviceTypeTable::has(ch->get_channel_type_id(), DeviceCap::FacePanel)) {
        ST_FaceDetectParam face;
        convertMultiObjectToFaceDetectParam(param, face);
        TelvarSetFaceDetectParamsRequestMessage request;
        fillTarget(request, ch, nullptr);
        request.setFaceDetectParam(face);
        ClientRequest::send<TelvarSetFaceDetectParamsResponseMessage>(
                request, this,
                [this, uid, accepted](TelvarSetFaceDetectParamsResponseMessage &) {
                    logWrite(LogKind::SetFaceDetection, uid);
                    accepted();
                },
                refused);
    } else {
        TelvarSetAIMultilObjectDetectParamsRequestMessage request;
        fillTarget(request, ch, nullptr);
        request.setMultilObjectDetectParam(param);
        ClientRequest::send<TelvarSetAIMultilObjectDetectParamsResponseMessage>(
                request, this,
                [this, uid, accepted](TelvarSetAIMultilObjectDetectParamsResponseMessage &) {
                    logWrite(LogKind::SetFaceDetection, uid);
                    accepted();
                },
                refused);
    }
}

// ---- OSD ----

FormConfigSetWidget::CopyOutcome FormConfigSetWidget::applyOSD(int copyType, int deviceId)
{
    TelvarSetOSDRequestMessage request;
    request.setCmd("set_video_osd_param");
    const TelvarDevice *target = nullptr;
    if (deviceId == -99999) {
        const TelvarChannel *ch = SessionDevices::getChannelByUid(QString::fromStdString(m_channelUid));
        target = device();
        if (!ch || !target)
            return CopyOutcome::Skipped;
        request.setChannelUID(ch->get_channel_uid());
    } else {
        target = SessionDevices::getDevicesById(deviceId);
        std::vector<TelvarChannel> channels;
        if (copyType != 0 || !target || !SessionDevices::getChannelsByDeviceId(deviceId, channels) || channels.empty())
            return CopyOutcome::Skipped;
        request.setChannelUID(channels.front().get_channel_uid());
    }
    request.setCMUID(std::to_string(target->get_cmu_id()));
    request.device_id = target->get_id();
    std::vector<TelvarOSD> items;
    if (DeviceTypeTable::has(target->get_device_type_id(), DeviceCap::FacePanel) && target->get_access_protocol() == 13)
        m_osdPage->getFacePanelOsdParam(&items);
    else
        m_osdPage->getOsdParam(&items);
    // An empty list would clear the channel's texts: nothing to send.
    // A copy target's outcome is told by the copy summary alone
    // (slot_copyAnswered), with the reason of a refusal.
    const bool copy = deviceId != -99999;
    if (items.empty()) {
        if (copy)
            copyRefusedBecause(deviceId, AppLanguageTr::translate("TK_OsdNothingToApply"));
        else
            showMessage(AppLanguageTr::translate("TK_OsdNothingToApply"), 2);
        return CopyOutcome::Refused;
    }
    for (const TelvarOSD &o : items)
        request.add(o);
    const std::string uid = request.get_channel_uid();
    writeSent();
    ClientRequest::send<TelvarSetOSDResponseMessage>(
            request, this,
            [this, uid, copy, deviceId](TelvarSetOSDResponseMessage &) {
                writeAnswered();
                logWrite(LogKind::SetOsd, uid);
                if (copy)
                    slot_copyAnswered(true, deviceId);
                else
                    showMessage(AppLanguageTr::translate("TK_ModifySuccess"), 1);
            },
            [this, copy, deviceId](const ClientRequestError &error) {
                writeAnswered();
                if (copy) {
                    copyRefusedBecause(deviceId, error.text());
                    slot_copyAnswered(false, deviceId);
                } else {
                    showMessage(AppLanguageTr::translate("TK_Fail"), 2);
                }
            });
    return CopyOutcome::Sent;
}
