#include "sim/simpassword.h"

#include "message/telvarerrorcode.h"
#include "sim/simlog.h"
#include "sim/simserver.h"
#include "sim/store/simpasswordhash.h"
#include "sim/store/simstore.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>

#include <memory>

namespace {
// Bounds what a flood of names or addresses can make the guard remember.
constexpr int kMaxRemembered = 10000;
// Addresses a user signed in from that the guard remembers per account.
constexpr int kKnownPeersPerAccount = 8;
} // namespace

int simCheckPasswordLater(SimContext &ctx, int userId, const QString &password,
                          std::function<int(SimContext &, bool ok)> then)
{
    return simChangePasswordLater(ctx, userId, true, password, QString(),
                                  [then = std::move(then)](SimContext &c, bool ok, const QString &) {
                                      return then(c, ok);
                                  });
}

int simChangePasswordLater(SimContext &ctx, int userId, bool checkOld, const QString &oldPassword,
                           const QString &newPassword,
                           std::function<int(SimContext &, bool ok, const QString &newHash)> then)
{
    struct Result
    {
        bool ok = false;
        QString upgraded;
        QString newHash;
        qint64 checkMs = -1; // how long the check of the old password took
    };
    auto result = std::make_shared<Result>();
    const QString stored = ctx.store.passwordHash(userId);
    const int rounds = ctx.store.passwordIterations();
    ctx.work = [result, stored, checkOld, oldPassword, newPassword, rounds] {
        if (checkOld) {
            QElapsedTimer took;
            took.start();
            if (stored.isEmpty()) {
                SimPasswordHash::verify(oldPassword, SimPasswordHash::decoy(rounds));
                result->checkMs = took.elapsed();
                return;
            }
            result->ok = SimPasswordHash::verify(oldPassword, stored);
            result->checkMs = took.elapsed();
            if (!result->ok)
                return;
            if (newPassword.isEmpty() && SimPasswordHash::needsUpgrade(stored, rounds))
                result->upgraded = SimPasswordHash::make(oldPassword, rounds);
        }
        result->ok = true;
        if (!newPassword.isEmpty())
            result->newHash = SimPasswordHash::make(newPassword, rounds);
    };
    ctx.then = [result, userId, stored, then = std::move(then)](SimContext &c) {
        if (result->checkMs >= 0)
            c.server.loginGuard().noteCheck(result->checkMs);
        // A password changed meanwhile is the one that counts.
        if (c.store.passwordHash(userId) != stored)
            return then(c, false, QString());
        if (!result->upgraded.isEmpty())
            c.store.setPasswordHash(userId, result->upgraded);
        return then(c, result->ok, result->ok ? result->newHash : QString());
    };
    return kSimAnswerLater;
}

int simAdmitPasswordCheck(SimContext &ctx, const QString &account, bool exists)
{
    const QString peer = QString::fromStdString(ctx.session.peerAddress);
    const qint64 wait = ctx.server.loginGuard().admit(account, peer, exists, QDateTime::currentMSecsSinceEpoch());
    if (wait <= 0)
        return 0;
    ctx.server.noteRefusedUnchecked();
    ctx.answerDelayMs = int(qMin<qint64>(wait, ctx.server.options().loginFailureMaxDelayMs));
    return TelvarError::TooManyLoginFailures;
}

int simPasswordFailed(SimContext &ctx, const QString &account, bool exists)
{
    const int delayMs = ctx.server.loginGuard().failed(account, QString::fromStdString(ctx.session.peerAddress),
                                                       exists, QDateTime::currentMSecsSinceEpoch());
    if (delayMs <= 0)
        return TelvarError::WrongUserOrPassword;
    ctx.answerDelayMs = delayMs;
    return TelvarError::TooManyLoginFailures;
}

void simPasswordPassed(SimContext &ctx, const QString &account, bool exists)
{
    ctx.server.loginGuard().succeeded(account, QString::fromStdString(ctx.session.peerAddress), exists,
                                      QDateTime::currentMSecsSinceEpoch());
}

int SimLoginGuard::delayFor(int failures) const
{
    const int over = failures - m_rules.allowed;
    if (over <= 0)
        return 0;
    qint64 delay = qMax(1, m_rules.delayMs);
    for (int i = 1; i < over && delay < m_rules.maxDelayMs; ++i)
        delay *= 2;
    return int(qMax<qint64>(1, qMin<qint64>(delay, m_rules.maxDelayMs)));
}

qint64 SimLoginGuard::waitOf(const Gate &gate, qint64 nowMs) const
{
    if (gate.failures < m_rules.allowed || nowMs - gate.lastMs > m_rules.memoryMs)
        return 0;
    return qMax<qint64>(0, gate.nextMs - nowMs);
}

