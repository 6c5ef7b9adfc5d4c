/*
 * Packs a file or folder into a zip and unpacks one into an existing folder, answering with a
 * result code. Unpacking has two phases: planUnpacking() checks the names stored in the archive,
 * opens it with KZip and lists each entry with its resolved path, and then the entries are
 * written. Nothing is written until the whole plan has passed. unzipTilePackage() adds a filter on
 * names and caps on size between the two phases. The KZip must stay alive until writing ends,
 * because the plan points into it.
 */
#include "common/telvarfilezippath.h"

#include "util/safepath.h"

#include <KZip>

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLoggingCategory>
#include <QtCore/QSaveFile>
#include <QtCore/QScopedPointer>

#include <memory>

Q_LOGGING_CATEGORY(lcZip, "kelvane.common.zip")

namespace {

QString localPath(const char *utf8)
{
    // A null pointer becomes an empty path, which the public functions answer with
    // InvalidArgument.
    QString path = QString::fromUtf8(utf8 ? utf8 : "");
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

quint32 le32(const uchar *p)
{
    // Built byte by byte, so neither the alignment of p nor the machine's byte order matters: 50
    // 4b 05 06 gives 0x06054b50.
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 le16(const uchar *p)
{
    return quint16(p[0] | p[1] << 8);
}

quint64 le64(const uchar *p)
{
    return quint64(le32(p)) | quint64(le32(p + 4)) << 32;
}

// The entry names exactly as the archive's central directory stores them.
// KZip tidies names while reading ("/abs" becomes "abs", "a/../../b" becomes
// "../b"), so an absolute name can only be recognised here.
bool rawEntryNames(const QString &archive, QStringList *names)
{
    QFile file(archive);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // The end record has 22 fixed bytes and a comment of up to 65535, so it is looked for in that
    // much of the file's tail. A file under 22 bytes cannot hold one.
    const qint64 tailSize = qMin<qint64>(size, 22 + 65535);
    if (tailSize < 22 || !file.seek(size - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize);
    const auto *t = reinterpret_cast<const uchar *>(tail.constData());
    qint64 eocd = -1;
    // Searches backwards from the last place where a whole record fits, since a comment may follow
    // the record. The start at size - 22 also keeps the fixed-field reads below inside the buffer.
    for (qint64 i = tail.size() - 22; i >= 0; --i) {
        if (le32(t + i) == 0x06054b50) {
            eocd = i;
            break;
        }
    }
    if (eocd < 0)
        return false;
    quint64 count = le16(t + eocd + 10);
    quint64 cdOffset = le32(t + eocd + 16);
    // A field filled with ones means the real value did not fit and stands in the Zip64 record.
    if (count == 0xffff || cdOffset == 0xffffffffu) {
        // Zip64: the locator right before the record points at the real figures.
        if (eocd < 20 || le32(t + eocd - 20) != 0x07064b50)
            return false;
        // The locator is 20 bytes long and holds the Zip64 record's file offset at its byte 8.
        if (!file.seek(qint64(le64(t + eocd - 20 + 8))))
            return false;
        const QByteArray z64 = file.read(56);
        const auto *z = reinterpret_cast<const uchar *>(z64.constData());
        if (z64.size() < 56 || le32(z) != 0x06064b50)
            return false;
        count = le64(z + 32);
        cdOffset = le64(z + 48);
    }
    if (!file.seek(qint64(cdOffset)))
        return false;
    for (quint64 n = 0; n < count; ++n) {
        const QByteArray header = file.read(46);
        const auto *h = reinterpret_cast<const uchar *>(header.constData());
        // A count larger than the real number of entries ends here, at a short read or a wrong
        // signature, and not in an endless loop.
        if (header.size() < 46 || le32(h) != 0x02014b50)
            return false;
        const int nameLength = le16(h + 28);
        // The extra field and the comment follow the name and must be skipped to reach the next
        // header: with lengths 9 and 4, the file moves on by 13 bytes.
        const int skip = le16(h + 30) + le16(h + 32);
        const QByteArray name = file.read(nameLength);
        if (name.size() != nameLength || (skip > 0 && !file.seek(file.pos() + skip)))
            return false;
        names->append(QString::fromUtf8(name));
    }
    return true;
}

// An entry accepted for unpacking. The entry pointer is borrowed from the open archive and must
// not be deleted.
struct Planned
{
    const KArchiveEntry *entry;
    QString path; // inside the target
};

// Collects every entry below dir with its place under target; false on the
// first entry that would land outside it.
bool plan(const KArchiveDirectory *dir, const QString &prefix, const QString &target, QVector<Planned> *out)
{
    const QStringList names = dir->entries();
    for (const QString &name : names) {
        const KArchiveEntry *entry = dir->entry(name);
        const QString relative = prefix.isEmpty() ? name : prefix + QLatin1Char('/') + name;
        const QString path = SafePath::resolve(target, relative);
        // An empty result from SafePath::resolve() counts as a refusal. Symbolic links are refused
        // too, whatever they point at, so unpacking never creates one.
        if (!entry || path.isEmpty() || name == QLatin1String("..") || name == QLatin1String(".")
            || !entry->symLinkTarget().isEmpty()) {
            qCWarning(lcZip) << "TelvarFileZipPath: refusing the archive entry" << relative;
            return false;
        }
        // A directory is listed before its children, so empty directories are kept and parents are
        // made first.
        out->append({entry, path});
        if (entry->isDirectory() && !plan(static_cast<const KArchiveDirectory *>(entry), relative, target, out))
            return false;
    }
    return true;
}

bool writeEntry(const KArchiveFile *file, const QString &path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // createDevice() hands over a new device, which the scoped pointer deletes on each way out.
    QScopedPointer<QIODevice> in(file->createDevice());
    // QSaveFile writes to a temporary file and puts it at path on commit(). The early returns
    // below therefore leave a file already at path as it was.
    QSaveFile out(path);
    if (!in || !in->open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    for (;;) {
        const qint64 n = in->read(buffer, sizeof buffer);
        if (n < 0)
            return false;
        // Zero bytes mean the end of the entry, while a negative count above is a read error.
        if (n == 0)
            break;
        if (out.write(buffer, n) != n)
            return false;
    }
    return out.commit();
}

// KArchive's own addLocalDirectory leaves empty directories out; every
// directory gets an entry here so that an unpacked tree looks like the packed one.
bool addTree(KZip &zip, const QString &path, const QString &name)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return zip.addLocalFile(path, name);
    if (!zip.writeDir(name, QString(), QString(), 040755, info.lastRead(), info.lastModified(),
                      info.metadataChangeTime()))
        return false;
    // Hidden and system entries are asked for by name because QDir leaves them out otherwise.
    // Sorting gives the entries a steady order.
    const QStringList children =
            QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &child : children) {
        if (!addTree(zip, path + QLatin1Char('/') + child, name + QLatin1Char('/') + child))
            return false;
    }
    return true;
}

} // namespace

int TelvarFileZipPath::zipFileToDirectory(const char *source, const char *target)
{
    // Cleaning drops a trailing slash, which would leave fileName() empty: "/data/photos/" becomes
    // "/data/photos", and the entries start with "photos".
    const QString sourcePath = QDir::cleanPath(localPath(source));
    QString targetPath = localPath(target);
    if (sourcePath.isEmpty() || targetPath.isEmpty())
        return InvalidArgument;
    const QFileInfo sourceInfo(sourcePath);
    if (!sourceInfo.exists())
        return SourceMissing;
    const QString name = sourceInfo.fileName();
    // A target that is an existing folder gets the archive inside it, so packing "photos" into
    // "/backup" writes "/backup/photos.zip". Another target is taken as the archive's own path.
    if (QFileInfo(targetPath).isDir())
        targetPath = QDir(targetPath).filePath(name + QStringLiteral(".zip"));
    if (!QDir().mkpath(QFileInfo(targetPath).absolutePath()))
        return WriteFailed;

    KZip zip(targetPath);
    if (!zip.open(QIODevice::WriteOnly))
        return WriteFailed;
    const bool added = addTree(zip, sourcePath, name);
    // close() stands first so that it runs even when adding failed. It also writes the zip's
    // directory, so its failure spoils the archive as much as a failed entry does.
    if (!zip.close() || !added) {
        qCWarning(lcZip) << "TelvarFileZipPath: cannot write" << targetPath << zip.errorString();
        // Removes what was written, so a failed run leaves no partial archive under the target
        // name.
        QFile::remove(targetPath);
        return WriteFailed;
    }
    return Ok;
}

namespace {

// An archive read for unpacking into target: the paths checked, every raw
// entry name kept inside target, and the entries planned; or the code of
// the first failure. The planned entries point into zip.
int planUnpacking(const char *source, const char *target, std::unique_ptr<KZip> &zip, QString &targetPath,
                  QVector<Planned> &entries)
{
    const QString sourcePath = localPath(source);
    targetPath = localPath(target);
    if (sourcePath.isEmpty() || targetPath.isEmpty())
        return TelvarFileZipPath::InvalidArgument;
    if (!QFileInfo(sourcePath).isFile())
        return TelvarFileZipPath::SourceMissing;
    // The target folder must exist already; unlike packing, unpacking does not create it.
    if (!QFileInfo(targetPath).isDir())
        return TelvarFileZipPath::TargetMissing;

    QStringList rawNames;
    if (!rawEntryNames(sourcePath, &rawNames)) {
        qCWarning(lcZip) << "TelvarFileZipPath: no readable zip directory in" << sourcePath;
        return TelvarFileZipPath::OpenFailed;
    }
    // One refused name rejects the whole archive, before KZip opens it.
    for (const QString &name : qAsConst(rawNames)) {
        if (SafePath::resolve(targetPath, name).isEmpty()) {
            qCWarning(lcZip) << "TelvarFileZipPath: refusing the archive entry" << name;
            return TelvarFileZipPath::UnsafeEntry;
        }
    }
    // The caller owns the archive through this reference, which keeps the planned entry pointers
    // valid after the return.
    zip = std::make_unique<KZip>(sourcePath);
    if (!zip->open(QIODevice::ReadOnly)) {
        qCWarning(lcZip) << "TelvarFileZipPath: cannot read" << sourcePath << zip->errorString();
        return TelvarFileZipPath::OpenFailed;
    }
    if (!plan(zip->directory(), QString(), targetPath, &entries))
        return TelvarFileZipPath::UnsafeEntry;
    return TelvarFileZipPath::Ok;
}

} // namespace

int TelvarFileZipPath::unzipFileToDirectory(const char *source, const char *target)
{
    std::unique_ptr<KZip> zip;
    QString targetPath;
    QVector<Planned> entries;
    // A nonzero code is a failure and is passed on unchanged, which relies on Ok being 0.
    if (const int code = planUnpacking(source, target, zip, targetPath, entries))
        return code;
    for (const Planned &p : qAsConst(entries)) {
        const bool ok = p.entry->isDirectory()
                ? QDir().mkpath(p.path)
                : writeEntry(static_cast<const KArchiveFile *>(p.entry), p.path);
        if (!ok) {
            qCWarning(lcZip) << "TelvarFileZipPath: cannot write" << p.path;
            // Stops at the first failure; entries written before it stay in the target folder.
            return WriteFailed;
        }
    }
    return Ok;
}

int TelvarFileZipPath::unzipTilePackage(const char *source, const char *target, qint64 maxTileBytes,
                                        qint64 maxTotalBytes)
{
    std::unique_ptr<KZip> zip;
    QString targetPath;
    QVector<Planned> entries;
    if (const int code = planUnpacking(source, target, zip, targetPath, entries))
        return code;
    // Takes three numeric levels and a lower-case extension: "12/2200/1343.png" matches,
    // "12/2200/notes.txt" and "tiles/12/2200/1343.png" do not.
    static const QRegularExpression tileName(QStringLiteral("^(\\d{1,2})/(\\d{1,9})/(\\d{1,9})\\.(png|jpg)$"));
    const QDir base(targetPath);
    QVector<Planned> tiles;
    qint64 total = 0;
    for (const Planned &p : qAsConst(entries)) {
        // Other entries are passed over without an error and do not count towards the caps.
        // Directories can be skipped because writeEntry() makes the parents of each tile.
        if (p.entry->isDirectory() || !tileName.match(base.relativeFilePath(p.path)).hasMatch())
            continue;
        const qint64 size = static_cast<const KArchiveFile *>(p.entry)->size();
        total += size;
        // Both caps are inclusive. With 100 bytes per tile and 250 in total, three tiles of 90
        // reach 270 at the third and give TooLarge.
        if (size > maxTileBytes || total > maxTotalBytes) {
            qCWarning(lcZip) << "TelvarFileZipPath: the tiles of" << localPath(source) << "pass their size cap";
            return TooLarge;
        }
        tiles << p;
    }
    // Writing waits for a second loop, so a package over its caps leaves the target folder
    // untouched.
    for (const Planned &p : qAsConst(tiles)) {
        if (!writeEntry(static_cast<const KArchiveFile *>(p.entry), p.path)) {
            qCWarning(lcZip) << "TelvarFileZipPath: cannot write" << p.path;
            return WriteFailed;
        }
    }
    return Ok;
}
