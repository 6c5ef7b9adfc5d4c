#include "ai/strategy/licenseplatecomparison.h"

#include "ai/strategy/addlicenseplatecomp.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "ai/ailogkinds.h"

namespace {
CompareStrategyListKind plateKind()
{
    CompareStrategyListKind kind;
    kind.strategyType = 3;
    kind.libraryType = 2;
    kind.libraryColumn = "TK_LicensePlateLib";
    kind.newTitle = "TK_NewLicensePlateCompStrategy";
    kind.editTitle = "TK_EditLicensePlateCompStrategy";
    kind.confirmTitle = "TK_LicensePlateComp";
    return kind;
}
} // namespace

LicensePlateComparison::LicensePlateComparison(QWidget *parent)
    : CompareStrategyList(plateKind(), parent)
{
    setObjectName(QStringLiteral("LicensePlateComparison"));
    initForm();
}

AddLicensePlateComp *LicensePlateComparison::editor() const
{
    return qobject_cast<AddLicensePlateComp *>(openEditorWidget());
}

CompareStrategyEditor *LicensePlateComparison::newEditor(int mode)
{
    return new AddLicensePlateComp(this, mode);
}

void LicensePlateComparison::logDeleted(const QStringList &names)
{
    CuDAXClientLogManager::instance()->addLog(LogKind::DeletePlateStrategy, names.join(QLatin1Char(',')),
                                              QStringLiteral("TK_LicensePlateStrategyConfig"));
}
