/*
 * Checks the stored paths, hands them to TelvarFileZipPath and reduces its result code to one
 * bool. setPaths and setTilePackage only store values that a slot reads later, so they have to
 * come before the slot runs and must not overlap it: no lock guards the members. Both slots leave
 * through finish on each path, early refusals included.
 */
#include "common/zipandunzip.h"

#include "common/telvarfilezippath.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>

namespace {

// The zip library takes paths in the backslash form.
QString toBackslashes(QString path)
{
    path.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return path;
}

// QFileInfo is asked with '/', the separator Qt uses on every platform: "a\b.zip" is looked up as
// "a/b.zip".
QString toLocal(QString path)
{
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

} // namespace

ZipAndUnzip::ZipAndUnzip(QObject *) : QObject(nullptr) {}

ZipAndUnzip::~ZipAndUnzip() = default;

void ZipAndUnzip::setPaths(const QString &source, const QString &target)
{
    m_source = source;
    m_target = target;
}

// The signal serves listeners on other threads, the return value a direct caller; both carry the
// same outcome.
bool ZipAndUnzip::finish(bool ret)
{
    Q_EMIT signalFinished(ret);
    return ret;
}

bool ZipAndUnzip::zipFileToDirectory()
{
    if (m_source.isEmpty() || m_target.isEmpty())
        return finish(false);
    const QFileInfo source(toLocal(m_source));
    if (!source.isFile() && !source.isDir())
        return finish(false);
    // The members themselves are rewritten. A second run with the same paths still works, because
    // toLocal turns them back for the checks.
    m_source = toBackslashes(m_source);
    m_target = toBackslashes(m_target);
    // The whole path goes over, however long: a cut path would pack into
    // another place than the one asked for.
    const QByteArray target = m_target.toUtf8();
    // The temporary byte array of the source lives until the call returns, so its pointer stays
    // valid throughout.
    const int ret = TelvarFileZipPath().zipFileToDirectory(m_source.toUtf8().constData(), target.constData());
    if (ret != 0) {
        qDebug() << "ZipAndUnzip::zipFileToDirectory() zip error,ret:" << ret;
        return finish(false);
    }
    return finish(true);
}

void ZipAndUnzip::setTilePackage(qint64 maxTileBytes, qint64 maxTotalBytes)
{
    // The caps stay in force for later unpacks too, until they are set again; a tile cap of 0
    // brings back plain unpacking.
    m_maxTileBytes = maxTileBytes;
    m_maxTotalBytes = maxTotalBytes;
}

bool ZipAndUnzip::unzipFileToDirectory()
{
    if (m_source.isEmpty() || m_target.isEmpty())
        return finish(false);
    if (!QFileInfo(toLocal(m_source)).isFile())
        return finish(false);
    m_source = toBackslashes(m_source);
    if (!QFileInfo(toLocal(m_target)).isDir())
        return finish(false);
    m_target = toBackslashes(m_target);
    const QByteArray target = m_target.toUtf8();
    // The tile cap alone picks the way: with 0 or less, the total cap is not looked at and the
    // archive is unpacked as an ordinary one.
    const int ret = m_maxTileBytes > 0
            ? TelvarFileZipPath().unzipTilePackage(m_source.toUtf8().constData(), target.constData(), m_maxTileBytes,
                                                   m_maxTotalBytes)
            : TelvarFileZipPath().unzipFileToDirectory(m_source.toUtf8().constData(), target.constData());
    if (ret != 0) {
        qDebug() << "ZipAndUnzip::unzipFileToDirectory() unzip error,ret:" << ret;
        return finish(false);
    }
    return finish(true);
}
