#pragma once

// The platform's operation log: entries of what the operator did, and the
// log query.

#include "clientlib/core/cudaxclientmanager.h"

class TelvarQueryLogRequestMessage;
class TelvarQueryLogResponseMessage;

class CuDAXClientLogManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static CuDAXClientLogManager *instance();

    // An entry of the platform's operation log: what was done and the
    // untranslated key of the feature that did it. The server adds the user,
    // the time and the client's address. Log type 2 (logout) also ends the
    // session: loginoutfinished() follows once the entry is handled.
    bool addLog(int logType, const QString &content, const QString &module);
    // One page of the log; the server decides what the user may read.
    bool queryLog(TelvarQueryLogRequestMessage &request, TelvarQueryLogResponseMessage &response);

Q_SIGNALS:
    void loginoutfinished();

private:
    CuDAXClientLogManager() = default;
};
