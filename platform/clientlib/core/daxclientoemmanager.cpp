#include "clientlib/core/daxclientoemmanager.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "message/sessionmessages.h"

DAXClientOemManager *DAXClientOemManager::instance()
{
    static DAXClientOemManager *manager = new DAXClientOemManager;
    return manager;
}

bool DAXClientOemManager::containCustomizationFunc(const QString &name) const
{
    const QString listed = AppConfigHelper::instance()->getOEMConfig().customizationFuncs;
    for (const QString &f : listed.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (f.trimmed() == name)
            return true;
    }
    return false;
}

bool DAXClientOemManager::testPasswordAgainAuth(TelvarPasswordAgainAuthRequestMessage &request,
                                                TelvarPasswordAgainAuthResponseMessage &response)
{
    return send("testPasswordAgainAuth", request, response);
}
