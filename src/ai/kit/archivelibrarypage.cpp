#include "ai/kit/archivelibrarypage.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "common/library/librarytreeview.h"
#include "message/aimessages.h"

#include <QtWidgets/QAbstractButton>

ArchiveLibraryPage::ArchiveLibraryPage(QWidget *parent, const LibraryKind &kind) : BaseWidget(parent), m_kind(kind)
{
}

void ArchiveLibraryPage::slotAddLib(int LibId, int parentID, QString code)
{
    Q_UNUSED(LibId)
    Q_UNUSED(parentID)
    Q_UNUSED(code)
}

void ArchiveLibraryPage::sendLibraryDelete(int libId, const QString &name)
{
    Q_UNUSED(libId)
    Q_UNUSED(name)
}

void ArchiveLibraryPage::editLibrariesOn(LibraryTreeView *tree, ZNMessageDialog *confirm,
                                         const LibraryButtons &buttons)
{
    m_libraryTree = tree;
    m_libraryConfirm = confirm;
    connect(this, &ArchiveLibraryPage::signalAddLib, this, &ArchiveLibraryPage::slotShowAddLib, Qt::UniqueConnection);
    connect(this, &ArchiveLibraryPage::signalModifyLib, this, &ArchiveLibraryPage::slotModifyLib, Qt::UniqueConnection);
    connect(this, &ArchiveLibraryPage::signalDeleteLib, this, &ArchiveLibraryPage::slotShowDeleteLib,
            Qt::UniqueConnection);
    connect(tree, &LibraryTreeView::signalAddLib, this, &ArchiveLibraryPage::slotAddLib, Qt::UniqueConnection);
    connect(tree, &LibraryTreeView::signalDelLib, this, &ArchiveLibraryPage::slotConfirmDelLib, Qt::UniqueConnection);
    connect(tree, &LibraryTreeView::signalDelRoot, this, &ArchiveLibraryPage::slotShowDeleteRootLib,
            Qt::UniqueConnection);
    connect(tree, &LibraryTreeView::signalDelDefaultRoot, this, &ArchiveLibraryPage::slotDelDefaultRoot,
            Qt::UniqueConnection);
    if (buttons.addOnTree)
        connect(buttons.addOnTree, &QAbstractButton::clicked, tree, &LibraryTreeView::slotAddLib,
                Qt::UniqueConnection);
    if (buttons.addBelow)
        connect(buttons.addBelow, &QAbstractButton::clicked, this, &ArchiveLibraryPage::addBelowSelected,
                Qt::UniqueConnection);
    if (buttons.remove)
        connect(buttons.remove, &QAbstractButton::clicked, tree, &LibraryTreeView::slotDelteLib,
                Qt::UniqueConnection);
}

bool ArchiveLibraryPage::acceptsEdit(int libId, const void *record)
{
    if (libId < 1) {
        setTips(AppLanguageTr::translate("TK_SenderInvalid"), 1);
        return false;
    }
    return record != nullptr;
}

void ArchiveLibraryPage::addBelowSelected()
{
    const int current = selectedLibrary().id;
    if (current <= 0 || !m_libraryTree)
        return;
    slotAddLib(-1, current, m_libraryTree->organizeLibCode(current));
}

void ArchiveLibraryPage::slotConfirmDelLib()
{
    if (m_libraryConfirm)
        m_libraryConfirm->ask(this, windowTitle(), AppLanguageTr::translate(m_kind.deleteConfirm),
                              [this] { slotDeletePersonGroup(); });
}

void ArchiveLibraryPage::slotDeletePersonGroup()
{
    const int current = selectedLibrary().id;
    if (current <= 0 || !m_libraryTree)
        return;
    slotDeleteLib(current, m_libraryTree->getParentId(current), m_libraryTree->getLibCode(current));
}

void ArchiveLibraryPage::slotDeleteLib(int LibId, int parentID, QString code)
{
    Q_UNUSED(parentID)
    Q_UNUSED(code)
    if (LibId < 1) {
        setTips(AppLanguageTr::translate("TK_SenderInvalid"), m_kind.refusalKind);
        return;
    }
    const QString name = selectedLibrary().name;
    TelvarGetFaceCompareParamRequestMessage params;
    params.setCmd("get_face_compare_param");
    params.setServerUID(std::string());
    params.setUpdateTime(std::string());
    params.set_user_id(ClientSession::getCurUserId());
    params.set_group_id(LibId);
    params.set_strategy_type(m_kind.strategyType);
    ClientRequest::send<TelvarGetFaceCompareParamResponseMessage>(
            params, this,
            [this, LibId, name](TelvarGetFaceCompareParamResponseMessage &answer) {
                if (!answer.get_params().empty()) {
                    setTips(AppLanguageTr::translate(m_kind.inStrategy), 1);
                    return;
                }
                deleteIfEmpty(LibId, name);
            },
            [this](const ClientRequestError &error) { setTips(error.text(), m_kind.refusalKind); });
}

void ArchiveLibraryPage::deleteIfEmpty(int libId, const QString &name)
{
    // The library's own count from the server: the page may show a filtered
    // or empty page of a library that still holds records.
    TelvarGetArchiveRequestMessage count;
    count.setListGroupID({libId});
    count.set_page_no(1);
    count.set_page_size(1);
    count.set_user_id(ClientSession::getCurUserId());
    count.set_with_faces(0);
    count.set_with_access(0);
    ClientRequest::send<TelvarGetArchiveResponseMessage>(
            count, this,
            [this, libId, name](TelvarGetArchiveResponseMessage &answer) {
                if (answer.get_total_count() > 0 || !answer.get_archives().empty() || showsRecords()) {
                    setTips(AppLanguageTr::translate(m_kind.notEmpty), 1);
                    return;
                }
                sendLibraryDelete(libId, name);
            },
            [this](const ClientRequestError &error) { setTips(error.text(), m_kind.refusalKind); });
}

void ArchiveLibraryPage::libraryDeleted(int logKind, const QString &name, const char *module)
{
    CuDAXClientLogManager::instance()->addLog(logKind, name, QLatin1String(module));
    Q_EMIT signalDeleteLib();
}

void ArchiveLibraryPage::slotShowAddLib()
{
    libraryAdded();
    slotRefreshList();
    setTips(AppLanguageTr::translate("TK_AddSuccess"), 1);
}

void ArchiveLibraryPage::slotModifyLib()
{
    slotRefreshList();
    setTips(AppLanguageTr::translate("TK_ModifySuccess"), 1);
}

void ArchiveLibraryPage::slotShowDeleteLib()
{
    slotRefreshList();
    setTips(AppLanguageTr::translate("TK_DeleteSuccess"), 1);
}

void ArchiveLibraryPage::slotShowDeleteRootLib()
{
    setTips(AppLanguageTr::translate(m_kind.notLeaf), 1);
}

void ArchiveLibraryPage::slotDelDefaultRoot()
{
    setTips(AppLanguageTr::translate("TK_DeleteRootFail"), 1);
}
