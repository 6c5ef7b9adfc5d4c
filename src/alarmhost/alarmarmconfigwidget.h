#pragma once

// One-key arming of an alarm host: a switch that shows whether the host's
// areas read as armed. Apply arms or disarms only the host whose answer set
// the switch, and only when that changes something: arming while an area in
// use is still disarmed (a host armed in part shows the switch on), disarming
// while an area is armed. A failed or missing read can never disarm a host.

#include "devconfig/kit/devieconfigitemwidget.h"

class ZNSwitchControl;

class AlarmArmConfigWidget : public DevieConfigItemWidget
{
    Q_OBJECT
public:
    explicit AlarmArmConfigWidget(QWidget *parent = nullptr);
    ~AlarmArmConfigWidget() override;

    void retranslateUi() override;
    void initForm() override;
    void queryConfig() override;
    void applyConfig() override;
    void applyResponse(TelvarResponseMessage *response) override;
    void queryFailed() override;

    bool isLoaded() const { return m_loaded; }
    bool readArmed() const { return m_readArmed; }
    ZNSwitchControl *armSwitch() const { return m_switch; }

Q_SIGNALS:
    void hideOrShowApplyButton(bool enable);
    // A write ended (true: the host took it); also after an Apply that had
    // nothing to send (false).
    void applied(bool ok);

private:
    void reset();

    ZNSwitchControl *m_switch = nullptr;
    ST_MsgChannelUidInfo m_queried;
    ST_MsgChannelUidInfo m_loadedFor;
    bool m_loaded = false;
    bool m_readArmed = false;
    // Every area in use was armed when read.
    bool m_readAllArmed = false;
    bool m_writing = false;
};
