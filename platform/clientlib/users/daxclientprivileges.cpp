// DaxClient: channel privileges, and the nodes of privilege and
// organisation trees (the rest of the client singleton is in daxclient.cpp).

#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/private/daxclient_p.h"
#include "clientlib/widgets/treenode.h"
#include "message/usermanagemessages.h"

#include <QtCore/QDebug>

#include <algorithm>

void DaxClient::getChannelPrivilegeByMenuPrivilege(int menuId, std::vector<TelvarChannelPrivilege> &out)
{
    d->privileges.channelPrivilegesOfMenu(m_clientHandle, menuId, out);
}

const TelvarChannelPrivilege *DaxClient::getChannelPrivilegeById(int id)
{
    return d->privileges.channelPrivilegeById(m_clientHandle, id);
}

void DaxClient::whenChannelPrivilegesKnown(QObject *context, std::function<void()> ready)
{
    const int session = m_clientHandle;
    SessionCache<ChannelPrivilegeData> &cache = d->privileges.channels;
    if (session <= 0 || (cache.session() == session && !cache.data().privileges.empty())) {
        ready();
        return;
    }
    ClientRequest::send<TelvarGetChannelPrivilegeListResponseMessage>(
            TelvarGetChannelPrivilegeListRequestMessage(), context,
            [session, ready](TelvarGetChannelPrivilegeListResponseMessage &answer) {
                // An answer for a session that has ended since is not this one's.
                DaxClient *client = DaxClient::instance();
                if (client->getCurClientHandle() == session) {
                    ChannelPrivilegeData data;
                    data.privileges = answer.get_privileges();
                    data.byMenu = answer.get_by_menu();
                    client->d->privileges.channels.take(session, std::move(data));
                }
                ready();
            },
            [ready](const ClientRequestError &error) {
                qDebug() << "DaxClient::whenChannelPrivilegesKnown privileges not loaded" << error.code();
                ready();
            },
            session);
}

void DaxClient::organizeOrgaNodes(std::vector<NODE> &out, const std::vector<TelvarGroup> &groups)
{
    out.clear();
    std::vector<TelvarGroup> sorted = groups;
    // Shorter codes first, so that a tree meets parents before children.
    std::stable_sort(sorted.begin(), sorted.end(), [](const TelvarGroup &a, const TelvarGroup &b) {
        return a.get_group_code().size() < b.get_group_code().size()
               || (a.get_group_code().size() == b.get_group_code().size() && a.get_group_code() < b.get_group_code());
    });
    for (const TelvarGroup &g : sorted) {
        TelvarGroup *cached = getOrgaInfoById(g.get_id());
        if (!cached)
            continue;
        NODE node;
        node.id = g.get_id();
        node.uid = QString::fromStdString(g.get_group_code());
        node.name = AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
        node.type = NodeTypeOrganisation;
        node.topLevel = out.empty();
        node.object = cached;
        out.push_back(node);
    }
}
