#pragma once

// The analysis pages' own sections of "config.ini" (a part of the key table,
// clientlib/config/appconfigschema.h: declared here, listed in aiconfig.cpp,
// read and written through AppConfigHelper::record and setRecord).

#include "clientlib/config/appconfigschema.h"

#include <QtCore/QStringList>

// [FaceSearchSettings]: not in the default file.
struct AppConfigFaceSearch
{
    APPCONFIG_RECORD(AppConfigFaceSearch)
    APPCONFIG_KEY(int, DetailWidth, 285) // width of the face search's detail pane in pixels
};

// [FaceRecognitionSettings]: the face-recognition live view's channel
// filter; not in the default file.
struct AppConfigFaceRecognition
{
    APPCONFIG_RECORD(AppConfigFaceRecognition)
    APPCONFIG_KEY(bool, AllChannels, true)     // every face channel (the first four), or ChannelUids
    APPCONFIG_KEY(QString, ChannelUids, QString()) // the chosen channels' UIDs, "," between
};

namespace AiConfig {

// Width of the face search's detail pane: 285 to 484 pixels; a stored value
// outside comes back as 285, one set outside is kept inside.
constexpr int kFaceSearchDetailMin = 285;
constexpr int kFaceSearchDetailMax = 484;
int faceSearchDetailWidth();
bool setFaceSearchDetailWidth(int width);

// The face-recognition live view's channel filter: every channel, or at
// most four chosen ones (a stored list is cut to four).
struct FaceRecognitionFilter
{
    bool allChannels = true;
    QStringList channelUids;
};
constexpr int kFaceRecognitionChannels = 4;
FaceRecognitionFilter faceRecognitionFilter();
bool setFaceRecognitionFilter(const FaceRecognitionFilter &filter);

} // namespace AiConfig
