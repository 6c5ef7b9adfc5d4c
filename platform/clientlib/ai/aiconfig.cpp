/*
 * Reads and writes the two records through AppConfigHelper and applies the limits in both
 * directions, so a value edited by hand in the file is bounded too.
 */
#include "clientlib/ai/aiconfig.h"

#include "clientlib/config/appconfighelper.h"

#include <algorithm>

APPCONFIG_AREA_SECTIONS(ai)
{
    return {appconfig::recordSection<AppConfigFaceSearch>("FaceSearchSettings", false),
            appconfig::recordSection<AppConfigFaceRecognition>("FaceRecognitionSettings", false)};
}

int AiConfig::faceSearchDetailWidth()
{
    const int width = AppConfigHelper::instance()->record<AppConfigFaceSearch>().DetailWidth;
    // Not a clamp, unlike the setter: a stored 600 reads as 285, while setting 600 stores 484.
    return width < kFaceSearchDetailMin || width > kFaceSearchDetailMax ? kFaceSearchDetailMin : width;
}

bool AiConfig::setFaceSearchDetailWidth(int width)
{
    AppConfigFaceSearch faceSearch;
    faceSearch.DetailWidth = std::clamp(width, kFaceSearchDetailMin, kFaceSearchDetailMax);
    return AppConfigHelper::instance()->setRecord(faceSearch);
}

AiConfig::FaceRecognitionFilter AiConfig::faceRecognitionFilter()
{
    const AppConfigFaceRecognition stored = AppConfigHelper::instance()->record<AppConfigFaceRecognition>();
    FaceRecognitionFilter filter;
    filter.allChannels = stored.AllChannels;
    // Empty parts are dropped, so "a,,b" gives two UIDs and an empty string gives an empty list.
    // Of more than four, the first four stay.
    filter.channelUids = stored.ChannelUids.split(QLatin1Char(','), Qt::SkipEmptyParts).mid(0, kFaceRecognitionChannels);
    return filter;
}

bool AiConfig::setFaceRecognitionFilter(const FaceRecognitionFilter &filter)
{
    AppConfigFaceRecognition stored;
    stored.AllChannels = filter.allChannels;
    stored.ChannelUids = filter.channelUids.mid(0, kFaceRecognitionChannels).join(QLatin1Char(','));
    return AppConfigHelper::instance()->setRecord(stored);
}
