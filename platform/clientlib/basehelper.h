#pragma once

#include <QtCore/QString>

// Small helpers the pages share.
class BaseHelper
{
public:
    // The display pattern for one of the program's fixed patterns, in the
    // date-time style the operator chose ([TimeFormatSettings] TimeFormat):
    // "yyyy-MM-dd hh:mm:ss" gives the chosen pattern, "yyyy-MM-dd" its date
    // part and "hh:mm:ss" its time part (the parts split at the first blank).
    // Any other pattern, or a part the chosen pattern lacks, comes back as it was.
    static QString dateTimeFormatConversion(const QString &format);
};
