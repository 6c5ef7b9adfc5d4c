/*
 * Applies the list of voice broadcast strategies to the screening page: the first entry sets
 * layout, card sizes, placeholder and picture, while the whole list goes into the choice of spoken
 * sentence and history window. applyStrategies is the central step and stores the list in
 * m_strategies before the helpers read it. The strategy dialog is filled from that list and hands
 * its own back through the same path when it changes. Flags keep the automatic full screen and the
 * live connections from being repeated on later passes. releaseResource ends the page's work, and
 * m_released then turns away late history and new live connections.
 */
#include "thermal/screening/epidemicpreview.h"
#include "thermal/screening/epidemicpreview_p.h"
#include "ai/kit/spokenface.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/ailive/daxclientailivemanager.h"
#include "clientlib/ailive/intelligentsnapconfigwidget.h"
#include "clientlib/ailive/pictureflow.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/daxclientoemmanager.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/ailive/livespeech.h"
#include "clientlib/ailive/queryhistoricaldata.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/alarm/speechhelper.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "util/system.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "clientlib/thermal/thermalconfig.h"
#include "common/authuserinfowidget.h"
#include "message/aimessages.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "dm/devicetypetable.h"
#include "dm/userrecords.h"
#include "message/alarmmessages.h"
#include "message/deviceparammessages.h"
#include "thermal/screening/carouselcard.h"
#include "thermal/screening/iooutputwidget.h"
#include "thermal/screening/screenpictruewidget.h"
#include "thermal/screening/noshowvideowidget.h"
#include "thermal/screening/overtempsnapwidget.h"
#include "thermal/screening/previewconfigwidget.h"
#include "thermal/screening/realtimetempdevicewidget.h"
#include "thermal/screening/screeningrules.h"
#include "thermal/screening/snapstaticfilterwidget.h"
#include "thermal/screening/snapstatisticwidget.h"
#include "thermal/screening/tempsnapwidget.h"
#include "thermal/screening/windowstrategyloader.h"
#include "clientlib/video/livestreamcontroller.h"
#include "video/kit/live/livework.h"
#include "util/wallclock.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPixmap>
#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QShortcut>
#include <QtWidgets/QStyle>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace {

// Announcements waiting beyond this are dropped, oldest first.
constexpr int kSpeechBacklog = 10;

} // namespace

// The screening page's strategies: the display settings of a window's first
// strategy, the announcements, and the strategy dialog.

// ---- display settings of the first strategy ------------------------------------------

void EpidemicPreview::applyPlaceholder(const ST_MSGVoiceBroadcastStrategy &first)
{
    m_placeholder->setStrategy(first);
    // One answer drives two opposite settings: the player's layout button is hidden while the
    // placeholder is up and returns when it goes.
    const bool shown = screening::placeholderShown(first);
    m_placeholder->setVisible(shown);
    if (shown)
        m_placeholder->raise();
    m_player->setLayoutBtnVisiable(!shown);
    slot_resizeNoShowVideoWidget();
}

void EpidemicPreview::applyDisplayMode()
{
    // With no first entry to read, the player's signals and the slide size stay as they were.
    if (m_strategies.empty())
        return;
    const ST_MSGVoiceBroadcastStrategy &first = m_strategies.front();
    if (first.get_display_mode() == 1) {
        // The calls are double negatives: passing false turns the signals and mouse positions back
        // on. In full screen this is put off by setting m_deferredRestore, whereas mode 2 switches
        // them off at once, full screen or not.
        if (m_fullScreen) {
            m_deferredRestore = true;
        } else {
            m_player->disableScreenSignalSlots(false);
            m_player->disableSendMousePos(false);
        }
    } else if (first.get_display_mode() == 2) {
        m_player->disableScreenSignalSlots(true);
        m_player->disableSendMousePos(true);
    }
    if (m_flow) {
        // The sizes keep nearly the same shape: size 2 is about 80 percent of size 1 (472 to 378,
        // 603 to 483) and size 3 about 70 percent (330 by 422). Other values leave the slide size
        // alone.
        switch (first.get_card_size()) {
        case 1: m_flow->setSlideSize(QSize(472, 603)); break;
        case 2: m_flow->setSlideSize(QSize(378, 483)); break;
        case 3: m_flow->setSlideSize(QSize(330, 422)); break;
        default: break;
        }
    }
}

void EpidemicPreview::applyScreenPicture()
{
    // In this field 2 means yes, as it does for the no-mask total and the automatic full screen.
    const bool shown = !m_strategies.empty() && m_strategies.front().get_show_custom_picture() == 2;
    m_screenPicture->setVisible(shown);
    // The path is set even while the picture is hidden, so an empty list also replaces an earlier
    // path with an empty one.
    m_screenPicture->setPicture(m_strategies.empty() ? QString()
                                                     : QString::fromStdString(m_strategies.front().get_screen_image_url()));
}

// ---- strategies and announcements ----------------------------------------------

