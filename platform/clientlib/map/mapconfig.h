#pragma once

// The map area's section of "config.ini" (a part of the key table,
// clientlib/config/appconfigschema.h), read through AppConfigHelper::record.

#include "clientlib/config/appconfigschema.h"

// [MapSettings]: not in the default file.
struct AppConfigMapSettings
{
    APPCONFIG_RECORD(AppConfigMapSettings)
    // Scheme and host (and port) of the map tile server, without a trailing
    // slash; tiles are GET <base>/<z>/<x>/<y>.png. Empty: nothing is
    // downloaded, the GIS map draws what the cache and the offline package hold.
    APPCONFIG_KEY(QString, TileServerUrl, QString())
};
