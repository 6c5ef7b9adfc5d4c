// Signing in and out.

#include "sessionmessages.h"
#include "simhandlers.h"
#include "simsession.h"
#include "store/simcollections.h"
#include "store/simstore.h"
#include "devicerecords.h"
#include "telvarerrorcode.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>

namespace {

std::string newToken()
{
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(bytes.data()),
                                         reinterpret_cast<quint32 *>(bytes.data() + bytes.size()));
    return bytes.toHex().toStdString();
}

int login(SimContext &ctx, const TelvarLoginRequestMessage &req, TelvarLoginResponseMessage &resp)
{
    const TelvarUser *user = ctx.store.table<TelvarUser>(simcollection::kUser).findFirst(
            [&](const TelvarUser &u) { return u.get_user_name() == req.get_user_name(); });
    // The check runs for unknown names too, so timing does not tell which exist.
    const bool passwordOk = ctx.store.checkPassword(user ? user->get_id() : -1,
                                                    QString::fromStdString(req.get_user_pwd()));
    if (!user || !passwordOk) {
        qInfo().noquote() << "kelvane-sim: login refused for" << QString::fromStdString(req.get_user_name());
        return TelvarError::WrongUserOrPassword;
    }
    SimSession &s = ctx.session;
    const std::string peer = s.peerAddress;
    s.signedIn = true;
    s.peerAddress = peer;
    s.user = *user;
    s.user.set_user_pwd(std::string());
    s.user.set_authentication_type(req.get_authentication_type());
    const TelvarRole *role = ctx.store.table<TelvarRole>(simcollection::kRole).find(user->get_role_id());
    s.role = role ? *role : TelvarRole();
    s.token = newToken();

    resp.set_user(s.user);
    resp.set_role(s.role);
    resp.set_session_token(s.token);
    resp.set_server_time(QDateTime::currentSecsSinceEpoch());
    if (const TelvarServer *central = ctx.store.table<TelvarServer>(simcollection::kServer).findFirst(
                [](const TelvarServer &srv) { return srv.get_server_type_code() == 1; }))
        resp.set_server_uid(central->get_server_uid());
    qInfo().noquote() << "kelvane-sim: signed in" << QString::fromStdString(req.get_user_name());
    return 0;
}

int logout(SimContext &ctx, const TelvarLogoutRequestMessage &, TelvarLogoutResponseMessage &)
{
    const std::string peer = ctx.session.peerAddress;
    ctx.session = SimSession();
    ctx.session.peerAddress = peer;
    return 0;
}

} // namespace

void registerSessionHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarLoginRequestMessage, TelvarLoginResponseMessage>(SimAccess::Public, login);
    registry.add<TelvarLogoutRequestMessage, TelvarLogoutResponseMessage>(SimAccess::SignedIn, logout);
}
