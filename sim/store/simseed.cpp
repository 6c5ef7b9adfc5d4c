#include "sim/store/simseed.h"

#include "sim/store/simpasswordhash.h"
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

#include <future>
#include <utility>
#include <vector>

namespace {

const QString kSeededKey = QStringLiteral("seeded");
const QString kUsersKey = QStringLiteral("users");
const QString kCollectionsKey = QStringLiteral("collections");

bool isAccounts(const SimSeedPlan &plan, const QString &collection)
{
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
    if (!plan.errors().isEmpty()) {
        *error = plan.errors().join(QStringLiteral("; "));
        return false;
    }
    for (const auto &[name, rows] : plan.allRows()) {
        const SimCollectionRegistry::Collection *known = plan.collections().find(name);
        if (!known || known->typeKey != rows->typeKey()) {
            *error = QStringLiteral("collection \"%1\" is not registered with that record type").arg(name);
            return false;
        }
    }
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
        const int index = rows.size();
        if (!(password.isUndefined() || password.isString()) || !rows.appendJson(entry.value(QStringLiteral("record")))) {
            *error = QStringLiteral("%1 is not a valid user entry").arg(recordLabel(*plan, accounts->name, i));
            return false;
        }
        if (password.isString())
            plan->passwords()[index] = password.toString();
    }
    return true;
}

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
    for (const QString &key : root.keys()) {
        if (key != kUsersKey && key != kCollectionsKey) {
            *error = QStringLiteral("unknown key \"%1\" (expected \"users\" and \"collections\")").arg(key);
            return false;
        }
    }
    if (root.contains(kUsersKey) && !decodeUsers(root.value(kUsersKey), plan, error))
        return false;

    const QJsonValue collections = root.value(kCollectionsKey);
    if (!collections.isUndefined() && !collections.isObject()) {
        *error = QStringLiteral("collections is not an object");
        return false;
    }
    const QJsonObject byName = collections.toObject();
    for (auto it = byName.begin(); it != byName.end(); ++it) {
        if (isAccounts(*plan, it.key())) {
            *error = QStringLiteral("collections.%1: users go in \"users\", with their passwords").arg(it.key());
            return false;
        }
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
        QSet<int> seen;
        for (int i = 0; i < rows->size(); ++i) {
            const int id = rows->idAt(i);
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
    const QStringList parts = QString(QStringLiteral(".") + QLatin1Char('/') + relative).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        if (part != QLatin1String("."))
            path += QLatin1Char('/') + part;
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
}

bool writeAccountFile(const QString &dataDir, const std::vector<std::pair<QString, QString>> &accounts,
                      QString *error)
{
    QDir().mkpath(dataDir);
    QSaveFile file(SimSeed::accountFile(dataDir));
    // Owner-only before the first byte is written.
    if (!file.open(QIODevice::WriteOnly)
        || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    for (const auto &[user, password] : accounts)
        file.write("user=" + user.toUtf8() + "\npassword=" + password.toUtf8() + "\n");
    if (!file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

bool writePlan(SimStore &store, SimSeedPlan &plan, const std::vector<SimSeedRowsBase *> &collections,
               const QString &seedName, QString *error)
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
        for (auto it = plan.passwords().begin(); users && it != plan.passwords().end(); ++it)
            hashes.push_back(std::async(std::launch::async, [password = it->second, rounds = store.passwordIterations()] {
                return SimPasswordHash::make(password, rounds);
            }));
        auto hash = hashes.begin();
        for (auto it = plan.passwords().begin(); ok && users && it != plan.passwords().end(); ++it, ++hash) {
            if (!store.setPasswordHash(users->idAt(it->first), hash->get())) {
                *error = QStringLiteral("cannot store the password of %1").arg(recordLabel(plan, accounts->name, it->first));
                ok = false;
            }
        }
        if (ok && !store.setMeta(kSeededKey, seedName)) {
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

} // namespace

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
    if (!store.meta(kSeededKey).isEmpty())
        return true;

    SimSeedPlan plan(book.collections);
    QString seedName = seed;
    QString why;
    if (seed == QLatin1String("empty") || seed == QLatin1String("demo")) {
        for (auto part : book.base)
            part(plan);
        if (seed == QLatin1String("demo")) {
            for (auto part : book.demo)
                part(plan);
        }
    } else if (QFileInfo(seed).isFile()) {
        seedName = QStringLiteral("file:") + QFileInfo(seed).absoluteFilePath();
        if (!readSeedFile(seed, &plan, &why))
            return fail(QStringLiteral("seed file \"%1\": %2").arg(seed, why));
    } else {
        return fail(QStringLiteral("unknown seed \"%1\": neither \"empty\", \"demo\" nor a file").arg(seed));
    }

    std::vector<SimSeedRowsBase *> collections;
    if (!collectionsToWrite(plan, &collections, &why) || !checkIds(store, plan, collections, &why))
        return fail(QStringLiteral("seed \"%1\": %2").arg(seed, why));
    // The file first: passwords that reached no file would be lost for good.
    if (!plan.generated().empty() && !writeAccountFile(dataDir, plan.generated(), &why))
        return fail(QStringLiteral("seed \"%1\": %2").arg(seed, why));
    if (!writePlan(store, plan, collections, seedName, &why))
        return fail(QStringLiteral("seed \"%1\": %2").arg(seed, why));
    for (const auto &[name, data] : plan.files()) {
        QSaveFile file(QDir(dataDir).filePath(QStringLiteral("files/") + name));
        mkpathOwnerOnly(QDir(dataDir).filePath(QStringLiteral("files")), QFileInfo(name).path());
        if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
            || file.write(data) != data.size() || !file.commit())
            return fail(QStringLiteral("seed \"%1\": cannot write %2").arg(seed, file.fileName()));
    }
    return true;
}

QString SimSeed::accountFile(const QString &dataDir)
{
    return QDir(dataDir).filePath(QStringLiteral("demo-account.txt"));
}

QString SimSeed::accountPassword(const QString &dataDir, const QString &userName)
{
    QFile file(accountFile(dataDir));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    bool matched = false;
    const QString userLine = QStringLiteral("user=") + userName;
    const QLatin1String passwordPrefix("password=");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (matched && line.startsWith(passwordPrefix))
            return line.mid(passwordPrefix.size());
        matched = line == userLine;
    }
    return QString();
}

// ---- SimSeedPlan and SimCollectionRegistry ----------------------------------

SimSeedRowsBase *SimSeedPlan::rowsOf(const QString &collection)
{
    if (SimSeedRowsBase *existing = findRows(collection))
        return existing;
    const SimCollectionRegistry::Collection *known = m_collections.find(collection);
    if (!known)
        return nullptr;
    SimSeedRowsBase *rows = known->makeRows().release();
    m_rows.emplace(collection, std::unique_ptr<SimSeedRowsBase>(rows));
    return rows;
}

SimSeedRowsBase *SimSeedPlan::findRows(const QString &collection) const
{
    const auto it = m_rows.find(collection);
    return it == m_rows.end() ? nullptr : it->second.get();
}

QString SimSeedPlan::generatePassword()
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString password;
    for (int i = 0; i < 16; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
    return password;
}

const SimCollectionRegistry::Collection *SimCollectionRegistry::find(const QString &name) const
{
    for (const Collection &c : m_collections) {
        if (c.name == name)
            return &c;
    }
    return nullptr;
}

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
    if (find(collection.name) || (collection.accounts && accounts())) {
        qCritical() << "sim collections:" << collection.name << "registered twice";
        Q_ASSERT_X(false, "SimCollectionRegistry", "a collection or the accounts registered twice");
        return;
    }
    m_collections.push_back(std::move(collection));
}
