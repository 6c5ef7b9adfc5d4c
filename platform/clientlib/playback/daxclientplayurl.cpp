// The play address of a channel, asked from the server: the server checks
// the session's right to the channel and hands out an address with a token.

#include "clientlib/playback/daxclientplaybackmanager.h"

#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientrequest.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/basehelper.h"

#include "message/mediamessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDir>
#include <QtCore/QHash>
#include <QtCore/QStandardPaths>
#include <QtCore/QMutex>
#include <QtCore/QTimer>

namespace {

QMutex streamMutex;
QHash<int, int> downloadStreams;

// What is refused before asking: no session, no channel.
int playUrlRefusal(bool loggedIn, int channelId)
{
    if (!loggedIn)
        return TelvarError::NotLoggedIn;
    return channelId <= 0 ? int(TelvarError::InvalidParam) : 0;
}

TelvarGetPlayUrlRequestMessage playUrlRequest(int channelId, int streamId, int playType, const QString &startTime,
                                              const QString &endTime, const QString &playTime, int speedIndex,
                                              bool reverse)
{
    TelvarGetPlayUrlRequestMessage request;
    request.set_channel_id(channelId);
    request.set_stream_id(streamId == 2 ? 2 : 1);
    // 16 recorded play, 2 a record download, anything else live.
    request.set_play_type(playType == 16 || playType == 2 ? playType : 32);
    request.set_start_time(startTime.toStdString());
    request.set_end_time(endTime.toStdString());
    request.set_play_time(playTime.toStdString());
    request.set_speed_index(speedIndex);
    request.set_play_direction(reverse && playType == 16 ? 1 : 0);
    return request;
}

} // namespace

int BaseHelper::getDownloadStreamType(const int &kind)
{
    QMutexLocker lock(&streamMutex);
    return downloadStreams.value(kind, 1);
}

void BaseHelper::setDownloadStreamType(const int &kind, const int &stream)
{
    QMutexLocker lock(&streamMutex);
    downloadStreams.insert(kind, stream == 2 ? 2 : 1);
}

QString BaseHelper::getBackupDir()
{
    const QString configured = AppConfigHelper::instance()->getFilePathConfig().VideoSavePath.trimmed();
    if (!configured.isEmpty())
        return configured;
    QString base = QStandardPaths::writableLocation(QStandardPaths::MoviesLocation);
    if (base.isEmpty())
        base = QDir::homePath();
    return base + QStringLiteral("/Kelvane/Downloads");
}

QString DAXClientPlaybackManager::organizePlayUrlByChannelId(const int &channelId, const int &streamId, const int &playType,
                                              const QString &startTime, const QString &endTime,
                                              const QString &playTime, int speedIndex, int *errorCode,
                                              const QString &continueUrl, const QString &reason, bool reverse,
                                              QString *frameUrl)
{
    int code = playUrlRefusal(getCurClientHandle() > 0, channelId);
    QString url;
    if (frameUrl)
        frameUrl->clear();
    if (code == 0) {
        TelvarGetPlayUrlRequestMessage request =
                playUrlRequest(channelId, streamId, playType, startTime, endTime, playTime, speedIndex, reverse);
        // The token is the address's last path part.
        if (!continueUrl.isEmpty()) {
            request.set_continue_token(continueUrl.section(QLatin1Char('/'), -1).toStdString());
            request.set_reason(reason.toStdString());
        }
        TelvarGetPlayUrlResponseMessage response;
        code = DAX_SendReqAndRecvResp(getCurClientHandle(), request, response);
        if (code == 0) {
            url = QString::fromStdString(response.get_url());
            if (frameUrl)
                *frameUrl = QString::fromStdString(response.get_frame_url());
        }
    }
    if (errorCode)
        *errorCode = code;
    return url;
}

void DAXClientPlaybackManager::askPlayUrl(QObject *context, int channelId, int streamId, int playType, const QString &startTime,
                           const QString &endTime, const QString &playTime, int speedIndex, bool reverse,
                           std::function<void(const QString &url, const QString &frameUrl, int errorCode)> done)
{
    const int refused = playUrlRefusal(getCurClientHandle() > 0, channelId);
    if (refused) {
        QTimer::singleShot(0, context, [done, refused] { done(QString(), QString(), refused); });
        return;
    }
    ClientRequest::send<TelvarGetPlayUrlResponseMessage>(
            playUrlRequest(channelId, streamId, playType, startTime, endTime, playTime, speedIndex, reverse), context,
            [done](TelvarGetPlayUrlResponseMessage &answer) {
                const QString url = QString::fromStdString(answer.get_url());
                done(url, QString::fromStdString(answer.get_frame_url()), url.isEmpty() ? int(TelvarError::NotFound) : 0);
            },
            [done](const ClientRequestError &error) { done(QString(), QString(), error.code()); },
            getCurClientHandle());
}
