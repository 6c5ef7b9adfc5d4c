/*
 * Builds the page for one network card and fills it from a record. The constructor creates the
 * controls and runs initForm last, which sets the texts and makes the binding that pairs record
 * fields with controls by object name. setNetworkParam hands the record to that binding and then
 * chooses the visible address rows, the same step a click on the DHCP box takes. Nothing here
 * writes a control back into the record.
 */
#include "devconfig/network/networkwidget.h"
#include "common/sunkenline.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/fieldbinding.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace {

// Object names of each row's label and edit. The edit names, spelling included, must match the
// binding table in initForm, and kRowKeys must keep the same order, since one index runs through
// both.
const char *const kRowNames[][2] = {
    {"DhcpIpText", "DhcpIp"}, {"IpAddressText", "IpAddress"}, {"MaskText", "Mask"}, {"GatewayText", "Gateway"}};
const char *const kRowKeys[] = {"TK_DHCPIP", "TK_IpAddress", "TK_SubnetMask", "TK_DefaultGateway"};
// The third row is the MTU: it shares the loops and arrays of the DNS rows but has no entry in the
// binding table.
const char *const kDnsNames[][2] = {
    {"FristChoiceDnsText", "FristChoiceDns"}, {"SecondChoiceDnsText", "SecondChoiceDns"}, {"MtuText", "Mtu"}};
const char *const kDnsKeys[] = {"TK_FristChoiceDns", "TK_SecondChoiceDns", "TK_Mtu"};

QFrame *hline(QWidget *parent, const char *name)
{
    QFrame *line = sunkenLine(parent, name);
    line->setMinimumWidth(200);
    return line;
}

} // namespace

networkWidget::networkWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("networkWidget"));
    resize(383, 478);
    setMinimumWidth(10);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QHBoxLayout;
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumSize(10, 40);
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("networkName"));
    m_name->setMaximumHeight(30);
    title->addWidget(line);
    title->addWidget(m_name);
    title->addStretch(1);
    layout->addLayout(title);
    auto *protocol = new QGridLayout;
    protocol->setContentsMargins(40, 0, 0, 0);
    m_protocolText = new QLabel(this);
    m_protocolText->setObjectName(QStringLiteral("IpProtocolText"));
    m_protocol = new QComboBox(this);
    m_protocol->setObjectName(QStringLiteral("IpProtocolBox"));
    protocol->addWidget(m_protocolText, 0, 0);
    protocol->addWidget(m_protocol, 0, 1);
    protocol->addItem(new QSpacerItem(88, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    layout->addLayout(protocol);
    m_line2 = hline(this, "line_2");
    layout->addWidget(m_line2);
    m_dhcp = new QCheckBox(this);
    m_dhcp->setObjectName(QStringLiteral("DHCP"));
    auto *dhcpRow = new QHBoxLayout;
    dhcpRow->setContentsMargins(40, 0, 0, 0);
    dhcpRow->addWidget(m_dhcp);
    dhcpRow->addStretch(1);
    layout->addLayout(dhcpRow);
    auto *rows = new QGridLayout;
    rows->setContentsMargins(40, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        m_rowLabels[i] = new QLabel(this);
        m_rowLabels[i]->setObjectName(QString::fromLatin1(kRowNames[i][0]));
        m_rowEdits[i] = new QLineEdit(this);
        m_rowEdits[i]->setObjectName(QString::fromLatin1(kRowNames[i][1]));
        m_rowEdits[i]->setReadOnly(true);
        // Kept in a member because slot_dhcpSwitchChanged resizes it later; the grid owns it once
        // it is added.
        m_rowSpacers[i] = new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        rows->addWidget(m_rowLabels[i], i, 0);
        rows->addWidget(m_rowEdits[i], i, 1);
        rows->addItem(m_rowSpacers[i], i, 2);
    }
    layout->addLayout(rows);
    m_line3 = hline(this, "line_3");
    layout->addWidget(m_line3);
    auto *dns = new QGridLayout;
    dns->setContentsMargins(40, 0, 0, 0);
    dns->setVerticalSpacing(10);
    for (int i = 0; i < 3; ++i) {
        m_dnsLabels[i] = new QLabel(this);
        m_dnsLabels[i]->setObjectName(QString::fromLatin1(kDnsNames[i][0]));
        m_dnsEdits[i] = new QLineEdit(this);
        m_dnsEdits[i]->setObjectName(QString::fromLatin1(kDnsNames[i][1]));
        m_dnsEdits[i]->setReadOnly(true);
        dns->addWidget(m_dnsLabels[i], i, 0);
        dns->addWidget(m_dnsEdits[i], i, 1);
        dns->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), i, 2);
    }
    layout->addLayout(dns);
    layout->addStretch(1);
    // Runs last because it sets texts on the controls and names them in the binding, so they must
    // exist by now. Called from a constructor, it is this class's version that runs, even for a
    // subclass that overrides it.
    initForm();
}

