#include "access/permissions/doorperiods.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientsession.h"
#include "dm/accessrecords.h"
#include "message/accessmessages.h"

#include <QtCore/QObject>

namespace doorperiods {
namespace {

// The last periods read, and the session they were read in.
struct Cache
{
    int session = 0;
    std::vector<Period> periods;
};

Cache &cache()
{
    static Cache c;
    return c;
}

} // namespace

void whenKnown(QObject *context, std::function<void(const std::vector<Period> &)> ready)
{
    // Read again at each use: the period tab may have changed them since,
    // and a page that never showed that tab still finds them.
    TelvarGetAccessControlOpenDoorTimeRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    DAXClientAccessControlManager::instance()->getAccessControlOpenDoorTime(
            request, context, [ready](int code, const TelvarGetAccessControlOpenDoorTimeResponseMessage &answer) {
                Cache &c = cache();
                const int session = ClientSession::getCurClientHandle();
                if (code == 0) {
                    c.session = session;
                    c.periods.clear();
                    for (const ST_MSGACOpenDoorTime &p : answer.get_openDoorTimeList())
                        c.periods.emplace_back(p.get_id(), QString::fromStdString(p.get_name()));
                } else if (c.session != session) {
                    c.session = session;
                    c.periods.clear();
                }
                if (ready)
                    ready(c.periods);
            });
}

QString nameOf(int periodId)
{
    const Cache &c = cache();
    if (c.session != ClientSession::getCurClientHandle())
        return QString();
    for (const Period &p : c.periods)
        if (p.first == periodId)
            return p.second;
    return QString();
}

} // namespace doorperiods
