// The plates' rules of the demo world.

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
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtGui/QColor>
#include <algorithm>
#include <map>
#include <memory>
#include <set>

namespace {

// A car the person and vehicle search shows with its plate is found by the
// plate search: the camera that saw it read the plate at the same moment.
QString vehiclesSeenArePlatesRead(SimStore &s)
{
    QSet<QString> reads;
    int vehicles = 0;
    // Camera, time and plate joined into one text, so two snapshots match only when all three are
    // the same to the letter. Uid A, time T and plate P give A|T|P.
    const auto key = [](const TelvarSnapRetrieval &i) {
        return QString::fromStdString(i.get_channel_uid() + "|" + i.get_snap_time() + "|" + i.get_vehicle().get_plate());
    };
    auto &snaps = s.table<SimStructSnap>(simcollection::kStructSnap);
    // The reads are gathered in a pass of their own, because a vehicle may stand in the table
    // before its plate read.
    snaps.forEach([&](const SimStructSnap &snap) {
        if (snap.get_info().get_image_type() == 3)
            reads.insert(key(snap.get_info()));
    });
    QString broken;
    snaps.forEach([&](const SimStructSnap &snap) {
        const TelvarSnapRetrieval &info = snap.get_info();
        // A vehicle whose plate is empty has nothing to look up and does not count towards
        // vehicles either.
        if (info.get_image_type() != 4 || info.get_vehicle().get_plate().empty())
            return;
        ++vehicles;
        // Only the first unmatched vehicle is named; the count above goes on regardless.
        if (broken.isEmpty() && !reads.contains(key(info)))
            broken = QStringLiteral("vehicle snapshot %1 (%2) has no plate read").arg(snap.get_id()).arg(key(info));
    });
    // An empty answer means the rule holds. A store with no plated vehicle would otherwise give
    // one too, so it gets a message of its own.
    return vehicles > 0 || !broken.isEmpty() ? broken : QStringLiteral("no vehicle with a plate");
}

} // namespace

namespace seedworld {

std::vector<Row> plateRules()
{
    return {{"vehicles seen with a plate are plate reads", vehiclesSeenArePlatesRead}};
}

} // namespace seedworld
