#pragma once

#include "clientlib/core/cudaxclientmanager.h"

#include <QtCore/QMap>
#include <QtCore/QString>

class TelvarGroup;

// Adds, modifies and deletes organisations on the server and keeps the
// client's organisation cache in step; owns the path and code rules of
// organisations (paths are names from the root down joined with "/"; codes
// grow by three digits per level). GUI thread only.
class DaxClientOrgaManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DaxClientOrgaManager *instance();

    // On success org carries the id and the code the server kept.
    bool addOrga(TelvarGroup &org);
    bool updateOrga(TelvarGroup &org);
    bool deleteOrga(int id);

    // The outputs stay as they were when the cache holds no root.
    void getRootOrga(QString &name, int &id);
    // Direct children only, id -> untranslated name.
    void getChildOrgas(const TelvarGroup &org, QMap<int, QString> &out);
    // Empty when the parent is not cached or already has 999 children: a
    // fourth digit would make the code look like a grandchild's prefix.
    QString makeChildOrgaCode(int parentId);
    // Empty for an id that is not cached or whose parents are not all cached.
    QString getOrgaFullPath(int id);
    bool addChildOrga(const QString &name, int parentId, int &newId);
    // 0 with id set; -1 empty part, -2 no organisations, -3 another root,
    // -4 a missing organisation could not be created.
    int importAutoAddOrga(const QString &path, int &id);

private:
    DaxClientOrgaManager() = default;
};
