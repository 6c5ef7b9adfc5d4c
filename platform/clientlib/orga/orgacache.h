#pragma once

// The organisations the signed-in user sees, by id: read after the sign-in,
// kept current by TelvarOrgaChangeNotifyMessage and by the organisation
// page's own changes (through clientlib/device/sessiondevices.h, whose
// SessionDevices::notices() announces each as signalOrgaInfoChanged).
// Pointers into it stay valid until the next change.

#include "clientlib/core/sessioncache.h"
#include "dm/telvarenums.h"
#include "dm/userrecords.h"

#include <map>
#include <string>
#include <vector>

class NoticeRouter;
class QObject;
class QStringList;
struct NODE;

class OrgaCache : public SessionCache<std::map<int, TelvarGroup>>
{
public:
    OrgaCache();

    std::vector<TelvarGroup> list() const;
    // Null for an unknown id.
    TelvarGroup *byId(int id);
    // The organisations whose code starts with code, the one itself included.
    void subList(const std::string &code, std::vector<TelvarGroup> &out) const;
    void codes(QStringList &out) const;
    // Keeps (added, modified) or drops (deleted) the organisation.
    void apply(TelvarOperatorType type, const TelvarGroup &group);
    // One node per organisation, parents before children: id the
    // organisation's id, uid its code, object the cached record.
    std::vector<NODE> nodes();

    // Follows the server's organisation notices for the client's session.
    void follow(NoticeRouter &router, QObject *context);
};
