#pragma once

// Rights: the one check every request passes before its handler, and the
// pages of the client's menu a role may open (the page table's menu pages,
// PageTable::menuPages in dm/pagetable.h).
//
// The session keeps only who signed in. Before each request the check reads
// the user and the role from the store again, so a changed role, page list or
// organisation counts from the session's next request on.

#include "dm/pagetable.h"
#include "sim/simchanneluse.h"
#include "sim/simcontext.h"

#include <string>
#include <vector>

class TelvarChannel;
class TelvarRole;

// Whether a role may open a page at all (the menu's rights, not the user's
// card choice): within what its role type allows, the role's own page list
// when it has one. A null role has no page list and not every right.
bool simRoleMayOpen(const PageFacts &page, const TelvarRole *role);
// False for a page id that is not in the menu.
bool simRoleMayOpen(int pageId, const TelvarRole *role);

// 0, or the code to answer instead of running the handler. Refreshes the
// session's user and role from the store; a session whose user is gone is
// refused as signed out. The request's body plays no part, so this may run
// before the body is decoded.
int simCheckRight(SimServer &server, SimSession &session, const SimRight &right);

// Whether the session's user may open a menu page: within the role's pages
// and the user's own grant (the user area's rule, read from the store).
bool simSessionMayOpen(SimStore &store, const SimSession &session, int pageId);

// The one channel-privilege check, beside the scope (sim/simscope.h): 0 when
// the session's user sees the channel, may open the purpose's page and holds
// its privilege on the channel; NotFound for a channel (or its device) that
// is not stored, else NoRight. A role with every right holds every channel.
// found, when given, gets the stored channel on success.
int simChannelRight(SimContext &ctx, int channelId, const SimChannelUse &use, const TelvarChannel **found = nullptr);
int simChannelRight(SimContext &ctx, const std::string &channelUid, const SimChannelUse &use,
                    const TelvarChannel **found = nullptr);
