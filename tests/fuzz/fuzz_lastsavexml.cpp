// libFuzzer target: whatever "LastSaveConfig.xml" holds, reading it never
// crashes, and what was read comes back the same after a save.

#include "shell/window/readwritelastsavexml.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// The lambda runs on the first call only, so the directory is made and Qt's messages are silenced
// once per process; the process id in the name keeps parallel runs apart.
QString workFile()
{
    static const QString path = []() -> QString {
        const QString dir = QDir::temp().filePath(QStringLiteral("fuzz_lastsavexml-%1").arg(QCoreApplication::applicationPid()));
        QDir().mkpath(dir);
        qInstallMessageHandler(quiet);
        return dir + QStringLiteral("/LastSaveConfig.xml");
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = workFile();
    // Damaged copies of earlier inputs would pile up.
    for (const QString &name : QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files))
        QFile::remove(QFileInfo(path).absoluteDir().filePath(name));
    {
        // The inner block closes the file, flushing the input to disk before readXML opens it by
        // path.
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }

    ReadWriteLastSaveXML xml;
    xml.setXMLFilePath(path);
    QVector<NavigationWidgetInfo> read;
    xml.readXML(read);
    xml.deleteXML();
    xml.addDataNode(read);
    // Even an empty list has gone through deleteXML and addDataNode by now; only the round trip is
    // skipped.
    if (read.isEmpty())
        return 0;

    if (!xml.writeAll(read))
        std::abort();
    QVector<NavigationWidgetInfo> again;
    xml.readXML(again);
    // Compares with the first read, not the raw input, so damaged content may be dropped once, but
    // entries, their number and order must then survive.
    if (again != read)
        std::abort();
    return 0;
}
