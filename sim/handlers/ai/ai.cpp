// The AI area (../ai.h): libraries, persons, person types, comparison
// strategies, refresh settings and their audit. This file registers the
// area, holds what its parts share (aiparts.h) and seeds: the temporary
// library and person types of every store; the demo's face and plate
// libraries, a few hundred persons with drawn face pictures, a strategy, the
// library clerk; aidemo.cpp the recorders' person libraries and the
// strategies. libraries.cpp and persons.cpp answer the requests.

#include "dm/devicetypetable.h"
#include "sim/simhandlers.h"
#include "sim/simseeddraw.h"
#include "sim/handlers/ai/aiparts.h"
#include "sim/handlers/ai/strangers.h"

#include "dm/telvarregister.h"
#include "message/telvarerrorcode.h"
#include "sim/simarea.h"
#include "sim/simfilerules.h"
#include "sim/simfiles.h"
#include "sim/simpicture.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/handlers/device/device.h"
#include "sim/records/deviceparamrecords.h"
#include "sim/handlers/user.h"
#include "sim/handlers/usermanage.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QBuffer>
#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtCore/QDateTime>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <unistd.h>
#include <vector>

TELVAR_REGISTER_RECORDS(SimAiPerson, SimLibRefresh, SimAiAudit, SimNvrLibrary, SimNvrType, SimNvrPerson)

namespace simai {

const SimRight kReadFaces{SimAccess::SignedIn, {FunctionFaceLibManage, 12, 14, 19, 27, 32, 34, 35, FunctionAttendanceStatistics,
                                                 FunctionAttendanceConfig, FunctionAccessControlConfig, FunctionAccessControlSearch}};
const SimRight kChangeFaces{SimAccess::SignedIn, FunctionFaceLibManage};

SimTable<TelvarArchiveGroup> &libraries(SimStore &store)
{
    return store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup);
}

SimTable<SimAiPerson> &persons(SimStore &store)
{
    return store.table<SimAiPerson>(simcollection::kAiPerson);
}

void audit(SimContext &ctx, const char *action, int target)
{
    SimAiAudit entry;
    entry.time = QDateTime::currentSecsSinceEpoch();
    entry.user_id = ctx.session.user.get_id();
    entry.action = action;
    entry.target_id = target;
    ctx.store.table<SimAiAudit>(simcollection::kAiAudit).insert(entry);
}

const TelvarArchiveGroup *libraryOfType(SimStore &store, int id, int type)
{
    const TelvarArchiveGroup *g = libraries(store).find(id);
    return g && g->get_archive_group_type() == type ? g : nullptr;
}

const TelvarArchiveGroup *faceLibrary(SimStore &store, int id)
{
    return libraryOfType(store, id, 1);
}

bool may(const SimScope &scope, int library, int op)
{
    return (scope.libraryRights(library) & op) != 0;
}

namespace {

bool hasControl(const std::string &text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
}

} // namespace

bool validText(const std::string &text, int max, bool required)
{
    const QString q = QString::fromStdString(text);
    if (q.trimmed().isEmpty())
        return !required && q.isEmpty();
    return q.size() <= max && !hasControl(text);
}

bool validTime(const std::string &text)
{
    const QString q = QString::fromStdString(text);
    return text.empty() || QDateTime::fromString(q, QStringLiteral("yyyy-MM-dd hh:mm:ss")).isValid()
           || QDate::fromString(q, QStringLiteral("yyyy-MM-dd")).isValid();
}

int checkPerson(const TelvarArchive &p)
{
    if (!validText(p.get_name(), kMaxNameLength, true) || !validText(p.get_certificate_no(), kMaxNameLength, true)
        || !validText(p.get_address(), kMaxNoteLength, false) || !validText(p.get_OutGuardian(), 512, false))
        return TelvarError::InvalidParam;
    if (p.get_gender() != 1 && p.get_gender() != 2 && p.get_gender() != telvar::kUnsetInt)
        return TelvarError::InvalidParam;
    if (!p.get_birthday().empty()
        && !QDate::fromString(QString::fromStdString(p.get_birthday()).left(10), QStringLiteral("yyyy-MM-dd")).isValid())
        return TelvarError::InvalidParam;
    if (!validTime(p.get_valid_time_begin()) || !validTime(p.get_valid_time_end()))
        return TelvarError::InvalidParam;
    return 0;
}

