#pragma once

// The tree of platform plate libraries on the left of the plate library
// page: the libraries the user sees, the selected one, and the add, delete
// and edit requests of its context menu (offered by the user's rights on
// the library under the pointer). It writes nothing to the server; every
// choice becomes a signal the page acts on.

#include "common/library/librarytreeview.h"
#include "dm/airecords.h"

#include <vector>

class LicensePlateLibTrreView : public LibraryTreeView
{
    Q_OBJECT
public:
    explicit LicensePlateLibTrreView(QWidget *parent = nullptr);

    // Reads the libraries and rebuilds the tree when they arrive (treeBuilt);
    // the selection is restored by the kept key, its parent's, or the root.
    void initLibTree();
    void ClearNotes();
    QString organizeLibCode(int parentId) const override;
    int getParentId(int libId) const override;
    QString getLibCode(int libId) const override;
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

public Q_SLOTS:
    void slotEditLib() override;

Q_SIGNALS:
    void signalEditLib(int LibId, int parentId, QString code, TelvarArchiveGroup *group);

protected:
    bool menuOf(const NODE &node, bool &add, bool &remove, bool &edit) const override;
    bool isDefaultRootLib(int libId) const override;
    bool isLeafLib(int libId) const override;

private:
    void build(std::vector<TelvarArchiveGroup> groups);

    std::vector<TelvarArchiveGroup> m_groups;
    QVector<NODE> m_nodes;
    TelvarArchiveGroup m_editCopy;
    quint64 m_ticket = 0;
};
