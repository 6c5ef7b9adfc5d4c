// The play address of a channel, asked from the server.

#include "clientlib/daxclient.h"

QString DaxClient::organizePlayUrlByChannelId(const int &channelId, const int &streamId, const int &playType,
                                              const QString &startTime, const QString &endTime,
                                              const QString &playTime, int speedIndex, int *errorCode)
{
    Q_UNUSED(channelId) Q_UNUSED(streamId) Q_UNUSED(playType) Q_UNUSED(startTime) Q_UNUSED(endTime)
    Q_UNUSED(playTime) Q_UNUSED(speedIndex)
    if (errorCode)
        *errorCode = -1;
    return QString();
}
