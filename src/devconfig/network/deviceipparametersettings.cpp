#include "devconfig/network/deviceipparametersettings.h"

#include "common/sunkenline.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "devconfig/devconfighost.h"
#include "devconfig/network/networkaddresscheck.h"
#include "dm/devicerecords.h"
#include "message/deviceparamwritemessages.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

QFrame *netSeparator(QWidget *parent, const char *name)
{
    QFrame *line = sunkenSeparator(parent, name);
    line->setMaximumSize(600, 1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(39, 42, 51);\ncolor: rgb(39, 42, 51);"));
    return line;
}

QGridLayout *netGrid()
{
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(18);
    return g;
}

struct NetFieldTitle
{
    const char *field;
    const char *key;
};
const NetFieldTitle kNetFieldTitles[] = {{"ip", "TK_IpAddress"},
                                   {"mask", "TK_SubnetMask"},
                                   {"gateway", "TK_DefaultGateway"},
                                   {"dns1", "TK_FristChoiceDns"},
                                   {"dns2", "TK_SecondChoiceDns"}};

template<class Req>
void netFillTarget(Req &request, int deviceId, const std::string &channelUid)
{
    request.device_id = deviceId;
    request.setChannelUID(channelUid);
    if (const TelvarDevice *device = SessionDevices::getDevicesById(deviceId))
        request.setCMUID(std::to_string(device->get_cmu_id()));
}

} // namespace

DeviceIPParameterSettings::DeviceIPParameterSettings(QWidget *parent) : DevConfigTabPage(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DeviceIPParameterSettings"));
    resize(1097, 606);
    buildForm();
    initForm();
    connect(m_dhcp, &ZNSwitchControl::toggled, this, &DeviceIPParameterSettings::slot_widgetDHCPEnable);
}

DeviceIPParameterSettings::~DeviceIPParameterSettings() = default;

int DeviceIPParameterSettings::cardCount() const
{
    return int(m_networks.size());
}

void DeviceIPParameterSettings::buildForm()
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(netSeparator(this, "line"));
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrollArea"));
    m_scroll->setMinimumWidth(300);
    m_scroll->setWidgetResizable(true);
    auto *contents = new QWidget(m_scroll);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents_6"));
    m_scroll->setWidget(contents);
    layout->addWidget(m_scroll, 1);
    layout->addWidget(netSeparator(this, "line_2"));

    auto *column = new QVBoxLayout(contents);
    auto label = [&](QWidget *parent, const char *name) {
        auto *l = new QLabel(parent);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(240);
        m_titles.push_back(l);
        return l;
    };
    auto edit = [](QWidget *parent, const char *name) {
        auto *e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumHeight(30);
        e->setMaxLength(45);
        return e;
    };
    // A row of a grid: the field's label in parent, then the field.
    auto row = [&](QGridLayout *grid, int r, QWidget *parent, const char *labelName, QWidget *field) {
        grid->addWidget(label(parent, labelName), r, 0);
        grid->addWidget(field, r, 1);
    };
    // A group of rows the DHCP switch shows or hides, in the column.
    auto group = [&](QWidget *&w, const char *name) {
        w = new QWidget(contents);
        w->setObjectName(QString::fromLatin1(name));
        auto *grid = netGrid();
        grid->setContentsMargins(0, 0, 0, 0);
        w->setLayout(grid);
        column->addWidget(w);
        return grid;
    };

    auto *top = netGrid();
    top->setObjectName(QStringLiteral("gridLayout"));
    m_cards = new QComboBox(contents);
    m_cards->setObjectName(QStringLiteral("comboBoxNetworkCardID"));
    m_protocol = new QComboBox(contents);
    m_protocol->setObjectName(QStringLiteral("comboBoxIpProtocol"));
    m_dhcp = new ZNSwitchControl(contents);
    m_dhcp->setObjectName(QStringLiteral("widgetDHCPEnable"));
    row(top, 0, contents, "labelNetworkCardID", m_cards);
    row(top, 1, contents, "labelIpProtocol", m_protocol);
    top->addWidget(label(contents, "labelDHCP"), 2, 0);
    top->addWidget(m_dhcp, 2, 1, Qt::AlignLeft);
    top->setColumnStretch(2, 1);
    column->addLayout(top);

    auto *dhcpGrid = group(m_dhcpGroup, "widgetDHCP");
    m_dhcpIp = edit(m_dhcpGroup, "lineEditDHCPIP");
    row(dhcpGrid, 0, m_dhcpGroup, "labelDHCPIP", m_dhcpIp);
    dhcpGrid->setColumnStretch(2, 1);

    auto *note = new QWidget(contents);
    note->setObjectName(QStringLiteral("widget"));
    auto *noteRow = new QHBoxLayout(note);
    noteRow->setContentsMargins(0, 0, 0, 0);
    auto *pad = new QLabel(note);
    pad->setObjectName(QStringLiteral("label"));
    pad->setMinimumWidth(240);
    m_tips = new QLabel(note);
    m_tips->setObjectName(QStringLiteral("labelTips"));
    m_tips->setWordWrap(true);
    noteRow->addWidget(pad);
    noteRow->addWidget(m_tips, 1);
    column->addWidget(note);

    auto *staticGrid = group(m_staticGroup, "widgetNonDHCPOptions");
    m_ip = edit(m_staticGroup, "lineEditIpAddress");
    m_mask = edit(m_staticGroup, "lineEditSubnetMask");
    m_gateway = edit(m_staticGroup, "lineEditDefaultGateway");
    m_maskRange = new QLabel(m_staticGroup);
    m_maskRange->setObjectName(QStringLiteral("labelSubnetMaskRange"));
    row(staticGrid, 0, m_staticGroup, "labelIpAddress", m_ip);
    row(staticGrid, 1, m_staticGroup, "labelSubnetMask", m_mask);
    staticGrid->addWidget(m_maskRange, 1, 2);
    row(staticGrid, 2, m_staticGroup, "labelDefaultGateway", m_gateway);
    staticGrid->setColumnStretch(3, 1);

    auto *dns = netGrid();
    dns->setObjectName(QStringLiteral("gridLayout_3"));
    m_dns1 = edit(contents, "lineEditFristChoiceDns");
    m_dns2 = edit(contents, "lineEditSecondChoiceDns");
    m_mtu = edit(contents, "lineEditMTU");
    auto *mtuRange = new QLabel(contents);
    mtuRange->setObjectName(QStringLiteral("labelMTURange"));
    row(dns, 0, contents, "labelFristChoiceDns", m_dns1);
    row(dns, 1, contents, "labelSecondChoiceDns", m_dns2);
    row(dns, 2, contents, "labelMTU", m_mtu);
    dns->addWidget(mtuRange, 2, 2);
    dns->setColumnStretch(3, 1);
    column->addLayout(dns);
    column->addStretch(1);
}

