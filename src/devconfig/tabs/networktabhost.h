#pragma once

// The channel tab host's network cards ("NetWorkTab"): the cards of a
// device node, read when the node opens as a chain (the cards, their
// parameters, the MTU), shown read only; a newer reading replaces one on
// its way, and another node's opening drops it.

#include "devconfig/tabs/channeltabsite.h"
#include "dm/deviceparamrecords.h"

class QHBoxLayout;
class networkWidget;

class NetworkTabHost : public ChannelTabKind
{
public:
    NetworkTabHost(ChannelTabSite &site, QObject *parent);

    std::vector<Tab> tabs() override;
    bool answer(TelvarResponseMessage *) override { return false; }

    networkWidget *page(int i) const { return i == 0 || i == 1 ? m_pages[i] : nullptr; }
    const std::vector<TelvarHostNetwork> &networks() const { return m_networks; }
    int mtu() const { return m_mtu; }
    // Reads the device's cards (the reading on its way is dropped).
    void read(TelvarDevice *device);
    // Drops the reading on its way.
    void cancel();

private:
    void build(QWidget *tab);

    networkWidget *m_pages[2] = {nullptr, nullptr};
    QHBoxLayout *m_row = nullptr;
    // The step of the reading on its way (0: none).
    quint64 m_ticket = 0;
    std::vector<TelvarHostNetwork> m_networks;
    int m_mtu = 0;
};
