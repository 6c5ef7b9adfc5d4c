#pragma once

#include "dm/userrecords.h"

#include <map>
#include <string>
#include <vector>

class SimServer;

// The signed-in user of one connection. Rights are decided from this, never
// from ids a request carries.
struct SimSession
{
    bool signedIn = false;
    TelvarUser user;
    TelvarRole role;
    std::string token;
    // The client's address as this server sees it, bound to every request.
    std::string peerAddress;
    int peerPort = 0;
    // Seconds since the epoch when the session signed in; 0 before.
    qint64 signedInAt = 0;
    // Stored-file names handed to this session for an upload (newest last).
    std::vector<std::string> uploadNames;

    bool isAdmin() const { return signedIn && role.get_role_type() == 1; }

    // What the rights check last read of the store for this session (user
    // and role above): the store's write count then (0: never read) and the
    // user it was read for, and the pages and channels decided since. Any write to the
    // store (a role, a user, a grant among them) makes it stale, so a change
    // counts from the very next request, and requests in between read
    // nothing of the store for their rights.
    struct Rights
    {
        quint64 at = 0;
        int userId = 0;
        std::map<int, bool> pages;
        // The user's channel privileges, once read: every channel, or by
        // channel id its privileges in order.
        bool channelsRead = false;
        bool allChannels = false;
        std::map<int, std::vector<int>> channels;
    };
    mutable Rights rights;
};

// True for an address of this machine's loopback interface (127.0.0.0/8, ::1,
// and IPv4 loopback mapped into IPv6). Logons the client's machine has checked
// (local and domain accounts) are taken only from such a peer.
bool simIsLoopbackPeer(const std::string &address);

// What dies with a session (signed out, closed, replaced by another sign-in
// on its connection, or ended by the server after a change of its user): the
// play and record addresses handed to it, and the streams playing them.
// Idempotent; a session not signed in holds nothing.
void simSessionEnded(SimServer &server, const SimSession &session);
