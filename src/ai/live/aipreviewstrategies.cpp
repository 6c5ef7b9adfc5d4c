#include "ai/live/aipreview.h"
#include "ai/live/aipreview_p.h"
#include "ai/kit/spokenface.h"

// The face-recognition live view's voice strategies and their announcements.

// ---- strategies -----------------------------------------------------------

int AIPreview::displayMode() const
{
    return d->strategies.empty() ? 1 : d->strategies.front().get_display_mode();
}

bool AIPreview::showsStrangers() const
{
    return d->strategies.empty() || d->strategies.front().get_show_stranger() == aipreview::kOn;
}

void AIPreview::loadVoiceStrategies()
{
    // The groups first (the defaults name all of them), then the window's
    // strategies; an empty list gets the two defaults, once.
    const auto fetch = [this](bool createDefaults, std::vector<int> groups) {
        TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage request;
        request.window_id = 1;
        ClientRequest::send<TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage>(
                request, this,
                [this, createDefaults, groups](TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage &answer) {
                    d->strategies = answer.get_strategies();
                    if (!d->strategies.empty() || !createDefaults) {
                        applyVoiceStrategy();
                        d->strategiesLoaded = true;
                        if (isLoaded())
                            Q_EMIT loadFinished();
                        return;
                    }
                    const auto defaults = LiveSpeech::defaultStrategies(ClientSession::getCurUserId(), groups);
                    auto remaining = std::make_shared<int>(int(defaults.size()));
                    for (const ST_MSGVoiceBroadcastStrategy &s : defaults) {
                        TelvarAddAiCompareVoiceBroadcastStrategyRequestMessage add;
                        add.setVoiceBroadcastStrategy(s);
                        // Sent in order on one connection; the result is not checked.
                        ClientRequest::sendRaw(add, this, [this, remaining](int, TelvarResponseMessage *) {
                            if (--*remaining > 0)
                                return;
                            TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage again;
                            again.window_id = 1;
                            ClientRequest::send<TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage>(
                                    again, this,
                                    [this](TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage &list) {
                                        d->strategies = list.get_strategies();
                                        applyVoiceStrategy();
                                        d->strategiesLoaded = true;
                                        if (isLoaded())
                                            Q_EMIT loadFinished();
                                    },
                                    [this](const ClientRequestError &) {
                                        d->strategiesLoaded = true;
                                        if (isLoaded())
                                            Q_EMIT loadFinished();
                                    });
                        });
                    }
                },
                [this](const ClientRequestError &error) {
                    qDebug() << "AIPreview: the voice strategies could not be read" << error.code();
                    d->strategiesLoaded = true;
                    if (isLoaded())
                        Q_EMIT loadFinished();
                });
    };
    TelvarGetPersonGroupListRequestMessage groups;
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            groups, this,
            [fetch](TelvarGetPersonGroupListResponseMessage &answer) {
                std::vector<int> ids;
                for (const TelvarPersonGroup &g : answer.get_person_groups())
                    ids.push_back(g.get_id());
                fetch(true, ids);
            },
            [fetch](const ClientRequestError &) { fetch(true, {}); });
}

void AIPreview::applyVoiceStrategy()
{
    if (d->strategies.empty())
        return;
    const ST_MSGVoiceBroadcastStrategy &first = d->strategies.front();
    if (first.get_display_mode() == 1) {
        if (d->fullScreen) {
            d->pendingRelease = true;
        } else {
            d->player->disableScreenSignalSlots(false);
            d->player->disableSendMousePos(false);
        }
    } else if (first.get_display_mode() == 2) {
        d->player->disableScreenSignalSlots(true);
        d->player->disableSendMousePos(true);
    }
    const QSize size = aipreview::slideSizeOf(first.get_card_size());
    if (d->flow && size.isValid())
        d->flow->setSlideSize(size);
}

void AIPreview::slotPreviewParmChanged()
{
    SpeechHelper::instance()->clearList();
    d->strategies.clear();
    TelvarGetAiCompareVoiceBroadcastStrategyRequestMessage request;
    request.window_id = 1;
    ClientRequest::send<TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage>(
            request, this, [this](TelvarGetAiCompareVoiceBroadcastStrategyResponseMessage &answer) {
                d->strategies = answer.get_strategies();
                applyVoiceStrategy();
            });
}

void AIPreview::slot_FaceRecognitionSuccess(QString name, QString temp, int p_nTemperatureState, QString time,
                                            int p_nArchiveGroupID, int p_nMaskStatus)
{
    const LiveSpeech::Face face = spokenFace(name, temp, p_nTemperatureState, time, p_nArchiveGroupID, p_nMaskStatus);
    const bool fahrenheit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
    const QString sentence =
            LiveSpeech::sentenceFor(d->strategies, face, QDate::currentDate().dayOfWeek() % 7, fahrenheit);
    if (!sentence.isEmpty())
        SpeechHelper::instance()->addSpeech(sentence, kSpeechBacklog);
}
