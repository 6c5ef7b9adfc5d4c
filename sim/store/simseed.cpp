/*
 * Fills a store from a seed when it carries no seed name yet, and on later starts adds the rows
 * and files that newer versions of the built-in areas bring. A seed is first gathered in memory as
 * a plan, by running code parts or by decoding a JSON file, and checked before anything is
 * written. Generated passwords then go to the account file, rows with password hashes and version
 * marks into the store in one transaction, and the files last. The plan cuts each part's output
 * into versioned segments, from which an upgrade picks what a store lacks.
 */
#include "sim/store/simseed.h"

#include "sim/store/simpasswordhash.h"
#include "sim/store/simrowkeys.h"
#include "sim/store/simseedplan.h"
#include "sim/store/simstore.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>
#include <QtCore/QSet>
#include <QtCore/QTextStream>

#include <algorithm>
#include <future>
#include <set>
#include <utility>
#include <vector>

namespace {

// Meta key in the store holding the name of the seed it was filled from: "empty", "demo" or
// "file:" with an absolute path. Any text here makes apply take the upgrade path instead of
// seeding.
const QString kSeededKey = QStringLiteral("seeded");
// This and the next are the two top-level keys a seed file may have; they are not meta keys of the
// store.
const QString kUsersKey = QStringLiteral("users");
const QString kCollectionsKey = QStringLiteral("collections");
// Set once the store remembers its areas' seed versions; a store seeded
// before lacks it, and its areas are then judged by the data they hold.
const QString kVersionedKey = QStringLiteral("seed_versioned");

bool isAccounts(const SimSeedPlan &plan, const QString &collection)
{
    // A registry without an accounts collection gives null here, and then no name counts as the
    // accounts.
    const SimCollectionRegistry::Collection *accounts = plan.collections().accounts();
    return accounts && accounts->name == collection;
}

// Where a record sits in a seed file, as a JSON path.
QString recordLabel(const SimSeedPlan &plan, const QString &collection, int index)
{
    if (isAccounts(plan, collection))
        return QStringLiteral("users[%1]").arg(index);
    return QStringLiteral("collections.%1[%2]").arg(collection).arg(index);
}

// The collections a seed writes, in the order of registration; false with the
// reason when it puts records where no area registered them.
bool collectionsToWrite(const SimSeedPlan &plan, std::vector<SimSeedRowsBase *> *out, QString *error)
{
    // Errors gathered while the parts ran, such as a file copy whose source was not in the plan,
    // stop the seed here, before the first write.
    if (!plan.errors().isEmpty()) {
        *error = plan.errors().join(QStringLiteral("; "));
        return false;
    }
    for (const auto &[name, rows] : plan.allRows()) {
        const SimCollectionRegistry::Collection *known = plan.collections().find(name);
        // The name alone is not enough: rows held under a registered name but with another record
        // type are refused too.
        if (!known || known->typeKey != rows->typeKey()) {
            *error = QStringLiteral("collection \"%1\" is not registered with that record type").arg(name);
            return false;
        }
    }
    // Walks the registry rather than the plan's own rows, so that the registration order decides
    // which collection is written first. Collections the plan has no rows object for are left out.
    for (const SimCollectionRegistry::Collection &c : plan.collections().all()) {
        if (SimSeedRowsBase *rows = plan.findRows(c.name))
            out->push_back(rows);
    }
    return true;
}

// ---- seed files ----------------------------------------------------------

bool decodeCollection(SimSeedRowsBase &rows, const QJsonValue &value, const SimSeedPlan &plan, QString *error)
{
    if (!value.isArray()) {
        *error = QStringLiteral("collections.%1 is not an array").arg(rows.collection());
        return false;
    }
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        if (!rows.appendJson(array.at(i))) {
            *error = QStringLiteral("%1 is not a valid %2 record")
                             .arg(recordLabel(plan, rows.collection(), i), rows.collection());
            return false;
        }
    }
    return true;
}

