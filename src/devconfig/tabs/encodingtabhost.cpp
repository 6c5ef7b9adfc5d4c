#include "devconfig/tabs/encodingtabhost.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "devconfig/devconfiglogkinds.h"
#include "devconfig/encoding/videocodeinfowidget.h"
#include "message/deviceparammessages.h"
#include "message/deviceparamwritemessages.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

// The requests are the host widget's (ClientRequest's context): they end
// with it, and the host's pending count is the tab's.

EncodingTabHost::EncodingTabHost(ChannelTabSite &site, QObject *parent) : ChannelTabKind(site, parent)
{
    m_dialog = new ZNMessageDialog(site.siteWidget());
}

std::vector<ChannelTabKind::Tab> EncodingTabHost::tabs()
{
    Tab encoding;
    encoding.name = QStringLiteral("VideoCodeTab");
    encoding.parts.build = [this](QWidget *tab, const DevConfigTab &) { build(tab); };
    encoding.parts.read = [this](TelvarChannel *) { read(); };
    encoding.hooks.apply = [this] { apply(); };
    encoding.hooks.askSave = [this] { return askSave(); };
    return {encoding};
}

void EncodingTabHost::build(QWidget *tab)
{
    m_tab = tab;
    auto *box = new QVBoxLayout(tab);
    auto *area = new QScrollArea(tab);
    area->setObjectName(QStringLiteral("scrollArea"));
    area->setWidgetResizable(true);
    auto *contents = new QWidget(area);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    area->setWidget(contents);
    box->addWidget(area);
    // The three streams' forms scroll up and down, never sideways.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    contents->resize(contents->width(), 2000);
    auto *grid = new QGridLayout(contents);
    grid->setObjectName(QStringLiteral("gridLayout"));
    static const char *const streamNames[] = {"MainStreamWidget", "SubStreamWidget", "ThirdStreamWidget"};
    for (int i = 0; i < 3; ++i) {
        m_streams[i] = new VideoCodeInfoWidget(contents);
        m_streams[i]->setObjectName(QString::fromLatin1(streamNames[i]));
        grid->addWidget(m_streams[i], i / 2, i % 2);
    }
}

void EncodingTabHost::built()
{
    for (VideoCodeInfoWidget *w : m_streams) {
        if (w)
            w->hide();
    }
}

void EncodingTabHost::retranslate()
{
    if (!m_streams[0])
        return;
    const QString sub = AppLanguageTr::translate("TK_Secondarystream");
    m_streams[0]->setStreamTitle(AppLanguageTr::translate("TK_Mainstream"));
    m_streams[1]->setStreamTitle(sub + QLatin1Char('1'));
    m_streams[2]->setStreamTitle(sub + QLatin1Char('2'));
}

void EncodingTabHost::read()
{
    ZNLoaddingWidget loading(m_tab->findChild<QWidget *>(QStringLiteral("scrollArea")), false);
    loading.start(0);
    TelvarGetDeviceEncodeAbilityRequestMessage request;
    if (channeltab::fillTarget(request, site().channel(), site().device(), nullptr))
        site().sendAsync(request);
    loading.stop();
}

bool EncodingTabHost::answer(TelvarResponseMessage *response)
{
    const QString name = response->getClassName();
    if (name == QLatin1String("TelvarGetDeviceEncodeAbilityResponseMessage")) {
        m_videoAbilities = static_cast<TelvarGetDeviceEncodeAbilityResponseMessage *>(response)->get_video_abilities();
        TelvarGetVideoEncodeParamRequestMessage next;
        if (channeltab::fillTarget(next, site().channel(), site().device(), nullptr)) {
            next.set_stream(-1);
            site().sendAsync(next);
        }
        return true;
    }
    if (name == QLatin1String("TelvarGetVideoEncodeParamResponseMessage")) {
        m_encodeChannels = static_cast<TelvarGetVideoEncodeParamResponseMessage *>(response)->get();
        TelvarGetAudioEncodeAbilityRequestMessage next;
        if (channeltab::fillTarget(next, site().channel(), site().device(), nullptr))
            site().sendAsync(next);
        return true;
    }
    if (name == QLatin1String("TelvarGetAudioEncodeAbilityResponseMessage")) {
        m_audioTypes = static_cast<TelvarGetAudioEncodeAbilityResponseMessage *>(response)->get_audio_types();
        const int shown = streamWidgetsShown(int(m_encodeChannels.size()));
        for (int i = 0; i < 3; ++i) {
            if (m_streams[i])
                m_streams[i]->setVisible(i < shown);
        }
        loadStreamWidgets(true);
        return true;
    }
    return false;
}

