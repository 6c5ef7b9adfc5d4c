// Device workbooks of a large platform: 10,000 devices written as the export
// writes them, then read back and turned into device records as the import
// reads its rows (without the server's adds). Prints both times; exits
// non-zero when one misses its 2 s target.

#include "clientlib/excel/excelhelper.h"
#include "device/devmanagewidget.h"
#include "dm/devicerecords.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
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
    const bool written = ExcelHelper::instance()->setExcel(path, DevManageWidget::fillExportRows(devices));
    const qint64 exportMs = t.elapsed();

    t.restart();
    ExcelRow header;
    const ExcelDataList rows = ExcelHelper::instance()->getExcelList(path, header);
    DevManageWidget page;
    std::vector<TelvarDevice> parsed;
    int number = 0;
    for (const ExcelRow &row : rows) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << v.toString();
        while (cells.size() < header.size())
            cells << QString();
        QString error;
        page.processLine(cells, parsed, QStringLiteral("1_%1").arg(++number), error);
    }
    const qint64 importMs = t.elapsed();

    std::printf("device workbook export of %d devices: %lld ms (target %lld)\n", kDevices, exportMs, kTargetMs);
    std::printf("device workbook read back and parsed: %d of %d rows in %lld ms (target %lld)\n",
                int(parsed.size()), kDevices, importMs, kTargetMs);
    const bool ok = written && int(parsed.size()) == kDevices && exportMs < kTargetMs && importMs < kTargetMs;
    return ok ? 0 : 1;
}
