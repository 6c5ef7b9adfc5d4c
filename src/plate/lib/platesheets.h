#pragma once

// The plate workbooks of the platform side, without widgets: the header and
// a plate's row of the template and the export, the check of an imported
// row (processLine), and the rows of the import's result workbook. Cells are
// texts, which ExcelHelper writes as text cells (never formulas).

#include "clientlib/excel/excelhelper.h"
#include "dm/airecords.h"
#include "message/platemessages.h"

#include <QtCore/QStringList>

#include <vector>

namespace PlateSheets {

// Plate, validity, library path, remark.
ExcelRow headerRow();
ExcelRow plateRow(const TelvarArchive &plate, const std::vector<TelvarArchiveGroup> &libraries);
// The plate a row of an imported sheet names, or false with the reason
// (the row's cells then go to the result with the reason after them).
bool processLine(const QStringList &cells, const std::vector<TelvarArchiveGroup> &libraries, TelvarArchive *plate,
                 QString *error);
// A sent plate's result row: its cells and the server's answer.
// The import result's header: the template's titles and the result's.
ExcelRow resultHeaderRow();
// A row the import refused before sending: its cells under the template's
// titles, the reason under the result's.
ExcelRow refusedRow(const ExcelRow &cells, const QString &reason);
ExcelRow resultRow(const TelvarArchive &plate, const std::vector<TelvarArchiveGroup> &libraries,
                   const QString &result);
// The camera list's sheet: plate, validity ("begin~end" as the camera keeps
// them), list (black or white).
ExcelRow cameraHeaderRow();
ExcelRow cameraPlateRow(const TelvarVehiclePlateInfo &plate);

} // namespace PlateSheets
