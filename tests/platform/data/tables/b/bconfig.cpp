// Gives area b an array section named ThingSettings, as area a's record section is.
APPCONFIG_AREA_SECTIONS(b)
{
    return {appconfig::arraySection<AppConfigOther>("ThingSettings")};
}
