// Gives area a one record section, ThingSettings, built from AppConfigThing.
APPCONFIG_AREA_SECTIONS(a)
{
    return {appconfig::recordSection<AppConfigThing>("ThingSettings", false)};
}
