/*
 * Reads a device's network cards in a chain of requests and puts them on the tab's pages. The
 * ability answer sends the parameter request, and the parameter answer sends the MTU request.
 * m_ticket holds whichever step is on its way, so cancelling that one ticket stops the chain. The
 * pages come from build, and read does nothing until they exist. A failure of the first two steps
 * ends the chain with a message, while a failed MTU still lets the cards be shown.
 */
#include "devconfig/tabs/networktabhost.h"

#include "clientlib/core/clientrequest.h"
#include "devconfig/network/networkwidget.h"
#include "message/deviceparammessages.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

// The requests are the host widget's (ClientRequest's context): they end
// with it, and the host's pending count is the tab's.

NetworkTabHost::NetworkTabHost(ChannelTabSite &site, QObject *parent) : ChannelTabKind(site, parent) {}

std::vector<ChannelTabKind::Tab> NetworkTabHost::tabs()
{
    Tab network;
    network.name = QStringLiteral("NetWorkTab");
    network.parts.build = [this](QWidget *tab, const DevConfigTab &) { build(tab); };
    // The channel handed over is ignored: the reading is for the site's whole device, and its
    // requests carry an empty channel UID.
    network.parts.read = [this](TelvarChannel *) { read(site().device()); };
    network.parts.startsHidden = true;
    return {network};
}

// The cards of a device node: read when the node opens, not shown as a tab.
void NetworkTabHost::build(QWidget *tab)
{
    auto *box = new QVBoxLayout(tab);
    auto *area = new QScrollArea(tab);
    area->setObjectName(QStringLiteral("scrollArea_2"));
    area->setWidgetResizable(true);
    auto *contents = new QWidget(area);
    contents->setObjectName(QStringLiteral("scrollArea_2WidgetContents"));
    area->setWidget(contents);
    box->addWidget(area);
    auto *row = new QHBoxLayout(contents);
    for (int i = 0; i < 2; ++i) {
        m_pages[i] = new networkWidget(contents);
        m_pages[i]->setObjectName(QStringLiteral("networkWidget%1").arg(i + 1));
        row->addWidget(m_pages[i], 1);
    }
    // This stretch is item 2 of the row, after the two pages, and read changes it by that index.
    // An item inserted before it would shift what setStretch(2, ...) reaches.
    row->addStretch(0);
    m_row = row;
}

void NetworkTabHost::cancel()
{
    ClientRequest::cancel(m_ticket);
    m_ticket = 0;
}

void NetworkTabHost::read(TelvarDevice *dev)
{
    // The CMU id comes from the site's own device when there is one, else from dev; the device id
    // is taken from dev in both cases.
    const TelvarDevice *own = site().device();
    if (!dev || !m_pages[0])
        return;
    auto target = [&](auto &request, const char *cmd) {
        request.setCMUID(std::to_string(own ? own->get_cmu_id() : dev->get_cmu_id()));
        request.setChannelUID(std::string());
        request.device_id = dev->get_id();
        request.setCmd(cmd);
    };
    // The cards, then their parameters, then the MTU, each after the answer
    // before; a newer reading replaces this one.
    ClientRequest::cancel(m_ticket);
    // All the requests are filled before the first one is sent and are captured by value, so the
    // later steps keep this call's ids even if the site's device changes meanwhile. dev itself is
    // not kept for the callbacks.
    TelvarGetDeviceNetworkAbilityRequestMessage abilityRequest;
    target(abilityRequest, "get_device_network_ability");
    TelvarGetDeviceNetworkParamRequestMessage paramRequest;
    target(paramRequest, "get_device_network_param");
    paramRequest.set_cardIndex(-1);
    paramRequest.set_withDns(1);
    paramRequest.set_withMac(1);
    TelvarGetDeviceMTURequestMessage mtuRequest;
    target(mtuRequest, "get_device_mtu");
    QWidget *context = site().siteWidget();
    const auto failed = [this](const ClientRequestError &error) {
        m_ticket = 0;
        site().showMessage(error.text(), 1);
    };
    const auto showParam = [this](const std::vector<TelvarHostNetwork> &list, int mtu) {
        m_ticket = 0;
        m_mtu = mtu;
        // Only a list of one or two cards is kept and drawn, which also keeps i inside m_pages.
        // With none or with three, m_networks and the pages stay as they were, though m_mtu is
        // already the new value.
        if (list.size() == 1 || list.size() == 2) {
            m_networks = list;
            for (size_t i = 0; i < list.size(); ++i)
                m_pages[i]->setNetworkParam(list[i], m_mtu);
        }
    };
    const auto askMtu = [this, context, mtuRequest, showParam](TelvarGetDeviceNetworkParamResponseMessage &param) {
        // Copied, because the list is needed again when the MTU answer comes, after this callback
        // has returned.
        const std::vector<TelvarHostNetwork> list = param.getNetworkList();
        // A device that does not tell its MTU still shows its cards.
        m_ticket = ClientRequest::send<TelvarGetDeviceMTUResponseMessage>(
                mtuRequest, context,
                [showParam, list](TelvarGetDeviceMTUResponseMessage &mtu) { showParam(list, mtu.get_mtu()); },
                [showParam, list](const ClientRequestError &) {
                    // The MTU of a default-constructed response stands in for the answer that did
                    // not come.
                    showParam(list, TelvarGetDeviceMTUResponseMessage().get_mtu());
                });
    };
    m_ticket = ClientRequest::send<TelvarGetDeviceNetworkAbilityResponseMessage>(
            abilityRequest, context,
            [this, context, paramRequest, askMtu, failed](TelvarGetDeviceNetworkAbilityResponseMessage &ability) {
                const auto &cards = ability.getAbility();
                if (!cards.empty()) {
                    // One card shows page 0 alone and gives the end stretch a share equal to the
                    // page's, so the card does not fill the row. Two cards show both pages and
                    // take that share back. Three hide both pages and set no name. An empty list
                    // leaves the layout as it was, and the parameters are still asked for.
                    m_pages[0]->setVisible(cards.size() <= 2);
                    m_pages[1]->setVisible(cards.size() == 2);
                    m_row->setStretch(2, cards.size() == 1 ? 1 : 0);
                    for (size_t i = 0; i < cards.size() && i < 2 && cards.size() <= 2; ++i)
                        m_pages[i]->setNetworkCardName(QString::fromStdString(cards[i].get_cardName()));
                }
                m_ticket = ClientRequest::send<TelvarGetDeviceNetworkParamResponseMessage>(paramRequest, context,
                                                                                          askMtu, failed);
            },
            failed);
}
