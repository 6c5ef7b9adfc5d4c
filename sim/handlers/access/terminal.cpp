// The face access terminals (device type 104): the persons each holds, keyed
// by card on its terminal and paged by the store; a card's picture; the
// punch history, keyed by time, card, name and type; and the punch engine,
// which in demo mode makes face and fingerprint punches on each online
// terminal, stores them and pushes them to the sessions that see it.
//
// Every request needs page 26 and the terminal in the session's scope, and
// an online terminal. A person is refused with its own code (card, name,
// work number, validity, picture, a full terminal) and nothing of it is
// stored; a batch stores each person it can and tells each card's outcome
// in a notice after the answer. No log line or audit entry holds a card.
//
// The demo's terminals hold the library persons sent to them, with copies
// of their pictures in the terminal's own folder; a punch's snapshot is its
// holder's stored picture seen again.

#include "sim/handlers/access/accessparts.h"
#include "sim/handlers/access/terminalparts.h"

#include "dm/airecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "dm/telvarregister.h"
#include "message/accessterminalerrors.h"
#include "message/accessterminalmessages.h"
#include "message/aiimportmessages.h"
#include "message/aimessages.h"
#include "sim/faceengine.h"
#include "sim/records/aipersonrecords.h"
#include "sim/records/airecords.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/orga.h"
#include "sim/simfilerules.h"
#include "sim/simfiles.h"
#include "sim/simpicture.h"
#include "sim/simrecords.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simseeddraw.h"
#include "sim/simserver.h"
#include "sim/simsession.h"
#include "sim/store/simcollectionregistry.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

#include <map>
#include <memory>
#include <optional>
#include <set>

TELVAR_REGISTER_RECORDS(SimTerminalPerson, SimTerminalPunch, SimTerminalAudit)

namespace simaccess {

namespace {

constexpr int kTerminalPage = FunctionWitnessEntranceGuard;
constexpr int kMaxBatch = 20;
constexpr int kMaxPageSize = 100;
constexpr int kMaxNameLength = 20;
constexpr int kMaxCards = 100;
constexpr int kMaxDeletesPerRequest = 1000;
constexpr int kMaxWorkNo = 65535;
const QString kTimeForm = QStringLiteral("yyyy-MM-dd hh:mm:ss");
const QString kFolder = QStringLiteral("terminal");
// The pictures of the persons the terminals hold, copies of their library
// pictures.
const QString kHeldFaceDir = QStringLiteral("terminal/person/");
// The older demo's invented persons' pictures (dropInventedTerminalPersons).
const QString kInventedFaceDir = QStringLiteral("terminal/face/");
// The punches' snapshots, drawn when first fetched.
const QString kSnapDir = QStringLiteral("terminal/snap/");
// A library person's validity "for ever", as a terminal keeps it.
const char kLibraryForEver[] = "1970-01-01 00:00:00";
const char kTerminalFrom[] = "2000-01-01 00:00:00";
const char kTerminalUntil[] = "2037-12-31 23:59:59";

QString pictureTag(const std::string &path)
{
    return QLatin1Char('p') + QString::fromStdString(path);
}

SimRowKeys personKeys(const SimTerminalPerson &row)
{
    SimRowKeys keys;
    keys.scope = row.get_device_id();
    keys.channel = QString::fromStdString(row.person.get_card_no());
    for (const std::string &picture : row.person.get_pictures())
        keys.tags.push_back(pictureTag(picture));
    return keys;
}

qint64 typeOnTerminal(int device, int type)
{
    return qint64(device) * (punchtype::Last + 1) + type;
}

SimRowKeys punchKeys(const SimTerminalPunch &row)
{
    SimRowKeys keys;
    keys.time = QString::fromStdString(row.punch.get_punch_time());
    keys.scope = row.get_device_id();
    keys.type = row.punch.get_punch_type();
    // The terminal and the card together, so that a card's punches are one
    // run of the channel index, found without the scope.
    keys.channel = simKey(row.get_device_id(), row.punch.get_card_no());
    // The terminal and the punch type together likewise, so that a type's
    // punches on one terminal are one run of the library index (the type
    // index would test each row's terminal on the way to a far page).
    keys.library = typeOnTerminal(row.get_device_id(), row.punch.get_punch_type());
    keys.text = QString::fromStdString(row.punch.get_name()).toCaseFolded();
    if (!row.get_snapshot().empty())
        keys.tags.push_back(pictureTag(row.get_snapshot()));
    return keys;
}

const SimRecords<SimTerminalPerson> kPersons = [] {
    SimRecords<SimTerminalPerson> r{simcollection::kTerminalPerson};
    r.keys = personKeys;
    r.unique = {{[](const SimTerminalPerson &p) { return simKey(p.get_device_id(), p.person.get_card_no()); },
                 TelvarError::TerminalCardTaken}};
    return r;
}();

const SimRecords<SimTerminalPunch> kPunches = [] {
    SimRecords<SimTerminalPunch> r{simcollection::kTerminalPunch};
    r.keys = punchKeys;
    r.keysVersion = 3;
    return r;
}();

void auditTerminal(SimContext &ctx, const char *action, int deviceId, int stored, int refused)
{
    SimTerminalAudit entry;
    entry.time = QDateTime::currentSecsSinceEpoch();
    entry.user_id = ctx.session.user.get_id();
    entry.action = action;
    entry.device_id = deviceId;
    entry.stored = stored;
    entry.refused = refused;
    ctx.store.table<SimTerminalAudit>(simcollection::kTerminalAudit).insert(entry);
}

const TelvarDevice *terminalOf(SimStore &store, int deviceId)
{
    const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(deviceId);
    return d && DeviceTypeTable::has(d->get_device_type_id(), DeviceCap::AccessTerminal) ? d : nullptr;
}

bool online(const TelvarDevice &d)
{
    return d.get_device_state() == 1 || d.get_device_state() == 5;
}

// 0 when the session may work with the terminal: page 26, the terminal in
// its scope, online.
int terminalAccess(SimContext &ctx, int deviceId)
{
    if (!simSessionMayOpen(ctx.store, ctx.session, kTerminalPage))
        return TelvarError::NoRight;
    const TelvarDevice *d = terminalOf(ctx.store, deviceId);
    if (!d)
        return TelvarError::NotFound;
    if (!SimScope(ctx).seesDevice(*d))
        return TelvarError::NoRight;
    if (!online(*d))
        return TelvarError::DeviceUnreachable;
    return 0;
}

bool validCard(const std::string &card)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}\\z"));
    return digits.match(QString::fromStdString(card)).hasMatch();
}