void DeviceIPParameterSettings::initForm()
{
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(findChild<QWidget *>(QStringLiteral("line")), 14);
    AppStyleHelper::updateWidgetStyle(findChild<QWidget *>(QStringLiteral("line_2")), 14);
    m_protocol->addItems({QStringLiteral("IPv4"), QStringLiteral("IPv6")});
    m_scroll->setFrameShape(QFrame::NoFrame);
    // No request carries an MTU: the device's value is shown, not edited.
    m_mtu->setReadOnly(true);
    m_dhcpIp->setEnabled(false);
    m_binding = new FieldBinding(this, {
            // 1 IPv4, 2 IPv6; another value keeps the choice shown
            FieldRow("comboBoxIpProtocol", "ipProtocol", FieldKind::ComboIndex, FieldMap::only({{0, 1}, {1, 2}})),
            FieldRow("widgetDHCPEnable", "dhcp", FieldKind::Switch),
            FieldRow("lineEditIpAddress", "ip", FieldKind::LineEdit),
            FieldRow("lineEditSubnetMask", "mask", FieldKind::LineEdit),
            FieldRow("lineEditDefaultGateway", "gateway", FieldKind::LineEdit),
            FieldRow("lineEditFristChoiceDns", "dns1", FieldKind::LineEdit),
            FieldRow("lineEditSecondChoiceDns", "dns2", FieldKind::LineEdit),
    });
    connect(m_cards, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &DeviceIPParameterSettings::showCard);
    connect(m_protocol, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DeviceIPParameterSettings::updateProtocolRules);
    updateProtocolRules();
    slot_widgetDHCPEnable();
}

void DeviceIPParameterSettings::retranslateUi()
{
    static const std::pair<const char *, const char *> texts[] = {
            {"labelNetworkCardID", "TK_NetworkCardID"},   {"labelIpProtocol", "TK_IpProtocol"},
            {"labelDHCP", "TK_DHCP"},                     {"labelDHCPIP", "TK_DHCPIP"},
            {"labelIpAddress", "TK_IpAddress"},           {"labelSubnetMask", "TK_SubnetMask"},
            {"labelDefaultGateway", "TK_DefaultGateway"}, {"labelFristChoiceDns", "TK_FristChoiceDns"},
            {"labelSecondChoiceDns", "TK_SecondChoiceDns"}, {"labelMTU", "TK_Mtu"},
    };
    for (const auto &t : texts) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(t.first)))
            l->setText(AppLanguageTr::translate(t.second));
    }
    m_tips->setText(QStringLiteral("*") + AppLanguageTr::translate("TK_IPChangeTips"));
    m_tips->setEnabled(false);
    if (auto *range = findChild<QLabel *>(QStringLiteral("labelMTURange")))
        range->setText(QStringLiteral("(800 - 1500)"));
    updateProtocolRules();
}

