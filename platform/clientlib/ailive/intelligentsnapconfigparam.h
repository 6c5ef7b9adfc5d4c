#pragma once

// The channels a live page watches, with what the temperature screening
// page keeps beside them (its window's local snapshot configuration,
// ScreeningConfig::getEpidemicPreviewConfigParam, clientlib/thermal): the over-temperature
// strip's last clearing and the organisation of its statistics.

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QStringList>

struct IntelligentSnapConfigParam
{
    // Every channel of the page's kind; cleared once a list is chosen.
    bool allChannels = true;
    // Carried unchanged by the screening page.
    bool faceRecognition = false;
    quint16 reserved = 0;
    int channelCount = 0;
    QStringList channelUids;
    // "yyyy-MM-dd hh:mm:ss": over-temperature snapshots up to then stay out
    // of the strip; empty for none.
    QString overTempClearTime;
    int orgaId = -99999;
    // The statistics' type (1 platform, 2 recorders, 3 both; 999 none).
    int statisticsType = 3;
};
Q_DECLARE_METATYPE(IntelligentSnapConfigParam)
