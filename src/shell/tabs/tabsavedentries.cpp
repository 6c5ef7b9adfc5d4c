#include "shell/tabs/tabsavedentries.h"

#include "clientlib/config/appconfigrecords.h"
#include "clientlib/widgets/basewidget.h"
#include "shell/tabs/pageregistry.h"

QVector<PREVIEWCONFIGPARAM> savedLayoutEntries(const QVector<TabPageOfLayout> &pages, const AppConfigLogin &login)
{
    QVector<PREVIEWCONFIGPARAM> entries;
    for (const TabPageOfLayout &tab : pages) {
        BaseWidget *page = tab.page;
        const int id = page->getId();
        const int instance = tab.instance;
        PREVIEWCONFIGPARAM entry;
        entry.functionId = id;
        auto fixedEntry = [&](const char *uuid) {
            entry.uuid = QLatin1String(uuid);
            entry.layoutId = QStringLiteral("-1");
            entry.layoutMode = page->getCurLayoutMode();
            entry.layoutInfo = page->getCurrLayoutList();
        };
        if (id == FunctionLiveView) {
            if (instance <= 0 || login.InitialPageID != FunctionLiveView)
                continue;
            entry.uuid = QString::number(instance);
            if (login.RestoreLayout) {
                entry.layoutId = page->getSelectLayoutId();
                entry.layoutMode = page->getCurLayoutMode();
                entry.layoutInfo = page->getCurrLayoutList();
            }
        } else if (id == FunctionTempScreening) {
            if (instance <= 0)
                continue;
            fixedEntry("");
            entry.uuid = QString::number(instance);
            entry.picInPicModel = page->getPicInPicModel();
            entry.picInPicPos = page->getPicInPicPos();
        } else {
            const PageIds::SavedEntry saved = PageIds::savedEntry(id);
            if (saved.kind == 0) {
                // The operator restores the last layout: every page comes back.
                if (!login.RestoreLayout || !PageIds::reopensByPageId(id))
                    continue;
                entry.uuid = QString::number(PageIds::kPageByIdKind);
                entries.append(entry);
                continue;
            }
            fixedEntry(QByteArray::number(saved.kind).constData());
            if (saved.picInPic) {
                entry.picInPicModel = page->getPicInPicModel();
                entry.picInPicPos = page->getPicInPicPos();
            }
            if (saved.quitOnSave)
                page->appQuitProcess();
        }
        entries.append(entry);
    }
    return entries;
}
