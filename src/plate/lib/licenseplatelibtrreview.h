#pragma once

// The tree of platform plate libraries on the left of the plate library
// page: the libraries the user sees, the selected one, and the add, delete
// and edit requests of its context menu (offered by the user's rights on
// the library under the pointer). It writes nothing to the server; every
// choice becomes a signal the page acts on.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/clientrecords.h"
#include "dm/airecords.h"

#include <vector>

class QAction;
class ZNTreeView;

class LicensePlateLibTrreView : public BaseWidget
{
    Q_OBJECT
public:
    explicit LicensePlateLibTrreView(QWidget *parent = nullptr);

    // Reads the libraries and rebuilds the tree when they arrive (treeBuilt);
    // the selection is restored by the kept key, its parent's, or the root.
    void initLibTree();
    void ClearNotes();
    ZNTreeView *getTreeView() const { return m_tree; }
    QString organizeLibCode(int parentId) const;
    int getParentId(int libId) const;
    QString getLibCode(int libId) const;
    NODE getCurrentNode() const { return m_curNode; }
    int getCurrentLibId() const { return m_curLibId; }
    // Null when the current library is not among the libraries read.
    const TelvarArchiveGroup *getCurrentLib() const;
    const std::vector<TelvarArchiveGroup> &libraries() const { return m_groups; }
    QVector<NODE> nodes() const { return m_nodes; }
    bool isLoading() const;
    // Makes the library of that key current, as a click would.
    void selectKey(const QString &key);

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;

public Q_SLOTS:
    void treeItemClicked(const NODE node);
    void slotAddLib();
    void slotDelteLib();
    void slotEditLib();

Q_SIGNALS:
    void signalLibSelected(int LibId);
    void signalAddLib(int LibId, int parentId, QString code);
    void signalDelLib(int LibId, int parentId, QString code);
    void signalEditLib(int LibId, int parentId, QString code, TelvarArchiveGroup *group);
    void signalDelRoot();
    void signalDelDefaultRoot();
    // A build of the tree ended (whatever the answer was).
    void treeBuilt();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void makeActions();
    void build(std::vector<TelvarArchiveGroup> groups);

    ZNTreeView *m_tree;
    int m_curLibId = -1;
    QString m_curKey;
    QString m_curName;
    NODE m_curNode;
    std::vector<TelvarArchiveGroup> m_groups;
    QVector<NODE> m_nodes;
    TelvarArchiveGroup m_editCopy;
    QAction *m_addAction = nullptr;
    QAction *m_delAction = nullptr;
    QAction *m_editAction = nullptr;
    int m_privilege = 0;
    quint64 m_ticket = 0;
};
