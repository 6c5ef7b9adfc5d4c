#pragma once

// The library side of a page whose libraries hang in a LibraryTreeView: the
// face libraries' person page and the plate library page. The tree asks
// for an add, a delete or an edit; this base answers the add and the delete
// alike for both (the confirmation, the three questions before a delete,
// the tips of the outcomes), and a subclass gives its texts, its dialog and
// its delete request. The recorder and panel person pages edit their own
// trees and never hand one over, so none of this runs for them.
//
// A delete asks in turn whether a comparison strategy names the library and
// whether the server counts anything in it (whatever the page shows), and
// only then deletes; the server refuses a library in use or not empty all
// the same. Nothing here waits on the server.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"

class LibraryTreeView;
class QAbstractButton;
class ZNMessageDialog;

class ArchiveLibraryPage : public BaseWidget
{
    Q_OBJECT
public:
    // What tells one kind of library from the other.
    struct LibraryKind
    {
        const char *deleteConfirm = nullptr; // the question before a delete
        const char *notLeaf = nullptr;       // a library with libraries below it
        const char *inStrategy = nullptr;    // a comparison strategy names it
        const char *notEmpty = nullptr;      // it holds records
        int refusalKind = 1;                 // the tip kind of a refused question
        int strategyType = -99999;           // of the strategies asked; -99999 for any
    };

public Q_SLOTS:
    // Opens the library dialog: libId -1 adds below parentId with code.
    virtual void slotAddLib(int LibId, int parentID, QString code);
    // Builds the tree again.
    virtual void slotRefreshList() {}
    void slotConfirmDelLib();
    void slotDeletePersonGroup();
    void slotDeleteLib(int LibId, int parentID, QString code);
    void slotShowAddLib();
    void slotModifyLib();
    void slotShowDeleteLib();
    void slotShowDeleteRootLib();
    void slotDelDefaultRoot();

Q_SIGNALS:
    // The library dialog saved a new library, a change; a library was deleted.
    void signalAddLib();
    void signalModifyLib();
    void signalDeleteLib();

protected:
    // kind is read only once a tree is handed over (editLibrariesOn).
    ArchiveLibraryPage(QWidget *parent, const LibraryKind &kind);

    // The library column's buttons; any may be null.
    struct LibraryButtons
    {
        QAbstractButton *addOnTree = nullptr; // the tree's own add request
        QAbstractButton *addBelow = nullptr;  // addBelowSelected
        QAbstractButton *remove = nullptr;    // the tree's delete request
    };

    // Answers the tree's add and delete requests, the buttons' and the
    // page's own outcomes; confirm asks before a delete.
    void editLibrariesOn(LibraryTreeView *tree, ZNMessageDialog *confirm, const LibraryButtons &buttons);
    // The add button beside the library's name: a library below the
    // selected one, with the next free code.
    void addBelowSelected();
    // The library the page shows.
    virtual NODE selectedLibrary() const { return NODE(); }
    // The page shows records of the library to delete (the server's count
    // aside).
    virtual bool showsRecords() const { return false; }
    // Sends the delete of libId, named name in the log; on success the
    // subclass calls libraryDeleted.
    virtual void sendLibraryDelete(int libId, const QString &name);
    // A new library was saved, before the tree is built again.
    virtual void libraryAdded() {}
    // Logs the deletion of the library name under the page's module, then
    // announces it.
    void libraryDeleted(int logKind, const QString &name, const char *module);

    // The page's library dialog, made on first use; its saves are the
    // page's signalAddLib and signalModifyLib.
    template<class Dialog>
    Dialog *libraryDialogOf(Dialog *&dialog)
    {
        if (!dialog) {
            dialog = new Dialog(this);
            connect(dialog, &Dialog::signalAddLib, this, &ArchiveLibraryPage::signalAddLib);
            connect(dialog, &Dialog::signalModifyLib, this, &ArchiveLibraryPage::signalModifyLib);
        }
        return dialog;
    }
    // Whether the tree's edit request may open the dialog: not without a
    // library (a tip says so) or without its record.
    bool acceptsEdit(int libId, const void *record);

private:
    void deleteIfEmpty(int libId, const QString &name);

    LibraryKind m_kind;
    LibraryTreeView *m_libraryTree = nullptr;
    ZNMessageDialog *m_libraryConfirm = nullptr;
};
