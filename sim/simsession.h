#pragma once

#include "dm/userrecords.h"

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