// Each entry is an object with a "record" and an optional "password". Passwords are kept in the
// plan by row index, not by id, because a record may leave its id to the store.
bool decodeUsers(const QJsonValue &value, SimSeedPlan *plan, QString *error)
{
    const SimCollectionRegistry::Collection *accounts = plan->collections().accounts();
    if (!accounts) {
        *error = QStringLiteral("users: no collection of accounts");
        return false;
    }
    if (!value.isArray()) {
        *error = QStringLiteral("users is not an array");
        return false;
    }
    SimSeedRowsBase &rows = *plan->rowsOf(accounts->name);
    const QJsonArray array = value.toArray();
    for (int i = 0; i < array.size(); ++i) {
        const QJsonObject entry = array.at(i).toObject();
        const QJsonValue password = entry.value(QStringLiteral("password"));
        // Read before appendJson, when the size equals the index the new row will get: with 3 rows
        // present, the next one is row 3.
        const int index = rows.size();
        // An absent password is allowed and leaves the account without a hash from this seed; a
        // null or a number in its place is an error.
        if (!(password.isUndefined() || password.isString()) || !rows.appendJson(entry.value(QStringLiteral("record")))) {
            *error = QStringLiteral("%1 is not a valid user entry").arg(recordLabel(*plan, accounts->name, i));
            return false;
        }
        if (password.isString())
            plan->passwords()[index] = password.toString();
    }
    return true;
}

// Decodes into the plan and touches no store. After a failure the plan may be half filled, so the
// caller drops it.
bool readSeedFile(const QString &path, SimSeedPlan *plan, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        *error = QStringLiteral("not JSON: %1 at offset %2").arg(parseError.errorString()).arg(parseError.offset);
        return false;
    }
    if (!doc.isObject()) {
        *error = QStringLiteral("the top level is not an object");
        return false;
    }
    const QJsonObject root = doc.object();
    // Unknown keys are errors, so that a misspelt "collections" is reported instead of giving a
    // seed that lacks its rows.
    for (const QString &key : root.keys()) {
        if (key != kUsersKey && key != kCollectionsKey) {
            *error = QStringLiteral("unknown key \"%1\" (expected \"users\" and \"collections\")").arg(key);
            return false;
        }
    }
    if (root.contains(kUsersKey) && !decodeUsers(root.value(kUsersKey), plan, error))
        return false;

    const QJsonValue collections = root.value(kCollectionsKey);
    // An absent "collections" passes: toObject then gives an empty object and the loop below has
    // nothing to do.
    if (!collections.isUndefined() && !collections.isObject()) {
        *error = QStringLiteral("collections is not an object");
        return false;
    }
    const QJsonObject byName = collections.toObject();
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        // The accounts are refused here because this form has no place for a password.
        if (isAccounts(*plan, it.key())) {
            *error = QStringLiteral("collections.%1: users go in \"users\", with their passwords").arg(it.key());
            return false;
        }
        // Creates the rows object at the first use of a name; null means that no collection of
        // that name is registered.
        SimSeedRowsBase *rows = plan->rowsOf(it.key());
        if (!rows) {
            *error = QStringLiteral("unknown collection \"%1\"").arg(it.key());
            return false;
        }
        if (!decodeCollection(*rows, it.value(), *plan, error))
            return false;
    }
    return true;
}

// ---- writing ---------------------------------------------------------------

// Explicit ids must be new, to the store and within the seed.
bool checkIds(SimStore &store, const SimSeedPlan &plan, const std::vector<SimSeedRowsBase *> &collections,
              QString *error)
{
    for (SimSeedRowsBase *rows : collections) {
        // One set per collection: the same id may appear in two collections, but not twice in one.
        QSet<int> seen;
        for (int i = 0; i < rows->size(); ++i) {
            const int id = rows->idAt(i);
            // An id of 0 or below asks the store to assign one, so there is nothing to compare.
            if (id <= 0)
                continue;
            if (rows->storeHas(store, id) || seen.contains(id)) {
                *error = QStringLiteral("%1: id %2 is already used").arg(recordLabel(plan, rows->collection(), i)).arg(id);
                return false;
            }
            seen.insert(id);
        }
    }
    return true;
}

