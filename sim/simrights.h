#pragma once

// Rights: the one check every request passes before its handler, and the
// pages of the client's menu a role may open (the page table's menu pages,
// PageTable::menuPages in dm/pagetable.h).
//
// The session keeps only who signed in. Before each request the check reads
// the user and the role from the store again, so a changed role, page list or
// organisation counts from the session's next request on.

#include "dm/pagetable.h"
#include "sim/simhandlers.h"

#include <vector>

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