bool validName(const std::string &name)
{
    static const QString special = QStringLiteral("\\/:*?\"<>|'%&;");
    const QString text = QString::fromStdString(name);
    if (text.trimmed().isEmpty() || text.size() > kMaxNameLength)
        return false;
    for (const QChar c : text) {
        if (special.contains(c) || c.category() == QChar::Other_Control)
            return false;
    }
    return true;
}

bool validValidity(const std::string &begin, const std::string &end)
{
    const QDateTime from = QDateTime::fromString(QString::fromStdString(begin), kTimeForm);
    const QDateTime to = QDateTime::fromString(QString::fromStdString(end), kTimeForm);
    return from.isValid() && to.isValid() && from <= to;
}

// The refusal of a person's own fields, or 0.
int checkPerson(SimContext &ctx, const ST_MSGNvrPersonIndex &p)
{
    if (!validCard(p.get_card_no()))
        return TelvarError::TerminalCardInvalid;
    if (!validName(p.get_person_name()))
        return TelvarError::TerminalNameInvalid;
    if (p.get_work_no() < 0 || p.get_work_no() > kMaxWorkNo)
        return TelvarError::TerminalWorkNoInvalid;
    if (!validValidity(p.get_valid_begin(), p.get_valid_end()))
        return TelvarError::TerminalValidityInvalid;
    const auto &pictures = p.get_pictures();
    if (pictures.size() != 1 || !QString::fromStdString(pictures.front()).startsWith(kFolder + QLatin1Char('/'))
        || simCheckUploadedFaces(ctx, pictures) != 0)
        return TelvarError::TerminalPictureInvalid;
    return 0;
}

int personCount(SimStore &store, int deviceId)
{
    SimRowQuery query;
    query.scopes = std::vector<qint64>{deviceId};
    return simCount(store, kPersons, query);
}

int capacityOf(SimStore &store, int deviceId)
{
    const TelvarDevice *d = terminalOf(store, deviceId);
    const int persons = d ? DeviceTypeTable::facts(d->get_device_type_id()).personCapacity : 0;
    return persons > 0 ? persons : INT_MAX;
}

SimTerminalPerson rowOf(int deviceId, const ST_MSGNvrPersonIndex &p)
{
    SimTerminalPerson row;
    row.device_id = deviceId;
    row.person.person_name = p.get_person_name();
    row.person.card_no = p.get_card_no();
    row.person.work_no = p.get_work_no();
    row.person.valid_begin = p.get_valid_begin();
    row.person.valid_end = p.get_valid_end();
    row.person.pictures = p.get_pictures();
    return row;
}

