#pragma once

// The thermal area's sections of "config.ini" (a part of the key table,
// clientlib/config/appconfigschema.h): [EpidemicPreview1] and
// [EpidemicPreview2], the local snapshot configuration of each temperature
// screening page, read and written whole through the two calls below.

#include "clientlib/config/appconfigschema.h"

struct IntelligentSnapConfigParam;

// The watched channels (uids joined by ","), the over-temperature strip's
// last clearing and the organisation of the statistics. Not in the default
// file.
#define APPCONFIG_EPIDEMIC_PREVIEW_KEYS                                                          \
    APPCONFIG_KEY(bool, AllChannels, true)                                                       \
    APPCONFIG_KEY(bool, FaceRecognition, false)                                                  \
    APPCONFIG_KEY(int, Reserved, 0, .range(0, 65535))                                            \
    APPCONFIG_KEY(int, ChannelCount, 0, .range(0))                                               \
    APPCONFIG_KEY(QString, ChannelUids, QString())                                               \
    APPCONFIG_KEY(QString, OverTempClearTime, QString())                                         \
    APPCONFIG_KEY(int, OrgaId, -99999)                                                           \
    APPCONFIG_KEY(int, StatisticsType, 3)
struct AppConfigEpidemicPreview1
{
    APPCONFIG_RECORD(AppConfigEpidemicPreview1)
    APPCONFIG_EPIDEMIC_PREVIEW_KEYS
};
struct AppConfigEpidemicPreview2
{
    APPCONFIG_RECORD(AppConfigEpidemicPreview2)
    APPCONFIG_EPIDEMIC_PREVIEW_KEYS
};

namespace ScreeningConfig {

// The local snapshot configuration of a screening page's window (1, or 2
// for the second page; other numbers read as the nearer); a window with
// nothing stored watches all channels. set: false when the file could not
// be written.
IntelligentSnapConfigParam getEpidemicPreviewConfigParam(int window);
bool setEpidemicPreviewConfigParam(int window, const IntelligentSnapConfigParam &param);

} // namespace ScreeningConfig
