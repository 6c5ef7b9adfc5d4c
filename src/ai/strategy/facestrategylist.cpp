#include "ai/strategy/facestrategylist.h"

#include "ai/strategy/addfacecomparewidget.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "ai/ailogkinds.h"

namespace {
CompareStrategyListKind faceKind()
{
    CompareStrategyListKind kind;
    kind.strategyType = 1;
    kind.libraryType = 1;
    kind.similarity = true;
    kind.libraryColumn = "TK_FaceLib";
    kind.newTitle = "TK_NewFaceStrategy";
    kind.editTitle = "TK_EditFaceStrategy";
    kind.confirmTitle = "TK_PersonGroup";
    return kind;
}
} // namespace

FaceStrategyList::FaceStrategyList(QWidget *parent)
    : CompareStrategyList(faceKind(), parent)
{
    setObjectName(QStringLiteral("FaceStrategyList"));
    initForm();
}

AddFaceCompareWidget *FaceStrategyList::editor() const
{
    return qobject_cast<AddFaceCompareWidget *>(openEditorWidget());
}

CompareStrategyEditor *FaceStrategyList::newEditor(int mode)
{
    return new AddFaceCompareWidget(this, mode);
}

void FaceStrategyList::logDeleted(const QStringList &names)
{
    for (const QString &name : names)
        CuDAXClientLogManager::instance()->addLog(LogKind::DeleteFaceStrategy, name,
                                                  QStringLiteral("TK_PersonalFaceStrategyConfig"));
}