// Stores one person, or answers why not.
int storePerson(SimContext &ctx, int deviceId, const ST_MSGNvrPersonIndex &p)
{
    if (const int bad = checkPerson(ctx, p))
        return bad;
    if (personCount(ctx.store, deviceId) >= capacityOf(ctx.store, deviceId))
        return TelvarError::TerminalFull;
    return simAdd(ctx, kPersons, rowOf(deviceId, p));
}

const SimTerminalPerson *personOfCard(SimStore &store, int deviceId, const std::string &card)
{
    return simFind(store, kPersons, 0, simKey(deviceId, card));
}

int cardPictures(SimContext &ctx, const TelvarGetHKFaceCardImageUrlRequestMessage &req,
                 TelvarGetHKFaceCardImageUrlResponseMessage &resp)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = terminalAccess(ctx, device))
        return code;
    const auto &cards = req.get_card_info_list();
    if (cards.empty() || cards.size() > size_t(kMaxCards))
        return TelvarError::InvalidParam;
    for (const ST_MSGFaceCardInfo &card : cards) {
        if (!validCard(card.get_card_no()))
            return TelvarError::TerminalCardInvalid;
        const SimTerminalPerson *p = personOfCard(ctx.store, device, card.get_card_no());
        if (!p || p->person.get_pictures().empty() || !card.get_with_picture())
            continue;
        ST_MSGFaceCardImage image;
        image.image_url = p->person.get_pictures().front();
        image.card_no = card.get_card_no();
        resp.images.push_back(image);
    }
    return 0;
}

int history(SimContext &ctx, const TelvarGetDeviceHistoryAlarmsRequestMessage &req,
            TelvarGetDeviceHistoryAlarmsResponseMessage &resp)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = terminalAccess(ctx, device))
        return code;
    const ST_MSGQueryHistoryAlarmReq &q = req.get_query_info();
    if (req.get_page_size() < 1 || req.get_page_size() > kMaxPageSize)
        return TelvarError::InvalidParam;
    if (q.get_punch_type() < punchtype::All || q.get_punch_type() > punchtype::Last)
        return TelvarError::InvalidParam;
    const QString from = QString::fromStdString(q.get_start_time());
    const QString to = QString::fromStdString(q.get_end_time());
    if ((!from.isEmpty() && !QDateTime::fromString(from, kTimeForm).isValid())
        || (!to.isEmpty() && !QDateTime::fromString(to, kTimeForm).isValid()))
        return TelvarError::InvalidParam;
    if (q.get_name().size() > 64 || q.get_card_no().size() > 20)
        return TelvarError::InvalidParam;
    SimRowQuery query;
    if (!q.get_card_no().empty())
        query.channels = std::vector<QString>{simKey(device, q.get_card_no())};
    else if (q.get_punch_type() != punchtype::All)
        query.libraries = std::vector<qint64>{typeOnTerminal(device, q.get_punch_type())};
    else
        query.scopes = std::vector<qint64>{device};
    query.timeFrom = from;
    query.timeTo = to;
    query.textContains = QString::fromStdString(q.get_name()).toCaseFolded();
    if (q.get_punch_type() != punchtype::All && !q.get_card_no().empty())
        query.types = std::vector<qint64>{q.get_punch_type()};
    query.pageNo = std::max(1, req.get_page_no());
    query.pageSize = req.get_page_size();
    bool ok = true;
    const SimPage<SimTerminalPunch> page = simListPage(ctx, kPunches, query, &ok);
    if (!ok)
        return TelvarError::Failed;
    for (const SimTerminalPunch &row : page.items)
        resp.records.push_back(row.punch);
    simAnswerPage(resp, page);
    return 0;
}

// A picture of at most a face's bytes, as the uploads and the seed store them.
constexpr qint64 kMaxHeldPictureBytes = 2 * 1024 * 1024;

