#pragma once

// Who is signed in: the user, the role, the user's kind and the menu
// privileges, for code that asks nothing else of the session. It names the
// records it hands out without including them (dm/userrecords.h has them),
// and it changes only when the session itself does, so that the pages that
// include it do not recompile when an area's part of the client library
// grows. The rest of the session (the caches, the trees, the notices) is
// DaxClient's (clientlib/core/daxclient.h).
//
// GUI thread only, except getCurClientHandle() and getCurUserId(), which
// any thread may call.

#include <string>
#include <vector>

class TelvarMenuPrivilege;
class TelvarRole;
class TelvarUser;

namespace ClientSession {

// Whether a user is signed in, and the handle of the session's connection
// (0 when none).
bool isLoggedIn();
int getCurClientHandle();
// -99999 when nobody is signed in.
int getCurUserId();
// The signed-in user without the password; false when nobody is.
bool getCurUserInfo(TelvarUser &user);
// The user's role (an empty record when nobody is signed in).
const TelvarRole &getCurUserRole();
// The user's kind: 1 for a role with every right, else 0.
int getCurUserType();
// Whether the user's role may open the page (a FunctionWidget id), and the
// user's menu privileges (id, order, type), as read at sign-in.
bool hasMenuPrivilege(int pageId);
void getCurUserDefaultMenuPrivilege(std::vector<TelvarMenuPrivilege> &out);
// The uid of the server the session signed in to.
std::string getLoginServerUid();

} // namespace ClientSession
