#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// Packs or unpacks on the thread it has been moved to and reports the outcome
// with one signalFinished per slot call. Pages connect the thread's started()
// to one of the slots, then setPaths and start the thread.
class ZipAndUnzip : public QObject
{
    Q_OBJECT
public:
    // parent is ignored: the object has none so that it can move to a worker thread.
    explicit ZipAndUnzip(QObject *parent = nullptr);
    ~ZipAndUnzip() override;

    // source: the file or directory to pack, or the archive to unpack.
    // target: where the archive goes, or the existing directory to unpack into.
    void setPaths(const QString &source, const QString &target);
    // The next unpack takes an offline map package: only its tiles land,
    // each and all together capped (TelvarFileZipPath::unzipTilePackage).
    void setTilePackage(qint64 maxTileBytes, qint64 maxTotalBytes);
    // The caps of an offline map package: a tile is a few kilobytes, a
    // package of a city some hundred megabytes.
    static constexpr qint64 kMapTileBytes = 1024 * 1024;
    static constexpr qint64 kMapPackageBytes = qint64(2) * 1024 * 1024 * 1024;

Q_SIGNALS:
    void signalFinished(bool ret);

public Q_SLOTS:
    bool zipFileToDirectory();
    bool unzipFileToDirectory();

private:
    bool finish(bool ret);

    QString m_source;
    QString m_target;
    qint64 m_maxTileBytes = 0; // 0: any archive
    qint64 m_maxTotalBytes = 0;
};