// The face of a held person's picture as the terminal's camera sees it at
// a punch: a drawn face (carrying its features) drawn again from them
// jittered; a photograph turned, scaled and lit a little differently.
QByteArray seenAgain(const QByteArray &held, unsigned seed)
{
    if (const std::optional<simface::Features> features = simface::readFeatures(held))
        return simface::drawFace(simface::jittered(*features, seed));
    // Read at the snapshot's size: an upload may name up to 4096 x 4096,
    // which decoded whole would hold the server thread.
    const QSize size(160, 200);
    QBuffer buffer;
    buffer.setData(held);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (!full.isValid() || full.width() > kSimMaxFacePicture.width() || full.height() > kSimMaxFacePicture.height())
        return {};
    reader.setScaledSize(full.scaled(size, Qt::KeepAspectRatio));
    const QImage photo = reader.read();
    if (photo.isNull())
        return {};
    QImage seen(size, QImage::Format_RGB32);
    seen.fill(photo.pixel(0, 0));
    QPainter painter(&seen);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(size.width() / 2 + int(simSeedMix(seed, 1) % 7) - 3,
                      size.height() / 2 + int(simSeedMix(seed, 2) % 7) - 3);
    painter.rotate(double(int(simSeedMix(seed, 3) % 9) - 4));
    const QImage face = photo.scaled(size * (0.94 + double(simSeedMix(seed, 4) % 9) / 100.0), Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation);
    painter.drawImage(QPoint(-face.width() / 2, -face.height() / 2), face);
    painter.resetTransform();
    const int light = int(simSeedMix(seed, 5) % 41) - 20;
    painter.fillRect(seen.rect(), light >= 0 ? QColor(255, 255, 255, light) : QColor(0, 0, 0, -light));
    painter.end();
    return simJpeg(seen);
}

// A punch's snapshot: the face of its holder's picture as the terminal
// stores it; for a person the terminal no longer holds, a face drawn from
// the card's number.
QByteArray drawPicture(SimStore &store, const QString &name)
{
    if (!name.startsWith(kSnapDir))
        return {};
    const std::vector<int> ids = store.idsTagged(simcollection::kTerminalPunch, pictureTag(name.toStdString()), 1);
    const SimTerminalPunch *punch = ids.empty() ? nullptr : kPunches.table(store).find(ids.front());
    if (!punch)
        return {};
    const QString stem = name.section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    const unsigned seed = simSeedMix(unsigned(qHash(stem)), 17u);
    const SimTerminalPerson *holder = personOfCard(store, punch->get_device_id(), punch->punch.get_card_no());
    QByteArray held;
    if (holder && !holder->person.get_pictures().empty()
        && simfiles::readAll(SimServer::filesDirOf(store.dataDir()),
                             QString::fromStdString(holder->person.get_pictures().front()), kMaxHeldPictureBytes,
                             &held)) {
        const QByteArray seen = seenAgain(held, seed);
        if (!seen.isEmpty())
            return seen;
    }
    const unsigned identity = unsigned(QString::fromStdString(punch->punch.get_card_no()).toULongLong()) * 2654435761u + 7u;
    return simface::drawFace(simface::jittered(simface::identities(1, identity).front(), seed));
}

bool pictureNamed(SimStore &store, const SimScope &scope, const QString &name)
{
    const QString tag = pictureTag(name.toStdString());
    for (const QString &collection : {simcollection::kTerminalPerson, simcollection::kTerminalPunch}) {
        for (const int id : store.idsTagged(collection, tag, 8)) {
            const int device = collection == simcollection::kTerminalPerson
                    ? (kPersons.table(store).find(id) ? kPersons.table(store).find(id)->get_device_id() : 0)
                    : (kPunches.table(store).find(id) ? kPunches.table(store).find(id)->get_device_id() : 0);
            if (device > 0 && scope.seesDevice(device))
                return true;
        }
    }
    return false;
}

std::string heldPictureName(int deviceId, const std::string &card)
{
    const QString name = kHeldFaceDir + QString::number(deviceId) + QLatin1Char('-') + QString::fromStdString(card)
                         + QStringLiteral(".jpg");
    return name.toStdString();
}

// A library person as a terminal holds them once sent: name, identity
// number and library; the platform's access card, or for a person without
// one the digits of their identity number; the work number the platform's
// id; the validity, "for ever" as the terminal's widest; a copy of the
// first face picture (named here, copied by the caller). False for a person
// the terminal cannot take: no clear picture, a name or card it refuses.
bool heldCopyOf(int deviceId, const SimAiPerson &p, const std::string &library, SimTerminalPerson *held)
{
    const TelvarArchive &a = p.get_person();
    std::string card = p.get_access().get_card_no();
    if (!validCard(card)) {
        card.clear();
        for (const char c : a.get_certificate_no())
            if (c >= '0' && c <= '9')
                card += c;
    }
    if (p.get_faces().empty() || a.get_picture_valid() != 1 || !validCard(card) || !validName(a.get_name())
        || p.get_id() < 0 || p.get_id() > kMaxWorkNo)
        return false;
    SimTerminalPerson row;
    row.device_id = deviceId;
    row.person.person_name = a.get_name();
    row.person.person_no = a.get_certificate_no();
    row.person.lib_id = a.get_archive_group_id();
    row.person.lib_name = library;
    row.person.card_no = card;
    row.person.work_no = p.get_id();
    const bool permanent = a.get_valid_time_begin() == kLibraryForEver && a.get_valid_time_end() == kLibraryForEver;
    row.person.valid_begin = permanent ? kTerminalFrom : a.get_valid_time_begin();
    row.person.valid_end = permanent ? kTerminalUntil : a.get_valid_time_end();
    if (!validValidity(row.person.get_valid_begin(), row.person.get_valid_end()))
        return false;
    row.person.pictures = {heldPictureName(deviceId, card)};
    *held = row;
    return true;
}