void networkWidget::initForm()
{
    retranslateUi();
    m_rowEdits[0]->setEnabled(false);
    // The order matters: the binding below pairs index 0 with protocol 1 and index 1 with protocol
    // 2. A second run would add both entries again.
    m_protocol->addItems({QStringLiteral("IPv4"), QStringLiteral("IPv6")});
    connect(m_dhcp, &QCheckBox::clicked, this, &networkWidget::slot_dhcpSwitchChanged);
    // The card's fields, shown only; the address shows in both rows, the
    // one in use by DHCP and the fixed one.
    m_binding = new FieldBinding(this, {
            // 1 IPv4, 2 IPv6; another protocol keeps the choice shown
            FieldRow("IpProtocolBox", "ipProtocol", FieldKind::ComboIndex, FieldMap::only({{0, 1}, {1, 2}})),
            FieldRow("DHCP", "dhcp", FieldKind::CheckBox),
            FieldRow("DhcpIp", "ip", FieldKind::LineEdit),
            FieldRow("IpAddress", "ip", FieldKind::LineEdit),
            FieldRow("Mask", "mask", FieldKind::LineEdit),
            FieldRow("Gateway", "gateway", FieldKind::LineEdit),
            FieldRow("FristChoiceDns", "dns1", FieldKind::LineEdit),
            FieldRow("SecondChoiceDns", "dns2", FieldKind::LineEdit),
    });
}

// Covers the translated texts only, so it can run again on a language change without touching the
// card name, the protocol entries or the loaded values.
void networkWidget::retranslateUi()
{
    m_protocolText->setText(AppLanguageTr::translate("TK_IpProtocol"));
    m_dhcp->setText(AppLanguageTr::translate("TK_DHCP"));
    for (int i = 0; i < 4; ++i)
        m_rowLabels[i]->setText(AppLanguageTr::translate(kRowKeys[i]));
    for (int i = 0; i < 3; ++i)
        m_dnsLabels[i]->setText(AppLanguageTr::translate(kDnsKeys[i]));
}

void networkWidget::setNetworkCardName(const QString &name)
{
    m_name->setText(name);
}

void networkWidget::setNetworkParam(TelvarHostNetwork network, int mtu)
{
    m_current = network;
    m_loaded = network;
    m_binding->load(network);
    // The box reports only clicks by the user, not a tick set by code, so the rows must be
    // switched here after each load.
    slot_dhcpSwitchChanged(network.get_dhcp());
    // The MTU comes beside the record, not in it, so the binding does not fill this edit.
    m_dnsEdits[2]->setText(QString::number(mtu));
}

// With DHCP on only the address in use shows; off, address, mask and gateway.
void networkWidget::slot_dhcpSwitchChanged(bool b_Flag)
{
    // Hidden labels and edits take no room in the grid, but a spacer does, so it is shrunk to
    // nothing as well.
    for (int i = 0; i < 4; ++i) {
        m_rowLabels[i]->hide();
        m_rowEdits[i]->hide();
        m_rowSpacers[i]->changeSize(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    }
    // With DHCP on this covers row 0 alone (from 0 to below 1), with it off rows 1 to 3 (from 1 to
    // below 4).
    for (int i = b_Flag ? 0 : 1; i < (b_Flag ? 1 : 4); ++i) {
        m_rowSpacers[i]->changeSize(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum);
        m_rowLabels[i]->show();
        m_rowEdits[i]->show();
    }
    // A spacer resized after it joined a layout takes effect only once the layout is invalidated.
    if (layout())
        layout()->invalidate();
}

void networkWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // The whole-number division comes first, so a width of 383 gives 127 * 2 = 254. The fixed
    // width also replaces the minimum of 200 that hline set.
    const int w = width() / 3 * 2;
    m_line2->setFixedWidth(w);
    m_line3->setFixedWidth(w);
}