// Makes the folders of a relative path below base, each the owner's alone.
void mkpathOwnerOnly(const QString &base, const QString &relative)
{
    QString path = base;
    // The leading "." stands for base itself, so that base is made and restricted as well. For
    // "a/b" the parts are ".", "a", "b", giving base, base/a and base/a/b; for a file directly in
    // base the relative path is "." and just base is handled.
    const QStringList parts = QString(QStringLiteral(".") + QLatin1Char('/') + relative).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part != QLatin1String("."))
            path += QLatin1Char('/') + part;
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

// Writes "user=" and "password=" lines in pairs, the form accountPassword reads back. With append
// set, the old content is read first and written again ahead of the new pairs, because QSaveFile
// replaces the whole file at commit.
bool writeAccountFile(const QString &dataDir, const std::vector<std::pair<QString, QString>> &accounts,
                      QString *error, bool append = false)
{
    QDir().mkpath(dataDir);
    QByteArray before;
    if (append) {
        QFile old(SimSeed::accountFile(dataDir));
        if (old.open(QIODevice::ReadOnly))
            before = old.readAll();
    }
    QSaveFile file(SimSeed::accountFile(dataDir));
    // Owner-only before the first byte is written.
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    file.write(before);
    for (const auto &[user, password] : accounts)
        file.write("user=" + user.toUtf8() + "\npassword=" + password.toUtf8() + "\n");
    // QSaveFile remembers a failed write and lets commit return false, which is why the writes
    // above are not checked one by one.
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

// Each area's seed version, from the parts that ran.
using Versions = std::map<QString, int>;

bool writeVersions(SimStore &store, const Versions &versions)
{
    bool ok = store.setMeta(kVersionedKey, QStringLiteral("1"));
    // setMeta stands before "&& ok", so the remaining versions are still attempted after one has
    // failed; the result is false if any failed.
    for (const auto &[area, version] : versions)
        ok = store.setMeta(SimSeed::versionKey(area), QString::number(version)) && ok;
    return ok;
}

// Runs the base parts, then the demo parts if asked, each between beginPart and endPart so that
// the plan can tell which rows came from which area and version. A part that calls since(3) must
// also declare at least version 3, because upgrade looks at the declared number to decide whether
// an area is behind.
Versions runParts(SimSeedPlan &plan, const SimSeedBook &book, bool demo)
{
    Versions versions;
    auto run = [&](const std::vector<SimSeedPart> &parts) {
        for (const SimSeedPart &part : parts) {
            plan.beginPart(QString::fromLatin1(part.area));
            part.run(plan);
            plan.endPart();
            // Several parts may share an area, and the highest version counts: parts of versions 1
            // and 3 give 3. A new entry starts at 0.
            int &v = versions[QString::fromLatin1(part.area)];
            v = std::max(v, part.version);
        }
    };
    run(book.base);
    if (demo)
        run(book.demo);
    return versions;
}

// With no list, every file of the plan is written, over an existing one if need be. With a list of
// indices into plan.files(), files already on disk are left as they are.
bool writeFiles(const SimSeedPlan &plan, const std::vector<int> *only, const QString &dataDir, QString *error)
{
    auto write = [&](const QString &name, const QByteArray &data) {
        QSaveFile file(QDir(dataDir).filePath(QStringLiteral("files/") + name));
        // QSaveFile puts its temporary file in the target's folder, so the folder has to exist
        // before open.
        mkpathOwnerOnly(QDir(dataDir).filePath(QStringLiteral("files")), QFileInfo(name).path());
        if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || file.write(data) != data.size() || !file.commit()) {
            *error = QStringLiteral("cannot write %1").arg(file.fileName());
            return false;
        }
        return true;
    };
    if (!only) {
        for (const auto &[name, data] : plan.files())
            if (!write(name, data))
                return false;
        return true;
    }
    for (int index : *only) {
        const auto &[name, data] = plan.files()[size_t(index)];
        // A file the store already has may be the user's own.
        if (!QFileInfo::exists(QDir(dataDir).filePath(QStringLiteral("files/") + name)) && !write(name, data))
            return false;
    }
    return true;
}

