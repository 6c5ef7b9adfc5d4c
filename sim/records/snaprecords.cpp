/*
 * Passes stored faces to their watchers, places and names the pictures of structured snapshots,
 * and tags faces for the daily screening totals. A default picture name is built from the row's
 * id, and the lookup parses that id back out, so both must keep the same form. Nothing here keeps
 * state between calls.
 */
#include "sim/records/snaprecords.h"
#include "sim/records/structsnaprecords.h"

#include "dm/devicetypetable.h"
#include "sim/simcoreregistry.h"
#include "sim/simscope.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simstore.h"

void simFaceSnapStored(SimStore &store, const SimFaceSnap &snap)
{
    for (const SimFaceSnapWatch *watch : simCore().all<SimFaceSnapWatch>())
        watch->stored(store, snap);
}

QRect simStructSnapPlateBox(const QRect &vehicle)
{
    // QRect's bottom is y + height - 1. A vehicle at 100,100 of 200 x 150 has centre x 199 and
    // bottom 249, so its plate starts at 139,211. The box is not clipped to a narrow vehicle.
    return QRect(vehicle.center().x() - 60, vehicle.bottom() - 38, 120, 28);
}

QRect simStructSnapSceneBox(const TelvarSnapRetrieval &info)
{
    const QRect target(info.get_target_x(), info.get_target_y(), info.get_target_width(), info.get_target_height());
    // Image type 3: a plate.
    return info.get_image_type() == 3 ? simStructSnapPlateBox(target) : target;
}

std::string simStructSnapPicture(const SimStructSnap &snap, bool card)
{
    const std::string &stored = card ? snap.get_info().get_card_url() : snap.get_info().get_scene_url();
    if (!stored.empty())
        return stored;
    return QStringLiteral("%1%2_%3.jpg")
            .arg(QLatin1String(kSimStructSnapFolder))
            .arg(snap.get_id())
            .arg(card ? QLatin1String("card") : QLatin1String("scene"))
            .toStdString();
}

const SimStructSnap *simStructSnapOfPicture(SimStore &store, const SimScope *scope, const QString &name, bool *card)
{
    // "snaps/struct/<id>_card.jpg" or "<id>_scene.jpg": found by the id.
    if (!name.startsWith(QLatin1String(kSimStructSnapFolder)))
        return nullptr;
    const QString file = name.mid(int(qstrlen(kSimStructSnapFolder)));
    const bool isCard = file.endsWith(QLatin1String("_card.jpg"));
    if (!isCard && !file.endsWith(QLatin1String("_scene.jpg")))
        return nullptr;
    bool ok = false;
    const int id = file.section(QLatin1Char('_'), 0, 0).toInt(&ok);
    // "12_card.jpg" gives id 12. The underscore count refuses "12_x_card.jpg", which passes the
    // ending and id checks.
    if (!ok || id <= 0 || file.count(QLatin1Char('_')) != 1)
        return nullptr;
    const SimStructSnap *s = store.table<SimStructSnap>(simcollection::kStructSnap).find(id);
    // A row outside the scope answers like a missing one, and card stays untouched.
    if (!s || (scope && !scope->seesDevice(s->get_device_id())))
        return nullptr;
    if (card)
        *card = isCard;
    return s;
}

bool simMeasuresTemperature(int deviceTypeId)
{
    return DeviceTypeTable::has(deviceTypeId, DeviceCap::BodyTemperature);
}

void simScreeningTags(bool measured, const std::string &snapTime, qint64 device, int state, int mask,
                      SimRowKeys &keys)
{
    if (!measured)
        return;
    const QString day = QString::fromStdString(snapTime.substr(0, 10));
    // State 1 with mask 2 on device 5 adds both "scr/<day>/5/st1" and "scr/<day>/5/nomask".
    keys.tags.push_back(simScreeningStateTag(day, device, state));
    if (mask == 2)
        keys.tags.push_back(simScreeningNoMaskTag(day, device));
}
