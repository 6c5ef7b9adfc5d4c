#pragma once

// Restarting a device and restoring its factory settings (optionally
// keeping its network settings), each after a confirmation. The answer
// comes later; the button that sent stays off until then.

#include "devconfig/devconfighost.h"
#include "dm/deviceparamrecords.h"

class ClientRequestError;
class QCheckBox;
class QLabel;
class QPushButton;
class TelvarGetDeviceBaseParamResponseMessage;
class ZNMessageDialog;

class SystemMaintenance : public DevConfigTabPage
{
    Q_OBJECT
public:
    explicit SystemMaintenance(QWidget *parent = nullptr);

    void setChannel(TelvarChannel *channel);
    void setDeviceBaseParam(const TelvarGetDeviceBaseParamResponseMessage &base);
    // The host hands the channel when the tab becomes current.
    void updateConfigParm(TelvarChannel *channel) override { setChannel(channel); }
    const ST_MsgChannelUidInfo &target() const { return m_target; }
    ZNMessageDialog *confirmDialog() const { return m_dialog; }

    void retranslateUi() override;

public Q_SLOTS:
    void on_pushButtonRestart_clicked();
    void on_pushButtonRestore_clicked();
    void slot_Restart();
    void slot_Restore();

protected:
    void initForm() override;

private:
    // Results go over the host's tab widget when there is one.
    QWidget *messageParent();
    // code: the device's result, 0 done.
    void showResult(int code, const char *successKey);
    // The request did not reach the device.
    void showError(const ClientRequestError &error);

    ST_MsgChannelUidInfo m_target;
    ZNMessageDialog *m_dialog = nullptr;
    QPushButton *m_restart = nullptr;
    QPushButton *m_restore = nullptr;
    QLabel *m_restartLabel = nullptr;
    QLabel *m_restoreLabel = nullptr;
    QCheckBox *m_keepIp = nullptr;
    // A restart or a restore waits for its answer.
    bool m_restarting = false;
    bool m_restoring = false;
};
