#pragma once

// The nodes of a tree of attendance groups with their persons: a group on
// top, its persons under it as "<group uid>#<person id>".

#include <QtCore/QString>

struct NODE;

namespace attendancenodes {

constexpr int kGroupNodeType = 1001;
constexpr int kPersonNodeType = 1002;

// A top-level group node, unchecked.
NODE groupNode(int groupId, const QString &uid, const QString &name);
// A person under the group of groupUid.
NODE personNode(const QString &groupUid, int personId, const QString &name, bool checked);

} // namespace attendancenodes
