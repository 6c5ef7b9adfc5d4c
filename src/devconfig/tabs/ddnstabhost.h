#pragma once

// The channel tab host's DDNS tab ("DDNSTab", whose page the recorder area
// registers): the providers, then the channel's DDNS record, read as a
// chain; Apply writes the form after its checks, the test button tries it,
// leaving the tab with edits asks to keep them. The form's reference
// changes only when the device took a write for the channel still shown.

#include "devconfig/tabs/channeltabsite.h"
#include "message/deviceparammessages.h"

#include <memory>

class DevConfigDdnsPage;

class DdnsTabHost : public ChannelTabKind
{
public:
    DdnsTabHost(ChannelTabSite &site, QObject *parent);
    ~DdnsTabHost() override;

    std::vector<Tab> tabs() override;
    void built() override;
    bool answer(TelvarResponseMessage *response) override;

    // The registered page; null without one.
    DevConfigDdnsPage *page() const;
    const TelvarGetDDNSProviderResponseMessage *providers() const { return m_providers.get(); }
    const TelvarGetDDNSResponseMessage *param() const { return m_ddns.get(); }

private:
    void read(TelvarChannel *channel);
    void apply();
    bool askSave();
    void test();

    ZNMessageDialog *m_dialog = nullptr;
    bool m_testing = false;
    std::unique_ptr<TelvarGetDDNSProviderResponseMessage> m_providers;
    std::unique_ptr<TelvarGetDDNSResponseMessage> m_ddns;
};
