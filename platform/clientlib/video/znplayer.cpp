#include "clientlib/video/znplayer.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QUrl>

ZNPlayer::ZNPlayer(QObject *parent) : QObject(parent) {}

bool ZNPlayer::open(const QString &url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    static const QRegularExpression recordPath(QStringLiteral("^/record/[0-9a-f]{32}$"));
    if (!parsed.isValid() || parsed.scheme() != QLatin1String("http") || parsed.host().isEmpty()
        || parsed.port() <= 0 || parsed.port() > 65535 || !recordPath.match(parsed.path()).hasMatch()
        || parsed.hasQuery() || parsed.hasFragment() || !parsed.userInfo().isEmpty())
        return false;
    QMutexLocker lock(&m_mutex);
    m_host = parsed.host();
    m_port = quint16(parsed.port());
    m_path = parsed.path();
    return true;
}

bool ZNPlayer::isOpen() const
{
    QMutexLocker lock(&m_mutex);
    return m_port != 0;
}

QString ZNPlayer::host() const
{
    QMutexLocker lock(&m_mutex);
    return m_host;
}

quint16 ZNPlayer::port() const
{
    QMutexLocker lock(&m_mutex);
    return m_port;
}

QString ZNPlayer::path() const
{
    QMutexLocker lock(&m_mutex);
    return m_path;
}
