/*
 * Reads a channel's text items onto the page and writes the page's items back to that channel or
 * to another device. Reading goes through the site's asynchronous requests, whose answers arrive
 * in answer: the ability answer asks for the items, and the items' answer fills the page and
 * starts the preview. A face panel of access protocol 13 starts directly with the items. Writing
 * goes through apply for both the shown channel and copies, with its own callbacks reporting the
 * outcome. The page and video come from build, which has to run before a reading or a write.
 */
#include "devconfig/tabs/osdtabhost.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "devconfig/devconfiglogkinds.h"
#include "devconfig/kit/configvideowin.h"
#include "devconfig/osd/osdparamwidget.h"
#include "dm/devicetypetable.h"
#include "message/deviceparamwritemessages.h"

#include <QtWidgets/QHBoxLayout>

// The requests are the host widget's (ClientRequest's context): they end
// with it, and the host's pending count is the tab's.

OsdTabHost::OsdTabHost(ChannelTabSite &site, QObject *parent) : ChannelTabKind(site, parent) {}

OsdTabHost::~OsdTabHost() = default;

ConfigVideoWin *OsdTabHost::video() const
{
    return m_video;
}

std::vector<ChannelTabKind::Tab> OsdTabHost::tabs()
{
    Tab osd;
    osd.name = QStringLiteral("OSDTab");
    osd.parts.build = [this](QWidget *tab, const DevConfigTab &) { build(tab); };
    osd.parts.read = [this](TelvarChannel *ch) { read(ch); };
    // The id -99999 makes apply write to the channel shown; on that path the copy type is not
    // looked at.
    osd.hooks.apply = [this] { apply(0, -99999); };
    osd.hooks.copyTo = [this](int copyType, int deviceId) { return apply(copyType, deviceId); };
    return {osd};
}

void OsdTabHost::build(QWidget *tab)
{
    auto *row = new QHBoxLayout(tab);
    m_video = new OSDVideoWin(tab);
    m_video->setObjectName(QStringLiteral("OsdVideoWidget"));
    row->addWidget(m_video, 1);
    m_page = new OSDParamWidget(tab);
    m_page->setObjectName(QStringLiteral("OsdParamWidget"));
    row->addWidget(m_page, 1);
    m_page->setLabelParent(tab);
}

// Joins the page to the video once both exist; a tab that was not built has nothing to join.
void OsdTabHost::built()
{
    if (m_page)
        m_page->setVideoWidget(m_video);
}

void OsdTabHost::stopPreviews()
{
    if (m_video)
        m_video->stopPlay();
}

bool OsdTabHost::isPanel13() const
{
    // Both conditions count: a face panel with another access protocol takes the ordinary path,
    // and so does a site without a device.
    const TelvarDevice *dev = site().device();
    return dev && DeviceTypeTable::has(dev->get_device_type_id(), DeviceCap::FacePanel)
           && dev->get_access_protocol() == 13;
}

void OsdTabHost::read(TelvarChannel *ch)
{
    const TelvarDevice *dev = site().device();
    if (!ch || !dev)
        return;
    // The name is known from the channel already, so the page shows it without waiting for an
    // answer.
    m_page->setNameText(QString::fromStdString(ch->get_channel_name()));
    if (!isPanel13()) {
        TelvarGetOSDAbilityRequestMessage request;
        if (channeltab::fillTarget(request, ch, dev, "get_video_osd_ability"))
            site().sendAsync(request);
        return;
    }
    // The panel's items are asked for with its device type id as the OSD type; the ordinary path
    // sends 1 there, once the ability has been answered.
    TelvarGetOSDRequestMessage request;
    channeltab::fillTarget(request, site().channel(), dev, "get_video_osd_param");
    request.set_osdType(dev->get_device_type_id());
    site().sendAsync(request);
}

