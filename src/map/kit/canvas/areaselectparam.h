#pragma once

// One camera found by an area selection: a row of the area-selection dialog.

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>

struct AreaSelectParam
{
    int channelTypeId = 0;
    QString channelName;
    // "TK_RecordStop" or "TK_Recording" translated, or empty.
    QString recordState;
    int rowNumber = 0; // from 1
    int channelId = 0;
};

Q_DECLARE_METATYPE(AreaSelectParam)
