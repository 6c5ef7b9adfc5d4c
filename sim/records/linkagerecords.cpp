#include "sim/records/linkagerecords.h"

#include <QtCore/QRegularExpression>

int simDefenceMinutes(const std::string &text, bool halfHours, bool allowDayEnd)
{
    static const QRegularExpression form(QStringLiteral("^(\\d\\d)-(\\d\\d)\\z"));
    const QRegularExpressionMatch m = form.match(QString::fromStdString(text));
    if (!m.hasMatch())
        return -1;
    const int hours = m.captured(1).toInt();
    const int minutes = m.captured(2).toInt();
    if (minutes > 59 || hours > 24 || (hours == 24 && (minutes != 0 || !allowDayEnd)))
        return -1;
    if (halfHours && minutes % 30 != 0)
        return -1;
    return hours * 60 + minutes;
}
