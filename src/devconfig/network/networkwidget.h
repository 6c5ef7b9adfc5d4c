#pragma once

// One network card of a device, shown read-only: protocol, DHCP, address,
// mask, gateway, two DNS servers and the device's MTU. With DHCP on only
// the address in use is shown.

#include "clientlib/widgets/basewidget.h"
#include "dm/deviceparamrecords.h"

class FieldBinding;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QSpacerItem;

class networkWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit networkWidget(QWidget *parent = nullptr);

    void setNetworkCardName(const QString &name);
    void setNetworkParam(TelvarHostNetwork network, int mtu);
    const TelvarHostNetwork &currentRecord() const { return m_current; }

    void retranslateUi() override;

public Q_SLOTS:
    void slot_dhcpSwitchChanged(bool b_Flag);

protected:
    void initForm() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    FieldBinding *m_binding = nullptr;
    TelvarHostNetwork m_current;
    TelvarHostNetwork m_loaded;
    QLabel *m_name = nullptr;
    QComboBox *m_protocol = nullptr;
    QCheckBox *m_dhcp = nullptr;
    QFrame *m_line2 = nullptr;
    QFrame *m_line3 = nullptr;
    // DHCP IP, IP address, mask, gateway: label, edit, spacer.
    QLabel *m_rowLabels[4] = {};
    QLineEdit *m_rowEdits[4] = {};
    QSpacerItem *m_rowSpacers[4] = {};
    QLabel *m_protocolText = nullptr;
    QLabel *m_dnsLabels[3] = {};
    QLineEdit *m_dnsEdits[3] = {};
};
