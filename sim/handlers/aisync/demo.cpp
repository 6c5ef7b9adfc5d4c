// The demo of the face-panel and library sync area: the face panels' own
// persons and the administrator's strategy, already run.

#include "sim/handlers/aisync/aisyncparts.h"

#include "dm/devicerecords.h"
#include "sim/faceengine.h"
#include "sim/records/aicollections.h"
#include "sim/records/ainvrrecords.h"
#include "sim/records/aipersonrecords.h"
#include "sim/handlers/device/device.h"
#include "sim/simseeddraw.h"
#include "sim/store/simseedplan.h"

#include <QtCore/QDate>

#include <algorithm>
#include <map>

namespace simaisync {

// The demo's face panels keep 20 to 150 persons of their own, each with a
// drawn face, and one strategy of the administrator copies the visitors and
// the contractors to the office turnstiles, the lobby panel (which fills
// up), the offline dock turnstile and the gate recorder; it has run, with
// the failures such a run leaves.
void seedDemo(SimSeedPlan &plan)
{
    std::vector<TelvarDevice> &allDevices = plan.rows<TelvarDevice>(simcollection::kDevice);
    std::vector<SimPanelPerson> &panel = plan.rows<SimPanelPerson>(simcollection::kPanelPerson);
    const char *firstNames[] = {"Amir", "Bea", "Carlos", "Dina", "Emil", "Fay", "Goran", "Hui", "Ines", "Jonas",
                                "Kira", "Luca", "Mei", "Nils", "Olga", "Pavel"};
    const char *lastNames[] = {"Berg", "Costa", "Duval", "Ekström", "Fischer", "Grant", "Haas", "Ito"};
    // Drawn once: the panels' persons share 32 faces.
    std::vector<QByteArray> faces;
    for (const simface::Features &f : simface::identities(32, 20240611u))
        faces.push_back(simface::drawFace(f));
    int personId = 0;
    int fileNo = 0;
    const int counts[] = {120, 60, 20, 90, 150, 45};
    int panelNo = 0;
    std::map<int, int> ownCount;
    for (const TelvarDevice &d : allDevices) {
        if (!isFacePanel(d))
            continue;
        const int own = counts[panelNo++ % 6];
        ownCount[d.get_id()] = own;
        for (int n = 0; n < own; ++n) {
            SimPanelPerson row;
            row.id = ++personId;
            row.device_id = d.get_id();
            ST_MSGFacePanelArchive &a = row.person;
            const unsigned h = simSeedMix(unsigned(d.get_id()), unsigned(n));
            a.name = std::string(firstNames[h % 16]) + " " + lastNames[(h >> 8) % 8];
            a.gender = 1 + int((h >> 4) % 2);
            a.birthday = QDate(1958 + int((h >> 12) % 45), 1 + int((h >> 3) % 12), 1 + int((h >> 5) % 28))
                                 .toString(QStringLiteral("yyyy-MM-dd"))
                                 .toStdString();
            a.id_card_no = QStringLiteral("PN%1").arg(700000 + d.get_id() * 1000 + n, 8, 10, QLatin1Char('0')).toStdString();
            if (h % 5 == 0)
                a.remark = "Night shift";
            a.person_uid = "panel-" + std::to_string(d.get_id()) + "-" + std::to_string(n + 1);
            const std::string file = std::string(kSimFaceFolder) + "/panel_" + std::to_string(++fileNo) + ".jpg";
            plan.addFile(QString::fromStdString(file), faces[h % faces.size()]);
            a.pictures.push_back(file);
            panel.push_back(row);
        }
    }

    // The strategy.
    auto named = [&](const char *name) -> const TelvarDevice * {
        for (const TelvarDevice &d : allDevices)
            if (d.get_device_name() == name)
                return &d;
        return nullptr;
    };
    std::vector<const TelvarDevice *> targets;
    for (const char *name : {"Office Turnstile A", "Office Turnstile B", "Lobby Temperature Panel", "Dock Turnstile",
                             "Gate Recorder"})
        if (const TelvarDevice *d = named(name))
            targets.push_back(d);
    const std::vector<int> groups{6, 9};
    std::vector<const SimAiPerson *> persons;
    std::map<int, std::string> groupNames;
    for (const TelvarArchiveGroup &g : plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup))
        groupNames[g.get_id()] = g.get_group_name();
    for (const SimAiPerson &p : plan.rows<SimAiPerson>(simcollection::kAiPerson))
        if (std::find(groups.begin(), groups.end(), p.person.get_archive_group_id()) != groups.end())
            persons.push_back(&p);
    if (targets.empty() || persons.empty())
        return;
    SimSyncStrategy strategy;
    strategy.id = 1;
    strategy.user_id = 1;
    strategy.strategy.strategyId = 1;
    strategy.strategy.syncMode = 2;
    strategy.strategy.strategyName = "Entrance panels";
    strategy.strategy.personGroupIdList = groups;
    for (const TelvarDevice *d : targets)
        strategy.strategy.deviceUidList.push_back(d->get_device_uid());
    plan.rows<SimSyncStrategy>(simcollection::kSyncStrategy).push_back(strategy);

