// The engine that plays the doors in demo mode and on the control channel:
// card reads, unknown cards, exits, closings, door magnets and fire alarms
// of the online doors at a rate ("access_events": events a second, 0 stops),
// or one event now ("inject_access_event"; target_op: the door's channel
// uid; notify_op: "card", "unknown", "exit", "close", "magnet", "fire" or
// "clearfire").

#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/access/dooreventparts.h"
#include "sim/records/accessrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/alarmrecords.h"
#include "sim/records/controlactions.h"
#include "dm/accessrecordrecords.h"
#include "dm/alarmrecords.h"
#include "dm/attendancerecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/userrecords.h"
#include "dm/pageids.h"
#include "message/accessrecorderrors.h"
#include "message/accessrecordmessages.h"
#include "message/orgamessages.h"
#include "message/simcontrolmessages.h"
#include "message/telvarerrorcode.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/simhandlers.h"
#include "sim/simrights.h"
#include "sim/records/attendanceholidays.h"
#include "sim/simscope.h"
#include "sim/simseeddraw.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/simsteps.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"
#include <QtCore/QDateTime>
#include <QtCore/QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

namespace simaccess::doorevents {
namespace {

// ---- the engine -----------------------------------------------------------------

const QString kEngineName = QStringLiteral("simAccessDoorEvents");

// Events are numbered, and that number goes into every simSeedMix draw, so the choice of door,
// kind and pass follows from it. Rated steps come in through produceOne and single events through
// inject; both count in m_number and end in play.
class DoorEvents : public SimRatedSteps
{
public:
    // Events a minute, equal to the highest rate setRate lets through: 500 a second times 60.
    explicit DoorEvents(SimServer &server) : SimRatedSteps(server, 500 * 60) {}

    // Events that succeeded since construction, rated and injected together; a failed play is not
    // counted.
    int produced() const { return m_produced; }

    // One event of that kind at the door now; false for a door that is no
    // online access door, or a kind the door cannot play.
    bool inject(const std::string &uid, const QString &kind)
    {
        // Looked up in the store rather than in m_doors, so an injection sees the door's present
        // online flag and works before the first refresh.
        Door door;
        if (!findDoor(m_server.store(), uid, &door) || !door.online)
            return false;
        // Must stay in the order of Kind, because the index found here is handed to play as the
        // kind: "exit" is at index 2, which is Exit.
        static const QStringList kinds{QStringLiteral("card"), QStringLiteral("unknown"), QStringLiteral("exit"),
                                       QStringLiteral("close"), QStringLiteral("magnet"), QStringLiteral("fire"),
                                       QStringLiteral("clearfire")};
        const int k = int(kinds.indexOf(kind));
        if (k < 0)
            return false;
        // The number advances only after the door and kind are accepted.
        return play(door, k, ++m_number);
    }

private:
    enum Kind { Card, Unknown, Exit, Close, Magnet, Fire, ClearFire };

    void produceOne() override
    {
        // Tested before the number advances, so number 0 rereads the doors too. Between refreshes
        // the online flags are those of the last reading.
        if (m_doors.empty() || m_number % 200 == 0)
            refresh();
        // These pointers reach into m_doors, so any refresh has to come before they are gathered.
        std::vector<const Door *> online;
        for (const Door &d : m_doors)
            if (d.online)
                online.push_back(&d);
        if (online.empty())
            return;
        const unsigned n = ++m_number;
        // Now and then a fire on a controller, cleared some events later.
        if (!m_fireDoor.empty() && n >= m_fireClearAt) {
            // Found again by uid, since m_doors may have been replaced since the fire began.
            Door door;
            if (findDoor(m_server.store(), m_fireDoor, &door))
                play(door, ClearFire, n);
            // Forgotten even when the door is gone or the clearing fails; otherwise each later
            // step would try again and no new fire could be drawn.
            m_fireDoor.clear();
            return;
        }
        const Door &door = *online[simSeedMix(n, 61) % online.size()];
        const SimAcDoorState s = stateOf(m_server.store(), door);
        int kind;
        // From 0 to 99. An open door gets Magnet for 0 to 5, else Close. Any other door gets Card
        // below 60, Unknown to 71, Exit to 91 and Card to 98; 99 is a Fire only on a controller
        // with no drawn fire pending, else a Card.
        const unsigned roll = simSeedMix(n, 62) % 100;
        if (s.get_state() == accessrecord::Open || s.get_state() == accessrecord::OpenAlarm)
            kind = roll < 6 ? Magnet : Close;
        else if (roll < 60)
            kind = Card;
        else if (roll < 72)
            kind = Unknown;
        else if (roll < 92)
            kind = Exit;
        else if (roll < 99 || !door.controller || !m_fireDoor.empty())
            kind = Card;
        else
            kind = Fire;
        // A fire drawn at number 40 is cleared by the first rated step numbered 52 or more;
        // injections move the number on too. An injected fire sets neither field, so no clearing
        // is scheduled for it here.
        if (kind == Fire) {
            m_fireDoor = door.uid;
            m_fireClearAt = n + 12;
        }
        play(door, kind, n);
    }

