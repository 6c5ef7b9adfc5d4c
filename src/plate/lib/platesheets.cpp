#include "plate/lib/platesheets.h"

#include "clientlib/ai/daxclientaiplatemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "plate/lib/platelibrules.h"

namespace PlateSheets {

ExcelRow headerRow()
{
    const QString validity = AppLanguageTr::translate("TK_ValidTime") + QStringLiteral("(%1~%1 ").arg(QLatin1String(PlateLibRules::kPermanent))
                             + AppLanguageTr::translate("TK_PermanentValidity") + QLatin1Char(')');
    ExcelRow row;
    row << AppLanguageTr::translate("TK_LicensePlate") << validity << AppLanguageTr::translate("TK_LicensePlateLib")
        << AppLanguageTr::translate("TK_Remark");
    return row;
}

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

bool processLine(const QStringList &cells, const std::vector<TelvarArchiveGroup> &libraries, TelvarArchive *plate,
                 QString *error)
{
    if (cells.size() < 4) {
        *error = QStringLiteral("line size error");
        return false;
    }
    TelvarArchive p;
    p.name = cells.at(0).trimmed().toStdString();
    const QStringList validity = cells.at(1).split(QLatin1Char('~'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (validity.size() >= 2) {
        p.valid_time_begin = validity.at(0).toStdString();
        p.valid_time_end = validity.at(1).toStdString();
    }
    p.address = cells.at(3).toStdString();
    const int id = DAXClientAIPlateManager::plateGroupNameOrg(cells.at(2), libraries);
    if (id <= 0) {
        *error = AppLanguageTr::translate("TK_Fail") + QLatin1Char('(') + AppLanguageTr::translate("TK_InvalidPlateLibParam")
                 + QLatin1Char(')');
        return false;
    }
    p.archive_group_id = id;
    p.certificate_no = p.name;
    p.certificate_type = 4;
    p.archive_type_code = 2;
    *plate = p;
    return true;
}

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
    row << QString::fromStdString(plate.get_plateNumber()) << validity
        << (list == 0 ? AppLanguageTr::translate("TK_BlackList") : list == 1 ? AppLanguageTr::translate("TK_WhiteName") : QString());
    return row;
}

} // namespace PlateSheets
