#pragma once

// The conditions of the two permission queries, as their filter dialogs hand
// them over.

#include "clientlib/widgets/treenode.h"

#include <QtCore/QMetaType>
#include <QtCore/QString>
#include <QtCore/QVector>

#include <vector>

struct QueryByPersonFilterParam
{
    QString name;
    // 1 male, 2 female, -99999 any.
    int gender = -99999;
    // The identity number (the request's certificate number).
    QString personNum;
    QString cardId;
    // The ticked person libraries; a node's id is the library's.
    QVector<NODE> libraries;
};

struct QueryByDoorFilterParam
{
    QString doorName;
    QString devName;
    // The chosen group's text, or the translated "TK_SelectAll".
    QString groupText;
    // The chosen group; empty for all groups.
    std::vector<int> groupIds;
};

Q_DECLARE_METATYPE(QueryByPersonFilterParam)
Q_DECLARE_METATYPE(QueryByDoorFilterParam)
