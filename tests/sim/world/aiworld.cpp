// The face libraries' rules of the demo world.

#include "tests/sim/world/seedworld.h"

#include "dm/devicerecords.h"
#include "message/thermalmessages.h"
#include "dm/maprecords.h"
#include "dm/recordrecords.h"
#include "dm/userrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/simarea.h"
#include "sim/handlers/simcollections.h"
#include "sim/handlers/alarm.h"
#include "sim/handlers/map.h"
#include "sim/handlers/playback.h"
#include "sim/handlers/server.h"
#include "sim/handlers/thermal.h"
#include "sim/handlers/thermal/health.h"
#include "sim/handlers/alarmhost.h"
#include "sim/handlers/device/devicechildren.h"
#include "sim/handlers/thermal/snaps.h"
#include "sim/records/nvrfacesnaprecords.h"
#include "sim/records/snaprecords.h"
#include "sim/records/structsnaprecords.h"
#include "sim/store/simseed.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtGui/QColor>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

// Checks that the persons the demo shows can be traced and told apart. Persons named by alarm
// details are looked up in the face libraries, and the library persons are compared with each
// other by name. The two name checks differ in reach: one keys on library and name together, the
// other on the name alone, so whatever fails the first fails the second too. Each returns an empty
// text on success or describes the first clash, and aiRules lists them for the caller.
QString matchedPersonsAreInTheLibraries(SimStore &s)
{
    QString broken;
    auto &persons = s.table<SimAiPerson>(simcollection::kAiPerson);
    // Shared by the two persons an alarm detail can carry, since both repeat an id, a name and a
    // library number.
    auto check = [&](int alarm, int id, const std::string &name, int library) {
        // An id of zero or less names nobody and passes; details without a match need no library
        // person.
        if (id <= 0 || !broken.isEmpty())
            return;
        const SimAiPerson *p = persons.find(id);
        // The id alone is not enough. If a detail says person 7, "Ann", library 2, and person 7 is
        // stored in library 3, the alarm is reported just as if 7 did not exist.
        if (!p || p->person.get_name() != name || p->person.get_archive_group_id() != library)
            broken = QStringLiteral("alarm %1: person %2 \"%3\" is in no library").arg(alarm).arg(id)
                             .arg(QString::fromStdString(name));
    };
    s.table<SimAlarmDetail>(simcollection::kAlarmDetail).forEach([&](const SimAlarmDetail &d) {
        check(d.get_id(), d.get_person().get_person_id(), d.get_person().get_name(), d.get_person().get_group_id());
        check(d.get_id(), d.get_archive().get_id(), d.get_archive().get_name(), d.get_archive().get_group_id());
    });
    return broken;
}

// The person pages and the health archive list a library's persons by name:
// two alike would be told apart by nothing shown.
QString namesOnceInALibrary(SimStore &s)
{
    QString broken;
    QSet<QPair<int, QString>> names;
    s.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
        // The library is part of the key: the same name in libraries 1 and 2 passes here and is
        // left to everyPersonHasANameOfTheirOwn.
        const QPair<int, QString> key(p.person.get_archive_group_id(), QString::fromStdString(p.person.get_name()));
        // Tested before the insert below; the other way round each person would clash with itself.
        if (broken.isEmpty() && names.contains(key))
            broken = QStringLiteral("person %1: \"%2\" twice in library %3").arg(p.get_id()).arg(key.second).arg(key.first);
        names.insert(key);
    });
    return broken;
}

// Every page that names a person (attendance groups and reports, matches,
// health archives) shows only the name: no two persons of the demo share one.
QString everyPersonHasANameOfTheirOwn(SimStore &s)
{
    QString broken;
    // Keeps the id with the name so that the text can give both persons: if 4 and 9 share a name,
    // 4 is stored first and 9 then finds it.
    QMap<QString, int> holder;
    s.table<SimAiPerson>(simcollection::kAiPerson).forEach([&](const SimAiPerson &p) {
        const QString name = QString::fromStdString(p.person.get_name());
        if (broken.isEmpty() && holder.contains(name))
            broken = QStringLiteral("persons %1 and %2 are both \"%3\"").arg(holder.value(name)).arg(p.get_id()).arg(name);
        holder.insert(name, p.get_id());
    });
    return broken;
}

} // namespace

namespace seedworld {

// The narrower name rule stands before the wider one, and its text gives the library that holds
// the name twice.
std::vector<Row> aiRules()
{
    return {{"matched persons are persons of the libraries", matchedPersonsAreInTheLibraries},
            {"no name twice in a library", namesOnceInALibrary},
            {"every person has a name of their own", everyPersonHasANameOfTheirOwn}};
}

} // namespace seedworld
