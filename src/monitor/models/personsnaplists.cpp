/*
 * Picks and orders what the person snapshot panel shows. Snapshots enter through
 * OverTemperatureList::add, which filters them with isOverTemperature and keeps a bounded list
 * that picturePaths reads. The stranger functions hold no state: orderStrangers sorts one answer,
 * while firstFacePictures and timeOfDay turn part of a record into text.
 */
#include "monitor/models/personsnaplists.h"

#include <QtCore/QDateTime>

namespace PersonSnapRules {

bool isOverTemperature(const TelvarSnapTargetSource &source)
{
    return source.get_temperature_flag() == 1 && source.get_temperature_state() == 1 && source.get_temperature_valid();
}

QList<TempGroupInfo> orderStrangers(const QList<TempGroupInfo> &strangers)
{
    QList<TempGroupInfo> list = strangers;
    // Selection sorts, so that equal keys keep the order of the answer.
    for (int i = 0; i < list.size(); ++i) {
        int best = i;
        for (int j = i + 1; j < list.size(); ++j) {
            if (list.at(j).get_occurs() > list.at(best).get_occurs())
                best = j;
        }
        if (best != i)
            list.swapItemsAt(i, best);
    }
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    // Handles each run of equal counts on its own: counts 5, 3, 3 give the runs 0 to 1 and 1 to 3,
    // end excluded, so a sighting time cannot move a row past one with another count.
    for (int start = 0; start < list.size();) {
        int end = start + 1;
        while (end < list.size() && list.at(end).get_occurs() == list.at(start).get_occurs())
            ++end;
        for (int i = start; i < end - 1; ++i) {
            int latest = i;
            QDateTime latestTime = QDateTime::fromString(QString::fromStdString(list.at(i).get_last_occur_time()), format);
            for (int j = i + 1; j < end; ++j) {
                const QDateTime t = QDateTime::fromString(QString::fromStdString(list.at(j).get_last_occur_time()), format);
                // secsTo gives 0 when either time fails to parse, so such a row neither takes the
                // lead nor loses it in this scan.
                if (latestTime.secsTo(t) > 0) {
                    latest = j;
                    latestTime = t;
                }
            }
            if (latest != i)
                list.swapItemsAt(i, latest);
        }
        start = end;
    }
    return list;
}

QPair<QString, QStringList> firstFacePictures(const TempGroupInfo &stranger)
{
    const TempGroupPictures &pictures = stranger.get_pictures();
    if (pictures.empty())
        return {};
    QStringList paths;
    for (const std::string &p : pictures.begin()->second)
        paths << QString::fromStdString(p);
    return {QString::fromStdString(pictures.begin()->first), paths};
}

QString timeOfDay(const std::string &time)
{
    // The date and the space fill positions 0 to 10; a shorter text gives an empty string.
    return QString::fromStdString(time).mid(11);
}

} // namespace PersonSnapRules

bool OverTemperatureList::add(const SnapComparesMessage &record)
{
    if (!PersonSnapRules::isOverTemperature(record.snapTarget.get_source()))
        return false;
    // Makes room before the append: with six kept, one goes and the new one is the sixth again.
    while (m_entries.size() >= PersonSnapRules::kOverTempKept)
        m_entries.removeFirst();
    m_entries.append(record);
    return true;
}

QStringList OverTemperatureList::picturePaths() const
{
    QStringList paths;
    for (const SnapComparesMessage &r : m_entries)
        paths << QString::fromStdString(r.snapTarget.get_source().get_snap_url());
    return paths;
}