    void refresh()
    {
        SimStore &store = m_server.store();
        m_doors = doorsOf(store.table<TelvarDevice>(simcollection::kDevice).all(),
                          store.table<TelvarChannel>(simcollection::kChannel).all());
    }

    // Fire kinds go through operateDoor and return inside the switch; the other kinds build a
    // record that playRecord stores and applies to s.
    bool play(const Door &door, int kind, unsigned n)
    {
        SimStore &store = m_server.store();
        SimAcDoorState s = stateOf(store, door);
        const QDateTime now = QDateTime::currentDateTime();
        const std::string time = now.toString(kTimeFormat).toStdString();
        std::string library;
        SimAcRecord r;
        switch (kind) {
        case Card: {
            const std::vector<SimDoorPass> passes = doorPasses(store, door.uid);
            // With nobody to let in, the read becomes an unknown card under the same number.
            // Unknown never calls play again, so this goes one level deep.
            if (passes.empty())
                return play(door, Unknown, n);
            const SimDoorPass &pass = passes[simSeedMix(n, 63) % passes.size()];
            r = recordAt(door, accessrecord::ReadCard, passStatus(store, pass, now, door.orgaId), time);
            r.record.cardNumber = pass.cardNo;
            r.direction = int(simSeedMix(n, 64) % 2) + 1;
            describePerson(store, pass.personId, r, &library);
            if (door.measures) {
                // Tenths from 0 to 7 give 36.2 to 36.9; a mask state of 2 comes up for one
                // remainder in four.
                r.record.temperature = 36.2f + float(simSeedMix(n, 65) % 8) / 10.0f;
                r.record.maskState = simSeedMix(n, 66) % 4 == 0 ? 2 : 1;
            }
            break;
        }
        case Unknown:
            r = recordAt(door, accessrecord::ReadCard, 12, time); // CardUnregister
            // Eight digits, from 90000000 up, which stays within kMaxCardDigits.
            r.record.cardNumber = std::to_string(90000000 + simSeedMix(n, 67) % 9999999);
            break;
        case Exit:
            r = recordAt(door, accessrecord::DoorOutSwitch, 1, time);
            // Set because a record's direction is otherwise 1, in.
            r.direction = 2;
            break;
        case Close:
            r = recordAt(door, accessrecord::GateMagnetism, 2, time);
            break;
        case Magnet:
            r = recordAt(door, accessrecord::GateMagnetism, 5, time); // DoorNotClosed
            break;
        case Fire:
        case ClearFire: {
            const int code = operateDoor(m_server, store, door,
                                         kind == Fire ? accessrecord::TriggerFireAlarm : accessrecord::ClearFireAlarm);
            if (code == 0)
                ++m_produced;
            return code == 0;
        }
        default:
            return false;
        }
        // A record that fails raises no alarm and is not counted.
        if (!playRecord(m_server, store, door, r, s, library))
            return false;
        if (kind == Magnet)
            raiseDoorAlarm(m_server, store, door, accessrecord::kDoorMagnetAlarm);
        ++m_produced;
        return true;
    }

    std::vector<Door> m_doors;
    unsigned m_number = 0;
    int m_produced = 0;
    // Uid of the door with a drawn fire; empty means none is pending, and m_fireClearAt counts
    // only while it is set.
    std::string m_fireDoor;
    unsigned m_fireClearAt = 0;
};

// The control actions and startEngine all reach the engine through here, under one name, so they
// share its rate and counters.
DoorEvents &engineOf(SimServer &server)
{
    return SimServerSteps::of<DoorEvents>(server, kEngineName, [&] { return new DoorEvents(server); });
}

int setRate(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &)
{
    const int perSecond = req.get_value();
    // Refused before the engine is touched, so a bad value leaves the running rate as it was.
    if (perSecond < 0 || perSecond > 500)
        return TelvarError::InvalidParam;
    engineOf(ctx.server).setPerMinute(perSecond * 60);
    return 0;
}

int injectEvent(SimContext &ctx, const TelvarSimControlRequestMessage &req, TelvarSimControlResponseMessage &resp)
{
    DoorEvents &engine = engineOf(ctx.server);
    // The longest kind has 9 characters, so cutting at 16 cannot turn a longer text into a valid
    // one. An unknown door, an offline door, a wrong kind and a failed play all answer NotFound.
    if (!engine.inject(req.get_target_op(), QString::fromStdString(req.get_notify_op()).left(16)))
        return TelvarError::NotFound;
    // The running total, not just this event.
    resp.delivered = engine.produced();
    return 0;
}

} // namespace

void registerEngineActions()
{
    simAddControlAction("access_events", setRate);
    simAddControlAction("inject_access_event", injectEvent);
}

void startEngine(SimServer &server)
{
    // Fetched outside demo mode as well. The interval option only switches the demo rate on; its
    // length does not change the 20 events a minute.
    DoorEvents &engine = engineOf(server);
    // Demo mode: an event every three seconds.
    if (server.options().demoEventIntervalMs > 0)
        engine.setPerMinute(20);
}

} // namespace simaccess::doorevents
