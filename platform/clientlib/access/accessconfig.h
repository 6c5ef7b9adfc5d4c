#pragma once

// The access-control pages' own section of "config.ini" (a part of the key
// table, clientlib/config/appconfigschema.h: declared here, listed in
// accessconfig.cpp, read through AppConfigHelper::record).

#include "clientlib/config/appconfigschema.h"

// [AccessControl]: not in the default file.
struct AppConfigAccessControl
{
    APPCONFIG_RECORD(AppConfigAccessControl)
    // The management password the controllers leave the factory with, shown
    // as help beside the keypad commands (never a password of this system).
    APPCONFIG_KEY(QString, DefaultManagePassword, QStringLiteral("1234"))
};

namespace AccessConfig {

// The controllers' factory management password: four digits; a stored value
// of another form comes back as the default.
QString defaultManagePassword();

} // namespace AccessConfig
