#include "clientlib/ai/aiconfig.h"

#include "clientlib/config/appconfighelper.h"

#include <algorithm>

APPCONFIG_AREA_SECTIONS(ai)
{
    return {appconfig::recordSection<AppConfigFaceSearch>("FaceSearchSettings", false)};
}

int AiConfig::faceSearchDetailWidth()
{
    const int width = AppConfigHelper::instance()->record<AppConfigFaceSearch>().DetailWidth;
    return width < kFaceSearchDetailMin || width > kFaceSearchDetailMax ? kFaceSearchDetailMin : width;
}

bool AiConfig::setFaceSearchDetailWidth(int width)
{
    AppConfigFaceSearch faceSearch;
    faceSearch.DetailWidth = std::clamp(width, kFaceSearchDetailMin, kFaceSearchDetailMax);
    return AppConfigHelper::instance()->setRecord(faceSearch);
}