// Stores rows, password hashes and marks in one transaction. After the first failure ok turns
// false and the later steps are skipped, so that error keeps the first reason.
bool writePlan(SimStore &store, SimSeedPlan &plan, const std::vector<SimSeedRowsBase *> &collections,
               const QString &seedName, const Versions &versions, QString *error)
{
    bool ok = true;
    const bool committed = store.transaction([&] {
        for (SimSeedRowsBase *rows : collections) {
            // Explicit ids first, so that an assigned id never takes one the
            // seed asks for later.
            for (const bool explicitPass : {true, false}) {
                for (int i = 0; ok && i < rows->size(); ++i) {
                    if ((rows->idAt(i) > 0) == explicitPass && !rows->insertAt(store, i)) {
                        *error = QStringLiteral("cannot store %1").arg(recordLabel(plan, rows->collection(), i));
                        ok = false;
                    }
                }
            }
        }
        const SimCollectionRegistry::Collection *accounts = plan.collections().accounts();
        const SimSeedRowsBase *users = accounts ? plan.findRows(accounts->name) : nullptr;
        // Each hash costs tens of milliseconds on purpose: made side by side.
        std::vector<std::future<QString>> hashes;
        // The iteration count and the password are copied into the lambda on this thread, so the
        // workers do not touch the store.
        for (auto it = plan.passwords().begin(); users && it != plan.passwords().end(); ++it)
            hashes.push_back(std::async(std::launch::async, [password = it->second, rounds = store.passwordIterations()] {
                return SimPasswordHash::make(password, rounds);
            }));
        // The futures were pushed in the order of plan.passwords(), so walking both together pairs
        // each hash with its account. get waits for its worker, and the hashes are stored from
        // this thread alone.
        auto hash = hashes.begin();
        for (auto it = plan.passwords().begin(); ok && users && it != plan.passwords().end(); ++it, ++hash) {
            // The password's key is a row index. The id is looked up here, after the inserts,
            // since an account may have had none before.
            if (!store.setPasswordHash(users->idAt(it->first), hash->get())) {
                *error = QStringLiteral("cannot store the password of %1").arg(recordLabel(plan, accounts->name, it->first));
                ok = false;
            }
        }
        // Comes last and only if all went well: once the name is set, later starts take the store
        // as filled.
        if (ok && !(store.setMeta(kSeededKey, seedName) && writeVersions(store, versions))) {
            *error = QStringLiteral("cannot mark the store as seeded");
            ok = false;
        }
    });
    if (ok && !committed) {
        *error = QStringLiteral("the seed could not be committed");
        ok = false;
    }
    return ok;
}


// Whether a store seeded before versions were kept holds the area's first
// version: any of its records with an explicit id, or, for an area whose
// rows have none, any record in its collections.
bool holdsArea(SimStore &store, SimSeedPlan &plan, const QString &area)
{
    // Two rounds. The first looks for the area's own explicit ids in the store; the second, for
    // areas without such ids, settles for any record in the same collections. Rows of later
    // versions are ignored, as they say nothing about the first.
    bool anyExplicit = false;
    for (const SimSeedPlan::Segment &segment : plan.segments()) {
        if (segment.area != area || segment.version != 1)
            continue;
        for (const auto &[collection, indices] : segment.rows) {
            SimSeedRowsBase *rows = plan.findRows(collection);
            for (int i : indices) {
                const int id = rows->idAt(i);
                if (id > 0) {
                    anyExplicit = true;
                    if (rows->storeHas(store, id))
                        return true;
                }
            }
        }
    }
    // The area has explicit ids and the store has none of them, so the area counts as absent, even
    // if its collections hold records from elsewhere.
    if (anyExplicit)
        return false;
    for (const SimSeedPlan::Segment &segment : plan.segments()) {
        if (segment.area != area || segment.version != 1)
            continue;
        for (const auto &[collection, indices] : segment.rows)
            if (!indices.empty() && plan.findRows(collection)->storeCount(store) > 0)
                return true;
    }
    return false;
}