bool OsdTabHost::answer(TelvarResponseMessage *response)
{
    const QString name = response->getClassName();
    if (name == QLatin1String("TelvarGetOSDAbilityResponseMessage")) {
        // The class name checked above is what makes this cast valid. The copy lets ability() hand
        // the answer out after this call has ended.
        m_ability = std::make_unique<TelvarGetOSDAbilityResponseMessage>(
                *static_cast<TelvarGetOSDAbilityResponseMessage *>(response));
        m_page->setOsdAbility(*m_ability);
        TelvarGetOSDRequestMessage next;
        // The second step is addressed to the channel and device the site shows now, which are
        // looked up again rather than remembered from read.
        if (channeltab::fillTarget(next, site().channel(), site().device(), "get_video_osd_param")) {
            next.set_osdType(1);
            site().sendAsync(next);
        }
        return true;
    }
    if (name == QLatin1String("TelvarGetOSDResponseMessage")) {
        m_osd = std::make_unique<TelvarGetOSDResponseMessage>(*static_cast<TelvarGetOSDResponseMessage *>(response));
        if (isPanel13())
            m_page->setFacePanelOsdParam(m_osd.get());
        else
            m_page->setOsdParam(m_osd.get());
        // The lambda asks isPanel13 when it runs, not when it is handed over, so the stretch mode
        // follows the device shown at that moment: 0 for such a panel, 4 otherwise.
        site().startPreview(m_video, [this] { m_video->videoStretch(1, isPanel13() ? 0 : 4); });
        return true;
    }
    return false;
}

// Skipped means no usable target was found, and this method shows no message for it. Refused means
// the page gave no items. Sent says only that the write left; its success or failure is told later
// by the callbacks.
ChannelCopyOutcome OsdTabHost::apply(int copyType, int deviceId)
{
    TelvarSetOSDRequestMessage request;
    request.setCmd("set_video_osd_param");
    const TelvarDevice *target = nullptr;
    if (deviceId == -99999) {
        const TelvarChannel *ch = SessionDevices::getChannelByUid(QString::fromStdString(site().channelUid()));
        target = site().device();
        if (!ch || !target)
            return ChannelCopyOutcome::Skipped;
        request.setChannelUID(ch->get_channel_uid());
    } else {
        target = SessionDevices::getDevicesById(deviceId);
        std::vector<TelvarChannel> channels;
        // A copy works with copy type 0 only: apply(1, 7) is skipped whatever device 7 is. The
        // order of the tests matters, since the channel lookup has to fill the list before empty()
        // is asked, and front() below needs at least one entry.
        if (copyType != 0 || !target || !SessionDevices::getChannelsByDeviceId(deviceId, channels) || channels.empty())
            return ChannelCopyOutcome::Skipped;
        request.setChannelUID(channels.front().get_channel_uid());
    }
    request.setCMUID(std::to_string(target->get_cmu_id()));
    request.device_id = target->get_id();
    std::vector<TelvarOSD> items;
    // The target decides which set of items is collected. isPanel13 would not do here, because it
    // looks at the site's device, which is not the target of a copy.
    if (DeviceTypeTable::has(target->get_device_type_id(), DeviceCap::FacePanel) && target->get_access_protocol() == 13)
        m_page->getFacePanelOsdParam(&items);
    else
        m_page->getOsdParam(&items);
    // An empty list would clear the channel's texts: nothing to send.
    // A copy target's outcome is told by the copy summary alone, with the
    // reason of a refusal.
    const bool copy = deviceId != -99999;
    if (items.empty()) {
        if (copy)
            site().copyRefusedBecause(deviceId, AppLanguageTr::translate("TK_OsdNothingToApply"));
        else
            site().showMessage(AppLanguageTr::translate("TK_OsdNothingToApply"), 2);
        return ChannelCopyOutcome::Refused;
    }
    for (const TelvarOSD &o : items)
        request.add(o);
    // Taken before sending, because the request is a local that is gone when the answer comes; the
    // log then names the channel written even if another one is shown by that time.
    const std::string uid = request.get_channel_uid();
    // Each writeSent needs one writeAnswered. It therefore stands after the last early return, and
    // both callbacks call writeAnswered first. A return added between here and the send would
    // leave the count one too high.
    site().writeSent();
    ClientRequest::send<TelvarSetOSDResponseMessage>(
            request, site().siteWidget(),
            [this, uid, copy, deviceId](TelvarSetOSDResponseMessage &) {
                site().writeAnswered();
                site().logWrite(LogKind::SetOsd, uid);
                if (copy)
                    site().copyAnswered(true, deviceId);
                else
                    site().showMessage(AppLanguageTr::translate("TK_ModifySuccess"), 1);
            },
            [this, copy, deviceId](const ClientRequestError &error) {
                site().writeAnswered();
                if (copy) {
                    // The reason goes in before the outcome, so the site already has it when the
                    // copy is reported as failed.
                    site().copyRefusedBecause(deviceId, error.text());
                    site().copyAnswered(false, deviceId);
                } else {
                    site().showMessage(AppLanguageTr::translate("TK_Fail"), 2);
                }
            });
    return ChannelCopyOutcome::Sent;
}
