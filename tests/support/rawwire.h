#pragma once

// Raw connections to the simulator for tests that speak the wire themselves
// (half frames, unread answers, floods): no SDK in between.

#include "message/sessionmessages.h"
#include "message/telvarwire.h"
#include "tests/support/simfixture.h"

#include <QtCore/QElapsedTimer>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpSocket>

#include <memory>

namespace KelvaneTest {

// A connection to host from source (a loopback address of this machine), or null.
inline std::unique_ptr<QTcpSocket> connectFrom(const QString &host, quint16 port,
                                               const QString &source = QStringLiteral("127.0.0.1"))
{
    auto s = std::make_unique<QTcpSocket>();
    if (!s->bind(QHostAddress(source), 0))
        return nullptr;
    s->connectToHost(host, port);
    if (!s->waitForConnected(3000))
        return nullptr;
    return s;
}

// A connection to the simulator on 127.0.0.1, or null.
inline std::unique_ptr<QTcpSocket> connectRaw(quint16 port, const QString &source = QStringLiteral("127.0.0.1"))
{
    return connectFrom(QStringLiteral("127.0.0.1"), port, source);
}

inline QByteArray frameOf(const TelvarMessage &m, quint32 id = 7)
{
    return telvar::wire::encodeMessage(telvar::wire::Request, id, m);
}

// One answer on a raw socket (kind -1 when none came within ms).
inline telvar::wire::Envelope answerOn(QTcpSocket &s, const QByteArray &frame, int ms = 5000)
{
    telvar::wire::Envelope env;
    env.kind = -1;
    s.write(frame);
    telvar::wire::FrameReader frames;
    QByteArray payload;
    QElapsedTimer t;
    t.start();
    while (!frames.next(payload)) {
        if (t.hasExpired(ms) || (!s.waitForReadyRead(qMax<qint64>(1, ms - t.elapsed())) && s.bytesAvailable() == 0))
            return env;
        frames.append(s.readAll());
    }
    if (!telvar::wire::decodeEnvelope(payload, env))
        env.kind = -1;
    return env;
}

// A sign-in of a demo user, with the fixture's password unless one is given.
inline TelvarLoginRequestMessage loginOf(SimFixture &f, const QString &user, const QString &password = QString())
{
    TelvarLoginRequestMessage req;
    req.set_user_name(user.toStdString());
    req.set_user_pwd((password.isNull() ? f.password(user) : password).toStdString());
    return req;
}

} // namespace KelvaneTest
