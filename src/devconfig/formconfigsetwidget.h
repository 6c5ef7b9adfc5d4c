#pragma once

// The channel tab host (configuration kind 0): up to 18 tab pages for one
// camera channel or device, the tab set chosen by the device's type,
// sub-type and flags, and the query of the current tab with its chains of
// asynchronous requests. Pages owned by other areas come from the
// registry (devconfighost.h); their tabs read themselves. The answers of the
// host's own chains are kept here for the pages that show them.
//
// It keeps the ids of the chosen channel and device, never pointers into
// the client's cache: a refresh or a pushed change reloads those lists.

#include "devconfig/devconfighost.h"

#include "dm/deviceparamrecords.h"
#include "message/deviceparammessages.h"
#include "message/sensormessages.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

class ConfigVideoWin;
class DAXAsyncMessageRecvEvent;
class QTabWidget;
class SensorParamSetWin;
class TelvarChannel;
class TelvarDevice;
class ZNMessageDialog;

class FormConfigSetWidget : public DevConfigKindHost
{
    Q_OBJECT
public:
    explicit FormConfigSetWidget(QWidget *parent = nullptr);
    ~FormConfigSetWidget() override;

    void setDeviceBaseParam(const TelvarGetDeviceBaseParamResponseMessage &param) override;
    void setCurrentTabByName(const QString &objectName);
    // Lays the drawing overlays of the visible video windows over the video
    // again (the window moved or resized).
    void moveTransparentRect();
    void setSystemMaintenanceDevice(TelvarChannel *channel);
    void clearVideoCodeForms();
    // Whether answered tabs play their channel beside the parameters (on by
    // default; a page that only reads parameters may turn it off).
    void setPreviewsShown(bool shown) { m_previewsShown = shown; }
    // The picture tab restores the camera's factory sensor settings.
    bool canRestoreFactory() const override { return true; }
    SensorParamSetWin *sensorPage() const { return m_sensorPage; }
    // Asks to keep the sensor page's changes when it has any (confirmed:
    // saved, declined: rolled back); else reloads a chosen scheme. Whether
    // it found changes.
    bool askSaveSensor();
    // Reads the chosen scheme and shows it (nothing shown on failure).
    void reloadSensorScheme();
    ZNMessageDialog *sensorDialog() const { return m_sensorDialog; }
    ZNMessageDialog *sensorModeDialog() const { return m_sensorModeDialog; }
    // Copying tabs to other devices is not offered yet.
    bool canCopyTo() const { return false; }

    // The tab-key list: the 18 page object names.
    const QStringList &tabNames() const { return m_tabNames; }
    QTabWidget *tabWidget() const { return m_tabs; }
    // Object names of the tabs in the bar, left to right.
    QStringList barNames() const;
    int asyncHandle() const { return m_asyncHandle; }

    // The answers of the host's own chains, for the pages that show them.
    const std::vector<TelvarVideoAbilityParam> &videoAbilities() const { return m_videoAbilities; }
    const std::vector<TelvarVideoEncodeChannel> &encodeChannels() const { return m_encodeChannels; }
    const std::vector<TelvarAudioEncodeType> &audioEncodeTypes() const { return m_audioTypes; }
    const TelvarGetSensorParamResponseMessage *sensorParam() const { return m_sensor.get(); }
    const TelvarGetOSDAbilityResponseMessage *osdAbility() const { return m_osdAbility.get(); }
    const TelvarGetOSDResponseMessage *osdParam() const { return m_osd.get(); }
    const TelvarGetVideoMotionResponseMessage *motionParam() const { return m_motion.get(); }
    // Seconds of the day of each motion period: start, end.
    const std::vector<std::pair<int, int>> &motionScheduleSeconds() const { return m_motionSeconds; }
    const TelvarGetDDNSProviderResponseMessage *ddnsProviders() const { return m_ddnsProviders.get(); }
    const TelvarGetDDNSResponseMessage *ddnsParam() const { return m_ddns.get(); }
    const ST_AIMultilObjectAbility *multiObjectAbility() const { return m_multiAbility.get(); }
    const ST_AIMultilObjectParam *multiObjectParam() const { return m_multiParam.get(); }
    const std::vector<TelvarHostNetwork> &networks() const { return m_networks; }
    int networkMtu() const { return m_mtu; }
    // The video panes of the sensor, OSD, motion and face-detection tabs.
    ConfigVideoWin *sensorVideo() const { return m_sensorVideo; }
    ConfigVideoWin *osdVideo() const { return m_osdVideo; }
    ConfigVideoWin *motionVideo() const { return m_motionVideo; }
    ConfigVideoWin *faceVideo() const { return m_faceVideo; }

