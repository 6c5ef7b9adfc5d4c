// Device workbooks of a large platform: 10,000 devices written as the export
// writes them, then read back and turned into device records as the import
// reads its rows (without the server's adds), through DevWorkbook alone: no
// page, no widgets. Prints both times; exits non-zero when one misses its 2 s
// target.

#include "device/devworkbook.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Debug lines (one per refused row, the written path) cost more than the
    // work they describe; the figures are the work's own.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    constexpr int kDevices = 10000;
    constexpr qint64 kTargetMs = 2000;
    std::vector<TelvarDevice> devices;
    for (int i = 1; i <= kDevices; ++i) {
        TelvarDevice d;
        d.set_device_name("Yard camera " + std::to_string(i));
        d.set_device_type_id(1);
        d.set_device_ip("10.1." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256));
        d.set_device_port(30001);
        d.set_device_authname("admin");
        d.set_access_protocol(0);
        devices.push_back(d);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("devices.xlsx"));

    QElapsedTimer t;
    t.start();
    QString error;
    const bool written = DevWorkbook::writeDevices(path, devices, &error);
    const qint64 exportMs = t.elapsed();

    t.restart();
    DevWorkbook workbook;
    const bool read = workbook.readImport(path, &error);
    const qint64 importMs = t.elapsed();
    const int parsed = int(workbook.devices().size());

    if (!written || !read)
        std::fprintf(stderr, "device workbook: %s\n", qPrintable(error));
    std::printf("device workbook export of %d devices: %lld ms (target %lld)\n", kDevices, exportMs, kTargetMs);
    std::printf("device workbook read back and parsed: %d of %d rows in %lld ms (target %lld)\n", parsed, kDevices,
                importMs, kTargetMs);
    const bool ok = written && read && parsed == kDevices && exportMs < kTargetMs && importMs < kTargetMs;
    return ok ? 0 : 1;
}
