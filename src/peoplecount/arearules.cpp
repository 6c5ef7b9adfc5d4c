#include "peoplecount/arearules.h"

#include "clientlib/i18n/applanguagetr.h"
#include "message/peoplecounterrors.h"
#include "message/telvarerrorcode.h"

namespace AreaRules {

QString defaultAreaName(const QStringList &taken, const QString &base)
{
    if (!taken.contains(base))
        return base;
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        if (!taken.contains(name))
            return name;
    }
}

QString addAreaFailureKey(int code)
{
    switch (code) {
    case TelvarError::RegionLimit: return QStringLiteral("TK_ReachTheLimit");
    case TelvarError::RegionNameTaken: return QStringLiteral("TK_RepeatAreaName");
    case TelvarError::InvalidParam: return QStringLiteral("TK_AreaNameInvalid");
    default: return QStringLiteral("TK_OperateRegionFail");
    }
}

QString renameAreaFailureKey(int code)
{
    switch (code) {
    case TelvarError::RegionNameTaken: return QStringLiteral("TK_RepeatAreaName");
    case TelvarError::InvalidParam: return QStringLiteral("TK_AreaNameInvalid");
    default: return QStringLiteral("TK_OperateRegionFail");
    }
}

QString deleteAreaFailureKey(int code)
{
    return code == TelvarError::RegionMinimum ? QStringLiteral("TK_ReachTheMinimumLimit")
                                              : QStringLiteral("TK_OperateRegionFail");
}

QString areaDevicesFailureKey(int code)
{
    return code == TelvarError::FacePanelInOtherRegion ? QStringLiteral("TK_FacePanelHasBeenAddedToOtherArea")
                                                       : QStringLiteral("TK_OperateAreaDevFail");
}

QString failureText(const QString &key, int code)
{
    return AppLanguageTr::translate(key) + QString::number(code);
}

} // namespace AreaRules
