#pragma once

// What the face library tree (LibTreeView, src/ai) and the plate library
// tree (LicensePlateLibTrreView, src/plate) do alike: the tree view
// "treeView" filling the widget; the selected library (its node, id and
// key), announced as signalLibSelected when it changes; the context menu of
// the library under the pointer, with the add, delete and edit actions its
// rights offer; and the requests of those actions: signalAddLib (below the
// selected library, with the next free code), signalDelLib for a leaf,
// signalDelRoot for a library with children, signalDelDefaultRoot for a top
// library, and the edit request of the subclass (its record type). The tree
// writes nothing to the server; the page acts on the signals.
//
// TODO(#81): a part of the ai area's kit once kits exist.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"

class QAction;
class QContextMenuEvent;
class ZNTreeView;

class LibraryTreeView : public BaseWidget
{
    Q_OBJECT
public:
    ZNTreeView *getTreeView() const { return m_tree; }

    // The code a new library below parentId takes.
    virtual QString organizeLibCode(int parentId) const = 0;
    // -1 or 0 when the library is unknown.
    virtual int getParentId(int libId) const = 0;
    virtual QString getLibCode(int libId) const = 0;

    void initForm() override { makeActions(); }

public Q_SLOTS:
    void treeItemClicked(const NODE node);
    void slotAddLib();
    void slotDelteLib();
    virtual void slotEditLib() = 0;

Q_SIGNALS:
    void signalLibSelected(int LibId);
    void signalAddLib(int LibId, int parentId, QString code);
    void signalDelLib(int LibId, int parentId, QString code);
    void signalDelRoot();
    void signalDelDefaultRoot();
    // A build of the tree ended (whatever the answers were).
    void treeBuilt();

protected:
    // The text keys of the menu's actions.
    struct ActionTexts
    {
        const char *add;
        const char *remove;
        const char *edit;
    };
    LibraryTreeView(const QString &name, const ActionTexts &texts, QWidget *parent);

    // The actions again, in the language now (a language change).
    void makeActions();
    void contextMenuEvent(QContextMenuEvent *event) override;
    // The actions the node's menu offers; false for a node without a menu.
    virtual bool menuOf(const NODE &node, bool &add, bool &remove, bool &edit) const = 0;
    // A top library; one with no child.
    virtual bool isDefaultRootLib(int libId) const = 0;
    virtual bool isLeafLib(int libId) const = 0;
    // The common checks of an edit request: the selected library, its
    // parent and code; false (logged) when one is missing.
    bool editable(int &parent, QString &code) const;

    ZNTreeView *m_tree;
    int m_curLibId = -1;
    QString m_curUid;
    NODE m_curNode;
    int m_privilege = 0;

private:
    ActionTexts m_texts;
    QAction *m_addAction = nullptr;
    QAction *m_delAction = nullptr;
    QAction *m_editAction = nullptr;
};
