#pragma once

// What a user may see, and so who is told about a change: the one place that
// decides it.
//
// A role with every right sees everything. Any other user sees their own
// organisation and every organisation below it (an organisation's code is
// its parent's code plus three digits, so a subtree is every code with the
// same prefix), and the devices and channels of those organisations. An
// organisation is seen only when it exists; a user whose own organisation
// is gone sees none. Devices and channels are seen with their organisation,
// and by a role with every right whatever their organisation. A library is
// seen where the user holds a right on it (the user area's rights model).
//
// The records come from the areas that keep them (sim/simcoreregistry.h).

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class SimServer;
class SimStore;
struct SimSession;
class TelvarChannel;
class TelvarDevice;
class TelvarGroup;
class TelvarNotifyMessage;
class TelvarRole;
class TelvarUser;
struct SimContext;

class SimScope
{
public:
    // The scope of a user whose role is role (null: none). Built for one
    // request and not kept: it reads the store as it is now.
    SimScope(SimStore &store, const TelvarUser &user, const TelvarRole *role);
    // The scope of the request's session (user and role as the rights check
    // read them from the store).
    explicit SimScope(const SimContext &ctx);
    // The scope of a user, with the role the store gives them.
    static SimScope ofUser(SimStore &store, const TelvarUser &user);
    // The scope of a signed-in session, as its requests build it.
    static SimScope ofSession(SimStore &store, const SimSession &session);

    bool seesEverything() const { return m_everything; }
    // The user the scope was built for.
    int userId() const { return m_userId; }
    // The store it reads, for a hook that looks up what a record names.
    SimStore &store() const { return m_store; }

    // False for an organisation that is not stored.
    bool seesOrga(int groupId) const;
    // By the record's code: also for a record no longer stored (one just deleted).
    bool seesOrga(const TelvarGroup &group) const;
    bool seesDevice(const TelvarDevice &device) const;
    // False for a device that is not stored.
    bool seesDevice(int deviceId) const;
    // False for a channel that is not stored.
    bool seesChannel(int channelId) const;

    // The same as answer codes: 0 when seen, else NoRight.
    int orga(int groupId) const;
    // 0 when seen; NotFound for a channel that is not stored or whose device
    // is gone, else NoRight. found, when given, gets the channel when seen.
    int channel(const std::string &uid, const TelvarChannel **found = nullptr) const;

    // The user's right mask on a library (8 view, 1 add, 2 delete, 4 edit):
    // 0 for a library they do not see or that is not stored. Read once per
    // scope.
    int libraryRights(int libraryId) const;

    // The rule of an organisation's stored records (access control,
    // attendance, the video wall): a record belongs to an organisation (a
    // new one to its creator's); it is listed, read, changed, deleted and
    // named by another record only where the session sees that
    // organisation, and changed only with the bit for a change where a
    // library's bits count. owned: 0 when the session sees the record's
    // organisation, else NoRight (also for an organisation not stored).
    // A role with every right reaches the records of an organisation no
    // longer stored as well.
    int owned(int orgaId) const { return m_everything ? 0 : orga(orgaId); }
    // 0 when the user holds every bit of need on the library (8 view, 4
    // edit), else NoRight; for a library the session does not see as well.
    int library(int libraryId, int need) const;
    // Whether the user sees the persons of a library: names, numbers and
    // pictures of them, wherever a record shows them (attendance members,
    // access records): every right sees all, else any right on the library.
    bool seesPersonsOf(int libraryId) const { return m_everything || libraryRights(libraryId) != 0; }
    // The organisation the session's new records belong to.
    static int homeOf(const SimContext &ctx);

    // Whether group is top or below it (its code starts with top's).
    static bool isWithin(const TelvarGroup &group, const TelvarGroup &top);

    // The names of every user who sees the organisation: who is told about a
    // change of it or of what it holds. For null (what the change belongs to
    // is not stored), the users who see everything.
    static std::vector<std::string> whoSees(SimStore &store, const TelvarGroup *group);

private:
    SimStore &m_store;
    bool m_everything;
    int m_userId;
    bool m_hasHome = false;
    std::string m_homeCode;
    mutable std::shared_ptr<const std::map<int, int>> m_libraries;
};

// Pushes a notice to every signed-in session of every user who sees the
// organisation (SimScope::whoSees); returns how many sessions got it.
int simNotifyWhoSees(SimContext &ctx, const TelvarNotifyMessage &notice, const TelvarGroup *group);

// The one push of what a page shows (a door's records, a punch, a face
// compared): to every signed-in session whose user is among viewers (as
// SimScope::whoSees names them for what the notice belongs to) and whose
// session may open one of pages; returns how many sessions got it. A notice
// with a person's data goes through here, so that a user who may open none
// of its pages never receives it.
// shape, when given, gives the notice a session gets (a copy without what
// its user may not see); null: notice.
int simNotifyPages(SimServer &server, const TelvarNotifyMessage &notice, const std::vector<std::string> &viewers,
                   std::initializer_list<int> pages,
                   const std::function<const TelvarNotifyMessage &(const SimSession &)> &shape = nullptr);
// The same for the viewers of an organisation (null: those who see
// everything).
int simNotifyPages(SimServer &server, const TelvarNotifyMessage &notice, const TelvarGroup *group,
                   std::initializer_list<int> pages,
                   const std::function<const TelvarNotifyMessage &(const SimSession &)> &shape = nullptr);

// A rewrite of a record's list (the doors of a password, the members of a
// group): the entries the request names, then every stored entry the
// session cannot see (seen false), which a rewrite never drops.
template<class T, class Seen>
std::vector<T> simKeepUnseen(const std::vector<T> &stored, std::vector<T> named, Seen seen)
{
    for (const T &entry : stored) {
        if (!seen(entry))
            named.push_back(entry);
    }
    return named;
}