    // Stream widgets shown for n encode channels (1 main, 2 main and sub,
    // 3 all three; any other count none).
    static int streamWidgetsShown(int encodeChannels);
    // "HH-MM" to seconds of the day; -1 when malformed.
    static int scheduleSeconds(const std::string &text);

public Q_SLOTS:
    void treeItemDoubleClickedSlot(TelvarChannel *channel, Node node) override;
    // Writes the current tab through its page; a tab without a page of its
    // own yet leaves the apply button disabled.
    void applyChangeSlot(bool checked) override;
    void tabChangeSlot(int index);
    void slot_TabChanged(int index);
    void slot_ClearMoveDetectionArea(bool);
    void slot_RefreshSensor();
    void slot_showMessageInfo(const QString &text, const int &error);
    void slot_SchemeSwitch(int scheme);
    void slot_SensorSave();
    void slot_SensorCancel();
    void slot_SwitchSensorMode();
    void slot_SensorModeSave();
    void slot_RestoreFactorySetting();
    void slot_ConfirmedRestoreFactory();
    void setDetectionVideoStretchingSlot();
    void setFaceDetectionVideoStretchingSlot();
    void setSensorVideoStretchingSlot();
    void setOSDVideoStretchingSlot();

protected:
    void initForm() override;
    void retranslateUi() override;
    bool event(QEvent *event) override;

private:
    void buildForm();
    QWidget *page(const QString &objectName) const;
    void setTabShown(bool shown, const QString &objectName, const QString &titleKey);
    QString titleKeyOf(const QString &objectName) const;
    void selectTabsForNode(const NODE &node);
    void queryCurrentTab(TelvarChannel *channel);
    void queryVideoCode();
    void querySensor(TelvarChannel *channel);
    void queryOSD(TelvarChannel *channel);
    void queryMotionDetection(TelvarChannel *channel);
    void queryDDNSProvider(TelvarChannel *channel);
    void queryFaceDetection(TelvarChannel *channel);
    void queryNetwork(TelvarDevice *device);
    // Fills the common target of a request; false without channel or device.
    template<class Req>
    bool fillTarget(Req &request, const TelvarChannel *channel, const char *cmd);
    void sendAsync(TelvarRequestMessage &request);
    void handleAsyncResponse(DAXAsyncMessageRecvEvent *event);
    void dispatch(TelvarResponseMessage *response);
    void startPreview(ConfigVideoWin *video, void (FormConfigSetWidget::*stretch)());
    TelvarChannel *channel() const;
    TelvarDevice *device() const;
    DevConfigTabPage *tabPage(const QString &objectName) const;
    // The registered page of the current tab; null while it has none.
    DevConfigTabPage *currentPage() const;
    void showMessage(const QString &text, int type);
    void handleSensorParamResponse(const TelvarGetSensorParamResponseMessage &response);
    // The sensor and sensor-mode dialogs, rewired before each use.
    void askSensorMode();

    QTabWidget *m_tabs = nullptr;
    QWidget *m_thirdStream = nullptr;
    ConfigVideoWin *m_sensorVideo = nullptr;
    ConfigVideoWin *m_osdVideo = nullptr;
    ConfigVideoWin *m_motionVideo = nullptr;
    ConfigVideoWin *m_faceVideo = nullptr;
    QStringList m_tabNames;
    bool m_initialised = false;
    bool m_previewsShown = true;
    // The chosen channel and its device, by id (-99999: none).
    int m_channelId = -99999;
    int m_deviceId = -99999;
    std::string m_channelUid;
    NODE m_node;
    int m_asyncHandle = 0;
    TelvarGetDeviceBaseParamResponseMessage m_baseParam;
    ZNMessageDialog *m_videoCodeDialog = nullptr;
    ZNMessageDialog *m_sensorDialog = nullptr;
    ZNMessageDialog *m_sensorModeDialog = nullptr;
    ZNMessageDialog *m_ddnsDialog = nullptr;
    SensorParamSetWin *m_sensorPage = nullptr;
    // A scheme switch waits for its reload.
    bool m_schemeSwitched = false;
    int m_chosenScheme = 0;

    std::vector<TelvarVideoAbilityParam> m_videoAbilities;
    std::vector<TelvarVideoEncodeChannel> m_encodeChannels;
    std::vector<TelvarAudioEncodeType> m_audioTypes;
    std::unique_ptr<TelvarGetSensorParamResponseMessage> m_sensor;
    std::unique_ptr<TelvarGetOSDAbilityResponseMessage> m_osdAbility;
    std::unique_ptr<TelvarGetOSDResponseMessage> m_osd;
    std::unique_ptr<TelvarGetVideoMotionResponseMessage> m_motion;
    std::vector<std::pair<int, int>> m_motionSeconds;
    std::unique_ptr<TelvarGetDDNSProviderResponseMessage> m_ddnsProviders;
    std::unique_ptr<TelvarGetDDNSResponseMessage> m_ddns;
    std::unique_ptr<ST_AIMultilObjectAbility> m_multiAbility;
    std::unique_ptr<ST_AIMultilObjectParam> m_multiParam;
    std::vector<TelvarHostNetwork> m_networks;
    int m_mtu = 0;
};
