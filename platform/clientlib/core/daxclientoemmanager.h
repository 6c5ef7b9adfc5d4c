#pragma once

// Edition switches and the password check some editions ask for again.

#include "clientlib/core/cudaxclientmanager.h"

class DAXClientOemManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientOemManager *instance();
    // Edition switches by name ("Func_PasswordAgainAuth", ...), none by default.
    bool containCustomizationFunc(const QString &name) const;
    // The signed-in user's password again, checked by the server.
    bool testPasswordAgainAuth(const QString &password);

private:
    DAXClientOemManager() = default;
};
