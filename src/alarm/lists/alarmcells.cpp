/*
 * Turns alarm records into the texts shown in the alarm lists' cells. The functions keep no state;
 * library groups and over-temperature reasons are looked up in the two client managers at each
 * call, so a text shows what those hold at that moment. The information block is assembled from
 * the library and similarity texts, and stranger detection is left to the caller, which passes the
 * answer in.
 */
#include "alarm/lists/alarmcells.h"

#include "clientlib/config/temperaturetext.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "dm/airecords.h"
#include "dm/alarmrecords.h"

#include <QtCore/QDebug>
#include <QtCore/QStringList>

namespace alarmcells {

bool isStranger(int personId, float similarity)
{
    return personId < 0 || similarity < 0;
}

// An id the manager does not know gives an empty text.
QString libraryName(int groupId)
{
    DAXClientPersonLibManager *ai = DAXClientPersonLibManager::instance();
    const TelvarPersonGroup *group = ai->getPersonGroupByID(groupId);
    if (!group)
        return QString();
    const QString name = AppTranslationHelper::getStringAfterTranslation(group->get_group_name());
    const int parentId = group->get_parent_id();
    // A group that names itself as its parent counts as top level, so "Staff" does not become
    // "Staff/Staff".
    const TelvarPersonGroup *parent = parentId != groupId ? ai->getPersonGroupByID(parentId) : nullptr;
    if (!parent)
        return name;
    const QString parentName = AppTranslationHelper::getStringAfterTranslation(parent->get_group_name());
    // The names are compared after translation, since two different stored names can read the same
    // on screen.
    return parentName == name ? name : parentName + QLatin1Char('/') + name;
}

QString similarityText(float similarity)
{
    // Six significant digits hide the noise of the float: 0.873 times 100 shows as 87.3, and 0.5
    // shows as "50%" without trailing zeros.
    return QString::number(double(similarity) * 100, 'g', 6) + QLatin1Char('%');
}

QString information(const QString *location, const std::string &name, int groupId, float similarity, bool stranger,
                    const QString &separator)
{
    // A stranger gets the one word alone, even without the location, and the group id is not
    // looked up.
    if (stranger)
        return AppLanguageTr::translate("TK_Stranger");
    QStringList lines;
    if (location)
        lines << *location;
    lines << QString::fromStdString(name) << libraryName(groupId) << similarityText(similarity);
    return lines.join(separator);
}

QString overTemperatureResult(const OverTemperatureAlarmRecord &record, const QString &separator)
{
    QStringList lines;
    lines << AppLanguageTr::translate("TK_RealTemperature") + QStringLiteral(": ")
                     + TemperatureText::format(record.get_actual_temperature(), true, true);
    // Confirmation result 1 alone means misinformation; any other value is shown as a real
    // over-temperature.
    const bool misinformation = record.get_confirm_result() == 1;
    lines << AppLanguageTr::translate("TK_AlarmConfim") + QStringLiteral(": ")
                     + AppLanguageTr::translate(misinformation ? "TK_MisInformation" : "TK_OverTemperature");
    if (!misinformation) {
        QString reason;
        // An alarm confirmed without a reason shows none rather than the unset marker.
        if (record.get_reason_id() == telvar::kUnsetInt) {
            reason.clear();
        } else if (const TelvarOverTemperatureReason *r = DAXClientAIAlarmManager::instance()->getOverTempReasonById(record.get_reason_id())) {
            reason = AppTranslationHelper::getStringAfterTranslation(r->get_reason_type_name());
        } else {
            qDebug() << "alarmReason is invalite" << record.get_reason_id();
            // An unknown reason still shows its number, so the operator sees that one was given.
            reason = QString::number(record.get_reason_id());
        }
        lines << AppLanguageTr::translate("TK_AlarmReason") + QStringLiteral(": ") + reason;
    }
    return lines.join(separator);
}

QString oneLine(const std::string &note)
{
    // Nothing replaces the line feed: "a\nb" becomes "ab".
    return QString::fromStdString(note).remove(QLatin1Char('\n'));
}

} // namespace alarmcells
