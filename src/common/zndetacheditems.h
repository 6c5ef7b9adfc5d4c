#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <vector>

class QStandardItem;

// Items of nodes made away from any model, on any thread, for
// ZNStandardItemModelSimp::adoptItems. Items never adopted are freed with it.
class ZNDetachedItems
{
public:
    ZNDetachedItems() = default;
    ~ZNDetachedItems();
    ZNDetachedItems(const ZNDetachedItems &) = delete;
    ZNDetachedItems &operator=(const ZNDetachedItems &) = delete;

    int size() const { return m_uids.size(); }

private:
    friend class ZNStandardItemModelSimp;
    struct Group
    {
        QString parentUid;
        QList<QStandardItem *> items;
        bool allChecked = true;
    };
    // By parent uid, ascending.
    std::vector<Group> m_groups;
    QMap<QString, QStandardItem *> m_uids;
};
