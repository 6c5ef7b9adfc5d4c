#include "peoplecount/preview/previewrules.h"

#include <algorithm>

namespace previewrules {

QDateTime alignDateTime(const QDateTime &time, int kind)
{
    const QString format = QStringLiteral("yyyyMMddhhmmss");
    QString text = time.toString(format);
    if (kind == 0)
        text = text.left(12) + QStringLiteral("00");
    else if (kind == 1)
        text = text.left(10) + QStringLiteral("0000");
    return QDateTime::fromString(text, format);
}

void rollStayPoints(QList<QPointF> &points, const QDateTime &minute, int staying)
{
    const double x = double(minute.toMSecsSinceEpoch());
    if (points.size() >= 31) {
        std::sort(points.begin(), points.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
        if (points.last().x() == x)
            points.removeLast();
        else
            points.removeFirst();
    }
    points.append(QPointF(x, staying));
}

QString lastHourCaption(const QDateTime &now)
{
    const int h = now.time().hour();
    return QStringLiteral("%1:00~%2:00").arg(h == 0 ? 23 : h - 1).arg(h);
}

AxisRange countAxisRange(int largest)
{
    if (largest <= 0)
        return {1, 2};
    if (largest <= 3)
        return {largest, largest + 1};
    return {largest, 5};
}

AxisRange speedAxisRange(int largest)
{
    if (largest <= 1)
        return {1, 2};
    return {largest, 3};
}

int tileLevel(int persons, int alarm, int maximum)
{
    if (persons == 0 || persons < alarm)
        return 0;
    if (persons < maximum)
        return 1;
    return 2;
}

int tilePercent(int persons, int maximum)
{
    if (persons <= 0)
        return 0;
    if (maximum <= 0)
        return 100;
    return int(std::min<qint64>(100, qint64(persons) * 100 / maximum));
}

QString tileDigits(int persons)
{
    return QStringLiteral("%1").arg(persons, 8, 10, QLatin1Char('0'));
}

int litBlocks(unsigned percent, int blockCount)
{
    return int(std::min(percent, 100u) * unsigned(std::max(0, blockCount)) / 100u);
}

QString ratioText(float ratio)
{
    return QStringLiteral("%1%").arg(double(ratio), 0, 'f', 1);
}

bool ratioUp(float ratio)
{
    return ratio > 0;
}

int displayModeFor(int stored, bool statisticsRight)
{
    if (stored == 1)
        return statisticsRight ? 1 : 0;
    return stored == 2 ? 2 : 0;
}

} // namespace previewrules
