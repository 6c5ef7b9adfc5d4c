#pragma once

// A node of the recorder library tree: a recorder (type NodeTypeRecorder)
// or one of its person libraries (NodeTypePersonGroup, so that the tree
// hangs it under the uid three digits shorter). The node's id is the
// recorder's device id in both cases; its libraries travel as lists, so a
// library name may hold any character the recorder allows ("#" too).

#include "clientlib/widgets/treenode.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QStringList>

struct NvrLibNode
{
    NODE node;
    // A library node: its one library; a recorder node: all of them, in
    // the recorder's order.
    QStringList libraryNames;
    QList<int> libraryIds;

    int deviceId() const { return node.id; }
    bool isValid() const { return node.id != -99999; }
    bool isRecorder() const { return node.type == NodeTypeRecorder; }
    bool isLibrary() const { return node.type == NodeTypePersonGroup; }
};

Q_DECLARE_METATYPE(NvrLibNode)
