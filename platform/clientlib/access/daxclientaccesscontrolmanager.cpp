#include "clientlib/access/daxclientaccesscontrolmanager.h"

#include "clientlib/core/clientrequest.h"
#include "message/accessmessages.h"

#include <QtCore/QDebug>

namespace {

// Sends request under its command and hands done the typed answer (an empty
// one on failure).
template<class Resp, class Req, class Done>
void sendTyped(CuDAXClientLastResult &last, const char *operation, const char *cmd, const Req &request,
               QObject *context, Done done)
{
    Req sent = request;
    sent.setCmd(cmd);
    ClientRequest::sendRaw(sent, context, [&last, operation, done](int code, TelvarResponseMessage *response) {
        auto *typed = code == 0 ? dynamic_cast<Resp *>(response) : nullptr;
        if (code == 0 && !typed)
            code = ClientRequest::kWrongAnswer;
        last = code;
        if (code != 0)
            qWarning().nospace() << "DAXClientAccessControlManager::" << operation << " failed, nRet = " << code;
        if (done)
            done(code, typed ? *typed : Resp());
    });
}

} // namespace

DAXClientAccessControlManager *DAXClientAccessControlManager::instance()
{
    static DAXClientAccessControlManager *manager = new DAXClientAccessControlManager;
    return manager;
}

void DAXClientAccessControlManager::getAccessControlConfigs(const TelvarGetAccessControlConfigsRequestMessage &request,
                                                            QObject *context, ConfigsDone done)
{
    sendTyped<TelvarGetAccessControlConfigsResponseMessage>(m_nLastResult, "getAccessControlConfigs",
                                                            "get_access_control_configs", request,
                                                            context, std::move(done));
}

void DAXClientAccessControlManager::setAccessControlConfigs(const TelvarSetAccessControlConfigsRequestMessage &request,
                                                            QObject *context, SetConfigsDone done)
{
    sendTyped<TelvarSetAccessControlConfigsResponseMessage>(m_nLastResult, "setAccessControlConfigs",
                                                            "set_access_control_configs", request,
                                                            context, std::move(done));
}

void DAXClientAccessControlManager::getAccessControlTime(const TelvarGetAccessControlTimeRequestMessage &request,
                                                         QObject *context, TimeDone done)
{
    sendTyped<TelvarGetAccessControlTimeResponseMessage>(m_nLastResult, "getAccessControlTime",
                                                         "get_access_control_time", request, context,
                                                         std::move(done));
}
