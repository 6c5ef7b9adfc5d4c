#pragma once

// The channel tab host's encoding tab ("VideoCodeTab"): a form for each of
// the channel's streams (main, sub, third), read as a chain (the encode
// ability, the streams, the audio types) and written together; leaving the
// tab with edits asks to keep them. The kept streams change only when the
// device took a write for the channel still shown.

#include "devconfig/tabs/channeltabsite.h"
#include "dm/deviceparamrecords.h"

class VideoCodeInfoWidget;

class EncodingTabHost : public ChannelTabKind
{
public:
    EncodingTabHost(ChannelTabSite &site, QObject *parent);

    std::vector<Tab> tabs() override;
    void built() override;
    void retranslate() override;
    bool answer(TelvarResponseMessage *response) override;

    VideoCodeInfoWidget *streamWidget(int i) const { return i >= 0 && i < 3 ? m_streams[i] : nullptr; }
    const std::vector<TelvarVideoAbilityParam> &videoAbilities() const { return m_videoAbilities; }
    const std::vector<TelvarVideoEncodeChannel> &encodeChannels() const { return m_encodeChannels; }
    const std::vector<TelvarAudioEncodeType> &audioEncodeTypes() const { return m_audioTypes; }
    // Forgets the answers and empties the shown forms.
    void clear();
    // Stream widgets shown for n encode channels (1 main, 2 main and sub,
    // 3 all three; any other count none).
    static int streamWidgetsShown(int encodeChannels);

private:
    void build(QWidget *tab);
    void read();
    // Sets the stream widgets up from the kept answers; the audio list only
    // on a load (a cancel keeps it).
    void loadStreamWidgets(bool withAudio);
    void apply();
    // Asks whether to keep edits left on the tab; true when the shown
    // stream widgets hold any.
    bool askSave();

    QWidget *m_tab = nullptr;
    VideoCodeInfoWidget *m_streams[3] = {nullptr, nullptr, nullptr};
    ZNMessageDialog *m_dialog = nullptr;
    std::vector<TelvarVideoAbilityParam> m_videoAbilities;
    std::vector<TelvarVideoEncodeChannel> m_encodeChannels;
    std::vector<TelvarAudioEncodeType> m_audioTypes;
};