std::string snapName(int deviceId, const std::string &card, qint64 serial)
{
    const QString name = kSnapDir + QString::number(deviceId) + QLatin1Char('-') + QString::fromStdString(card)
                         + QLatin1Char('-') + QString::number(serial) + QStringLiteral(".jpg");
    return name.toStdString();
}

// Face punches more often than fingerprints, and mostly matched.
int drawPunchType(unsigned r)
{
    static const int mix[] = {3, 3, 3, 3, 3, 4, 1, 1, 2, 3};
    return mix[r % 10];
}

// The notice of a punch as the terminal pages read it.
TelvarCompareNotifyMessage noticeOf(const TelvarDevice &terminal, const SimTerminalPunch &punch,
                                    const SimTerminalPerson *holder)
{
    TelvarCompareNotifyMessage notice;
    notice.data_source = 3;
    notice.snap_target.snap_url = punch.get_snapshot();
    notice.snap_target.extra_text = terminal.get_device_name();
    notice.snap_target.snap_time = punch.punch.get_punch_time();
    notice.snap_target.attr6 = punch.punch.get_punch_type();
    notice.snap_target.device_type = terminal.get_device_type_id();
    notice.snap_target.channel_uid = terminal.get_device_uid();
    TelvarArchiveCompareInfo archive;
    archive.archive.name = punch.punch.get_name();
    archive.archive.certificate_no = punch.punch.get_card_no();
    if (holder && !holder->person.get_pictures().empty())
        archive.archive_image_url = holder->person.get_pictures().front();
    notice.list_archive.push_back(archive);
    return notice;
}

class PunchEngine : public QObject
{
public:
    explicit PunchEngine(SimServer &server) : QObject(&server), m_server(server)
    {
        setObjectName(QStringLiteral("terminalPunchEngine"));
        connect(&m_timer, &QTimer::timeout, this, [this] { round(); });
    }

    void setPace(int intervalMs)
    {
        m_timer.stop();
        if (intervalMs > 0)
            m_timer.start(intervalMs);
    }

    // One punch on the terminal; false when it is offline or holds nobody.
    bool punch(const TelvarDevice &terminal, int type);
    int made() const { return m_made; }

private:
    void round()
    {
        std::vector<TelvarDevice> terminals;
        m_server.store().table<TelvarDevice>(simcollection::kDevice).forEach([&](const TelvarDevice &d) {
            if (DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::AccessTerminal) && online(d))
                terminals.push_back(d);
        });
        for (const TelvarDevice &t : terminals)
            punch(t, drawPunchType(QRandomGenerator::global()->generate()));
    }

    SimServer &m_server;
    QTimer m_timer;
    int m_made = 0;
};

bool PunchEngine::punch(const TelvarDevice &terminal, int type)
{
    SimStore &store = m_server.store();
    if (!online(terminal))
        return false;
    SimRowQuery query;
    query.collection = simcollection::kTerminalPerson;
    query.scopes = std::vector<qint64>{terminal.get_id()};
    query.oldestFirst = true;
    const int total = simCount(store, kPersons, query);
    if (total <= 0)
        return false;
    query.pageSize = 1;
    query.pageNo = 1 + int(QRandomGenerator::global()->bounded(total));
    SimPage<SimTerminalPerson> page;
    if (!store.queryPage(query, &page) || page.items.empty())
        return false;
    const SimTerminalPerson holder = page.items.front();
    SimTerminalPunch row;
    row.device_id = terminal.get_id();
    row.punch.punch_time = QDateTime::currentDateTime().toString(kTimeForm).toStdString();
    row.punch.card_no = holder.person.get_card_no();
    row.punch.name = holder.person.get_person_name();
    row.punch.punch_type = type;
    if (type == punchtype::FaceSuccess || type == punchtype::FaceFailure)
        row.snapshot = snapName(terminal.get_id(), holder.person.get_card_no(), QDateTime::currentMSecsSinceEpoch());
    if (kPunches.table(store).insert(row) <= 0)
        return false;
    ++m_made;
    TelvarEntranceGuardCompareNotifyMessage notice;
    notice.device_id = terminal.get_id();
    notice.notices.push_back(noticeOf(terminal, row, &holder));
    // A punch names its person and card: only to the terminal and
    // attendance live pages.
    const TelvarGroup *group = store.table<TelvarGroup>(simcollection::kGroup).find(terminal.get_group_id());
    simNotifyPages(m_server, notice, group, {FunctionWitnessEntranceGuard, FunctionAttendancePreview});
    return true;
}

