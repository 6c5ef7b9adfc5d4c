#include "attendance/attendancenodes.h"

#include "clientlib/widgets/treenode.h"

namespace attendancenodes {

NODE groupNode(int groupId, const QString &uid, const QString &name)
{
    NODE node;
    node.id = groupId;
    node.uid = uid;
    node.name = name;
    node.type = NodeType(kGroupNodeType);
    node.topLevel = true;
    node.checked = false;
    node.enabled = true;
    return node;
}

NODE personNode(const QString &groupUid, int personId, const QString &name, bool checked)
{
    NODE node;
    node.id = personId;
    node.uid = groupUid + QLatin1Char('#') + QString::number(personId);
    node.name = name;
    node.type = NodeType(kPersonNodeType);
    node.checked = checked;
    node.enabled = true;
    return node;
}

} // namespace attendancenodes
