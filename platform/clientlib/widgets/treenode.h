#pragma once

// One node of a device, organisation, person or library tree, and what it
// stands for. Headers that only pass nodes by reference declare them instead
// (struct NODE; enum NodeType : int;).

#include <QtCore/QMetaType>
#include <QtCore/QString>

// What a tree node stands for.
enum NodeType : int {
    NodeTypeUnknown = 0,
    NodeTypeOrganisation = 1,
    NodeTypeDevice = 2,
    NodeTypeChannel = 3,
    NodeTypePersonGroup = 4,
    NodeTypePerson = 5,
    NodeTypeLibrary = 6,
    NodeTypeRecorder = 7, // a device with several channels below it
    NodeTypeCamera = 8,   // a device with one channel, which the node stands for too
};

// One node of a device, organisation, person or library tree. The uid places
// it: a code of three characters per level ("001002"), "code#id" for a
// second level, "code#id#n" for a third.
struct NODE
{
    int id = -99999;          // -99999: the node stands for no object
    QString icon;
    QString uid;
    QString name;
    QString toolTip;
    NodeType type = NodeTypeUnknown;
    bool topLevel = false;
    bool checked = false;
    bool enabled = true;
    int channelCount = 1;
    // A library node's right mask (8 view, 1 add, 2 delete, 4 edit).
    int privilege = 0;
    int status = 1;
    // The record the node stands for (a TelvarChannel, TelvarDevice, ...),
    // owned by the cache that built the node.
    void *object = nullptr;
};
using Node = NODE;

Q_DECLARE_METATYPE(NODE)
