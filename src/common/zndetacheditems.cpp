/*
 * Deletes through the groups alone, as m_uids points to the same items; adoptItems empties the
 * groups, so adopted items survive.
 */
#include "common/zndetacheditems.h"

#include <QtGui/QStandardItem>

ZNDetachedItems::~ZNDetachedItems()
{
    for (Group &group : m_groups)
        qDeleteAll(group.items);
}