int EncodingTabHost::streamWidgetsShown(int encodeChannels)
{
    return encodeChannels >= 1 && encodeChannels <= 3 ? encodeChannels : 0;
}

void EncodingTabHost::clear()
{
    m_encodeChannels.clear();
    m_videoAbilities.clear();
    m_audioTypes.clear();
    for (VideoCodeInfoWidget *w : m_streams) {
        if (w && !w->isHidden())
            w->clearControls();
    }
}

void EncodingTabHost::loadStreamWidgets(bool withAudio)
{
    const std::vector<TelvarBaseStream> ability =
            m_videoAbilities.empty() ? std::vector<TelvarBaseStream>() : m_videoAbilities.front().get_streams();
    const int n = std::min<int>(int(m_encodeChannels.size()), 3);
    for (int i = 0; i < n; ++i) {
        const TelvarVideoEncodeChannel &c = m_encodeChannels[size_t(i)];
        VideoCodeInfoWidget *w = m_streams[i];
        w->setCurrentStreamId(c.get_streamId());
        w->setEncodeType(c.get_videoEncodeType());
        w->setResolutionWidth(c.get_resolutionWidth());
        w->setResolutionHeight(c.get_resolutionHeight());
        w->setEncodeChannel(c);
        w->setAbilityStreams(ability);
        if (withAudio)
            w->setAudioEncodeTypes(m_audioTypes);
        w->fillOptionLists();
    }
    for (int i = 0; i < n; ++i)
        m_streams[i]->showEncodeChannel(m_encodeChannels[size_t(i)]);
}

void EncodingTabHost::apply()
{
    const TelvarDevice *dev = site().device();
    if (!dev || m_encodeChannels.empty())
        return;
    std::vector<TelvarVideoEncodeChannel> streams;
    const int n = std::min<int>(int(m_encodeChannels.size()), 3);
    for (int i = 0; i < n; ++i) {
        TelvarVideoEncodeChannel s = m_encodeChannels[size_t(i)];
        m_streams[i]->storeEncodeChannel(s);
        streams.push_back(s);
    }
    TelvarSetVideoEncodeParamRequestMessage request;
    request.setCMUID(std::to_string(dev->get_cmu_id()));
    request.device_id = dev->get_id();
    request.setChannelUID(site().channelUid());
    request.setAVStreamParamList(streams);
    request.setCmd("set_video_encode_param");
    const std::string uid = site().channelUid();
    site().writeSent();
    ClientRequest::send<TelvarSetVideoEncodeParamResponseMessage>(
            request, site().siteWidget(),
            [this, uid, streams](TelvarSetVideoEncodeParamResponseMessage &) {
                site().writeAnswered();
                // The forms take the write only while they still show its
                // channel; another channel's streams were read meanwhile.
                if (uid == site().channelUid() && m_encodeChannels.size() >= streams.size()) {
                    for (size_t i = 0; i < streams.size(); ++i) {
                        m_encodeChannels[i] = streams[i];
                        m_streams[i]->setEncodeChannel(streams[i]);
                    }
                }
                site().showMessage(AppLanguageTr::translate("TK_ModifySuccess"), 1);
                site().logWrite(LogKind::SetEncoding, uid);
            },
            [this](const ClientRequestError &error) {
                // The forms keep the operator's edits, still reported as changed.
                site().writeAnswered();
                site().showMessage(error.text(), 2);
            });
}

bool EncodingTabHost::askSave()
{
    if (m_videoAbilities.empty())
        return false;
    const int n = int(m_videoAbilities.front().get_streams().size());
    if (n < 1 || n > 3)
        return false;
    bool changed = false;
    for (int i = 0; i < n; ++i)
        changed = changed || m_streams[i]->isEncodeParamChanged();
    if (changed) {
        site().askWithDialog(m_dialog, "TK_VideoCode", "TK_IsSaveSensorConfiguration", [this] { apply(); },
                             [this] {
                                 if (!m_videoAbilities.empty())
                                     loadStreamWidgets(false);
                             });
    }
    return changed;
}
