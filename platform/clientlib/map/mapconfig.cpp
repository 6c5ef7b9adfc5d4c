/*
 * Lists the map area's one config section, MapSettings, bound to the AppConfigMapSettings record.
 */
#include "clientlib/map/mapconfig.h"

APPCONFIG_AREA_SECTIONS(map)
{
    return {appconfig::recordSection<AppConfigMapSettings>("MapSettings", false)};
}
