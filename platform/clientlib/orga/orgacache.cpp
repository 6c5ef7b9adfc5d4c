/*
 * Keeps the session's organisations in a map by id and builds tree nodes from them. The loader
 * fills the map with one blocking request; after that, follow() applies each change notice and
 * announces it. The registration at the end ties loading, clearing and following to the session,
 * all on the one cache that DaxClient::orgaCache() returns. Nodes and byId() hand out pointers
 * into that map, not copies.
 */
#include "clientlib/orga/orgacache.h"

#include "clientlib/core/sessionparts.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/orga/private/orgatreenodes_p.h"
#include "message/orgamessages.h"
#include "sdk/daxsdk.h"

#include <QtCore/QStringList>

#include <algorithm>

OrgaCache::OrgaCache()
    : SessionCache([](int clientHandle, std::map<int, TelvarGroup> &orgas) {
          TelvarGetOrgaListRequestMessage request;
          TelvarGetOrgaListResponseMessage response;
          const int code = DAX_SendReqAndRecvResp(clientHandle, request, response);
          // A failed request returns its code before any organisation has been stored.
          if (code != 0)
              return code;
          for (const TelvarGroup &g : response.get_groups())
              orgas[g.get_id()] = g;
          return 0;
      })
{
}

std::vector<TelvarGroup> OrgaCache::list() const
{
    std::vector<TelvarGroup> out;
    out.reserve(data().size());
    for (const auto &[id, g] : data())
        out.push_back(g);
    return out;
}

TelvarGroup *OrgaCache::byId(int id)
{
    auto it = data().find(id);
    return it == data().end() ? nullptr : &it->second;
}

// A plain prefix test: "01" finds "01" and "0102" but not "02" or "0". An empty code matches every
// organisation. Results come in id order, not code order.
void OrgaCache::subList(const std::string &code, std::vector<TelvarGroup> &out) const
{
    out.clear();
    for (const auto &[id, g] : data()) {
        if (g.get_group_code().compare(0, code.size(), code) == 0)
            out.push_back(g);
    }
}

void OrgaCache::codes(QStringList &out) const
{
    out.clear();
    for (const auto &[id, group] : data())
        out.append(QString::fromStdString(group.get_group_code()));
}

void OrgaCache::apply(TelvarOperatorType type, const TelvarGroup &group)
{
    // Deleting an unknown id does nothing. Any other type inserts or overwrites, so an add for an
    // id already held and a change for one not yet held both end with the notice's record.
    if (type == TelvarOperatorDelete)
        data().erase(group.get_id());
    else
        data()[group.get_id()] = group;
}

std::vector<NODE> OrgaCache::nodes()
{
    std::vector<TelvarGroup *> groups;
    // Taken by reference, so that each node's object ends up pointing at the cached record and not
    // at a loop copy.
    for (auto &[id, g] : data())
        groups.push_back(&g);
    return clientlib_private::orgaTreeNodes(std::move(groups));
}

void OrgaCache::follow(NoticeRouter &router, QObject *context)
{
    router.on<TelvarOrgaChangeNotifyMessage>(context, [this](const TelvarOrgaChangeNotifyMessage &notice) {
        // The cache changes before the signal goes out, so a directly connected listener that
        // reads it already finds the new state.
        apply(notice.get_operator_type(), notice.get_group());
        Q_EMIT SessionDevices::notices()->signalOrgaInfoChanged(notice.get_group(), notice.get_operator_type());
    });
}

namespace clientlib_private {

std::vector<NODE> orgaTreeNodes(std::vector<TelvarGroup *> groups)
{
    // Length decides first, then the text: "0102", "02", "01" become "01", "02", "0102". Equal
    // codes keep the order they came in. The pointers are dereferenced here, so none may be null.
    std::stable_sort(groups.begin(), groups.end(), [](const TelvarGroup *a, const TelvarGroup *b) {
        return a->get_group_code().size() < b->get_group_code().size()
                || (a->get_group_code().size() == b->get_group_code().size() && a->get_group_code() < b->get_group_code());
    });
    std::vector<NODE> nodes;
    nodes.reserve(groups.size());
    for (TelvarGroup *g : groups) {
        NODE node;
        node.id = g->get_id();
        node.uid = QString::fromStdString(g->get_group_code());
        node.name = AppTranslationHelper::getStringAfterTranslation(g->get_group_name());
        node.type = NodeTypeOrganisation;
        // A root organisation is recognised by being its own parent.
        node.topLevel = g->get_id() == g->get_parent_id();
        node.object = g;
        nodes.push_back(node);
    }
    return nodes;
}

} // namespace clientlib_private

// The session's organisations, read first at the sign-in: the trees place
// the devices under them.
OrgaCache &DaxClient::orgaCache()
{
    static OrgaCache cache;
    return cache;
}

namespace {
// Runs during static initialisation, so no other code has to call it. The cache itself is first
// built when one of these lambdas runs.
const bool kOrgasAreAPartOfTheSession = SessionParts::add(
        {10, [](int clientHandle) { return DaxClient::orgaCache().load(clientHandle); },
         [] { DaxClient::orgaCache().clear(); },
         [](NoticeRouter &router, QObject *context) { DaxClient::orgaCache().follow(router, context); }});
} // namespace