int checkAccess(const TelvarArchiveAccessInfo &a)
{
    if (!validText(a.get_card_no(), 32, false) || a.get_password().size() > 16 || hasControl(a.get_password()))
        return TelvarError::InvalidParam;
    return 0;
}

int checkFaces(SimContext &ctx, const std::vector<std::string> &faces, const std::vector<std::string> &kept)
{
    if (faces.size() > size_t(kMaxFaces))
        return TelvarError::InvalidParam;
    std::set<std::string> seen;
    for (const std::string &f : faces) {
        if (!seen.insert(f).second)
            return TelvarError::InvalidParam;
        if (std::find(kept.begin(), kept.end(), f) != kept.end())
            continue;
        const auto &handed = ctx.session.uploadNames;
        if (std::find(handed.begin(), handed.end(), f) == handed.end())
            return TelvarError::NoRight;
        qint64 size = 0;
        const int fd = simfiles::openForReading(ctx.server.filesDir(), QString::fromStdString(f), &size);
        if (fd < 0)
            return TelvarError::FileMissingOnServer;
        ::close(fd);
    }
    return 0;
}

} // namespace simai

// ---------------------------------------------------------------------------
// Seeds.

namespace simai {

TelvarArchiveGroup &addLibrary(SimSeedPlan &plan, int id, int parentId, const char *code, const char *name, int type,
                               int orga)
{
    TelvarArchiveGroup g;
    g.id = id;
    g.parent_id = parentId;
    g.code = code;
    g.group_name = name;
    g.archive_group_type = type;
    g.orga_id = orga;
    auto &rows = plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup);
    rows.push_back(g);
    return rows.back();
}

void addType(SimSeedPlan &plan, int code, const char *name)
{
    TelvarPersonType t;
    t.id = code;
    t.type_code = code;
    t.type_name = name;
    plan.rows<TelvarPersonType>(simcollection::kPersonType).push_back(t);
}

namespace {

// A face drawn from a number: skin, hair, eyes, nose and mouth vary; no text.
QByteArray drawFace(unsigned seed)
{
    QImage image(160, 200, QImage::Format_RGB32);
    const QColor backgrounds[] = {QColor(214, 222, 230), QColor(230, 226, 214), QColor(205, 220, 210), QColor(225, 215, 225)};
    image.fill(backgrounds[seed % 4]);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor skins[] = {QColor(255, 224, 196), QColor(236, 188, 150), QColor(198, 144, 104), QColor(141, 95, 64),
                            QColor(250, 210, 170)};
    const QColor hairs[] = {QColor(30, 25, 20), QColor(90, 60, 30), QColor(180, 140, 70), QColor(120, 120, 120),
                            QColor(160, 60, 30), QColor(60, 40, 30)};
    const QColor skin = skins[simSeedMix(seed, 1) % 5];
    const QColor hair = hairs[simSeedMix(seed, 2) % 6];
    const int faceW = 84 + int(simSeedMix(seed, 3) % 18);
    const int faceH = 108 + int(simSeedMix(seed, 4) % 16);
    const QRect face(80 - faceW / 2, 108 - faceH / 2, faceW, faceH);
    // Shoulders, then hair behind the head.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromHsv(int(simSeedMix(seed, 5) % 360), 120, 150));
    p.drawEllipse(QRect(20, 170, 120, 80));
    p.setBrush(skin.darker(110));
    p.drawRect(QRect(68, 150, 24, 30));
    p.setBrush(hair);
    const int hairStyle = int(simSeedMix(seed, 6) % 3);
    if (hairStyle == 0)
        p.drawEllipse(face.adjusted(-8, -14, 8, -faceH / 3));
    else if (hairStyle == 1)
        p.drawRoundedRect(face.adjusted(-10, -12, 10, 10), 40, 40);
    else
        p.drawChord(face.adjusted(-6, -16, 6, 0), 0, 180 * 16);
    p.setBrush(skin);
    p.drawEllipse(face);
    // Fringe.
    p.setBrush(hair);
    p.drawChord(face.adjusted(4, -4, -4, -faceH / 2), 0, 180 * 16);
    // Eyes.
    const int eyeY = face.top() + faceH * 45 / 100;
    const int eyeDx = faceW / 5;
    const QColor irises[] = {QColor(60, 40, 20), QColor(40, 90, 140), QColor(60, 110, 60), QColor(30, 30, 30)};
    for (int side : {-1, 1}) {
        const QPoint c(80 + side * eyeDx, eyeY);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 9, 5 + int(simSeedMix(seed, 7) % 2));
        p.setBrush(irises[simSeedMix(seed, 8) % 4]);
        p.drawEllipse(c, 4, 4);
        p.setPen(QPen(hair.darker(120), 3));
        p.drawLine(c + QPoint(-9, -10 - int(simSeedMix(seed, 9) % 3)), c + QPoint(9, -10));
        p.setPen(Qt::NoPen);
    }
    // Nose and mouth.
    p.setPen(QPen(skin.darker(140), 2));
    p.drawLine(QPoint(80, eyeY + 8), QPoint(77, eyeY + 24));
    p.drawLine(QPoint(77, eyeY + 24), QPoint(83, eyeY + 24));
    const int mouthY = face.top() + faceH * 78 / 100;
    const int mouthW = 20 + int(simSeedMix(seed, 10) % 14);
    p.setPen(QPen(QColor(170, 60, 60), 3));
    p.setBrush(Qt::NoBrush);
    if (simSeedMix(seed, 11) % 2)
        p.drawArc(QRect(80 - mouthW / 2, mouthY - 10, mouthW, 12), 200 * 16, 140 * 16);
    else
        p.drawLine(QPoint(80 - mouthW / 2, mouthY), QPoint(80 + mouthW / 2, mouthY));
    p.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return jpeg;
}

} // namespace

