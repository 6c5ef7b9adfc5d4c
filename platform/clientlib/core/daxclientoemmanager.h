#pragma once

// Edition switches and the password check some editions ask for again.

#include "clientlib/core/cudaxclientmanager.h"

class TelvarPasswordAgainAuthRequestMessage;
class TelvarPasswordAgainAuthResponseMessage;

class DAXClientOemManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientOemManager *instance();
    // Edition switches by name ("Func_PasswordAgainAuth", ...): those listed,
    // comma-separated, as CustomizationFunc of config.ini's [OEMSettings];
    // none by default.
    bool containCustomizationFunc(const QString &name) const;
    // The administrator's password again, checked by the server (blocking;
    // the dialog sends the same request through ClientRequest).
    bool testPasswordAgainAuth(TelvarPasswordAgainAuthRequestMessage &request,
                               TelvarPasswordAgainAuthResponseMessage &response);

private:
    DAXClientOemManager() = default;
};
