/*
 * Announces play and stop requests as signals and shows the title of what is playing in a label.
 * playAlarmVideo checks the channel, works out the time range of a clip and emits playWndVideo;
 * stopPlay and resetPlayState emit stopAllPlayerVideo and forget the channel. showState turns
 * m_playing, m_titleText and m_channelUid into the label's text and tooltip, so it has to follow
 * each change to them.
 */
#include "video/formalarmvideowidget.h"

#include "clientlib/daxclient.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kLivePlayType = 32;
constexpr int kClipPlayType = 16;
// A clip runs from this many seconds before the time to as many after.
constexpr int kClipHalfSeconds = 15;

} // namespace

FormAlarmVideoWidget::FormAlarmVideoWidget(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("FormAlarmVideoWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_player = new QLabel(this);
    m_player->setObjectName(QStringLiteral("widgetPlayer"));
    m_player->setAlignment(Qt::AlignCenter);
    m_player->setWordWrap(true);
    m_player->setStyleSheet(QStringLiteral("background-color:#000000; color:#bababa;"));
    m_player->setMinimumSize(120, 80);
    layout->addWidget(m_title);
    layout->addWidget(m_player, 1);
    initForm();
}

// Runs again from setShowType, so each branch sets flags, modality and title in full to undo the
// other mode. Qt hides a widget whose window flags are set anew, so a caller that switches a
// visible one has to show it again.
void FormAlarmVideoWidget::initForm()
{
    if (m_mode == 1) {
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
        setWindowModality(Qt::WindowModal);
        m_title->show();
    } else {
        setWindowFlags(Qt::Widget | Qt::FramelessWindowHint);
        setWindowModality(Qt::NonModal);
        m_title->hide();
    }
    showState();
}

void FormAlarmVideoWidget::retranslateUi()
{
    showState();
}

void FormAlarmVideoWidget::setShowType(int mode, int playType)
{
    m_mode = mode;
    m_playType = playType;
    initForm();
}

void FormAlarmVideoWidget::setControlLayout(int layout)
{
    m_controlLayout = layout;
    m_playType = kClipPlayType;
}

void FormAlarmVideoWidget::resetPlayState()
{
    // With the keep flag set nothing changes and no stop is sent. stopPlay does not look at the
    // flag and stops in either case.
    if (m_keepPlaying)
        return;
    Q_EMIT stopAllPlayerVideo(m_playType == kLivePlayType ? 0 : 1);
    m_playing = false;
    m_channelUid.clear();
    showState();
}

bool FormAlarmVideoWidget::playAlarmVideo(const int &playType, QString channelUid, QString time, QString title,
                                          const bool &wait)
{
    m_titleText = title;
    m_title->setText(title);
    // A refused channel leaves the play type, the playing flag and the channel uid as they were,
    // though the title is already the new one.
    const TelvarChannel *channel = DaxClient::instance()->getChannelByUid(channelUid);
    if (!channel) {
        qWarning() << "FormAlarmVideoWidget::playAlarmVideo pChannel is NULL!";
        close();
        return false;
    }
    if (channel->get_id() <= 0) {
        qWarning() << "FormAlarmVideoWidget::playAlarmVideo ChannelId is less than 0!";
        close();
        return false;
    }
    m_playType = playType;
    if (wait) {
        // Holds the call for 300 ms in a local event loop. User input waits, but timers, painting
        // and other events still run, so other code can act on this widget before the lines below.
        QEventLoop pause;
        QTimer::singleShot(300, &pause, &QEventLoop::quit);
        pause.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // The main stream; the login settings name no other yet.
    const int streamId = 1;
    QString begin;
    QString end;
    if (playType != kLivePlayType) {
        // A time of 10:00:05 gives a clip from 09:59:50 to 10:00:20. Text in another format gives
        // an invalid QDateTime and so an empty begin and end, which is also what live play sends.
        const QDateTime at = QDateTime::fromString(time, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        begin = at.addSecs(-kClipHalfSeconds).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        end = at.addSecs(kClipHalfSeconds).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    // Set before the signal, so a slot that asks isPlaying or playingChannelUid already gets the
    // new values.
    m_channelUid = channelUid;
    m_playing = true;
    Q_EMIT playWndVideo(playType, 1, streamId, channelUid, begin, end, streamId);
    showState();
    return true;
}

void FormAlarmVideoWidget::stopPlay(bool close)
{
    Q_EMIT stopAllPlayerVideo(m_playType == kLivePlayType ? 0 : 1);
    m_playing = false;
    m_channelUid.clear();
    showState();
    if (close)
        this->close();
}

void FormAlarmVideoWidget::showState()
{
    if (!m_player)
        return;
    m_player->setText(m_playing ? m_titleText : QString());
    m_player->setToolTip(m_playing ? m_channelUid : QString());
}