// Faces are drawn once per process and shared by the seeds that follow.
const QByteArray &seedFace(unsigned n)
{
    static std::vector<QByteArray> faces;
    constexpr unsigned kFaces = 48;
    if (faces.empty())
        for (unsigned i = 0; i < kFaces; ++i)
            faces.push_back(drawFace(i * 7919u + 13u));
    return faces[n % kFaces];
}

TelvarArchiveCompareParam seedCompareStrategy(int id, const char *name, int type, int recognition)
{
    TelvarArchiveCompareParam p;
    p.id = id;
    p.name = name;
    p.strategy_type = type;
    p.recognition_type = recognition;
    p.schedule_list = wholeWeek();
    if (recognition == 2) {
        p.show_stranger_info = 1;
        p.trigger_stranger_alarm = 1;
    } else {
        p.show_compare_info = 1;
    }
    return p;
}

std::vector<CompareScheduleItem> wholeWeek()
{
    std::vector<CompareScheduleItem> week;
    for (int day = 0; day < 7; ++day) {
        CompareScheduleItem item;
        item.week_day = day;
        item.start_time = "00-00";
        item.end_time = "24-00";
        week.push_back(item);
    }
    return week;
}

const TelvarDevice *deviceNamed(SimSeedPlan &plan, const char *name)
{
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        if (d.get_device_name() == name)
            return &d;
    return nullptr;
}

// The uid of the device's channel of that number, empty without one.
std::string channelOf(SimSeedPlan &plan, const char *device, int number)
{
    const TelvarDevice *d = deviceNamed(plan, device);
    if (!d)
        return {};
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel))
        if (c.get_device_id() == d->get_id() && c.get_channel_number() == number)
            return c.get_channel_uid();
    return {};
}

std::string firstChannelOf(SimSeedPlan &plan, const char *device)
{
    return channelOf(plan, device, 1);
}

void seedBase(SimSeedPlan &plan)
{
    addLibrary(plan, kSimTempLibraryId, kSimTempLibraryId, kSimTempLibraryCode, "TK_TempLib", 3);
    addType(plan, 1, "TK_Staff");
    addType(plan, 2, "TK_Visitor");
    addType(plan, 3, "TK_VIP");
    addType(plan, 4, "TK_BlackList");
}

