// libFuzzer target: the rows of an imported plate or device sheet (lines of
// tab-separated cells, as the workbook reader hands them over) go through
// the import's row rules, accepted with their fields in range or refused
// with a reason, never a crash.

#include "device/devworkbook.h"
#include "plate/lib/platesheets.h"
#include "tests/fuzz/fuzzapp.h"

#include <QtWidgets/QApplication>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::application<QApplication>("fuzz_sheetrows");
    static const std::vector<TelvarArchiveGroup> libraries = [] {
        std::vector<TelvarArchiveGroup> out;
        for (int id : {1, 2}) {
            TelvarArchiveGroup g;
            g.set_id(id);
            g.set_parent_id(1);
            g.set_group_name(id == 1 ? "Staff" : "Visitors");
            g.set_archive_group_type(2);
            out.push_back(g);
        }
        return out;
    }();
    static DevWorkbook workbook;
    const QString text = QString::fromUtf8(fuzz::bytesOf(data, size));
    int rows = 0;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (++rows > 64)
            break;
        QStringList cells = line.split(QLatin1Char('\t'));
        TelvarArchive plate;
        QString error;
        if (!PlateSheets::processLine(cells, libraries, &plate, &error) && error.isEmpty())
            std::abort(); // a refused row says why
        // The device rows without an organisation path: resolving one asks
        // the server, which a sheet's rules do not need.
        if (cells.size() > 7)
            cells[7].clear();
        std::vector<TelvarDevice> devices;
        if (workbook.parseRow(cells, QStringLiteral("fuzz"), devices, error)) {
            const TelvarDevice &d = devices.back();
            if (d.get_device_type_id() < 0 || d.get_device_type_id() > 1000 || d.get_device_port() < 0
                || d.get_device_port() > 65535)
                std::abort();
        } else if (error.isEmpty()) {
            std::abort();
        }
    }
    return 0;
}
