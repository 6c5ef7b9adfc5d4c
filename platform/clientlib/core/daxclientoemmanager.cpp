#include "clientlib/core/daxclientoemmanager.h"

#include "message/sessionmessages.h"

DAXClientOemManager *DAXClientOemManager::instance()
{
    static DAXClientOemManager *manager = new DAXClientOemManager;
    return manager;
}

bool DAXClientOemManager::containCustomizationFunc(const QString &name) const
{
    Q_UNUSED(name)
    return false;
}

bool DAXClientOemManager::testPasswordAgainAuth(const QString &password)
{
    TelvarVerifyUserPasswordRequestMessage request;
    request.set_user_pwd(password.toStdString());
    TelvarVerifyUserPasswordResponseMessage response;
    return send("testPasswordAgainAuth", request, response);
}