// Adds to a store seeded by a built-in seed what its areas lack.
bool upgrade(SimStore &store, const SimSeedBook &book, const QString &seeded, const QString &dataDir,
             QString *error)
{
    // Only stores filled from a built-in seed are extended. One filled from a file has a "file:"
    // name and is left alone, which counts as success.
    const bool demo = seeded == QLatin1String("demo");
    if (!demo && seeded != QLatin1String("empty"))
        return true;
    const bool versioned = !store.meta(kVersionedKey).isEmpty();
    // Known without running a part: most starts stop here.
    std::map<QString, int> wanted;
    // The two lists are told apart by address; for an "empty" store the loop ends before the demo
    // parts.
    for (const auto *parts : {&book.base, &book.demo}) {
        if (parts == &book.demo && !demo)
            break;
        for (const SimSeedPart &part : *parts)
            wanted[QString::fromLatin1(part.area)] = std::max(wanted[QString::fromLatin1(part.area)], part.version);
    }
    bool behind = false;
    for (const auto &[area, version] : wanted) {
        const QString stored = store.meta(SimSeed::versionKey(area));
        // With version 2 wanted, a stored "1" or no entry at all means behind, while "2" or "3"
        // does not.
        behind = behind || stored.isEmpty() || stored.toInt() < version;
    }
    if (!behind)
        return true;

    // The parts run in full again, since rows come from running them; what the store already has
    // is sorted out below.
    SimSeedPlan plan(book.collections);
    const Versions versions = runParts(plan, book, demo);
    std::vector<SimSeedRowsBase *> collections;
    if (!collectionsToWrite(plan, &collections, error))
        return false;
    std::map<QString, int> have;
    for (const auto &[area, version] : versions) {
        const QString stored = store.meta(SimSeed::versionKey(area));
        // A stored number counts as it is. Without one, a store that keeps versions has not had
        // this area, so 0; an older store is judged by its records and gets 1 or 0.
        have[area] = !stored.isEmpty() ? stored.toInt() : versioned ? 0 : holdsArea(store, plan, area) ? 1 : 0;
    }

    // What the store lacks: the rows of newer versions whose ids are free.
    std::map<QString, std::set<int>> picked;
    std::set<int> files;
    for (const SimSeedPlan::Segment &segment : plan.segments()) {
        // With version 1 in the store, segments of version 1 are passed over and those of 2 and
        // above are picked.
        if (segment.version <= have[segment.area])
            continue;
        for (const auto &[collection, indices] : segment.rows)
            picked[collection].insert(indices.begin(), indices.end());
        files.insert(segment.files.begin(), segment.files.end());
    }
    const SimCollectionRegistry::Collection *accounts = plan.collections().accounts();
    std::vector<std::pair<SimSeedRowsBase *, int>> inserts;
    std::vector<std::pair<QString, QString>> newAccounts;
    std::vector<int> newAccountRows;
    for (SimSeedRowsBase *rows : collections) {
        const auto it = picked.find(rows->collection());
        if (it == picked.end())
            continue;
        // Explicit ids go first, as in a first seeding, so that an assigned id cannot take one
        // still to come.
        for (const bool explicitPass : {true, false}) {
            for (int i : it->second) {
                const int id = rows->idAt(i);
                // A row whose id is taken is skipped, and with it its password: an existing
                // account keeps the one it has.
                if ((id > 0) != explicitPass || (id > 0 && rows->storeHas(store, id)))
                    continue;
                inserts.emplace_back(rows, i);
                if (accounts && rows->collection() == accounts->name && plan.passwords().count(i)) {
                    newAccountRows.push_back(i);
                    // An account without a name in the plan still gets its hash, but no entry in
                    // the account file, where a password is found by user name.
                    if (!plan.accountName(i).isEmpty())
                        newAccounts.emplace_back(plan.accountName(i), plan.passwords().at(i));
                }
            }
        }
    }
    // The file first: passwords that reached no file would be lost for good.
    if (!newAccounts.empty() && !writeAccountFile(dataDir, newAccounts, error, true))
        return false;
    bool ok = true;
    const bool committed = store.transaction([&] {
        for (const auto &[rows, i] : inserts) {
            if (ok && !rows->insertAt(store, i)) {
                *error = QStringLiteral("cannot store %1").arg(recordLabel(plan, rows->collection(), i));
                ok = false;
            }
        }
        const SimSeedRowsBase *users = accounts ? plan.findRows(accounts->name) : nullptr;
        for (int i : newAccountRows) {
            if (ok && !store.setPasswordHash(users->idAt(i),
                                             SimPasswordHash::make(plan.passwords().at(i), store.passwordIterations()))) {
                *error = QStringLiteral("cannot store the password of %1").arg(recordLabel(plan, accounts->name, i));
                ok = false;
            }
        }
        // Stores the versions of all areas that ran, including those for which no row was added,
        // so that the next start ends at the early check.
        if (ok && !writeVersions(store, versions)) {
            *error = QStringLiteral("cannot store the seed versions");
            ok = false;
        }
    });
    if (ok && !committed) {
        *error = QStringLiteral("the added seed data could not be committed");
        ok = false;
    }
    const std::vector<int> fileList(files.begin(), files.end());
    return ok && writeFiles(plan, &fileList, dataDir, error);
}

} // namespace

