#pragma once

// What one cell of the comparison grid shows: the snapshot with its camera
// and temperature, the similarity with the capture time, the matched
// library face with the person and the library.

#include <QtCore/QString>

struct CompareUnitInfo
{
    int row = 0;
    int column = 0;
    // In percent; 0 for a stranger.
    int similarity = 0;
    // Selects the colour of the temperature text (1 over, 2 low, 3 abnormal).
    int temperatureLevel = 0;
    // Date above time.
    QString timeText;
    QString libPicPath;
    QString personText;
    QString libText;
    // Tool tip of the library picture: the library's whole path.
    QString libPath;
    QString snapPicPath;
    QString deviceName;
    // "..." when no temperature was measured.
    QString temperatureText;
};
