#pragma once

// The tree of the recorder person page: the online recorders with face
// analysis the user sees, one top-level node each, with the person
// libraries stored on it below. Each recorder is asked for its libraries
// on its own (ClientRequest), so recorders appear in the order their
// answers come; a rebuild forgets the answers of the build before. The
// tree tells the page which node was clicked and offers a context menu
// that asks the page to edit or delete a library.

#include "ai/kit/nvrlibnode.h"
#include "clientlib/widgets/basewidget.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class QAction;
class QMenu;
class TelvarDevice;
class ZNTreeView;

class AINVRLibTreeView : public BaseWidget
{
    Q_OBJECT
public:
    explicit AINVRLibTreeView(QWidget *parent = nullptr);
    ~AINVRLibTreeView() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // Clears the tree and asks every listed recorder for its libraries;
    // the number of recorders asked (the page enables its buttons by it).
    int initLibTree();
    void clearNotes();
    ZNTreeView *getTreeView() const { return m_tree; }
    NvrLibNode currentNode() const { return m_current; }
    // The node of uid as built; an invalid one for an unknown uid.
    NvrLibNode nodeOf(const QString &uid) const;
    // Library questions of the current build still unanswered.
    int pendingRecorders() const;
    // Recorder nodes added since the last build.
    int recorderCount() const { return m_recorderCount; }
    // The entries the context menu of a node offers (none for a recorder).
    QList<QAction *> menuActionsFor(const NvrLibNode &node) const;

    // Whether the tree lists a device: a recorder with face analysis that
    // is online.
    static bool isListed(const TelvarDevice &device);
    // The recorder node and its library nodes, uid from the recorder's
    // position (1 -> "001").
    static QList<NvrLibNode> nodesOf(int position, int deviceId, const QString &recorderName,
                                     const QStringList &names, const QList<int> &ids);

public Q_SLOTS:
    void slot_treeItemClicked(const NODE &node);
    void slot_AddLib();
    void slot_DelteLib();
    void slot_EditLib();
    void slot_contextMenuEvent(const QPoint &pos);

Q_SIGNALS:
    void signalLibSelected(NvrLibNode node);
    void signalAddLib(NvrLibNode node);
    void signalDelLib(NvrLibNode node);
    void signalEditLib(NvrLibNode node);
    void showWarningMessage(const QString &text);
    // A recorder's answer added its nodes.
    void recorderAdded(int deviceId);

private:
    void addRecorder(const QString &name, int deviceId, const QStringList &names, const QList<int> &ids);

    ZNTreeView *m_tree;
    QAction *m_addAction;
    QAction *m_delAction;
    QAction *m_editAction;
    NvrLibNode m_current;
    QHash<QString, NvrLibNode> m_nodes;
    // The build the answers belong to; a rebuild makes older answers stale.
    int m_generation = 0;
    QList<quint64> m_tickets;
    int m_recorderCount = 0;
};
