/*
 * Writes the store into a zip archive with a manifest, finds such an archive again by its remote
 * name, and puts its contents back into the store. Creating goes from a copy of the database to a
 * hidden temporary zip, which gets its final name as the last step. Restoring runs the other way:
 * size and entry list first, then the manifest, then the database unpacked to a temporary file and
 * handed to the store. Both directions share the format constants, the instance id in the store's
 * meta data and the mapping from kind to collections. Functions report failure by their return
 * value and put the reason in the caller's optional text.
 */
#include "sim/handlers/serverbackup.h"

#include "sim/records/alarmrecords.h"
#include "sim/handlers/user.h"
#include "sim/simserver.h"
#include "sim/store/simstore.h"
#include "util/safepath.h"

#include <KZip>
#include <KArchiveDirectory>
#include <KArchiveFile>

#include <QtCore/QBuffer>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRandomGenerator>
#include <QtCore/QRegExp>
#include <QtCore/QUuid>

#include <memory>

namespace {

// Written by create and compared for equality by restore, so changing the name or the version
// makes existing archives refused.
const QString kFormat = QStringLiteral("kelvane-sim-backup");
constexpr int kFormatVersion = 1;
const QString kManifestEntry = QStringLiteral("manifest.json");
const QString kStoreEntry = QStringLiteral("store.sqlite");
// The store's meta key naming this simulator's data, so that a backup is
// restored only where it was made.
const QString kInstanceKey = QStringLiteral("sim_instance");

// Returns false so that a bool function can refuse in one statement; functions that answer a text
// call it and return an empty one themselves.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// Empty: every collection.
QStringList collectionsOfKind(int kind)
{
    switch (kind) {
    case 3: return {simcollection::kOperationLog};
    case 4: return {simcollection::kAlarm};
    // Kinds 1 and 2 both end here, but so would an unknown number such as 7, which would then mean
    // every collection. Callers therefore check the range 1 to 4 before they use the result.
    default: return {};
    }
}

QString folderPath(SimServer &server)
{
    return QDir(server.filesDir()).filePath(SimServerBackup::folderName());
}

// Owner-only, like every stored file.
bool makeFolder(const QString &path)
{
    // mkpath also succeeds on a folder that already exists, so the permissions are set again with
    // each backup.
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Creates the id on first use and stores it before answering. An empty result means it could not
// be stored, and no backup may then be made, as no later restore could match it.
QString instanceId(SimStore &store)
{
    QString id = store.meta(kInstanceKey);
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (!store.setMeta(kInstanceKey, id))
            return QString();
    }
    return id;
}

// A unique name beside the target that no request can name (leading dot).
QString tempPath(const QString &dir, const QString &what)
{
    return QDir(dir).filePath(QStringLiteral(".%1-%2.tmp")
                                      .arg(what)
                                      .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

// Reads one entry whole, refusing more than limit bytes whatever the
// archive declares.
bool readEntry(const KArchiveFile *file, qint64 limit, QIODevice *out, QString *error)
{
    // The declared size allows an early refusal; the running total below is what really holds the
    // limit. With a limit of 65536, a first chunk of 65536 bytes passes, and one more byte makes
    // 65537 and is refused before it is written.
    if (file->size() > limit)
        return fail(error, QStringLiteral("entry %1 too large").arg(file->name()));
    std::unique_ptr<QIODevice> in(file->createDevice());
    if (!in || !in->isOpen())
        return fail(error, QStringLiteral("entry %1 unreadable").arg(file->name()));
    qint64 total = 0;
    QByteArray chunk;
    while (!(chunk = in->read(64 * 1024)).isEmpty()) {
        total += chunk.size();
        if (total > limit)
            return fail(error, QStringLiteral("entry %1 too large").arg(file->name()));
        if (out->write(chunk) != chunk.size())
            return fail(error, QStringLiteral("cannot write entry %1").arg(file->name()));
    }
    return true;
}

} // namespace

QString SimServerBackup::folderName()
{
    return QStringLiteral("TelvarDatabase");
}

QString SimServerBackup::create(SimServer &server, int kind, QString *error)
{
    if (kind < 1 || kind > 4) {
        fail(error, QStringLiteral("unknown backup kind"));
        return QString();
    }
    SimStore &store = server.store();
    const QString folder = folderPath(server);
    if (!makeFolder(folder)) {
        fail(error, QStringLiteral("cannot create the backup folder"));
        return QString();
    }
    const QString instance = instanceId(store);
    if (instance.isEmpty()) {
        fail(error, QStringLiteral("cannot name this store"));
        return QString();
    }
    const QStringList collections = collectionsOfKind(kind);
    const QString dbCopy = tempPath(folder, QStringLiteral("store"));
    // The store makes the copy, under a temporary name in the backup folder, and the zip is then
    // filled from that file and not from the live database.
    if (!store.backupTo(dbCopy, collections, error))
        return QString();

    QJsonObject manifest;
    manifest.insert(QStringLiteral("format"), kFormat);
    manifest.insert(QStringLiteral("format_version"), kFormatVersion);
    manifest.insert(QStringLiteral("instance"), instance);
    manifest.insert(QStringLiteral("schema"), store.schemaVersion());
    manifest.insert(QStringLiteral("kind"), kind);
    manifest.insert(QStringLiteral("collections"), QJsonArray::fromStringList(collections));
    manifest.insert(QStringLiteral("created"), QDateTime::currentDateTime().toString(Qt::ISODate));

    // The random part is 0 to 65535 as four hex digits, so 2623 becomes "0a3f". It separates
    // backups of one kind made in the same millisecond.
    const QString name = QStringLiteral("backup-%1-%2-%3.zip")
                                 .arg(kind)
                                 .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss-zzz")))
                                 .arg(QRandomGenerator::global()->bounded(0x10000), 4, 16, QLatin1Char('0'));
    const QString target = QDir(folder).filePath(name);
    const QString zipTemp = tempPath(folder, QStringLiteral("zip"));
    bool ok = false;
    {
        // The zip's directory is written on close, so close counts towards success. The block ends
        // the archive object before the file is renamed. Mode 0100600 marks the manifest as a
        // regular file that its owner can read and write.
        KZip zip(zipTemp);
        ok = zip.open(QIODevice::WriteOnly)
             && zip.writeFile(kManifestEntry, QJsonDocument(manifest).toJson(), 0100600)
             && zip.addLocalFile(dbCopy, kStoreEntry) && zip.close();
        if (!ok)
            fail(error, zip.errorString());
    }
    QFile::remove(dbCopy);
    // Permissions are narrowed before the file gets its visible name. QFile::rename does not
    // overwrite, so a name already taken makes the backup fail and leaves the older file alone.
    ok = ok && QFile::setPermissions(zipTemp, QFileDevice::ReadOwner | QFileDevice::WriteOwner)
         && QFile::rename(zipTemp, target);
    if (!ok) {
        QFile::remove(zipTemp);
        // Keeps a more exact reason set earlier. This works only if the caller passes in an empty
        // text.
        if (error && error->isEmpty())
            *error = QStringLiteral("cannot write the backup");
        return QString();
    }
    return folderName() + QLatin1Char('\\') + name;
}

QString SimServerBackup::resolveArchive(SimServer &server, const QString &remoteName, QString *error)
{
    // Exactly "TelvarDatabase" and one plain file name, split at either slash.
    const QStringList parts = remoteName.split(QRegExp(QStringLiteral("[/\\\\]")));
    // "TelvarDatabase/a.zip" gives two parts and goes on, while "TelvarDatabase/x/a.zip" gives
    // three and is refused. Refusing a leading dot also keeps the temporary files of a running
    // backup out of reach.
    if (parts.size() != 2 || parts.at(0) != folderName() || parts.at(1).isEmpty()
        || parts.at(1) == QLatin1String(".") || parts.at(1) == QLatin1String("..")
        || parts.at(1).startsWith(QLatin1Char('.'))) {
        fail(error, QStringLiteral("not a file of the backup folder"));
        return QString();
    }
    const QString path = SafePath::resolve(folderPath(server), parts.at(1));
    const QFileInfo info(path);
    if (path.isEmpty() || info.isSymLink() || !info.isFile()) {
        fail(error, QStringLiteral("no such backup file"));
        return QString();
    }
    return path;
}

bool SimServerBackup::restore(SimServer &server, const QString &archivePath, QString *error)
{
    SimStore &store = server.store();
    const QFileInfo info(archivePath);
    if (info.isSymLink() || !info.isFile())
        return fail(error, QStringLiteral("no such backup file"));
    if (info.size() > kMaxArchiveBytes)
        return fail(error, QStringLiteral("the archive is too large"));

    KZip zip(archivePath);
    if (!zip.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("not a zip archive"));
    const KArchiveDirectory *root = zip.directory();
    QStringList names = root ? root->entries() : QStringList();
    // Sorted because the archive's entry order is not fixed; the list compared against must stay
    // in alphabetical order too. A missing root gives an empty list and fails here, so root and
    // both entries can be used below without a null check.
    names.sort();
    if (names != QStringList{kManifestEntry, kStoreEntry})
        return fail(error, QStringLiteral("the archive holds other entries than a backup's"));
    const KArchiveEntry *manifestEntry = root->entry(kManifestEntry);
    const KArchiveEntry *storeEntry = root->entry(kStoreEntry);
    if (!manifestEntry->isFile() || !storeEntry->isFile() || !manifestEntry->symLinkTarget().isEmpty()
        || !storeEntry->symLinkTarget().isEmpty())
        return fail(error, QStringLiteral("the archive's entries are no plain files"));

    QBuffer manifestBytes;
    manifestBytes.open(QIODevice::WriteOnly);
    if (!readEntry(static_cast<const KArchiveFile *>(manifestEntry), kMaxManifestBytes, &manifestBytes, error))
        return false;
    // Text that is not JSON gives an empty object, whose values read as an empty text or 0, so the
    // format comparison refuses it.
    const QJsonObject manifest = QJsonDocument::fromJson(manifestBytes.data()).object();
    const int kind = manifest.value(QStringLiteral("kind")).toInt();
    if (manifest.value(QStringLiteral("format")).toString() != kFormat
        || manifest.value(QStringLiteral("format_version")).toInt() != kFormatVersion)
        return fail(error, QStringLiteral("not a backup of this simulator"));
    // Reads the id without creating one. The second test matters when neither side has an id,
    // since two empty texts would otherwise count as a match.
    if (manifest.value(QStringLiteral("instance")).toString() != store.meta(kInstanceKey)
        || store.meta(kInstanceKey).isEmpty())
        return fail(error, QStringLiteral("the backup was made by another server"));
    if (manifest.value(QStringLiteral("schema")).toInt() != store.schemaVersion())
        return fail(error, QStringLiteral("the backup's schema version is not supported"));
    if (kind < 1 || kind > 4)
        return fail(error, QStringLiteral("unknown backup kind"));

    const QString dbTemp = tempPath(store.dataDir(), QStringLiteral("restore"));
    bool ok = false;
    {
        QFile out(dbTemp);
        // NewOnly refuses a file that already exists, and the permissions are set before any data
        // is written. The flush brings out write errors still held in the buffer, and the block
        // closes the file before the store reads it.
        ok = out.open(QIODevice::WriteOnly | QIODevice::NewOnly)
             && out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
             && readEntry(static_cast<const KArchiveFile *>(storeEntry), kMaxStoreBytes, &out, error)
             && out.flush();
        if (!ok && error && error->isEmpty())
            *error = QStringLiteral("cannot unpack the backup");
    }
    zip.close();
    // The collections come from the kind, never from the archive's own list.
    ok = ok && store.restoreFrom(dbTemp, collectionsOfKind(kind), error);
    QFile::remove(dbTemp);
    // SQLite names its rollback journal after the database with this suffix. Usually there is
    // none, and the failed removal is ignored.
    QFile::remove(dbTemp + QStringLiteral("-journal"));
    return ok;
}
