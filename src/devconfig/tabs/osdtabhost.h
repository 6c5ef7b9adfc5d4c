#pragma once

// The channel tab host's OSD tab ("OSDTab"): the channel's text items over
// its video, read as the ability then the items (a face panel of access
// protocol 13 reads its seven items at once), written as one list to the
// channel shown or, for a copy, to another device's first channel.

#include "devconfig/tabs/channeltabsite.h"
#include "message/deviceparammessages.h"

#include <memory>

class OSDParamWidget;
class OSDVideoWin;

class OsdTabHost : public ChannelTabKind
{
public:
    OsdTabHost(ChannelTabSite &site, QObject *parent);
    ~OsdTabHost() override;

    std::vector<Tab> tabs() override;
    void built() override;
    void stopPreviews() override;
    bool answer(TelvarResponseMessage *response) override;

    OSDParamWidget *page() const { return m_page; }
    ConfigVideoWin *video() const;
    const TelvarGetOSDAbilityResponseMessage *ability() const { return m_ability.get(); }
    const TelvarGetOSDResponseMessage *param() const { return m_osd.get(); }
    // deviceId -99999: the channel shown; another id: that device's first
    // channel (copy type 0). Sent once the write left; a copy's answer
    // goes to the copy summary.
    ChannelCopyOutcome apply(int copyType, int deviceId);

private:
    void build(QWidget *tab);
    void read(TelvarChannel *channel);
    // A face panel of access protocol 13 has its own items.
    bool isPanel13() const;

    OSDVideoWin *m_video = nullptr;
    OSDParamWidget *m_page = nullptr;
    std::unique_ptr<TelvarGetOSDAbilityResponseMessage> m_ability;
    std::unique_ptr<TelvarGetOSDResponseMessage> m_osd;
};