// The hint and the typing rules follow the protocol chosen.
void DeviceIPParameterSettings::updateProtocolRules()
{
    if (!m_protocol || !m_maskRange)
        return;
    const bool v6 = m_protocol->currentIndex() == 1;
    m_maskRange->setText(v6 ? QStringLiteral("(0 - 128)") : QString());
    static const QRegularExpression v4(
            QStringLiteral("^((2[0-4]\\d|25[0-5]|[01]?\\d\\d?)\\.){3}(2[0-4]\\d|25[0-5]|[01]?\\d\\d?)$"));
    static const QRegularExpression v6Address(QStringLiteral("^[0-9A-Fa-f:.]{0,45}$"));
    static const QRegularExpression prefix(QStringLiteral("^\\d{0,3}$"));
    static const QRegularExpression anyAddress(QStringLiteral("^[0-9A-Fa-f:.]{0,45}$"));
    auto setRule = [this](QLineEdit *e, const QRegularExpression &re) {
        // A validator parented to the tab, one per box, replaced with the protocol.
        delete e->validator();
        e->setValidator(new QRegularExpressionValidator(re, e));
    };
    for (QLineEdit *e : {m_ip, m_gateway})
        setRule(e, v6 ? v6Address : v4);
    setRule(m_mask, v6 ? prefix : v4);
    // DNS servers may be of either protocol.
    setRule(m_dns1, anyAddress);
    setRule(m_dns2, anyAddress);
}

void DeviceIPParameterSettings::slot_widgetDHCPEnable()
{
    const bool on = m_dhcp->isToggled();
    m_dhcpGroup->setVisible(on);
    m_staticGroup->setVisible(!on);
}

QWidget *DeviceIPParameterSettings::messageAnchor()
{
    // The host's scroll area or tab widget, three levels up.
    QWidget *w = this;
    for (int i = 0; i < 3 && w->parentWidget(); ++i)
        w = w->parentWidget();
    return w;
}

void DeviceIPParameterSettings::clearForm()
{
    const QSignalBlocker cards(m_cards);
    m_cards->clear();
    m_networks.clear();
    m_mtuValue = 0;
    for (QLineEdit *e : {m_dhcpIp, m_ip, m_mask, m_gateway, m_dns1, m_dns2, m_mtu})
        e->clear();
    m_dhcp->setToggle(false);
    slot_widgetDHCPEnable();
}

void DeviceIPParameterSettings::readFailed(const QString &text)
{
    ZNMessageBoxFlowDownWidget::showMessage(text, messageAnchor(), 2, 0);
    Q_EMIT loaded(false);
}

void DeviceIPParameterSettings::updateConfigParm(TelvarChannel *channel)
{
    ClientRequest::cancel(m_ticket);
    ClientRequest::cancel(m_writeTicket);
    m_ticket = m_writeTicket = 0;
    // Until this device's settings are read, nothing may be applied.
    m_deviceId = -1;
    m_channelUid.clear();
    clearForm();
    if (!channel) {
        readFailed(AppLanguageTr::translate("TK_ParamError"));
        return;
    }
    const int deviceId = channel->get_device_id();
    const std::string channelUid = channel->get_channel_uid();

    TelvarGetDeviceNetworkAbilityRequestMessage ability;
    ability.setCmd("get_device_network_ability");
    netFillTarget(ability, deviceId, channelUid);
    auto failed = [this](const ClientRequestError &error) {
        m_ticket = 0;
        readFailed(error.text());
    };
    m_ticket = ClientRequest::send<TelvarGetDeviceNetworkAbilityResponseMessage>(
            ability, this,
            [this, deviceId, channelUid, failed](TelvarGetDeviceNetworkAbilityResponseMessage &) {
                TelvarGetDeviceNetworkParamRequestMessage params;
                params.setCmd("get_device_network_param");
                netFillTarget(params, deviceId, channelUid);
                params.set_cardIndex(-1);
                params.set_withDns(1);
                params.set_withMac(1);
                m_ticket = ClientRequest::send<TelvarGetDeviceNetworkParamResponseMessage>(
                        params, this,
                        [this, deviceId, channelUid](TelvarGetDeviceNetworkParamResponseMessage &answer) {
                            std::vector<TelvarHostNetwork> networks = answer.getNetworkList();
                            TelvarGetDeviceMTURequestMessage mtu;
                            mtu.setCmd("get_device_mtu");
                            netFillTarget(mtu, deviceId, channelUid);
                            // The MTU is shown only; a failed read leaves the box empty.
                            auto adopt = [this, deviceId, channelUid, networks](int mtuValue) {
                                m_ticket = 0;
                                m_deviceId = deviceId;
                                m_channelUid = channelUid;
                                m_networks = networks;
                                m_mtuValue = mtuValue;
                                {
                                    const QSignalBlocker block(m_cards);
                                    // A card by its name ("eth0"), by its number where it has none.
                                    for (size_t i = 0; i < m_networks.size(); ++i) {
                                        const QString name = QString::fromStdString(m_networks[i].get_cardName());
                                        m_cards->addItem(name.isEmpty() ? QString::number(m_networks[i].get_networkCardId())
                                                                        : name,
                                                         m_networks[i].get_networkCardId());
                                    }
                                }
                                if (!m_networks.empty()) {
                                    m_cards->setCurrentIndex(0);
                                    showCard(0);
                                }
                                Q_EMIT loaded(true);
                            };
                            m_ticket = ClientRequest::send<TelvarGetDeviceMTUResponseMessage>(
                                    mtu, this, [adopt](TelvarGetDeviceMTUResponseMessage &m) { adopt(m.get_mtu()); },
                                    [adopt](const ClientRequestError &) { adopt(-1); });
                        },
                        failed);
            },
            failed);
}