// The names of the demo's persons. The oldest seed combined twelve first
// and six last names and repeated names within a library; the next gave a
// repeated name the next combination free in its library; now every person
// of the demo has a name no other person has.
std::vector<DemoPersonName> demoPersonNames()
{
    static const char *const firstNames[] = {"Ana",  "Ben",  "Chen", "Dara",  "Eli",   "Farah", "Gus",
                                             "Hana", "Ivo",  "Jun",  "Kai",   "Lena",  "Mara",  "Nico",
                                             "Omar", "Priya", "Quinn", "Rosa", "Sami",  "Tomas"};
    static const char *const lastNames[] = {"Moreau", "Okafor", "Lind", "Sato",  "Reyes", "Novak", "Berg",  "Costa",
                                            "Haas",   "Ito",    "Kowal", "Mensah", "Park", "Silva", "Varga", "Weber"};
    // The older seeds' lists: the first twelve and six of the above.
    constexpr int kOldFirst = 12;
    constexpr int kOldLast = 6;
    constexpr int kFirst = int(std::size(firstNames));
    constexpr int kLast = int(std::size(lastNames));
    const auto oldName = [](int combination) {
        return std::string(firstNames[combination / kOldLast]) + " " + lastNames[combination % kOldLast];
    };
    const auto newName = [](int combination) {
        return std::string(firstNames[combination / kLast]) + " " + lastNames[combination % kLast];
    };
    std::vector<DemoPersonName> out;
    std::map<int, std::set<std::string>> inLibrary;
    std::set<std::string> everywhere;
    const auto take = [&](int library, int first, int last) {
        const int combination = first * kOldLast + last;
        DemoPersonName n{library, oldName(combination), oldName(combination), {}};
        std::set<std::string> &names = inLibrary[library];
        for (int step = 1; names.count(n.unique) && step < kOldFirst * kOldLast; ++step)
            n.unique = oldName((combination + step) % (kOldFirst * kOldLast));
        names.insert(n.unique);
        // The same first and last name where no one has it yet, else the
        // next combination of the longer lists that is free.
        int distinct = first * kLast + last;
        for (int step = 1; everywhere.count(newName(distinct)) && step < kFirst * kLast; ++step)
            distinct = (first * kLast + last + step * 7) % (kFirst * kLast);
        n.name = newName(distinct);
        everywhere.insert(n.name);
        out.push_back(n);
    };
    // Six persons in each of the first six libraries first (the statistics'
    // figures follow them), then a few hundred more.
    for (int library = 1; library <= 6; ++library)
        for (int n = 0; n < 6; ++n) {
            const int id = int(out.size()) + 1;
            take(library, (id * 5) % kOldFirst, (id + library) % kOldLast);
        }
    const int weights[] = {0, 30, 40, 25, 30, 35, 20, 25, 20, 30, 8};
    for (int library = 1; library <= 10; ++library)
        for (int n = 0; n < weights[library]; ++n) {
            const unsigned before = unsigned(out.size());
            take(library, int(simSeedMix(before, 40) % kOldFirst), int(simSeedMix(before, 41) % kOldLast));
        }
    return out;
}

// The libraries whose persons the front desk enrols.
constexpr int kFrontDeskVisitors = 6;
constexpr int kFrontDeskContractors = 9;

