#pragma once

// The tree of the face-panel person page: the face-panel terminals the user
// sees that are neither in state 0 nor 3, each with one child node standing
// for the terminal's person list (its white list). Uids count the terminals
// in three digits ("001", its list "001001"). The node last reported stays
// remembered across rebuilds, by its terminal (the uids of a rebuild count
// the terminals listed then): a rebuild makes it current again without
// reporting it, so the page keeps what it shows; a terminal no longer
// listed gives way to the first, which is reported.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"

#include <QtCore/QHash>
#include <QtCore/QMetaType>

class TelvarDevice;
class ZNTreeView;

// A node of the tree with what a query needs: the terminal's device id and
// its channel, when one could be attached (exactly one channel the user
// sees after the last of several is dropped).
struct PanelLibNode
{
    NODE node;
    QString parentName;
    int deviceId = -99999;
    int channelId = -99999;
    QString channelUid;
    bool isValid() const { return deviceId > 0; }
};
Q_DECLARE_METATYPE(PanelLibNode)

class AIPanelLibTreeView : public BaseWidget
{
    Q_OBJECT
public:
    explicit AIPanelLibTreeView(QWidget *parent = nullptr);
    ~AIPanelLibTreeView() override;

    void retranslateUi() override;

    ZNTreeView *getTreeView() const { return m_tree; }
    PanelLibNode nodeOf(const QString &uid) const { return m_nodes.value(uid); }
    QString rememberedUid() const { return m_remembered; }

    // "001" for 1; numbers of three digits or more as they are.
    static QString formatUidSegment(int n);
    // Whether the tree lists the device: a face panel in a state other than 0 or 3.
    static bool isListed(const TelvarDevice &device);

public Q_SLOTS:
    // Builds the tree; the number of terminals in it.
    int initLibTree();
    void clearNotes();
    void slot_treeItemClicked(const NODE &node);

Q_SIGNALS:
    void signalLibSelected(PanelLibNode node);

private:
    void buildDeviceNodes(const std::vector<TelvarDevice> &devices);

    ZNTreeView *m_tree;
    int m_deviceCounter = 0;
    QString m_remembered;
    // The terminal of the node reported last, and whether it was its list.
    int m_rememberedDevice = -99999;
    bool m_rememberedList = false;
    QHash<QString, PanelLibNode> m_nodes;
};