void EpidemicPreview::applyStrategies(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies)
{
    // Must come first: applyDisplayMode, applyScreenPicture and queryHistory take the list from
    // the member, not from the parameter.
    m_strategies = strategies;
    m_strategiesLoaded = true;
    // Sentences still waiting were chosen under the previous list, so they are dropped.
    SpeechHelper::instance()->clearList();
    applyDisplayMode();
    // An empty list gives a default-built strategy, which lets the placeholder be worked out
    // without a special case. The other settings test for the empty list themselves.
    const ST_MSGVoiceBroadcastStrategy first =
            m_strategies.empty() ? ST_MSGVoiceBroadcastStrategy() : m_strategies.front();
    const int cardSize = m_strategies.empty() ? 3 : first.get_card_size();
    m_records->setCardSize(cardSize);
    m_overTemps->setCardSize(cardSize);
    // Without strategies the two picture widgets get card size 3 but keep the strategy they were
    // last given.
    if (!m_strategies.empty()) {
        m_records->setStrategy(first);
        m_overTemps->setStrategy(first);
    }
    applyPlaceholder(first);
    if (!m_strategies.empty() && first.get_temperature_record_mode() == 2)
        m_records->slot_clearNormalTempSnapPicture(false);
    m_statistics->setNoMaskVisible(!m_strategies.empty() && first.get_show_total_no_mask() == 2);
    applyScreenPicture();
    // Once per page: the automatic full screen and the day's history, then
    // the live comparisons.
    if (!m_autoFullScreenDone) {
        // Set before the conditions are tested, so the first pass uses up the chance. If the
        // window is inactive or hidden at that moment, a later change of strategies does not force
        // full screen.
        m_autoFullScreenDone = true;
        if (!m_strategies.empty() && first.get_auto_full_screen() == 2 && !m_fullScreen && isActiveWindow()
            && isVisible()) {
            // In display mode 2 the page's own full-screen slot is used; in other modes the player
            // goes full screen by itself.
            if (displayMode() == 2)
                slotFullScreenButtonClicked(true);
            else
                m_player->slot_setFullScreen(true);
        }
    }
    // The flag is raised when a query finishes or fails to start, so later strategy changes do not
    // load the history again.
    if (!m_historyLoaded)
        queryHistory();
    if (!m_live && !m_released) {
        // Guards the connections below. Connecting a second time would deliver each comparison to
        // the slot twice.
        m_live = true;
        // Known before the first snapshot of an analysis server comes.
        DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
        DAXClientAILiveManager *live = DAXClientAILiveManager::instance();
        connect(live, &DAXClientAILiveManager::signalCompareNotifyReceived, this,
                &EpidemicPreview::slotCompareNotifyReceived);
        connect(live, &DAXClientAILiveManager::signalAiNvrCompareNotifyReceived, this,
                &EpidemicPreview::slotCompareNotifyReceived);
    }
    // Emitted last, so a listener finds the page already showing the new strategies.
    Q_EMIT strategiesApplied();
}

void EpidemicPreview::queryHistory()
{
    // The query object belongs to the page but normally goes sooner: it deletes itself after
    // finishing, or below if it cannot start.
    auto *history = new QueryHistoricalData(this);
    connect(history, &QueryHistoricalData::signalHistoryCompareNotifyReceived, this,
            [this](const TelvarCompareNotifyMessageList &notices) {
                // Answers may arrive after releaseResource has run; they are then ignored.
                if (m_released)
                    return;
                for (const TelvarCompareNotifyMessage &notice : notices)
                    takeNotice(notice, 3, false);
            });
    connect(history, &QueryHistoricalData::finished, this, [this, history](bool) {
        // The result flag is not looked at, so a query that ends in failure counts as loaded too.
        m_historyLoaded = true;
        history->deleteLater();
    });
    // The time span depends on both the strategies and the present time, which is why the history
    // is asked for after the list is stored.
    const auto window = screening::historyWindow(m_strategies, WallClock::currentDateTime());
    HistoryQueryParam param;
    param.startTime = window.first;
    param.endTime = window.second;
    param.channelUids = m_snapConfig.channelUids;
    // A query that did not start is treated like a finished one: marked as loaded and its object
    // released.
    if (!history->queryHistoryData(param)) {
        m_historyLoaded = true;
        history->deleteLater();
    }
}

void EpidemicPreview::slot_handleTempVoice(QString name, QString temp, int p_nTemperatureState, QString time,
                                           int p_nArchiveGroupID, int p_nMaskStatus)
{
    // Muting stops new sentences here; those already waiting are cleared by the sound button's
    // handler.
    if (!m_soundOn)
        return;
    const LiveSpeech::Face face = spokenFace(name, temp, p_nTemperatureState, time, p_nArchiveGroupID, p_nMaskStatus);
    const bool fahrenheit = AppConfigHelper::instance()->getTemperatureUnitConfig().TemperatureUnit == 1;
    // The joining word is passed for Russian alone; other languages hand over an empty string.
    const QString decimalWord = AppTranslationHelper::instance()->getCurrentLanguage() == QLocale::Russian
            ? AppLanguageTr::translate("TK_And")
            : QString();
    // Qt counts Monday as 1 to Sunday as 7. The remainder by 7 turns Sunday into 0 and leaves the
    // rest, so Wednesday stays 3 and Saturday 6.
    const QString sentence = LiveSpeech::screeningSentenceFor(m_strategies, face, WallClock::currentDate().dayOfWeek() % 7,
                                                              fahrenheit, decimalWord);
    if (!sentence.isEmpty())
        SpeechHelper::instance()->addSpeech(sentence, kSpeechBacklog);
}

