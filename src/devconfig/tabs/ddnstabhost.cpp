#include "devconfig/tabs/ddnstabhost.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "devconfig/devconfiglogkinds.h"
#include "devconfig/devconfigpageapi.h"
#include "message/deviceparamwritemessages.h"

#include <QtWidgets/QWidget>

// The requests are the host widget's (ClientRequest's context): they end
// with it, and the host's pending count is the tab's.

namespace {

// The form read into a record that starts off, with no provider.
TelvarDDNSParam ddnsForm(const DevConfigDdnsPage *page)
{
    TelvarDDNSParam param;
    param.set_enable(false);
    param.set_providerId(-99999);
    page->getDDNSParam(param);
    return param;
}

} // namespace

DdnsTabHost::DdnsTabHost(ChannelTabSite &site, QObject *parent) : ChannelTabKind(site, parent)
{
    m_dialog = new ZNMessageDialog(site.siteWidget());
}

DdnsTabHost::~DdnsTabHost() = default;

DevConfigDdnsPage *DdnsTabHost::page() const
{
    return site().siteWidget()->findChild<DevConfigDdnsPage *>(QStringLiteral("ddnswidget"));
}

std::vector<ChannelTabKind::Tab> DdnsTabHost::tabs()
{
    Tab ddns;
    ddns.name = QStringLiteral("DDNSTab");
    ddns.parts.read = [this](TelvarChannel *ch) { read(ch); };
    ddns.hooks.apply = [this] { apply(); };
    ddns.hooks.askSave = [this] { return askSave(); };
    return {ddns};
}

void DdnsTabHost::built()
{
    if (DevConfigDdnsPage *ddns = page()) {
        disconnect(ddns, &DevConfigDdnsPage::testDDNS, this, nullptr);
        connect(ddns, &DevConfigDdnsPage::testDDNS, this, &DdnsTabHost::test);
    }
}

void DdnsTabHost::read(TelvarChannel *ch)
{
    m_providers.reset();
    m_ddns.reset();
    if (DevConfigDdnsPage *p = page())
        p->clearParam();
    TelvarGetDDNSProviderRequestMessage request;
    if (channeltab::fillTarget(request, ch, site().device(), "get_ddns_provider"))
        site().sendAsync(request);
}

bool DdnsTabHost::answer(TelvarResponseMessage *response)
{
    const QString name = response->getClassName();
    if (name == QLatin1String("TelvarGetDDNSResponseMessage")) {
        m_ddns = std::make_unique<TelvarGetDDNSResponseMessage>(*static_cast<TelvarGetDDNSResponseMessage *>(response));
        if (DevConfigDdnsPage *p = page())
            p->setDDNSParam(m_ddns.get());
        return true;
    }
    if (name == QLatin1String("TelvarGetDDNSProviderResponseMessage")) {
        m_providers = std::make_unique<TelvarGetDDNSProviderResponseMessage>(
                *static_cast<TelvarGetDDNSProviderResponseMessage *>(response));
        if (DevConfigDdnsPage *p = page())
            p->setDDNSProviderList(m_providers.get());
        // The channel may have left the cache meanwhile.
        const TelvarChannel *ch = SessionDevices::getChannelByUid(QString::fromStdString(site().channelUid()));
        TelvarGetDDNSRequestMessage next;
        if (ch && channeltab::fillTarget(next, ch, site().device(), "get_ddns_param"))
            site().sendAsync(next);
        return true;
    }
    return false;
}

void DdnsTabHost::apply()
{
    DevConfigDdnsPage *form = page();
    if (!form)
        return;
    // A form that fails its checks is not sent and does not become the
    // reference: leaving the tab still offers to keep or drop it.
    if (form->isDDNSEnabled() && !form->verifyParam()) {
        site().showMessage(AppLanguageTr::translate("TK_Fail"), 2);
        return;
    }
    const TelvarChannel *ch = SessionDevices::getChannelByUid(QString::fromStdString(site().channelUid()));
    TelvarSetDDNSRequestMessage request;
    if (!channeltab::fillTarget(request, ch, site().device(), "set_ddns_param"))
        return;
    const TelvarDDNSParam param = ddnsForm(form);
    request.setDDNSParam(param);
    const std::string uid = site().channelUid();
    site().writeSent();
    ClientRequest::send<TelvarSetDDNSResponseMessage>(
            request, site().siteWidget(),
            [this, uid, param](TelvarSetDDNSResponseMessage &) {
                site().writeAnswered();
                // The reference is the channel's: a form since refilled for
                // another channel keeps its own.
                DevConfigDdnsPage *shown = page();
                if (shown && uid == site().channelUid())
                    shown->setOriginalParam(param);
                site().showMessage(AppLanguageTr::translate("TK_ModifySuccess"), 1);
                site().logWrite(LogKind::SetDdns, uid);
            },
            [this](const ClientRequestError &) {
                site().writeAnswered();
                site().showMessage(AppLanguageTr::translate("TK_Fail"), 2);
            });
}

bool DdnsTabHost::askSave()
{
    DevConfigDdnsPage *form = page();
    if (!form || !form->isParamChanged())
        return false;
    site().askWithDialog(m_dialog, "TK_DDNS", "TK_IsSaveDDNSConfiguration", [this] { apply(); },
                         [this] {
                             if (DevConfigDdnsPage *p = page())
                                 p->restoreParam();
                         });
    return true;
}

void DdnsTabHost::test()
{
    disconnect(m_dialog, nullptr, site().siteWidget(), nullptr);
    DevConfigDdnsPage *form = page();
    const TelvarChannel *ch = site().channel();
    if (!form || !form->verifyParam())
        return;
    TelvarTestDDNSRequestMessage request;
    if (!channeltab::fillTarget(request, ch, site().device(), "test_ddns_param"))
        return;
    request.setDDNSParam(ddnsForm(form));
    // One test at a time: a press while one is on its way sends nothing.
    if (m_testing)
        return;
    m_testing = true;
    ClientRequest::send<TelvarTestDDNSResponseMessage>(
            request, site().siteWidget(),
            [this](TelvarTestDDNSResponseMessage &) {
                m_testing = false;
                site().showMessage(AppLanguageTr::translate("TK_TestDDNSOK"), 1);
            },
            [this](const ClientRequestError &) {
                m_testing = false;
                site().showMessage(AppLanguageTr::translate("TK_TestDDNSFail"), 2);
            });
}
