#pragma once

// What a simulated server is started with: where it listens and keeps its
// data, its seed, and the limits it holds clients to. Apart from SimServer
// (sim/simserver.h) so that what starts a server (kelvane-sim, the tests'
// fixture) does not read the server's own header.

#include "sim/store/simpasswordhash.h"

#include <QtCore/QString>

struct SimServerOptions
{
    QString listenAddress = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    QString dataDir;
    QString seed = QStringLiteral("empty");
    bool control = false;
    // Demo mode: alarms pushed on their own every this many ms; 0 for none.
    int demoEventIntervalMs = 0;
    // Recorders: every this many ms the channels on a record schedule record
    // up to the clock; 0 records nothing while the server runs.
    int recordIntervalMs = 0;
    // The version the server reports in its parameters; by default the
    // client's built-in version, so a client of this build sees its peer.
    QString serverVersion = QStringLiteral(KELVANE_CLIENT_VERSION);

    // Limits against clients that never sign in or hold resources. At
    // the limit a new connection takes the place of the oldest one that
    // has not signed in, so idle sockets cannot keep sign-ins out.
    int maxConnections = 1024;
    int maxConnectionsPerPeer = 128;
    // A connection that has not signed in (or opened a transfer) by then is closed.
    int loginTimeoutMs = 10000;
    // A connection that sent nothing for this long is closed (signed-in
    // clients send heartbeats well within it).
    int idleTimeoutMs = 180000;
    // A request frame must be whole this long after its first byte came
    // (a frame trickled a byte at a time is not held for ever).
    int frameTimeoutMs = 30000;
    // Answers and notices not yet sent to one connection: above this it
    // reads no further request until its client reads (one answer may
    // pass it); above this plus the largest frame it is closed.
    qint64 maxUnsentBytes = 4 * 1024 * 1024;
    // Unfinished requests and unsent answers of all the connections of
    // one user together: above this none of them reads.
    qint64 maxPendingBytesPerUser = 64 * 1024 * 1024;
    // A connection whose unsent answers did not move for this long is
    // closed: its client does not read them.
    int unreadAnswersTimeoutMs = 30000;
    // The devices' web-login stubs (handlers/deviceparam/deviceparamweb.h): their
    // connections in all and per device, beside and never within the
    // platform's own, and how long one may take to send its request.
    int webMaxConnections = 64;
    int webMaxConnectionsPerDevice = 8;
    int webRequestTimeoutMs = 5000;
    // After this many failed logins of one account or from one peer, each
    // further failure answers TooManyLoginFailures after a delay that
    // starts here and doubles up to loginFailureMaxDelayMs, and one
    // check is made per that delay (SimLoginGuard, sim/simpassword.h).
    int loginFailuresAllowed = 5;
    int loginFailureDelayMs = 500;
    int loginFailureMaxDelayMs = 4000;
    // PBKDF2 rounds of the password hashes the server makes (seeded
    // accounts, password changes, upgrades at login). Tests lower it; a
    // stored hash keeps its own count whatever this says.
    int passwordIterations = SimPasswordHash::kDefaultIterations;
    // A talk whose operator sent no sound for this long ends, so that a
    // connection that holds a channel's talk and says nothing does not keep
    // it from everyone (sim/media/simtalkservice.h).
    int talkSilenceTimeoutMs = 30000;
    // A talk ends after this long whatever its operator says, so that no
    // one holds a channel's talk for ever.
    int talkMaxLengthMs = 30 * 60 * 1000;
    // Play addresses one user holds at once; one more drops the user's
    // oldest that no stream plays (sim/media/simmedia.h).
    int maxPlayAddressesPerUser = 256;
};
