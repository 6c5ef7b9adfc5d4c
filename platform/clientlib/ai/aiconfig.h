#pragma once

// The analysis pages' own sections of "config.ini" (a part of the key table,
// clientlib/config/appconfigschema.h: declared here, listed in aiconfig.cpp,
// read and written through AppConfigHelper::record and setRecord).

#include "clientlib/config/appconfigschema.h"

// [FaceSearchSettings]: not in the default file.
struct AppConfigFaceSearch
{
    APPCONFIG_RECORD(AppConfigFaceSearch)
    APPCONFIG_KEY(int, DetailWidth, 285) // width of the face search's detail pane in pixels
};

namespace AiConfig {

// Width of the face search's detail pane: 285 to 484 pixels; a stored value
// outside comes back as 285, one set outside is kept inside.
constexpr int kFaceSearchDetailMin = 285;
constexpr int kFaceSearchDetailMax = 484;
int faceSearchDetailWidth();
bool setFaceSearchDetailWidth(int width);

} // namespace AiConfig