    std::vector<SimSyncFail> &failRows = plan.rows<SimSyncFail>(simcollection::kSyncFail);
    std::vector<SimNvrPerson> &nvr = plan.rows<SimNvrPerson>(simcollection::kNvrPerson);
    std::vector<SimNvrLibrary> &nvrLibs = plan.rows<SimNvrLibrary>(simcollection::kNvrLibrary);
    int nvrPersonId = simSeedMaxId(nvr);
    int nvrLibId = simSeedMaxId(nvrLibs);
    std::string recorderType = "Staff";
    for (const SimNvrType &t : plan.rows<SimNvrType>(simcollection::kNvrType))
        if (t.get_device_id() == kSimDemoRecorderId) {
            recorderType = t.get_name();
            break;
        }
    int stateId = 0;
    for (const TelvarDevice *d : targets) {
        SimSyncState s;
        s.id = ++stateId;
        s.strategy_id = strategy.id;
        s.device_id = d->get_id();
        s.info.strategyId = strategy.id;
        s.info.deviceUid = d->get_device_uid();
        s.total = int(persons.size());
        s.failed.assign(4, 0);
        const bool recorder = isFaceRecorder(*d);
        s.info.groupMode = recorder ? 1 : telvar::kUnsetInt;
        std::map<int, int> libraryOfGroup;
        if (recorder) {
            for (int g : groups) {
                SimNvrLibrary l;
                l.id = ++nvrLibId;
                l.device_id = d->get_id();
                l.name = groupNames.count(g) ? groupNames[g] : "Group " + std::to_string(g);
                nvrLibs.push_back(l);
                libraryOfGroup[g] = l.id;
                s.info.vecDevArchiveGroupNameList.push_back(l.name);
            }
        }
        int held = ownCount[d->get_id()];
        for (const SimAiPerson *p : persons) {
            const std::string toGroup = recorder ? groupNames[p->person.get_archive_group_id()] : std::string();
            int reason = isOnline(*d) ? personFailReason(*p) : int(ReasonOffline);
            if (!reason && !recorder && held >= simPanelCapacity(d->get_device_type_id()))
                reason = ReasonFull;
            if (reason) {
                SimSyncFail f;
                f.id = int(failRows.size()) + 1;
                f.strategy_id = strategy.id;
                f.device_id = d->get_id();
                f.record = failRecordOf(*p, *d, groupNames[p->person.get_archive_group_id()], toGroup, reason);
                failRows.push_back(f);
                ++s.failed[size_t(reason - 1)];
                continue;
            }
            ++held;
            if (recorder) {
                SimNvrPerson row = recorderCopyOf(*p, d->get_id(), libraryOfGroup[p->person.get_archive_group_id()],
                                                  toGroup, recorderType);
                row.id = ++nvrPersonId;
                nvr.push_back(row);
            } else {
                SimPanelPerson row = panelCopyOf(*p, d->get_id());
                row.id = ++personId;
                panel.push_back(row);
            }
        }
        s.info.syncState = isOnline(*d) ? finalState(s.failed) : int(Offline);
        plan.rows<SimSyncState>(simcollection::kSyncState).push_back(s);
    }
}
} // namespace simaisync
