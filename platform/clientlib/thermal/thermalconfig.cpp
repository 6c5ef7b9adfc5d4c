/*
 * Loads and stores the screening settings of two preview windows, each in its own configuration
 * record. Two templates convert between the records and the shared parameter type, so a new field
 * must be added to both or it is lost on a save. The channel uids are one comma-separated text in
 * the record and a list outside it.
 */
#include "clientlib/thermal/thermalconfig.h"

#include "clientlib/ailive/intelligentsnapconfigparam.h"
#include "clientlib/config/appconfighelper.h"

APPCONFIG_AREA_SECTIONS(thermal)
{
    return {appconfig::recordSection<AppConfigEpidemicPreview1>("EpidemicPreview1", false),
            appconfig::recordSection<AppConfigEpidemicPreview2>("EpidemicPreview2", false)};
}

namespace {

template<typename R>
IntelligentSnapConfigParam snapParamOf(const R &r)
{
    IntelligentSnapConfigParam p;
    p.allChannels = r.AllChannels;
    p.faceRecognition = r.FaceRecognition;
    // Narrowed to 16 bits; higher bits of the stored value are dropped.
    p.reserved = quint16(r.Reserved);
    p.channelUids = r.ChannelUids.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // Counted from the uids actually read; the record's own ChannelCount is not used.
    p.channelCount = p.channelUids.size();
    p.overTempClearTime = r.OverTempClearTime;
    p.orgaId = r.OrgaId;
    p.statisticsType = r.StatisticsType;
    return p;
}

template<typename R>
R recordOf(const IntelligentSnapConfigParam &p)
{
    R r;
    r.AllChannels = p.allChannels;
    r.FaceRecognition = p.faceRecognition;
    r.Reserved = p.reserved;
    // A uid holding the separator could not be read back: such a text is
    // no channel's uid.
    QStringList uids;
    // Blank uids are left out too: {"a", "", "b,c"} is stored as "a" with a count of 1.
    for (const QString &uid : p.channelUids)
        if (!uid.contains(QLatin1Char(',')) && !uid.trimmed().isEmpty())
            uids << uid;
    r.ChannelUids = uids.join(QLatin1Char(','));
    r.ChannelCount = uids.size();
    r.OverTempClearTime = p.overTempClearTime;
    r.OrgaId = p.orgaId;
    r.StatisticsType = p.statisticsType;
    return r;
}

} // namespace

namespace ScreeningConfig {

IntelligentSnapConfigParam getEpidemicPreviewConfigParam(int window)
{
    const AppConfigHelper *config = AppConfigHelper::instance();
    // Windows from 2 up share the second record; anything lower, 0 and negative numbers included,
    // uses the first. The setter splits the same way, and the two must stay in step.
    return window >= 2 ? snapParamOf(config->record<AppConfigEpidemicPreview2>())
                       : snapParamOf(config->record<AppConfigEpidemicPreview1>());
}

bool setEpidemicPreviewConfigParam(int window, const IntelligentSnapConfigParam &param)
{
    AppConfigHelper *config = AppConfigHelper::instance();
    return window >= 2 ? config->setRecord(recordOf<AppConfigEpidemicPreview2>(param))
                       : config->setRecord(recordOf<AppConfigEpidemicPreview1>(param));
}

} // namespace ScreeningConfig
