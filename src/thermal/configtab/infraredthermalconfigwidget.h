#pragma once

// The thermal tab of the channel tab host ("infraredThermalConfigWidget",
// key "InfraredThermalConfigTab", for thermal cameras): a section list with
// the base parameters ("TK_Temperature", ThermalParameterWidget) and the
// measurement areas drawn on live video ("TK_ThermalAreaConfig",
// ThermalAreaConfigureWiget over ThermalVideoWin) with the PTZ pop-up.
//
// The page reads with asynchronous requests (devconfig::sendTracked,
// answered on the GUI thread), keeping the handle of the latest only: the base parameters as a chain (PTZ
// capability, then the thermal ability, then the parameters, each sent
// when the one before answered without error), the areas with one request.
// An answer to a request since replaced is dropped. The host's Apply writes
// the section shown through ClientRequest and returns; the answer shows the
// result, and Apply sends nothing while a write is on its way.

#include "shell/pageapi/devconfigtabs.h"

#include <QtCore/QPointer>

#include <string>

class PTZPopupWidget;
class QListWidget;
class QPushButton;
class QStackedWidget;
class TelvarRequestMessage;
class ThermalAreaConfigureWiget;
class ThermalParameterWidget;
class ThermalVideoWin;
class ClientRequestError;
namespace devconfig {
struct AsyncAnswer;
}

class InfraredThermalConfigWidget : public DevConfigTabPage
{
    Q_OBJECT
public:
    explicit InfraredThermalConfigWidget(QWidget *parent = nullptr);
    ~InfraredThermalConfigWidget() override;

    void initForm() override;
    void retranslateUi() override;

    void updateConfigParm(TelvarChannel *channel) override;
    void applyChange(int copyType, int deviceId) override;
    void applyChange();
    void closeVideo();
    void stopVideo() override { closeVideo(); }
    void moveTransparentRect() override;

    // What the page holds (tests).
    // The ticket of the latest read (0 before the first).
    quint64 requestHandle() const { return m_handle; }
    bool presetMode() const { return m_presetMode; }
    ThermalParameterWidget *parameterWidget() const { return m_param; }
    ThermalAreaConfigureWiget *areaWidget() const { return m_area; }
    ThermalVideoWin *videoWindow() const { return m_video; }
    PTZPopupWidget *ptzPopup() const;

Q_SIGNALS:
    // A read of the section shown ended: ok when its last answer was taken.
    void loaded(bool ok);
    // A write ended: ok when the device took it.
    void applied(bool ok);

public Q_SLOTS:
    void slotItemsChange(int row);
    void slot_OpenPTZ(bool checked);
    void setThrmalVideoStretchingSlot();

private:
    void buildForm();
    void sendAsync(TelvarRequestMessage &request);
    void handleAnswer(const devconfig::AsyncAnswer &answer);
    void loadParameters();
    void loadAreas();
    void applyParameters();
    void applyAreas();
    // The kept channel and its device, looked up in the client's cache.
    TelvarChannel *channel() const;
    TelvarDevice *device() const;
    std::string cmuId() const;
    // Sends a write of the channel; writeEnded takes its answer.
    template<class Response>
    void sendWrite(const TelvarRequestMessage &request, const std::string &channelUid);
    // The message and log entry of a write answered (error null: taken).
    void writeEnded(const std::string &channelUid, const ClientRequestError *error);

    QListWidget *m_list = nullptr;
    QStackedWidget *m_stack = nullptr;
    ThermalParameterWidget *m_param = nullptr;
    ThermalVideoWin *m_video = nullptr;
    ThermalAreaConfigureWiget *m_area = nullptr;
    QPushButton *m_ptzButton = nullptr;
    int m_channelId = 0;
    int m_deviceId = 0;
    bool m_hasDevice = false;
    std::string m_channelUid;
    // The latest read, and the one still waiting for its answer.
    quint64 m_handle = 0;
    quint64 m_waiting = 0;
    bool m_presetMode = false;
    bool m_writing = false;
};

// The thermal tab of the device configuration's channel tab host, for
// thermal cameras (not their channels on a recorder); registered from
// registerThermalPages.
void registerThermalTab(DevConfigTabs &tabs);
