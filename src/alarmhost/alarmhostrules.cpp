#include "alarmhost/alarmhostrules.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/devicecodenames.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "dm/alarmhostrecords.h"

#include <algorithm>

namespace alarmhost {

QString childNameError(const QString &name)
{
    if (name.trimmed().isEmpty())
        return AppLanguageTr::translate("TK_NameEmpty");
    QString message;
    if (APPTextValidator::isStringWithSpecialChar(name, message))
        return message;
    if (!APPTextValidator::isStringLengthValid(name, message, 1, 20))
        return message;
    if (std::any_of(name.begin(), name.end(), [](QChar c) { return c.category() == QChar::Other_Control; }))
        return AppLanguageTr::translate("TK_ParamError");
    return {};
}

QString childIdError(const QString &id)
{
    if (id.trimmed().isEmpty())
        return AppLanguageTr::translate("TK_DeviceIDEmpty");
    QString message;
    if (APPTextValidator::isStringWithSpecialChar(id, message))
        return message;
    if (id.size() != 9)
        return AppLanguageTr::translate("TK_LengthRange").arg(9).arg(9);
    // The host takes letters and digits only.
    const bool plain = std::all_of(id.begin(), id.end(), [](QChar c) {
        return c.unicode() < 128 && c.isLetterOrNumber();
    });
    return plain ? QString() : AppLanguageTr::translate("TK_ChildIdLettersDigits");
}

QString batchChildName(int devType, const std::vector<ST_MSGFSIoTDeviceInfo> &registered, int addedOfTypeInBatch)
{
    const int same = int(std::count_if(registered.begin(), registered.end(),
                                       [&](const ST_MSGFSIoTDeviceInfo &c) { return c.get_devType() == devType; }));
    const int n = 1 + same + addedOfTypeInBatch;
    const QString type = DeviceCodeNames::getAlarmChildDeviceType(devType);
    return n > 1 ? type + QStringLiteral("_") + QString::number(n) : type;
}

const std::vector<TimeBound> &timeBounds()
{
    static const std::vector<TimeBound> bounds = {
            {"lineEditInDelay", "inDelayTime", 255},     {"lineEditOutDelay", "outDelayTime", 255},
            {"lineEditBellDelay", "bellDelayTime", 30},  {"lineEditDetectorLost", "doorDetectTime", 99},
            {"lineEditAcLoss", "acLossTime", 999},
    };
    return bounds;
}

const TimeBound *timeBound(const QString &editName)
{
    for (const TimeBound &b : timeBounds()) {
        if (editName == QLatin1String(b.editName))
            return &b;
    }
    return nullptr;
}

bool areasArmed(const std::vector<FSAlarmArea> &areas)
{
    return std::any_of(areas.begin(), areas.end(),
                       [](const FSAlarmArea &a) { return a.get_enable() == 1 && a.get_armState() == 3; });
}

bool allAreasArmed(const std::vector<FSAlarmArea> &areas)
{
    bool inUse = false;
    for (const FSAlarmArea &a : areas) {
        if (a.get_enable() != 1)
            continue;
        inUse = true;
        if (a.get_armState() != 3)
            return false;
    }
    return inUse;
}

namespace {
ZNTableData cell(const QString &text)
{
    ZNTableData d;
    d.text = text;
    return d;
}
} // namespace

QVector<ZNTableRow> childRows(const std::vector<ST_MSGFSIoTDeviceInfo> &children)
{
    QVector<ZNTableRow> rows;
    rows.reserve(int(children.size()));
    for (size_t i = 0; i < children.size(); ++i) {
        const ST_MSGFSIoTDeviceInfo &c = children[i];
        ZNTableData key = cell(QString::number(i + 1));
        key.isKey = true;
        key.key = QString::number(i);
        rows.push_back({key, cell(QString::fromStdString(c.get_devName())),
                        cell(DeviceCodeNames::getAlarmChildDeviceType(c.get_devType())),
                        cell(QString::fromStdString(c.get_devID()))});
    }
    return rows;
}

ZNTableRow foundRow(int index, const ST_MSGFSNotifyIoTDevice &device, bool registered)
{
    ZNTableData key = cell(QString::number(index + 1));
    key.isKey = true;
    key.key = QString::number(index);
    key.selectable = !registered;
    QString type = DeviceCodeNames::getAlarmChildDeviceType(device.get_devType());
    if (registered)
        type += QStringLiteral(" (") + AppLanguageTr::translate("TK_HaveBeenAdded") + QLatin1Char(')');
    return {key, cell(type), cell(QString::fromStdString(device.get_devID()))};
}

} // namespace alarmhost
