#pragma once

// The tree of the camera side of the plate library page: the user's
// organisations with the licence-plate cameras below them. A camera node
// carries its device (id the platform device id, code its organisation's
// code, "#", the device id and "-1": every list).

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"

class ZNTreeView;

class IPCLicensePlateLibTrreView : public BaseWidget
{
    Q_OBJECT
public:
    explicit IPCLicensePlateLibTrreView(QWidget *parent = nullptr);

    void initLibTree();
    void ClearNotes();
    NODE getCurrentNode() const { return m_curNode; }
    // The platform device id of a camera node; 0 for any other node.
    static int deviceIdOf(const NODE &node);
    ZNTreeView *getTreeView() const { return m_tree; }
    QVector<NODE> nodes() const { return m_nodes; }
    void selectKey(const QString &key);

public Q_SLOTS:
    void treeItemClicked(const NODE node);

Q_SIGNALS:
    // Before signalLibSelected, for the editor.
    void signalLibSelecteds(int LibId);
    void signalLibSelected(int LibId);

private:
    ZNTreeView *m_tree;
    NODE m_curNode;
    QString m_curKey;
    QVector<NODE> m_nodes;
};