// The seed argument counts only for a store without a seed name; a filled store is upgraded
// according to the name it carries.
bool SimSeed::apply(SimStore &store, const SimSeedBook &book, const QString &seed, const QString &dataDir,
                    QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!store.isOpen())
        return fail(QStringLiteral("seed \"%1\": the store is not open").arg(seed));
    // The helpers write their reason without a null check, so they get this local string; fail
    // passes it on only if the caller gave an error pointer.
    QString why;
    const QString seeded = store.meta(kSeededKey);
    if (!seeded.isEmpty()) {
        if (!upgrade(store, book, seeded, dataDir, &why))
            return fail(QStringLiteral("adding the seed data of newer areas: %1").arg(why));
        return true;
    }

    SimSeedPlan plan(book.collections);
    QString seedName = seed;
    Versions versions;
    // The built-in names win over files: a file called demo in the working folder can be given as
    // "./demo".
    if (seed == QLatin1String("empty") || seed == QLatin1String("demo")) {
        versions = runParts(plan, book, seed == QLatin1String("demo"));
    } else if (QFileInfo(seed).isFile()) {
        seedName = QStringLiteral("file:") + QFileInfo(seed).absoluteFilePath();
        if (!readSeedFile(seed, &plan, &why))
            return fail(QStringLiteral("seed file \"%1\": %2").arg(seed, why));
    } else {
        return fail(QStringLiteral("unknown seed \"%1\": neither \"empty\", \"demo\" nor a file").arg(seed));
    }

    std::vector<SimSeedRowsBase *> collections;
    // Both checks come before the first write, so a seed refused here leaves the store and the
    // data folder as they were.
    if (!collectionsToWrite(plan, &collections, &why) || !checkIds(store, plan, collections, &why))
        return fail(QStringLiteral("seed \"%1\": %2").arg(seed, why));
    // The file first: passwords that reached no file would be lost for good.
    if (!plan.generated().empty() && !writeAccountFile(dataDir, plan.generated(), &why))
        return fail(QStringLiteral("seed \"%1\": %2").arg(seed, why));
    if (!writePlan(store, plan, collections, seedName, versions, &why))
        return fail(QStringLiteral("seed \"%1\": %2").arg(seed, why));
    if (!writeFiles(plan, nullptr, dataDir, &why))
        return fail(QStringLiteral("seed \"%1\": %2").arg(seed, why));
    return true;
}

