// The control area: faults and notifications injected by tests, on when the
// simulator runs with --control. It keeps no collection.

#include "sim/records/controlactions.h"

#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/simarea.h"
#include "sim/simfaults.h"
#include "sim/simhandlers.h"
#include "sim/simserver.h"

#include <QtCore/QString>
#include <QtCore/QTimer>

namespace {

// Tries the built-in actions by name and answers 0 on success. Names it does not know go to
// simControlAction last, so a built-in name wins over a registered one.
int control(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &resp)
{
    const std::string &action = req.get_action();
    if (action == "fault") {
        // The range test relies on Delay being the lowest kind and SlowTransfer the highest, and
        // has to come before the cast to Kind below.
        if (req.get_fault() < SimFault::Delay || req.get_fault() > SimFault::SlowTransfer || req.get_target_op().empty())
            return TelvarError::InvalidParam;
        SimFault fault;
        fault.op = QByteArray::fromStdString(req.get_target_op());
        fault.kind = SimFault::Kind(req.get_fault());
        fault.value = req.get_value();
        // A count of 0 is stored as -1; other counts go through as sent.
        fault.count = req.get_count() == 0 ? -1 : req.get_count();
        ctx.server.faults().add(fault);
        return 0;
    }
    if (action == "clear_faults") {
        ctx.server.faults().clear();
        return 0;
    }
    if (action == "notify") {
        std::unique_ptr<TelvarMessage> msg =
                TelvarMessageRegistry::instance().create(QByteArray::fromStdString(req.get_notify_op()));
        // The cast yields null both for no message and for one that is not a notification, so one
        // test covers both. The pointer borrows from msg, which has to live until the broadcast is
        // done.
        auto *notify = dynamic_cast<TelvarNotifyMessage *>(msg.get());
        if (!notify || !notify->fromCbor(req.get_notify_body()))
            return TelvarError::InvalidParam;
        resp.set_delivered(ctx.server.broadcast(*notify, QString::fromStdString(req.get_user_name())));
        return 0;
    }
    if (action == "drop_connections") {
        // After this answer has left.
        SimServer *server = &ctx.server;
        // The lambda takes the server pointer because ctx may be gone when the timer fires. Naming
        // the server as the timer's context drops the call if the server is destroyed first.
        QTimer::singleShot(50, server, [server] { server->dropAllConnections(); });
        return 0;
    }
    if (const SimControlAction run = simControlAction(action))
        return run(ctx, req, resp);
    return TelvarError::InvalidParam;
}

void registerHandlers(SimHandlerRegistry &registry)
{
    registry.add<TelvarSimControlRequestMessage, TelvarSimControlResponseMessage>(SimAccess::Control, control);
}

} // namespace

SimArea simArea_control()
{
    return {"control", registerHandlers, nullptr, nullptr, nullptr};
}
