/*
 * Turns plates into rows of text cells and an imported row back into a plate. Both directions
 * share one column order: plate, validity, library, remark. The result rows are built on the same
 * four columns with a fifth for the outcome, so a change to the order has to be made in the
 * header, the row writer and the row check together. Nothing is kept between calls: the caller
 * passes the libraries in, and titles are translated anew on each call. The camera list has its
 * own three columns and no reader here.
 */
#include "plate/lib/platesheets.h"

#include "clientlib/ai/daxclientaiplatemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "plate/lib/platelibrules.h"

#include <QtCore/QDateTime>

namespace PlateSheets {

// The number of titles here is also the width refusedRow pads or cuts to, and processLine reads
// these columns by index 0 to 3.
ExcelRow headerRow()
{
    // How a validity cell is written: two times joined by "~", or the word
    // for permanent (the import also takes the stored marker pair, which
    // the export writes).
    const QString validity =
            AppLanguageTr::translate("TK_PlateValidityHint").arg(AppLanguageTr::translate("TK_PermanentValidity"));
    ExcelRow row;
    row << AppLanguageTr::translate("TK_LicensePlate") << validity << AppLanguageTr::translate("TK_LicensePlateLib")
        << AppLanguageTr::translate("TK_Remark");
    return row;
}

// The library goes out as its path, the form processLine tries first when the sheet is read back.
ExcelRow plateRow(const TelvarArchive &plate, const std::vector<TelvarArchiveGroup> &libraries)
{
    const QString validity = QString::fromStdString(plate.get_valid_time_begin()) + QLatin1Char('~')
                             + QString::fromStdString(plate.get_valid_time_end());
    ExcelRow row;
    row << QString::fromStdString(plate.get_name()) << validity
        << DAXClientAIPlateManager::plateLibraryPath(plate.get_archive_group_id(), libraries)
        << QString::fromStdString(plate.get_address());
    return row;
}

// Checks run in the order cell count, validity, library, and the first failure ends the row with
// its reason in error. The plate is built in a local and copied out at the very end, so a refused
// row leaves the caller's plate untouched. Cells past the fourth are ignored.
bool processLine(const QStringList &cells, const std::vector<TelvarArchiveGroup> &libraries, TelvarArchive *plate,
                 QString *error)
{
    if (cells.size() < 4) {
        *error = QStringLiteral("line size error");
        return false;
    }
    TelvarArchive p;
    p.name = cells.at(0).trimmed().toStdString();
    // Permanent: the word as the hint shows it, nothing, or the stored
    // marker pair (as the export writes it); else two times of the stored form, the first not after the
    // second. A refusal names the cell.
    const QString validityCell = cells.at(1).trimmed();
    // Returns false so that a check can refuse and leave in one statement; the reason reads as the
    // fail word, then the translated key and the cell's text in brackets.
    const auto refuse = [&](const char *key, const QString &cell) {
        *error = AppLanguageTr::translate("TK_Fail") + QLatin1Char('(') + AppLanguageTr::translate(key)
                 + QStringLiteral(": ") + cell + QLatin1Char(')');
        return false;
    };
    // The fixed English word is taken beside the translated one, so a sheet filled in under
    // another language still passes.
    if (validityCell.isEmpty()
        || validityCell.compare(AppLanguageTr::translate("TK_PermanentValidity"), Qt::CaseInsensitive) == 0
        || validityCell.compare(QLatin1String("Permanent"), Qt::CaseInsensitive) == 0) {
        p.valid_time_begin = p.valid_time_end = PlateLibRules::kPermanent;
    } else {
        const QStringList validity = validityCell.split(QLatin1Char('~'), Qt::KeepEmptyParts, Qt::CaseSensitive);
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        // Anything but exactly two parts leaves both times invalid: "a" gives one part and "a~b~c"
        // three, and both are refused below. Equal begin and end times pass.
        const QDateTime begin = validity.size() == 2 ? QDateTime::fromString(validity.at(0).trimmed(), format) : QDateTime();
        const QDateTime end = validity.size() == 2 ? QDateTime::fromString(validity.at(1).trimmed(), format) : QDateTime();
        if (!begin.isValid() || !end.isValid() || begin > end)
            return refuse("TK_ValidTime", validityCell);
        p.valid_time_begin = begin.toString(format).toStdString();
        p.valid_time_end = end.toString(format).toStdString();
    }
    p.address = cells.at(3).toStdString();
    // A library by its path, or by its plain name where no other has it.
    int id = DAXClientAIPlateManager::plateGroupNameOrg(cells.at(2), libraries);
    // The name is the fallback for a cell that is no known path. With libraries 7 and 9 both named
    // "North", the loop ends with id 9 and named 2, so the id goes back to 0 and the row is
    // refused rather than put into one of them by chance. An empty cell matches no name.
    if (id <= 0) {
        const std::string name = cells.at(2).trimmed().toStdString();
        int named = 0;
        for (const TelvarArchiveGroup &g : libraries)
            if (!name.empty() && g.get_group_name() == name) {
                id = g.get_id();
                ++named;
            }
        if (named != 1)
            id = 0;
    }
    if (id <= 0)
        return refuse("TK_InvalidPlateLibParam", cells.at(2).trimmed());
    p.archive_group_id = id;
    // The plate text is stored a second time as the certificate number, so both fields start out
    // equal.
    p.certificate_no = p.name;
    p.certificate_type = 4;
    p.archive_type_code = 2;
    *plate = p;
    return true;
}

ExcelRow resultHeaderRow()
{
    ExcelRow row = headerRow();
    row << AppLanguageTr::translate("TK_ImportResultColumn");
    return row;
}

// The reason has to land in the fifth column whatever the sheet held: a row of 2 cells gets 2
// empty ones before it, and a row of 6 is cut to its first 4.
ExcelRow refusedRow(const ExcelRow &cells, const QString &reason)
{
    const int columns = headerRow().size();
    ExcelRow row = cells.mid(0, columns);
    while (row.size() < columns)
        row << QString();
    row << reason;
    return row;
}

// Adds one cell to plateRow's four, which puts the answer under the last title of resultHeaderRow.
ExcelRow resultRow(const TelvarArchive &plate, const std::vector<TelvarArchiveGroup> &libraries, const QString &result)
{
    ExcelRow row = plateRow(plate, libraries);
    row << result;
    return row;
}

ExcelRow cameraHeaderRow()
{
    ExcelRow row;
    row << AppLanguageTr::translate("TK_LicensePlate") << AppLanguageTr::translate("TK_ValidTime")
        << AppLanguageTr::translate("TK_LicensePlateLib");
    return row;
}

ExcelRow cameraPlateRow(const TelvarVehiclePlateInfo &plate)
{
    const int list = plate.get_listType();
    ExcelRow row;
    const QString validity =
            QString::fromStdString(plate.get_beginTime()) + QLatin1Char('~') + QString::fromStdString(plate.get_endTime());
    // List 0 is written as black and 1 as white; another value leaves the cell empty instead of
    // naming a wrong list.
    row << QString::fromStdString(plate.get_plateNumber()) << validity
        << (list == 0 ? AppLanguageTr::translate("TK_BlackList") : list == 1 ? AppLanguageTr::translate("TK_WhiteName") : QString());
    return row;
}

} // namespace PlateSheets