void DeviceIPParameterSettings::showCard(int index)
{
    if (index < 0 || index >= int(m_networks.size()))
        return;
    setNetworkParam(m_networks[size_t(index)], m_mtuValue);
}

void DeviceIPParameterSettings::setNetworkParam(const TelvarHostNetwork &network, int mtu)
{
    m_binding->load(network);
    m_dhcpIp->setText(QString::fromStdString(network.get_ip()));
    m_mtu->setText(mtu > 0 ? QString::number(mtu) : QString());
    // The switch changes quietly on a load: the groups follow it here.
    slot_widgetDHCPEnable();
    updateProtocolRules();
}

TelvarHostNetwork DeviceIPParameterSettings::formRecord() const
{
    const int index = m_cards->currentIndex();
    TelvarHostNetwork network = index >= 0 && index < int(m_networks.size()) ? m_networks[size_t(index)]
                                                                             : TelvarHostNetwork();
    m_binding->store(network);
    // The card's number rides on its item; the text is its name.
    bool ok = false;
    const int cardId = m_cards->currentData().toInt(&ok);
    network.set_networkCardId(ok ? cardId : 0);
    network.set_networkCardIndex(index);
    network.set_ipProtocol(m_protocol->currentIndex() + 1);
    return network;
}

QString DeviceIPParameterSettings::fieldTitle(const QString &field)
{
    for (const NetFieldTitle &t : kNetFieldTitles) {
        if (field == QLatin1String(t.field))
            return AppLanguageTr::translate(t.key);
    }
    return field;
}

void DeviceIPParameterSettings::applyChange(int, int)
{
    if (m_deviceId < 0 || m_networks.empty() || m_cards->currentIndex() < 0) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_NetworkNotRead"), messageAnchor(), 2, 0);
        Q_EMIT applied(false);
        return;
    }
    const TelvarHostNetwork network = formRecord();
    const QString bad = networkcheck::invalidField(network);
    if (!bad.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(
                AppLanguageTr::translate("TK_NetworkFieldInvalid").arg(fieldTitle(bad)), messageAnchor(), 2, 0);
        Q_EMIT applied(false);
        return;
    }
    TelvarSetDeviceNetworkParamRequestMessage request;
    netFillTarget(request, m_deviceId, m_channelUid);
    request.set_applyNow(1);
    request.addNetwork(network);
    const int index = m_cards->currentIndex();
    const std::string channelUid = m_channelUid;
    ClientRequest::cancel(m_writeTicket);
    m_writeTicket = ClientRequest::send<TelvarSetDeviceNetworkParamResponseMessage>(
            request, this,
            [this, network, index, channelUid](TelvarSetDeviceNetworkParamResponseMessage &) {
                m_writeTicket = 0;
                if (index < int(m_networks.size()))
                    m_networks[size_t(index)] = network;
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ModifySuccess"), messageAnchor(), 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::SetNetwork,
                                                          SessionDevices::getDevNameByChannelID(channelUid),
                                                          QStringLiteral("TK_DeviceConfig"));
                Q_EMIT applied(true);
            },
            [this](const ClientRequestError &error) {
                m_writeTicket = 0;
                // The form keeps the operator's values.
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_Fail") + error.text(),
                                                        messageAnchor(), 2, 0);
                Q_EMIT applied(false);
            });
}

void registerDeviceIpTab(DevConfigTabs &tabs)
{
    tabs.add({5, QStringLiteral("DeviceIPParameterSettingsTab"), QStringLiteral("DeviceIPParameterSettingsTabWidget"),
              "TK_DeviceIPParameterSettings", false,
              [](QWidget *parent) { return new DeviceIPParameterSettings(parent); }, devconfig::hasOwnAddress, nullptr});
}