PunchEngine &engineOf(SimServer &server)
{
    if (auto *existing = server.findChild<PunchEngine *>(QStringLiteral("terminalPunchEngine"),
                                                        Qt::FindDirectChildrenOnly))
        return *existing;
    return *new PunchEngine(server);
}

int setPace(SimContext &ctx, const TelvarSimTerminalPunchRequestMessage &req, TelvarSimTerminalPunchResponseMessage &resp)
{
    PunchEngine &engine = engineOf(ctx.server);
    if (req.get_interval_ms() >= 0)
        engine.setPace(req.get_interval_ms());
    if (req.get_inject()) {
        const TelvarDevice *t = terminalOf(ctx.store, req.get_device_id());
        if (!t)
            return TelvarError::NotFound;
        if (req.get_punch_type() < punchtype::FingerprintSuccess || req.get_punch_type() > punchtype::Last)
            return TelvarError::InvalidParam;
        if (!engine.punch(*t, req.get_punch_type()))
            return TelvarError::DeviceUnreachable;
    }
    resp.punches_made = engine.made();
    return 0;
}

// The archive requests of kind 3, answered here (registerTerminalHandlers).
int getTerminalPersons(SimContext &ctx, const TelvarGetArchiveRequestMessage &req,
                       TelvarGetArchiveResponseMessage &resp)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = terminalAccess(ctx, device))
        return code;
    if (req.get_page_size() < 1 || req.get_page_size() > kMaxPageSize)
        return TelvarError::InvalidParam;
    SimRowQuery query;
    query.scopes = std::vector<qint64>{device};
    query.oldestFirst = true;
    query.pageNo = std::max(1, req.get_page_no());
    query.pageSize = req.get_page_size();
    bool ok = true;
    const SimPage<SimTerminalPerson> page = simListPage(ctx, kPersons, query, &ok);
    if (!ok)
        return TelvarError::Failed;
    for (const SimTerminalPerson &row : page.items)
        resp.nvr_persons.push_back(row.person);
    simAnswerPage(resp, page);
    return 0;
}

int addTerminalPerson(SimContext &ctx, const TelvarAddArchiveRequestMessage &req, TelvarAddArchiveResponseMessage &resp)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = terminalAccess(ctx, device))
        return code;
    const int code = storePerson(ctx, device, req.get_nvr_archive_info());
    auditTerminal(ctx, "add terminal person", device, code == 0 ? 1 : 0, code == 0 ? 0 : 1);
    if (code == 0)
        resp.person_uid = req.get_nvr_archive_info().get_card_no();
    return code;
}

int addTerminalPersons(SimContext &ctx, const TelvarAddArchivesRequestMessage &req, TelvarAddArchivesResponseMessage &)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = terminalAccess(ctx, device))
        return code;
    const auto &list = req.get_nvr_archive_info_list();
    if (list.empty())
        return TelvarError::InvalidParam;
    if (list.size() > size_t(kMaxBatch))
        return TelvarError::TerminalBatchTooLarge;
    auto notice = std::make_shared<TelvarNvrArchivesUploadingNotifyMessage>();
    notice->type = 1;
    int stored = 0;
    for (const ST_MSGNvrPersonIndex &p : list) {
        ST_MSGNvrUploadNotifyInfo info;
        // Only a card of digits goes back: the key the client sent it under.
        info.person_uid = validCard(p.get_card_no()) ? p.get_card_no() : std::string();
        info.device_id = device;
        info.result = storePerson(ctx, device, p);
        stored += info.result == 0;
        notice->infos.push_back(info);
    }
    auditTerminal(ctx, "add terminal persons", device, stored, int(list.size()) - stored);
    ctx.pushAfter(notice);
    return 0;
}

