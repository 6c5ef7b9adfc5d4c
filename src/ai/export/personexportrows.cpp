#include "ai/export/personexportrows.h"

#include "ai/kit/personsheet.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/aiimportrecords.h"
#include "dm/airecords.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

namespace personexportrows {

// What the rows share, not declared in the header.
const char *const kPermanentMark = "1970-01-01 00:00:00";

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

bool passwordColumn()
{
    return AppConfigHelper::instance()->getOEMConfig().personPasswordHidden == 0;
}

ExcelRow headerRow(bool guardian, bool withPassword)
{
    ExcelRow row{tr_("TK_Name"), tr_("TK_Gender(1.male  2.female)"), tr_("TK_Birthday(2010-01-01)"),
                 tr_("TK_Number"), tr_("TK_TypeCode"), tr_("TK_FaceLib"), tr_("TK_picPath"), tr_("TK_ValidTime"),
                 tr_(guardian ? "TK_GuardianAccount" : "TK_remark"), tr_("TK_AccessCard")};
    if (withPassword)
        row << tr_("TK_Password");
    return row;
}

ExcelRow personRow(const TelvarArchive &p, const Cells &cells)
{
    ExcelRow row;
    row << QString::fromStdString(p.get_name());
    row << (p.get_gender() == 1 || p.get_gender() == 2 ? QString::number(p.get_gender()) : QString());
    row << QString::fromStdString(p.get_birthday()).left(10);
    row << QString::fromStdString(p.get_certificate_no());
    const int type = p.get_archive_type_code();
    if (cells.typeNames && cells.typeNames->contains(type)) {
        row << cells.typeNames->value(type);
    } else {
        qDebug() << "archive type don't exist, type code = " << type;
        row << (type == telvar::kUnsetInt ? QString() : QString::number(type));
    }
    row << cells.library;
    row << cells.folder;
    const std::string &begin = p.get_valid_time_begin();
    const std::string &end = p.get_valid_time_end();
    const bool permanent = begin == kPermanentMark && end == kPermanentMark;
    row << (permanent ? QString() : PersonSheet::validityText(begin, end));
    // The archive keeps no remark: the column stays empty rather than
    // showing a placeholder the import would read back as the remark.
    row << (cells.guardian ? QString::fromStdString(DAX_TransDecrypt(p.get_OutGuardian())) : QString());
    row << (cells.access ? QString::fromStdString(cells.access->get_card_no()) : QString());
    if (cells.password)
        row << (cells.access ? QString::fromStdString(cells.access->get_password()) : QString());
    // After every data column, so the import never reads it as a value.
    if (cells.picturesFailed)
        row << tr_("TK_DownloadFailed");
    return row;
}

} // namespace personexportrows