void seedDemo(SimSeedPlan &plan)
{
    // Ten face libraries on three levels under one top library; the first six
    // are the person groups of the statistics charts.
    struct LibrarySeed
    {
        int id, parent, orga;
        const char *code, *name, *note;
    };
    const LibrarySeed libs[] = {{1, 1, 1, "001", "All staff", "Everyone on the payroll"},
                                {2, 1, 2, "001001", "Harbour security", ""},
                                {3, 2, 2, "001001001", "Gate shift", "Day and night shifts"},
                                {4, 1, 3, "001002", "Campus staff", ""},
                                {5, 1, 4, "001003", "Warehouse crew", ""},
                                {6, 1, 1, "001004", "Visitors", "Registered at the front desk"},
                                {7, 4, 3, "001002001", "Laboratories", ""},
                                {8, 5, 4, "001003001", "Forklift drivers", ""},
                                {9, 1, 1, "001005", "Contractors", ""},
                                {10, 1, 1, "001006", "Watch list", "Not to be let in"}};
    for (const LibrarySeed &l : libs)
        addLibrary(plan, l.id, l.parent, l.code, l.name, 1, l.orga).note = l.note;
    addLibrary(plan, 101, 101, "001", "Residents", 2);
    addLibrary(plan, 102, 102, "002", "Blocked vehicles", 2);

    const QDateTime now = QDateTime::currentDateTime();
    const QString fmt = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    std::vector<SimAiPerson> &rows = plan.rows<SimAiPerson>(simcollection::kAiPerson);
    int personId = 0;
    auto addPerson = [&](int library, const std::string &name) {
        SimAiPerson row;
        row.id = ++personId;
        TelvarArchive &p = row.person;
        p.id = row.id;
        p.name = name;
        p.gender = 1 + int(simSeedMix(unsigned(personId), 21) % 2);
        p.birthday = QDate(1960 + int(simSeedMix(unsigned(personId), 22) % 45), 1 + int(simSeedMix(unsigned(personId), 23) % 12),
                           1 + int(simSeedMix(unsigned(personId), 24) % 28))
                             .toString(QStringLiteral("yyyy-MM-dd"))
                             .toStdString();
        p.certificate_no = QStringLiteral("ID%1").arg(400000 + personId * 37, 8, 10, QLatin1Char('0')).toStdString();
        p.archive_type_code = 1 + int(simSeedMix(unsigned(personId), 25) % 4);
        p.archive_group_id = library;
        const unsigned validity = simSeedMix(unsigned(personId), 26) % 10;
        if (validity < 4) { // valid for ever
            p.valid_time_begin = "1970-01-01 00:00:00";
            p.valid_time_end = "1970-01-01 00:00:00";
        } else if (validity == 4) { // expired
            p.valid_time_begin = now.addYears(-2).toString(fmt).toStdString();
            p.valid_time_end = now.addDays(-3).toString(fmt).toStdString();
        } else {
            p.valid_time_begin = now.addMonths(-6).toString(fmt).toStdString();
            p.valid_time_end = now.addYears(1).toString(fmt).toStdString();
        }
        if (simSeedMix(unsigned(personId), 27) % 3 == 0)
            p.address = "Building " + std::to_string(1 + simSeedMix(unsigned(personId), 28) % 9);
        // A few staff pictures were taken unclear (the picture filter and the
        // photo updates find them); the visitors' and contractors', taken at
        // the front desk, are all clear, so the terminals their libraries
        // are copied to take every one of them.
        const bool frontDesk = library == kFrontDeskVisitors || library == kFrontDeskContractors;
        p.picture_valid = !frontDesk && simSeedMix(unsigned(personId), 29) % 13 == 0 ? 0 : 1;
        const int pictures = 1 + int(simSeedMix(unsigned(personId), 30) % 2);
        for (int n = 0; n < pictures; ++n) {
            const std::string file = std::string(kSimFaceFolder) + "/seed_" + std::to_string(personId) + "_"
                                     + std::to_string(n) + ".jpg";
            plan.addFile(QString::fromStdString(file), seedFace(simSeedMix(unsigned(personId), 31 + n)));
            row.faces.push_back(file);
        }
        if (simSeedMix(unsigned(personId), 33) % 4 == 0) {
            row.access.card_no = std::to_string(10000000 + personId);
            row.access.password = std::to_string(100000 + simSeedMix(unsigned(personId), 34) % 900000);
        }
        rows.push_back(row);
    };
    for (const DemoPersonName &n : demoPersonNames())
        addPerson(n.library, n.name);

    // One strategy compares every channel it names with every library.
    TelvarArchiveCompareParam strategy = seedCompareStrategy(1, "Entrances", 1, 1);
    strategy.trigger_compare_alarm = 1;
    std::vector<int> all;
    for (const LibrarySeed &l : libs)
        all.push_back(l.id);
    const std::string entrance = firstChannelOf(plan, "Library Entrance");
    const std::string checkIn = firstChannelOf(plan, "Main Hall Check-in");
    if (!entrance.empty())
        strategy.group_map[entrance] = all;
    if (!checkIn.empty())
        strategy.group_map[checkIn] = {1, 6, 10};
    plan.rows<TelvarArchiveCompareParam>(simcollection::kFaceCompare).push_back(strategy);

    // A library clerk: reads the top library, adds to the visitors, manages
    // the contractors and the watch list.
    simSeedRole(plan, 7, "Library clerk", 0, "001007", 1).menu_privilege_ids = {30};
    simSeedAccount(plan, 7, "clerk", 7, 1);
    simSeedRoleLibraries(plan, 7, {{1, 8}, {6, 8 | 1}, {9, 15}, {10, 15}});

    // The gate recorder (device 5) keeps two person libraries and one type.
    int nvrId = 0;
    for (const char *name : {"Gate staff", "Gate visitors"}) {
        SimNvrLibrary l;
        l.id = ++nvrId;
        l.device_id = kSimDemoRecorderId;
        l.name = name;
        plan.rows<SimNvrLibrary>(simcollection::kNvrLibrary).push_back(l);
    }
    SimNvrType staff;
    staff.id = 1;
    staff.device_id = kSimDemoRecorderId;
    staff.name = "Staff";
    plan.rows<SimNvrType>(simcollection::kNvrType).push_back(staff);

    // Version 2: data folders seeded before gain the site cameras' strategy.
    plan.since(2);
    // The site's cameras compare faces with the staff; the first one also
    // with the visitors and the watch list. Their comparison and temperature
    // alarms name these libraries under the snapshot.
    TelvarArchiveCompareParam cameras = seedCompareStrategy(2, "Site cameras", 1, 1);
    for (const TelvarChannel &c : plan.rows<TelvarChannel>(simcollection::kChannel)) {
        // Decoder outputs show video and compare nothing; the entrances
        // compare with every library already.
        if (DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::DecoderOutput) || strategy.group_map.count(c.get_channel_uid()))
            continue;
        cameras.group_map[c.get_channel_uid()] =
                cameras.group_map.empty() ? std::vector<int>{1, 6, 10} : std::vector<int>{1};
    }
    if (!cameras.group_map.empty())
        plan.rows<TelvarArchiveCompareParam>(simcollection::kFaceCompare).push_back(cameras);

    seedRecorders(plan);
    seedStrategies(plan);
}

} // namespace simai

