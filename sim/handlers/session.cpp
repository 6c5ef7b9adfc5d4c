// The session area: signing in and out. It keeps no collection of its own.

#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/records/serverrecords.h"
#include "sim/handlers/user.h"
#include "sim/simarea.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simpassword.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>
#include <QtNetwork/QHostAddress>

namespace {

std::string newToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(bytes.data()),
                                         reinterpret_cast<quint32 *>(bytes.data() + bytes.size()));
    return bytes.toHex().toStdString();
}

// Account names are client text: this much of one names a failure count.
constexpr int kAccountKeyChars = 64;

// The end of a login once the credentials are checked: signs the session in,
// or counts the failure. Failures past the allowance for one account or from
// one peer are answered late and with their own code, without holding the
// server's thread (the connection's next request waits meanwhile).
int finishLogin(SimContext &ctx, const TelvarLoginRequestMessage &req, TelvarLoginResponseMessage &resp,
                bool accepted, bool exists)
{
    const QString account = QString::fromStdString(req.get_user_name()).left(kAccountKeyChars);
    // The user again: it may have gone while the password was checked.
    const TelvarUser *user = ctx.store.table<TelvarUser>(simcollection::kUser).findFirst(
            [&](const TelvarUser &u) { return u.get_user_name() == req.get_user_name(); });
    if (!accepted || !user) {
        const int code = simPasswordFailed(ctx, account, exists);
        qInfo().noquote() << "kelvane-sim: login refused for" << simLogText(req.get_user_name(), 64)
                          << "with authentication type" << req.get_authentication_type()
                          << "from" << simLogText(ctx.session.peerAddress, 64)
                          << (ctx.answerDelayMs > 0 ? QStringLiteral("(answered after %1 ms)").arg(ctx.answerDelayMs)
                                                    : QString());
        return code;
    }
    simPasswordPassed(ctx, account, exists);
    SimSession &s = ctx.session;
    // A second sign-in on the connection replaces the session before it.
    simSessionEnded(ctx.server, s);
    const std::string peer = s.peerAddress;
    s.signedIn = true;
    s.peerAddress = peer;
    s.signedInAt = QDateTime::currentSecsSinceEpoch();
    s.user = *user;
    // The account type is the registered one, never the request's.
    s.user.set_user_pwd(std::string());
    const TelvarRole *role = ctx.store.table<TelvarRole>(simcollection::kRole).find(user->get_role_id());
    s.role = role ? *role : TelvarRole();
    s.token = newToken();

    resp.set_user(s.user);
    resp.set_role(s.role);
    resp.set_session_token(s.token);
    resp.set_server_time(QDateTime::currentSecsSinceEpoch());
    if (const TelvarServer *central = simLoginServer(ctx.store))
        resp.set_server_uid(central->get_server_uid());
    qInfo().noquote() << "kelvane-sim: signed in" << simLogText(req.get_user_name(), 64);
    return 0;
}

// Platform accounts (type 0) prove themselves with their password, checked
// on a worker (also for unknown names, so timing does not tell which exist).
// Local and domain accounts (types 1 and 2) were checked by the operating
// system of the client's machine; the server takes that check only from a
// client on its own machine, and only for a user registered with that
// account type. A type the user is not registered with is refused, so no
// user can choose the weaker check. Either way the login guard decides
// first whether a check is made at all (sim/simpassword.h).
int login(SimContext &ctx, const TelvarLoginRequestMessage &req, TelvarLoginResponseMessage &resp)
{
    const TelvarUser *user = ctx.store.table<TelvarUser>(simcollection::kUser).findFirst(
            [&](const TelvarUser &u) { return u.get_user_name() == req.get_user_name(); });
    const bool exists = user != nullptr;
    const QString account = QString::fromStdString(req.get_user_name()).left(kAccountKeyChars);
    if (const int code = simAdmitPasswordCheck(ctx, account, exists))
        return code;
    const int type = req.get_authentication_type();
    // A name that is no account: refused as a wrong password is, after as
    // long as a check takes, without one (the guard keeps what a check
    // costs; until it knows, the check is made against a decoy).
    const qint64 checkMs = ctx.server.loginGuard().checkMs();
    if (!exists && checkMs >= 0) {
        const int code = finishLogin(ctx, req, resp, false, exists);
        ctx.answerDelayMs = int(qMin<qint64>(ctx.answerDelayMs + checkMs, 60000));
        return code;
    }
    if (type == 0) {
        const bool platformAccount = user && user->get_authentication_type() == 0;
        return simCheckPasswordLater(ctx, user ? user->get_id() : -1, QString::fromStdString(req.get_user_pwd()),
                                     [&req, &resp, platformAccount, exists](SimContext &c, bool ok) {
                                         return finishLogin(c, req, resp, ok && platformAccount, exists);
                                     });
    }
    const bool accepted = (type == 1 || type == 2) && user && user->get_authentication_type() == type
            && simIsLoopbackPeer(ctx.session.peerAddress);
    return finishLogin(ctx, req, resp, accepted, exists);
}

int logout(SimContext &ctx, const TelvarLogoutRequestMessage &, TelvarLogoutResponseMessage &)
{
    simSessionEnded(ctx.server, ctx.session);
    const std::string peer = ctx.session.peerAddress;
    const int peerPort = ctx.session.peerPort;
    ctx.session = SimSession();
    ctx.session.peerAddress = peer;
    ctx.session.peerPort = peerPort;
    return 0;
}

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarLoginRequestMessage, TelvarLoginResponseMessage>(SimAccess::Public, login);
    registry.add<TelvarLogoutRequestMessage, TelvarLogoutResponseMessage>(SimAccess::SignedIn, logout);
    registry.add<TelvarHeartbeatRequestMessage, TelvarHeartbeatResponseMessage>(
            SimAccess::SignedIn, [](SimContext &, const auto &, auto &) { return 0; });
}

} // namespace

SimArea simArea_session()
{
    return {"session", registerHandlers, nullptr, nullptr, nullptr};
}

bool simIsLoopbackPeer(const std::string &address)
{
    const QHostAddress peer(QString::fromStdString(address));
    bool isV4 = false;
    // An IPv4 client of a dual-stack socket shows as ::ffff:a.b.c.d.
    const quint32 v4 = peer.toIPv4Address(&isV4);
    if (isV4)
        return (v4 >> 24) == 127;
    return peer.isLoopback();
}
