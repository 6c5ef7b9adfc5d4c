#pragma once

// Password checks off the server's thread, and how often they may be made. A
// PBKDF2 check costs tens of milliseconds on purpose; run on the server's
// only thread, every guess would stall every other client. Handlers call
// these and return kSimAnswerLater.

#include "sim/simcontext.h"

#include <QtCore/QHash>
#include <QtCore/QString>

// Checks password against userId's stored hash on a worker, then calls
// then(ctx, ok) on the server's thread; its code is the answer. A user
// without a password (or an unknown id) costs the same and is refused. A good
// password with an older, weaker hash gets a fresh one stored.
// Returns kSimAnswerLater, for the handler to return.
int simCheckPasswordLater(SimContext &ctx, int userId, const QString &password,
                          std::function<int(SimContext &, bool ok)> then);

// A password change on a worker: checks oldPassword first when checkOld (as
// simCheckPasswordLater), then hashes newPassword with the store's rounds;
// then(ctx, ok, newHash) runs on the server's thread (newHash empty when the
// old one was wrong). Returns kSimAnswerLater.
int simChangePasswordLater(SimContext &ctx, int userId, bool checkOld, const QString &oldPassword,
                           const QString &newPassword,
                           std::function<int(SimContext &, bool ok, const QString &newHash)> then);

// The guard's answers for a handler (sim/simserver.h holds the guard), for
// account (the name as sent, bounded) from the session's address:
// - simAdmitPasswordCheck: 0 when the password may be checked now, else
//   TooManyLoginFailures, held (ctx.answerDelayMs) until a check might be
//   admitted, so that one connection cannot ask again at once;
// - simPasswordFailed: the code of a failed check, WrongUserOrPassword, or
//   TooManyLoginFailures answered late once past the allowance;
// - simPasswordPassed: a check that passed.
// Every admitted check ends in exactly one of the last two.
int simAdmitPasswordCheck(SimContext &ctx, const QString &account, bool exists);
int simPasswordFailed(SimContext &ctx, const QString &account, bool exists);
void simPasswordPassed(SimContext &ctx, const QString &account, bool exists);

// The guard of every password check of the platform's accounts (sign-in,
// checking and changing one's own password), and of the devices' web logins:
// it bounds how many checks are made per account (whatever the address) and
// per address, and how late a failure is answered.
//
// - An account or an address whose failures are within the allowance is
//   checked at once; beyond it, one check per delay (which doubles from
//   failure to failure up to its maximum), whoever asks; the others are
//   refused unchecked. Checks in flight for one account are bounded too, so
//   a burst of connections gets no more than that many guesses at once.
// - An address that signed in to an account before is not held back by that
//   account's failures (only by its own): someone guessing from elsewhere
//   does not lock the user out. Anyone else waits at most the maximum delay
//   once the guessing stops.
// - The failures of accounts that exist are kept apart from those of names
//   that do not: no flood of names or addresses clears them.
// Everything is forgotten a while after the last failure.
class SimLoginGuard
{
public:
    struct Rules
    {
        int allowed = 5;
        int delayMs = 500;
        int maxDelayMs = 4000;
        qint64 memoryMs = 15 * 60 * 1000;
        // Checks of one account at once.
        int inFlight = 16;
    };

    explicit SimLoginGuard(const Rules &rules) : m_rules(rules) {}

    // Before a check of account (exists: a real account) from peer at nowMs:
    // 0 when it may be made now (then it counts as in flight until failed()
    // or succeeded()), else how many ms until one may be.
    qint64 admit(const QString &account, const QString &peer, bool exists, qint64 nowMs);
    // A check that failed: how long its answer waits (0 within the allowance).
    int failed(const QString &account, const QString &peer, bool exists, qint64 nowMs);
    // A check that passed: the peer is known to the account from now on, and
    // the account's failures are forgotten, unless past the allowance: then
    // it stays paced (it is being guessed at).
    void succeeded(const QString &account, const QString &peer, bool exists, qint64 nowMs);
    // Forgets what is older than the memory.
    void sweep(qint64 nowMs);
    // Names and addresses remembered (bounded whatever clients send).
    int remembered() const;
    // Checks admitted so far (figures and tests).
    qint64 admitted() const { return m_admitted; }
    // A password check that ran, and how long it took: a name that is no
    // account is answered after as long a while without a check of its own,
    // so that guessing names costs no hashes and timing tells nothing.
    void noteCheck(qint64 ms);
    // What a check takes, as the last few showed; -1 before the first.
    qint64 checkMs() const { return m_checkMs; }
    // Checks that ran (figures and tests).
    qint64 checksRun() const { return m_checksRun; }

private:
    struct Gate
    {
        int failures = 0;
        int inFlight = 0;
        qint64 lastMs = 0;
        qint64 nextMs = 0; // past the allowance: no check before this
    };
    using Gates = QHash<QString, Gate>;

    int delayFor(int failures) const;
    // ms until gate admits a check (0: now).
    qint64 waitOf(const Gate &gate, qint64 nowMs) const;
    void take(Gate &gate, qint64 nowMs);
    Gates &accounts(bool exists) { return exists ? m_accounts : m_names; }
    // The gate of key, made room for in a bounded table.
    Gate &gate(Gates &table, const QString &key, qint64 nowMs, bool bounded);
    bool knownPeer(const QString &account, const QString &peer, qint64 nowMs) const;

    Rules m_rules;
    qint64 m_admitted = 0;
    qint64 m_checkMs = -1;
    qint64 m_checksRun = 0;
    Gates m_accounts; // accounts that exist: never cleared by a flood
    Gates m_names;    // names that are no account
    Gates m_peers;
    QHash<QString, QHash<QString, qint64>> m_knownPeers; // account -> peer -> last sign-in
};