int deleteTerminalPersons(SimContext &ctx, const TelvarDelArchiveRequestMessage &req, TelvarDelArchiveResponseMessage &resp)
{
    const int device = req.get_device_info().get_device_id();
    if (const int code = terminalAccess(ctx, device))
        return code;
    const auto &list = req.get_del_info_nvr_index_list();
    if (list.empty() || list.size() > size_t(kMaxDeletesPerRequest))
        return TelvarError::InvalidParam;
    std::vector<int> ids;
    for (const ST_MSGDelNvrPersonIndex &e : list) {
        if (!validCard(e.get_person_uid()))
            return TelvarError::TerminalCardInvalid;
        const SimTerminalPerson *row = personOfCard(ctx.store, device, e.get_person_uid());
        if (!row)
            return TelvarError::NotFound;
        ids.push_back(row->get_id());
    }
    const int code = simRemove(ctx, kPersons, ids);
    if (code == 0) {
        resp.deleted = int(std::set<int>(ids.begin(), ids.end()).size());
        auditTerminal(ctx, "delete terminal persons", device, resp.deleted, 0);
    }
    return code;
}

} // namespace

void registerTerminalHandlers(SimHandlerRegistry &r)
{
    const SimRight page{SimAccess::SignedIn, kTerminalPage};
    // An access terminal's persons travel on the face libraries' archive
    // requests, told apart by their kind.
    r.addKind<TelvarGetArchiveRequestMessage, TelvarGetArchiveResponseMessage>(
            &TelvarGetArchiveRequestMessage::nvr_kind, "nvr_kind", archivekind::Terminal, page, getTerminalPersons);
    r.addKind<TelvarAddArchiveRequestMessage, TelvarAddArchiveResponseMessage>(
            &TelvarAddArchiveRequestMessage::nvr_kind, "nvr_kind", archivekind::Terminal, page, addTerminalPerson);
    r.addKind<TelvarAddArchivesRequestMessage, TelvarAddArchivesResponseMessage>(
            &TelvarAddArchivesRequestMessage::nvr_kind, "nvr_kind", archivekind::Terminal, page, addTerminalPersons);
    r.addKind<TelvarDelArchiveRequestMessage, TelvarDelArchiveResponseMessage>(
            &TelvarDelArchiveRequestMessage::nvr_kind, "nvr_kind", archivekind::Terminal, page, deleteTerminalPersons);
    r.add<TelvarGetHKFaceCardImageUrlRequestMessage, TelvarGetHKFaceCardImageUrlResponseMessage>(page, cardPictures);
    r.add<TelvarGetDeviceHistoryAlarmsRequestMessage, TelvarGetDeviceHistoryAlarmsResponseMessage>(page, history);
    r.add<TelvarSimTerminalPunchRequestMessage, TelvarSimTerminalPunchResponseMessage>(SimAccess::Control, setPace);
    // The pictures of the terminals' persons (uploads under names the
    // server hands out) and of their punches.
    SimFileRule files{kFolder, page, pictureNamed, QString(), drawPicture};
    files.maxPicture = kSimMaxFacePicture;
    r.addFileRule(files);
}

void registerTerminalCollections(SimCollectionRegistry &collections)
{
    kPersons.registerIn(collections);
    kPunches.registerIn(collections);
    collections.add<SimTerminalAudit>(simcollection::kTerminalAudit);
}

namespace {

// Each terminal holds the persons of the libraries its site uses: the
// site's own staff and those the front desk enrols for it.
const struct
{
    const char *name;
    int site;
    bool online;
    int n;
    const char *libraries[3];
} kDemoTerminals[] = {
        {"Lobby Face Terminal", 7, true, 1, {"Campus staff", "Laboratories", "Visitors"}},
        {"Garage Face Terminal", 9, false, 2, {"Warehouse crew", "Forklift drivers", "Contractors"}},
};

} // namespace

void seedTerminalDemo(SimSeedPlan &plan)
{
    plan.since(3);
    std::vector<TelvarDevice> &devices = plan.rows<TelvarDevice>(simcollection::kDevice);
    for (const auto &k : kDemoTerminals) {
        SimSeedDeviceSpec spec;
        spec.id = simSeedMaxId(devices) + 1;
        spec.uid = simSeedUid("term", spec.id);
        spec.name = k.name;
        spec.type = 104;
        spec.ip = "127.0.1." + std::to_string(69 + k.n);
        spec.model = "KV-FT610";
        spec.mac = simSeedMac("0a:00", k.n);
        spec.group = k.site;
        spec.online = k.online;
        spec.inputs = 1;
        TelvarDevice device = simSeedDeviceOf(spec);
        device.capability_code = simDeviceCapability(104);
        simSeedAddDevice(plan, device);
    }
}

