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
#include "sim/handlers/access/terminal_p.h"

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

namespace simterminal {

constexpr int kTerminalPage = FunctionWitnessEntranceGuard;
constexpr int kMaxBatch = 20;
constexpr int kMaxPageSize = 100;
constexpr int kMaxNameLength = 20;
constexpr int kMaxCards = 100;
constexpr int kMaxDeletesPerRequest = 1000;
const QString kFolder = QStringLiteral("terminal");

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

} // namespace simterminal

void simaccess::registerTerminalHandlers(SimHandlerRegistry &r)
{
    using namespace simterminal;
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

void simaccess::registerTerminalCollections(SimCollectionRegistry &collections)
{
    using namespace simterminal;
    kPersons.registerIn(collections);
    kPunches.registerIn(collections);
    collections.add<SimTerminalAudit>(simcollection::kTerminalAudit);
}