namespace {

void registerHandlers(SimHandlerRegistry &r)
{
    simai::registerLibraryHandlers(r);
    simai::registerPersonHandlers(r);
    simai::registerStrategyHandlers(r);
    simai::registerRecorderHandlers(r);
    simai::registerTemperatureHandlers(r);
    simai::registerVoiceStrategyHandlers(r);
    simai::registerStrangerHandlers(r);
    // A face picture is seen with a person of a library the user sees.
    // ... or with a person of a recorder the user sees. The monitoring
    // screen shows the matched persons' faces of live comparisons.
    SimRight readFacePictures = simai::kReadFaces;
    readFacePictures.pages.push_back(FunctionIntegratedMonitoring);
    SimFileRule faces{QString::fromLatin1(kSimFaceFolder), readFacePictures,
                   [](SimStore &store, const SimScope &scope, const QString &name) {
                       const std::string file = name.toStdString();
                       const bool platform = simai::persons(store).findFirst([&](const SimAiPerson &p) {
                           return scope.libraryRights(p.person.get_archive_group_id()) != 0
                                  && std::find(p.faces.begin(), p.faces.end(), file) != p.faces.end();
                       }) != nullptr;
                       return platform
                              || store.table<SimNvrPerson>(simcollection::kNvrPerson).findFirst([&](const SimNvrPerson &p) {
                                     const auto &pics = p.person.get_pictures();
                                     return std::find(pics.begin(), pics.end(), file) != pics.end()
                                            && scope.seesDevice(p.get_device_id());
                                 }) != nullptr;
                   }};
    faces.maxPicture = kSimMaxFacePicture;
    r.addFileRule(std::move(faces));
}

void registerCollections(SimCollectionRegistry &collections)
{
    collections.add<TelvarArchiveGroup>(simcollection::kArchiveGroup);
    collections.addKeyed<SimAiPerson>(simcollection::kAiPerson, 4, simai::personKeys);
    collections.add<TelvarPersonType>(simcollection::kPersonType);
    simai::registerStrategyCollection(collections);
    collections.add<SimLibRefresh>(simcollection::kLibRefresh);
    collections.add<SimAiAudit>(simcollection::kAiAudit);
    simai::registerRecorderCollections(collections);
    simai::registerTemperatureCollection(collections);
    simai::registerVoiceStrategyCollection(collections);
    simai::registerStrangerCollections(collections);
}

} // namespace