QString SimSeed::versionKey(const QString &area)
{
    return QStringLiteral("seed_version.") + area;
}

QString SimSeed::accountFile(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("demo-account.txt"));
}

// Returns the password from the first matching pair, or an empty string if the file cannot be
// opened or has no such user.
QString SimSeed::accountPassword(const QString &dataDir, const QString &userName)
{
    QFile file(accountFile(dataDir));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    // The writer encodes names as UTF-8, so a name with other than ASCII letters matches only if
    // it is read the same way.
    in.setCodec("UTF-8");
    bool matched = false;
    const QString userLine = QStringLiteral("user=") + userName;
    const QLatin1String passwordPrefix("password=");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (matched && line.startsWith(passwordPrefix))
            return line.mid(passwordPrefix.size());
        // Set anew by each line, so a password counts only directly below its user line. Whole
        // lines are compared: "user=ann" does not match "user=anna".
        matched = line == userLine;
    }
    return QString();
}

// ---- SimSeedPlan and SimCollectionRegistry ----------------------------------

SimSeedRowsBase *SimSeedPlan::rowsOf(const QString &collection)
{
    // Repeated calls for one collection return the same object, so several parts can add to it.
    if (SimSeedRowsBase *existing = findRows(collection))
        return existing;
    const SimCollectionRegistry::Collection *known = m_collections.find(collection);
    if (!known)
        return nullptr;
    SimSeedRowsBase *rows = known->makeRows().release();
    // The plan owns the object from here on; callers hold a plain pointer that is valid as long as
    // the plan keeps the rows.
    m_rows.emplace(collection, std::unique_ptr<SimSeedRowsBase>(rows));
    return rows;
}

SimSeedRowsBase *SimSeedPlan::findRows(const QString &collection) const
{
    const auto it = m_rows.find(collection);
    return it == m_rows.end() ? nullptr : it->second.get();
}

// A name added again gets a second entry; the first stays in the list. Copies made earlier from
// that name are given the new data, so that they still equal their source.
void SimSeedPlan::addFile(const QString &name, const QByteArray &data)
{
    m_files.emplace_back(name, data);
    const auto copied = m_copied.find(name);
    if (copied == m_copied.end())
        return;
    // Each m_copied entry holds the index of the source's latest data and the indices of its
    // copies.
    copied->second.first = m_files.size() - 1;
    for (const size_t copy : copied->second.second)
        m_files[copy].second = data;
}

void SimSeedPlan::addFileCopy(const QString &name, const QString &from)
{
    auto copied = m_copied.find(from);
    if (copied == m_copied.end()) {
        // Searches from the end, so the latest entry of a name is used. last stays one above the
        // match: for files a, b, a and from "a" it stops at 3, index 2; 0 means not found.
        size_t last = m_files.size();
        while (last > 0 && m_files[last - 1].first != from)
            --last;
        if (last == 0) {
            // Only noted here, as a part has no way to return an error; collectionsToWrite later
            // fails the whole seed with it.
            m_errors << QStringLiteral("a copy of %1, which the plan does not hold").arg(from);
            return;
        }
        copied = m_copied.emplace(from, std::make_pair(last - 1, std::vector<size_t>())).first;
    }
    m_files.emplace_back(name, m_files[copied->second.first].second);
    copied->second.second.push_back(m_files.size() - 1);
}

void SimSeedPlan::beginPart(const QString &area)
{
    m_partArea = area;
    m_partVersion = 1;
    m_inPart = true;
    openSegment();
}

