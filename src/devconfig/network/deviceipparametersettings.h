#pragma once

// The network tab of the channel tab host ("DeviceIPParameterSettingsTabWidget"):
// the device's network cards, each with its protocol, DHCP, address, mask or
// prefix, gateway and DNS servers, and the device's MTU (shown only: no
// request carries it). Every card the device reports is listed; choosing one
// shows its settings. Reads and writes go through ClientRequest, so the tab
// never waits on the network.
//
// A device becomes the tab's device only when its settings were read: after
// a failed read the form is empty and Apply sends nothing, so one device's
// settings never go to another. Apply checks the form first
// (networkaddresscheck.h) and names the field it refuses.

#include "shell/pageapi/devconfigtabs.h"

#include <string>
#include <vector>

class FieldBinding;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QWidget;
class TelvarHostNetwork;
class ZNSwitchControl;

class DeviceIPParameterSettings : public DevConfigTabPage
{
    Q_OBJECT
public:
    explicit DeviceIPParameterSettings(QWidget *parent = nullptr);
    ~DeviceIPParameterSettings() override;

    void updateConfigParm(TelvarChannel *channel) override;
    void applyChange(int copyType, int deviceId) override;
    void applyChange() { applyChange(0, -99999); }

    // Fills the form from one card's record and the device's MTU.
    void setNetworkParam(const TelvarHostNetwork &network, int mtu);
    // The record the form holds for the card shown (what Apply would send).
    TelvarHostNetwork formRecord() const;

    // The device whose settings the form shows; -1 when none was read.
    int deviceId() const { return m_deviceId; }
    const std::string &channelUid() const { return m_channelUid; }
    int cardCount() const;
    // The field's translated name ("ip" -> "IP address").
    static QString fieldTitle(const QString &field);

    void retranslateUi() override;

Q_SIGNALS:
    // A read ended: ok when the form shows the device's settings.
    void loaded(bool ok);
    // A write ended: ok when the device took the settings.
    void applied(bool ok);

public Q_SLOTS:
    void slot_widgetDHCPEnable();

protected:
    void initForm() override;

private:
    void buildForm();
    void clearForm();
    void showCard(int index);
    void updateProtocolRules();
    void readFailed(const QString &text);
    QWidget *messageAnchor();

    FieldBinding *m_binding = nullptr;
    QScrollArea *m_scroll = nullptr;
    QComboBox *m_cards = nullptr;
    QComboBox *m_protocol = nullptr;
    ZNSwitchControl *m_dhcp = nullptr;
    QWidget *m_dhcpGroup = nullptr;
    QWidget *m_staticGroup = nullptr;
    QLineEdit *m_dhcpIp = nullptr;
    QLineEdit *m_ip = nullptr;
    QLineEdit *m_mask = nullptr;
    QLineEdit *m_gateway = nullptr;
    QLineEdit *m_dns1 = nullptr;
    QLineEdit *m_dns2 = nullptr;
    QLineEdit *m_mtu = nullptr;
    QLabel *m_maskRange = nullptr;
    QLabel *m_tips = nullptr;
    std::vector<QLabel *> m_titles;

    // The device and channel whose settings were read; -1 and empty until
    // a read succeeds, and again after one fails.
    int m_deviceId = -1;
    std::string m_channelUid;
    std::vector<TelvarHostNetwork> m_networks;
    int m_mtuValue = 0;
    // The read under way (ability, cards, MTU), dropped by a newer one.
    quint64 m_ticket = 0;
    quint64 m_writeTicket = 0;
};

// The network tab of the channel tab host, for devices at an address of their own.
void registerDeviceIpTab(DevConfigTabs &tabs);
