#pragma once

// The tree of face libraries on the left of the person library page: the
// libraries the user sees, the stranger library when the user may see it,
// the selected library, and the add, delete and edit requests of its context
// menu (offered by the user's rights on the library). It writes nothing to
// the server; every choice becomes a signal the page acts on.

#include "common/library/librarytreeview.h"
#include "dm/airecords.h"

#include <QtCore/QList>

#include <set>
#include <vector>

class LibTreeView : public LibraryTreeView
{
    Q_OBJECT
public:
    // The stranger library's node id.
    static constexpr int kStrangerId = -99999;

    explicit LibTreeView(QWidget *parent = nullptr);

    // Reads the libraries and builds the tree when the answers are in
    // (treeBuilt); the selection then announces itself as a click would.
    void initLibTree();
    // A build waits for its answers.
    bool isLoading() const;
    void ClearNotes();
    QString organizeLibCode(int parentId) const override;
    // -1 when the library is not cached.
    int getParentId(int libId) const override;
    // Every descendant: the direct children first, then theirs, in record order.
    QList<int> getChildLibIds(int libId) const;
    // Names from below stopId (its own name first) down to the library,
    // joined by "/". A loop in the parents ends the walk where it repeats.
    QString getLibPath(int libId, int stopId) const;
    // Valid until the next build of the tree.
    TelvarPersonGroup *getCurLibGroup();
    QString getCurLibCode() const { return m_curUid; }
    NODE getCurNode() const { return m_curNode; }
    int getCurLibId() const { return m_curLibId; }
    QString getLibCode(int libId) const override;
    QString getLibName(int libId) const;
    bool isLeafLib(int libId) const override;
    bool isDefaultRootLib(int libId) const override;
    bool strangerShown() const { return m_strangerShown; }

    void retranslateUi() override;
    void doAfterWidgetShow() override;

public Q_SLOTS:
    void slotEditLib() override;

Q_SIGNALS:
    void signalEditLib(int LibId, int parentId, QString code, TelvarPersonGroup *group);
    void signalNoGroup();

protected:
    bool menuOf(const NODE &node, bool &add, bool &remove, bool &edit) const override;

private:
    NODE strangerNode() const;
    const TelvarPersonGroup *cached(int libId) const;
    QList<int> childLibIds(int libId, std::set<int> &seen) const;
    // Makes the node with that uid current and handles it as a click.
    void selectUid(const QString &uid);
    void selectRoot();
    bool selectStranger();
    void buildWhenAnswered();

    bool m_strangerShown = false;
    // The stranger node was selected when the page was shown again: it has no
    // uid to be found by, so the rebuild selects it by its id.
    bool m_reselectStranger = false;
    std::vector<TelvarPersonGroup> m_groups;
    // The answers of the build under way.
    quint64 m_strangerTicket = 0;
    quint64 m_groupsTicket = 0;
    bool m_strangerAnswered = false;
    bool m_groupsAnswered = false;
    bool m_groupsOk = false;
    std::vector<TelvarPersonGroup> m_answerGroups;
};