// An operator other than the administrator may have to give the password
// again first (the edition's choice); the dialog opens on its confirmation.
void EpidemicPreview::on_pushButtonConfig_clicked()
{
    if (!AuthUserInfoWidget::isAsked()) {
        openStrategyDialog();
        return;
    }
    // Created on first need and then kept. The connection is made in the same branch, so repeated
    // clicks do not stack handlers and open the dialog several times.
    if (!m_auth) {
        m_auth = new AuthUserInfoWidget(this);
        connect(m_auth, &AuthUserInfoWidget::signalConfirm, this, [this](int code) {
            if (code == 1)
                openStrategyDialog();
        });
    }
    m_auth->showAuthDialog();
}

void EpidemicPreview::openStrategyDialog()
{
    // Until a list has been applied, the dialog would show an empty one as if it were the page's
    // real settings.
    if (!m_strategiesLoaded)
        return;
    if (!m_config) {
        m_config = new PreviewConfigWidget(this);
        // Clearing the totals in the dialog makes the statistics widget query its numbers afresh.
        connect(m_config, &PreviewConfigWidget::totalsCleared, m_statistics,
                &SnapStatisticWidget::slot_querySnapStatistic);
        connect(m_config, &PreviewConfigWidget::saveFinished, this, [this](bool ok) {
            // A failure the closed dialog cannot show shows on the page.
            if (!ok && !m_config->isVisible())
                setTips(m_config->lastTip(), 2);
        });
    }
    // The dialog is kept between openings, so the old connection is removed before a new one is
    // made. Otherwise each opening would add one more call of slotPreviewParmChanged per change.
    disconnect(m_config, &PreviewConfigWidget::ParmChanged, this, &EpidemicPreview::slotPreviewParmChanged);
    connect(m_config, &PreviewConfigWidget::ParmChanged, this, &EpidemicPreview::slotPreviewParmChanged);
    // Stays disabled while the libraries are fetched, so another click cannot send a second
    // request. Both the answer and the error path enable it again through show.
    m_configButton->setEnabled(false);
    TelvarGetPersonGroupListRequestMessage groups;
    const auto show = [this](const std::vector<NODE> &libraries) {
        m_configButton->setEnabled(true);
        m_config->setLibraries(libraries);
        m_config->setStrategies(m_strategies);
        m_config->showZNDialog();
    };
    // On an error the dialog still opens, with no libraries, so the strategies remain reachable.
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            groups, this,
            [show](TelvarGetPersonGroupListResponseMessage &answer) {
                // The library tree, sub-libraries under their parents.
                show(DAXClientPersonLibManager::instance()->setPersonGroups(answer.get_person_groups()));
            },
            [show](const ClientRequestError &) { show({}); });
}

void EpidemicPreview::slotPreviewParmChanged()
{
    // Uses the full apply path, so a change made in the dialog has the same effects as a list from
    // elsewhere.
    if (m_config)
        applyStrategies(m_config->getStrategies());
}

void EpidemicPreview::on_pushButtonSound_clicked()
{
    m_soundOn = !m_soundOn;
    epidemicpage::setStated(m_soundButton, m_soundOn ? "open" : "close");
    // The style has no picture of its own for the two states.
    m_soundButton->setIcon(style()->standardIcon(m_soundOn ? QStyle::SP_MediaVolume : QStyle::SP_MediaVolumeMuted));
    if (!m_soundOn)
        SpeechHelper::instance()->clearList();
}

void EpidemicPreview::slot_saveClearOverTempSnapTime()
{
    m_records->slot_clearOverTempSnapPicture(false);
    // Works on a copy in which just the clearing time differs; m_snapConfig itself is not changed
    // here.
    IntelligentSnapConfigParam param = m_snapConfig;
    // The hours run from 00 to 23 because the format has no AM/PM part: a quarter past two in the
    // afternoon gives 14:15:00.
    param.overTempClearTime = WallClock::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    saveSnapConfig(param);
}

void EpidemicPreview::releaseResource()
{
    // Raised first, so that neither a late history answer nor a further applyStrategies brings the
    // page back to work.
    m_released = true;
    // The null signal and slot act as wildcards: everything from this manager to the page is cut,
    // however it was connected.
    disconnect(DAXClientAILiveManager::instance(), nullptr, this, nullptr);
    disconnect(DAXClientAIAlarmManager::instance(), nullptr, this, nullptr);
    if (m_fullScreen && displayMode() == 2)
        slotFullScreenButtonClicked(false);
    m_streams->release();
    if (m_clearTimer)
        m_clearTimer->stop();
    SpeechHelper::instance()->clearList();
    // A page that was shown hands in an empty parameter for its strategy window.
    if (m_shown)
        DAXClientAILiveManager::instance()->updateNvrCtrlSnapParam(strategyWindow(), {});
}