void seedTerminalPersonsDemo(SimSeedPlan &plan)
{
    plan.since(9);
    std::map<std::string, int> libraryIds;
    for (const TelvarArchiveGroup &g : plan.rows<TelvarArchiveGroup>(simcollection::kArchiveGroup))
        if (g.get_archive_group_type() == 1)
            libraryIds[g.get_group_name()] = g.get_id();
    std::map<std::string, int> terminalIds;
    for (const TelvarDevice &d : plan.rows<TelvarDevice>(simcollection::kDevice))
        if (DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::AccessTerminal))
            terminalIds[d.get_device_name()] = d.get_id();
    const std::vector<SimAiPerson> &people = plan.rows<SimAiPerson>(simcollection::kAiPerson);
    auto &persons = plan.rows<SimTerminalPerson>(simcollection::kTerminalPerson);
    auto &punches = plan.rows<SimTerminalPunch>(simcollection::kTerminalPunch);
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto &k : kDemoTerminals) {
        const auto terminal = terminalIds.find(k.name);
        if (terminal == terminalIds.end())
            continue;
        const int id = terminal->second;
        std::vector<SimTerminalPerson> holders;
        for (const char *library : k.libraries) {
            const auto l = libraryIds.find(library);
            if (l == libraryIds.end())
                continue;
            for (const SimAiPerson &p : people) {
                SimTerminalPerson held;
                if (p.person.get_archive_group_id() != l->second || !heldCopyOf(id, p, library, &held))
                    continue;
                plan.addFileCopy(QString::fromStdString(held.person.get_pictures().front()),
                                 QString::fromStdString(p.get_faces().front()));
                persons.push_back(held);
                holders.push_back(held);
            }
        }
        // A month of punches of an online terminal: mornings and evenings
        // of working days.
        for (int day = 30; day >= 0 && k.online && !holders.empty(); --day) {
            const QDate date = now.date().addDays(-day);
            if (date.dayOfWeek() > 5)
                continue;
            for (int n = 0; n < 24; ++n) {
                const unsigned r = simSeedMix(unsigned(day * 131 + n), unsigned(id));
                const SimTerminalPerson &h = holders[r % holders.size()];
                const QTime at(n < 12 ? 7 + int(r % 3) : 17 + int(r % 3), int(simSeedMix(r, 1) % 60),
                               int(simSeedMix(r, 2) % 60));
                const QDateTime when(date, at);
                if (when > now)
                    continue;
                SimTerminalPunch punch;
                punch.device_id = id;
                punch.punch.punch_time = when.toString(kTimeForm).toStdString();
                punch.punch.card_no = h.person.get_card_no();
                punch.punch.name = h.person.get_person_name();
                punch.punch.punch_type = drawPunchType(simSeedMix(r, 3));
                if (punch.punch.get_punch_type() >= punchtype::FaceSuccess)
                    punch.snapshot = snapName(id, h.person.get_card_no(), when.toSecsSinceEpoch());
                punches.push_back(punch);
            }
        }
    }
}

int dropInventedTerminalPersons(SimStore &store)
{
    const QString marker = QStringLiteral("terminal_library_persons");
    if (!store.meta(marker).isEmpty())
        return 0;
    // Only the old seed named pictures there: a user's person has a name the
    // server handed out for its upload.
    std::vector<int> gone;
    std::set<QString> cards;
    if (store.meta(QStringLiteral("seeded")) == QLatin1String("demo"))
        kPersons.table(store).forEach([&](const SimTerminalPerson &p) {
            const auto &pictures = p.person.get_pictures();
            if (pictures.size() == 1 && QString::fromStdString(pictures.front()).startsWith(kInventedFaceDir)) {
                gone.push_back(p.get_id());
                cards.insert(simKey(p.get_device_id(), p.person.get_card_no()));
            }
        });
    std::vector<int> punchesGone;
    if (!gone.empty())
        kPunches.table(store).forEach([&](const SimTerminalPunch &p) {
            if (cards.count(simKey(p.get_device_id(), p.punch.get_card_no())))
                punchesGone.push_back(p.get_id());
        });
    bool ok = true;
    if (!gone.empty())
        store.transaction([&] {
            ok = kPersons.table(store).removeAll(gone) && kPunches.table(store).removeAll(punchesGone);
        });
    if (!ok)
        qWarning() << "sim: the terminals' invented persons were not all taken away";
    store.setMeta(marker, QStringLiteral("1"));
    return int(gone.size());
}

void startTerminals(SimServer &server)
{
    PunchEngine &engine = engineOf(server);
    if (server.options().demoEventIntervalMs > 0)
        engine.setPace(6000);
}

} // namespace simaccess
