#pragma once

// The two lists of the person snapshot panel, without widgets: the newest
// over-temperature snapshots of live face comparisons and today's strangers
// in the order the panel shows them.

#include "clientlib/ailive/snapcomparesmessage.h"
#include "dm/airecords.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace PersonSnapRules {

// Rows the panel can show; snapshots it keeps.
constexpr int kRows = 4;
constexpr int kOverTempKept = 6;
// The stranger query's page.
constexpr int kStrangerPageSize = 6;
// A placeholder both paths of a picture that is not fetched take.
constexpr const char *kNoPicture = ":/images/home/charts/ai/image_nodate.png";

// A snapshot whose temperature was measured, found too high and raised
// its camera's over-temperature alarm.
bool isOverTemperature(const TelvarSnapTargetSource &source);

// Most occurrences first; among equal counts the latest sighting first
// (a sighting less than a second later keeps the order).
QList<TempGroupInfo> orderStrangers(const QList<TempGroupInfo> &strangers);

// The stranger's first face pictures by server uid (the map's first key)
// and their paths; both empty without pictures.
QPair<QString, QStringList> firstFacePictures(const TempGroupInfo &stranger);

// "hh:mm:ss" of a "yyyy-MM-dd hh:mm:ss" time.
QString timeOfDay(const std::string &time);

} // namespace PersonSnapRules

// The over-temperature snapshots, oldest first. Only a qualifying snapshot
// takes a place, and only then does the oldest leave: the six newest stay
// whatever else arrives.
class OverTemperatureList
{
public:
    // False (and nothing changes) for a snapshot that does not qualify.
    bool add(const SnapComparesMessage &record);
    const QList<SnapComparesMessage> &entries() const { return m_entries; }
    // The local snapshot paths of the entries.
    QStringList picturePaths() const;

private:
    QList<SnapComparesMessage> m_entries;
};
