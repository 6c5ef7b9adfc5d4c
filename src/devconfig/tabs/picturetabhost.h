#pragma once

// The channel tab host's picture tab ("PictureTab"): the channel's sensor
// page beside its video. The sensor answer fills the page and plays the
// channel; apply, a scheme switch and leaving the tab ask to keep the
// page's changes; the sensor mode goes back to normal on request; the
// restore-default button restores the sensor's factory settings.

#include "devconfig/tabs/channeltabsite.h"
#include "message/sensormessages.h"

#include <memory>

class SensorParamSetWin;
class SensorVideoWin;

class PictureTabHost : public ChannelTabKind
{
public:
    PictureTabHost(ChannelTabSite &site, QObject *parent);
    ~PictureTabHost() override;

    std::vector<Tab> tabs() override;
    void built() override;
    void stopPreviews() override;
    bool answer(TelvarResponseMessage *response) override;

    SensorParamSetWin *page() const { return m_page; }
    ConfigVideoWin *video() const;
    const TelvarGetSensorParamResponseMessage *sensorParam() const { return m_sensor.get(); }
    ZNMessageDialog *saveDialog() const { return m_saveDialog; }
    ZNMessageDialog *modeDialog() const { return m_modeDialog; }

    // Asks to keep the sensor page's changes when it has any (confirmed:
    // saved, declined: rolled back); else reloads a chosen scheme. Whether
    // it found changes.
    bool askSave();
    // Reads the chosen scheme and shows it when answered (nothing shown on
    // failure; a later choice replaces an earlier read).
    void reloadScheme();
    // The restore after its confirmation, then the re-read of the restored
    // channel, each after the answer before; a confirmation while they run
    // sends nothing.
    void restoreFactory();
    // Reads the channel's sensor again (the current scheme).
    void read(TelvarChannel *channel);

private:
    void build(QWidget *tab);
    void schemeSwitched(int scheme);
    void save();
    void cancel();
    void offerNormalMode();
    void switchToNormalMode();
    void askRestoreFactory();

    SensorVideoWin *m_video = nullptr;
    SensorParamSetWin *m_page = nullptr;
    ZNMessageDialog *m_saveDialog = nullptr;
    ZNMessageDialog *m_modeDialog = nullptr;
    std::unique_ptr<TelvarGetSensorParamResponseMessage> m_sensor;
    // A scheme switch waits for its reload.
    bool m_schemeSwitched = false;
    // The scheme read on its way (0: none); the factory restore with its
    // re-read on its way.
    quint64 m_schemeTicket = 0;
    bool m_restoring = false;
    int m_chosenScheme = 0;
};
