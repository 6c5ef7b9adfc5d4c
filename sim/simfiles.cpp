#include "sim/simfiles.h"

#include "sim/simfilerules.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace simfiles {

namespace {

const QLatin1String kTempMarker(".upload-");

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

} // namespace

bool split(const QString &name, QStringList *parts)
{
    // Either slash separates: the server's own paths are written with a
    // backslash (TelvarDatabase\<name>), the client's with "/".
    if (name.isEmpty() || name.size() > 1024 || name.startsWith(QLatin1Char('/'))
        || name.startsWith(QLatin1Char('\\')))
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    QString slashed = name;
    slashed.replace(QLatin1Char('\\'), QLatin1Char('/'));
    *parts = slashed.split(QLatin1Char('/'));
    for (const QString &p : qAsConst(*parts)) {
        if (p.isEmpty() || p == QLatin1String(".") || p == QLatin1String("..") || p.contains(kTempMarker))
            return false;
    }
    return true;
}

int openParent(const QString &root, const QStringList &parts, bool create)
{
    int dir = ::open(QFile::encodeName(root).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; dir >= 0 && i + 1 < parts.size(); ++i) {
        const QByteArray component = QFile::encodeName(parts.at(i));
        int next = ::openat(dir, component.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && create && ::mkdirat(dir, component.constData(), 0700) == 0)
            next = ::openat(dir, component.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(dir);
        dir = next;
    }
    return dir;
}

int openForReading(const QString &root, const QString &name, qint64 *size)
{
    QStringList parts;
    if (!split(name, &parts))
        return -1;
    int dir = openParent(root, parts, false);
    if (dir < 0)
        return -1;
    int fd = ::openat(dir, QFile::encodeName(parts.last()).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    ::close(dir);
    struct stat st{};
    // A second name for the file is a hard link someone planted (the store
    // makes none): it may reach a file outside the store, so it is not served.
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1))
        closeFd(fd);
    if (fd >= 0 && size)
        *size = qint64(st.st_size);
    return fd;
}

bool readAll(const QString &root, const QString &name, qint64 max, QByteArray *content)
{
    qint64 size = 0;
    const int fd = openForReading(root, name, &size);
    if (fd < 0)
        return false;
    bool ok = size <= max;
    if (ok) {
        content->resize(int(size));
        qint64 done = 0;
        while (ok && done < size) {
            const ssize_t n = ::read(fd, content->data() + done, size_t(size - done));
            ok = n > 0;
            done += n > 0 ? n : 0;
        }
    }
    ::close(fd);
    return ok;
}

bool beginUpload(const QString &root, const QString &name, Upload *upload, QString *why)
{
    QStringList parts;
    if (!split(name, &parts)) {
        *why = QStringLiteral("not a name of the file store");
        return false;
    }
    upload->dirFd = openParent(root, parts, true);
    if (upload->dirFd < 0) {
        *why = QStringLiteral("its folder is missing or not a plain directory");
        return false;
    }
    upload->finalName = QFile::encodeName(parts.last());
    struct stat st{};
    if (::fstatat(upload->dirFd, upload->finalName.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0
        && !S_ISREG(st.st_mode)) {
        closeFd(upload->dirFd);
        *why = S_ISDIR(st.st_mode) ? QStringLiteral("the name is a directory") : QStringLiteral("not a regular file");
        return false;
    }
    upload->tempName = upload->finalName + kTempMarker.latin1()
            + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
    // Read as well as written: a picture's header is read back before it
    // is kept (sim/simpicture.h).
    upload->fd = ::openat(upload->dirFd, upload->tempName.constData(),
                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (upload->fd < 0) {
        closeFd(upload->dirFd);
        *why = QStringLiteral("cannot create the upload");
        return false;
    }
    return true;
}

bool endUpload(Upload *upload, bool keep)
{
    if (upload->dirFd < 0)
        return false;
    bool stored = false;
    if (keep && upload->fd >= 0 && ::fsync(upload->fd) == 0) {
        // rename() replaces a file or a link, never writes through one; a
        // directory put there meanwhile makes it fail.
        stored = ::renameat(upload->dirFd, upload->tempName.constData(), upload->dirFd,
                            upload->finalName.constData())
                == 0;
    }
    closeFd(upload->fd);
    if (!stored)
        ::unlinkat(upload->dirFd, upload->tempName.constData(), 0);
    closeFd(upload->dirFd);
    return stored;
}

void removeLeftovers(const QString &root)
{
    QDirIterator it(root, {QStringLiteral("*") + kTempMarker + QStringLiteral("*")},
                    QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        QFile::remove(it.next());
}

} // namespace simfiles

SimHandlerRegistry::SimHandlerRegistry() : m_fileRules(std::make_unique<QHash<QString, SimFileRule>>()) {}

SimHandlerRegistry::~SimHandlerRegistry() = default;

// Where records of several areas name files of one folder, a later rule
// joins the first: a download needs a record of either that names the file;
// the right and the upload rule stay the first's, and a bound on pictures
// is the smaller of the two.
void SimHandlerRegistry::addFileRule(SimFileRule rule)
{
    const auto it = m_fileRules->find(rule.folder);
    if (it == m_fileRules->end()) {
        m_fileRules->insert(rule.folder, std::move(rule));
        return;
    }
    auto first = std::move(it->named);
    it->named = [first = std::move(first), other = std::move(rule.named)](SimStore &store, const SimScope &scope,
                                                                          const QString &name) {
        return (first && first(store, scope, name)) || (other && other(store, scope, name));
    };
    if (rule.maxPicture.isValid())
        it->maxPicture = it->maxPicture.isValid() ? it->maxPicture.boundedTo(rule.maxPicture) : rule.maxPicture;
    if (rule.draw) {
        auto firstDraw = std::move(it->draw);
        it->draw = [firstDraw = std::move(firstDraw), other = std::move(rule.draw)](SimStore &store,
                                                                                  const QString &name) {
            QByteArray bytes = firstDraw ? firstDraw(store, name) : QByteArray();
            return bytes.isEmpty() ? other(store, name) : bytes;
        };
    }
}

const SimFileRule *SimHandlerRegistry::fileRule(const QString &folder) const
{
    auto it = m_fileRules->constFind(folder);
    return it == m_fileRules->constEnd() ? nullptr : &it.value();
}
