#include "clientlib/access/accessconfig.h"

#include "clientlib/config/appconfighelper.h"

#include <QtCore/QRegularExpression>

APPCONFIG_AREA_SECTIONS(access)
{
    return {appconfig::recordSection<AppConfigAccessControl>("AccessControl", false)};
}

QString AccessConfig::defaultManagePassword()
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    const QString stored = AppConfigHelper::instance()->record<AppConfigAccessControl>().DefaultManagePassword;
    return fourDigits.match(stored).hasMatch() ? stored : AppConfigAccessControl().DefaultManagePassword;
}