namespace {

// Data folders seeded before the gate recorder screened temperatures keep
// its device and channel rows, which a newer seed never writes again: once,
// a gate recorder still as that seed left it (face analysis only, its last
// channel a plain one) gains AI type 5 and the thermal camera on that
// channel. A recorder the user changed since is left alone.
void upgradeGateRecorder(SimStore &store)
{
    const QString marker = QStringLiteral("ai_gate_recorder_screening");
    if (!store.meta(marker).isEmpty())
        return;
    auto &devices = store.table<TelvarDevice>(simcollection::kDevice);
    const TelvarDevice *found = devices.find(kSimDemoRecorderId);
    if (found && found->get_device_name() == "Gate Recorder" && found->get_ai_detect() == 1) {
        TelvarDevice gate = *found;
        gate.ai_detect = 1 | (1 << (5 - 1));
        bool ok = devices.update(gate);
        auto &channels = store.table<TelvarChannel>(simcollection::kChannel);
        for (TelvarChannel c : channels.all()) {
            if (c.get_device_id() == gate.get_id() && c.get_channel_number() == gate.get_input_number()
                && !DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::Thermal)) {
                c.channel_type_id = 13;
                ok = channels.update(c) && ok;
            }
        }
        if (!ok)
            qWarning() << "sim: the gate recorder's temperature screening was not added";
    }
    store.setMeta(marker, QStringLiteral("1"));
}

} // namespace

// Data folders seeded before every demo person had a name of their own:
// once, a seeded person still under a name an older seed gave takes the
// name a new seed gives. A person the user renamed, or one whose new name
// someone else took since, is left alone.
void uniqueDemoPersonNames(SimStore &store)
{
    const QString marker = QStringLiteral("ai_distinct_person_names");
    if (!store.meta(marker).isEmpty())
        return;
    const std::vector<simai::DemoPersonName> names = simai::demoPersonNames();
    SimTable<SimAiPerson> &persons = simai::persons(store);
    // How many persons hold each name; the persons to rename give theirs up
    // first, since one's new name may be another's old one.
    std::map<std::string, int> holders;
    persons.forEach([&](const SimAiPerson &p) { ++holders[p.get_person().get_name()]; });
    std::vector<SimAiPerson> candidates;
    for (size_t i = 0; i < names.size(); ++i) {
        const simai::DemoPersonName &n = names[i];
        const SimAiPerson *p = persons.find(int(i) + 1);
        if (!p || p->get_person().get_archive_group_id() != n.library || p->get_person().get_name() == n.name
            || (p->get_person().get_name() != n.seeded && p->get_person().get_name() != n.unique))
            continue;
        --holders[p->get_person().get_name()];
        candidates.push_back(*p);
    }
    std::vector<SimAiPerson> renamed;
    for (SimAiPerson row : candidates) {
        const simai::DemoPersonName &n = names[size_t(row.get_id()) - 1];
        if (holders[n.name] > 0) {
            // Someone else took the new name: this one keeps its own.
            ++holders[row.get_person().get_name()];
            continue;
        }
        ++holders[n.name];
        row.person.name = n.name;
        renamed.push_back(row);
    }
    bool ok = true;
    store.transaction([&] {
        for (const SimAiPerson &row : renamed)
            ok = persons.update(row) && ok;
    });
    if (!ok)
        qWarning() << "sim: the demo persons' shared names were not all changed";
    store.setMeta(marker, QStringLiteral("1"));
}

SimArea simArea_ai()
{
    SimArea area{"ai", registerHandlers, registerCollections, simai::seedBase, simai::seedDemo,
                 simai::registerStrategyCore};
    area.seedVersion = 4;
    area.start = [](SimServer &server) {
        simai::migrateStrategies(server.store());
        upgradeGateRecorder(server.store());
        uniqueDemoPersonNames(server.store());
    };
    return area;
}