void SimLoginGuard::take(Gate &gate, qint64 nowMs)
{
    if (gate.inFlight == 0 && nowMs - gate.lastMs > m_rules.memoryMs)
        gate = Gate();
    ++gate.inFlight;
    gate.lastMs = nowMs;
    // Past the allowance the next check waits as long as this one's failure
    // would be answered late.
    if (gate.failures >= m_rules.allowed)
        gate.nextMs = nowMs + delayFor(gate.failures + 1);
}

SimLoginGuard::Gate &SimLoginGuard::gate(Gates &table, const QString &key, qint64 nowMs, bool bounded)
{
    auto it = table.find(key);
    if (it != table.end())
        return *it;
    if (bounded && table.size() >= kMaxRemembered) {
        // First what is old or harmless; only then everything not in flight.
        for (int pass = 0; pass < 2 && table.size() >= kMaxRemembered; ++pass) {
            for (auto e = table.begin(); e != table.end();) {
                const bool drop = e->inFlight == 0
                        && (pass == 1 || nowMs - e->lastMs > m_rules.memoryMs || e->failures < m_rules.allowed);
                e = drop ? table.erase(e) : std::next(e);
            }
        }
    }
    return table[key];
}

bool SimLoginGuard::knownPeer(const QString &account, const QString &peer, qint64 nowMs) const
{
    const auto it = m_knownPeers.constFind(account);
    if (it == m_knownPeers.constEnd())
        return false;
    const auto seen = it->constFind(peer);
    return seen != it->constEnd() && nowMs - *seen <= m_rules.memoryMs * 96;
}

qint64 SimLoginGuard::admit(const QString &account, const QString &peer, bool exists, qint64 nowMs)
{
    Gate &byAccount = gate(accounts(exists), account, nowMs, !exists);
    Gate &byPeer = gate(m_peers, peer, nowMs, true);
    qint64 wait = waitOf(byPeer, nowMs);
    if (!knownPeer(account, peer, nowMs))
        wait = qMax(wait, waitOf(byAccount, nowMs));
    if (wait == 0 && byAccount.inFlight >= m_rules.inFlight)
        wait = qMax(1, m_rules.delayMs);
    if (wait > 0)
        return wait;
    take(byAccount, nowMs);
    take(byPeer, nowMs);
    ++m_admitted;
    return 0;
}

int SimLoginGuard::failed(const QString &account, const QString &peer, bool exists, qint64 nowMs)
{
    int worst = 0;
    for (Gate *g : {&gate(accounts(exists), account, nowMs, !exists), &gate(m_peers, peer, nowMs, true)}) {
        g->inFlight = qMax(0, g->inFlight - 1);
        ++g->failures;
        g->lastMs = nowMs;
        worst = qMax(worst, g->failures);
    }
    return delayFor(worst);
}

void SimLoginGuard::succeeded(const QString &account, const QString &peer, bool exists, qint64 nowMs)
{
    Gate &byAccount = gate(accounts(exists), account, nowMs, !exists);
    // A few mistakes of the user are forgotten. An account guessed at past
    // its allowance stays paced: the user signing in meanwhile must not
    // hand the guessers a fresh allowance.
    if (byAccount.failures > m_rules.allowed) {
        byAccount.failures = m_rules.allowed;
    } else {
        byAccount.failures = 0;
        byAccount.nextMs = 0;
    }
    byAccount.inFlight = qMax(0, byAccount.inFlight - 1);
    // The address's own failures stay: signing in to one account of one's
    // own must not clear the guesses made at others.
    Gate &byPeer = gate(m_peers, peer, nowMs, true);
    byPeer.inFlight = qMax(0, byPeer.inFlight - 1);
    if (!exists)
        return;
    QHash<QString, qint64> &known = m_knownPeers[account];
    known.insert(peer, nowMs);
    while (known.size() > kKnownPeersPerAccount) {
        auto oldest = known.begin();
        for (auto it = known.begin(); it != known.end(); ++it)
            oldest = it.value() < oldest.value() ? it : oldest;
        known.erase(oldest);
    }
}

void SimLoginGuard::sweep(qint64 nowMs)
{
    for (Gates *table : {&m_accounts, &m_names, &m_peers}) {
        for (auto it = table->begin(); it != table->end();)
            it = it->inFlight == 0 && nowMs - it->lastMs > m_rules.memoryMs ? table->erase(it) : std::next(it);
    }
}

void SimLoginGuard::noteCheck(qint64 ms)
{
    ++m_checksRun;
    m_checkMs = m_checkMs < 0 ? ms : (3 * m_checkMs + ms) / 4;
}

int SimLoginGuard::remembered() const
{
    return m_accounts.size() + m_names.size() + m_peers.size();
}