void SimSeedPlan::since(int version)
{
    // Outside a part there is no segment to split, so the call does nothing.
    if (!m_inPart)
        return;
    Q_ASSERT_X(version >= m_partVersion, "SimSeedPlan::since", "versions rise within a part");
    // What was added so far belongs to the old version, so its segment must be closed before the
    // number changes.
    closeSegment();
    m_partVersion = version;
    openSegment();
}

void SimSeedPlan::endPart()
{
    if (m_inPart)
        closeSegment();
    m_inPart = false;
}

// Records what the plan holds now, so that closeSegment can find what was added since. Rows with
// ids are remembered by id, and those without just by their number.
void SimSeedPlan::openSegment()
{
    m_snapshot = Snapshot();
    for (const auto &[name, rows] : m_rows) {
        auto &entry = m_snapshot.rows[name];
        for (int i = 0; i < rows->size(); ++i) {
            const int id = rows->idAt(i);
            if (id > 0)
                entry.first.push_back(id);
            else
                ++entry.second;
        }
        // closeSegment looks ids up by binary search, which needs them sorted.
        std::sort(entry.first.begin(), entry.first.end());
    }
    m_snapshot.files = m_files.size();
}

// Turns the difference from the snapshot into a segment of row and file indices. Rows are told
// apart by id, so a changed row that keeps its id is not new and does not reach stores that
// already have it.
void SimSeedPlan::closeSegment()
{
    Segment segment;
    segment.area = m_partArea;
    segment.version = m_partVersion;
    for (const auto &[name, rows] : m_rows) {
        const auto before = m_snapshot.rows.find(name);
        const std::vector<int> noIds;
        const std::vector<int> &ids = before == m_snapshot.rows.end() ? noIds : before->second.first;
        int idlessBefore = before == m_snapshot.rows.end() ? 0 : before->second.second;
        std::vector<int> added;
        for (int i = 0; i < rows->size(); ++i) {
            const int id = rows->idAt(i);
            // Rows without an id can only be counted: the first ones, as many as the snapshot had,
            // are taken as old. With 2 before and 3 now, the counter reads 2, 1, 0 and the third
            // is added.
            if (id > 0 ? !std::binary_search(ids.begin(), ids.end(), id) : idlessBefore-- <= 0)
                added.push_back(i);
        }
        if (!added.empty())
            segment.rows.emplace(name, std::move(added));
    }
    // Files are only appended to the list, so all from the old size on are new.
    for (size_t i = m_snapshot.files; i < m_files.size(); ++i)
        segment.files.push_back(int(i));
    m_segments.push_back(std::move(segment));
}

QString SimSeedPlan::generatePassword()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString password;
    // sizeof counts the closing zero byte, so the bound is 62 and the index runs from 0 to 61.
    // Letters and digits alone also keep each password on one line of the account file.
    for (int i = 0; i < 16; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
    return password;
}

// The pointer leads into m_collections and should not be kept across addCollection, which grows
// that container.
const SimCollectionRegistry::Collection *SimCollectionRegistry::find(const QString &name) const
{
    for (const Collection &c : m_collections) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

// At most one collection has the flag, as addCollection refuses a second.
const SimCollectionRegistry::Collection *SimCollectionRegistry::accounts() const
{
    for (const Collection &c : m_collections) {
        if (c.accounts)
            return &c;
    }
    return nullptr;
}

void SimCollectionRegistry::addCollection(Collection collection)
{
    // The first registration stays and the second is dropped. Where assertions are compiled in,
    // the program stops; otherwise it logs and goes on.
    if (find(collection.name) || (collection.accounts && accounts())) {
        qCritical() << "sim collections:" << collection.name << "registered twice";
        Q_ASSERT_X(false, "SimCollectionRegistry", "a collection or the accounts registered twice");
        return;
    }
    m_collections.push_back(std::move(collection));
}
