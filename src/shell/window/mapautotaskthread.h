#pragma once

#include <QtCore/QObject>

class QThread;
class ZipAndUnzip;

// Unpacks the offline map package that may lie beside the program
// ("gismapdata.zip") into the map tile cache, once, on a worker thread. The
// package is deleted when it has been unpacked completely.
class MapAutoTaskThread : public QObject
{
    Q_OBJECT
public:
    explicit MapAutoTaskThread(QObject *parent = nullptr);
    ~MapAutoTaskThread() override;

    // Nothing without the package.
    void startUnzip();

    static QString packagePath();
    static QString tileDirectory();

Q_SIGNALS:
    // After the worker has ended; ok when everything was unpacked.
    void finished(bool ok);

public Q_SLOTS:
    void unzipFinished(bool ok);

private:
    QThread *m_thread = nullptr;
    ZipAndUnzip *m_zip = nullptr;
};
