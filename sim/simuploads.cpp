/*
 * Keeps a ledger of uploaded files until records name them. hand() enters a name for a user,
 * begin() reserves the announced bytes, and end() turns them into stored bytes; remove(), forget()
 * and sweep() drop entries. m_names and m_users must change together, because a user's unused and
 * reserved figures are totals over that user's names. The stored figure is a cache that
 * storedBytes() recounts from the files, dropping names that records have claimed meanwhile.
 */
#include "sim/simuploads.h"

#include "dm/userrecords.h"
#include "message/telvarerrorcode.h"
#include "sim/simfilerules.h"
#include "sim/simfiles.h"
#include "sim/simlog.h"
#include "sim/simscope.h"
#include "sim/simserver.h"

#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QFile>

#include <unistd.h>

namespace {

// A user's stored bytes are counted again from the files at most this often
// (a person import asks thousands of names in a row); between two counts an
// upload's bytes are added as it ends.
constexpr qint64 kCountMs = 2000;

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

SimUploads::SimUploads(SimServer &server) : SimServerSteps(server)
{
    m_timer.start(kSweepMs);
}

SimUploads &SimUploads::of(SimServer &server)
{
    return SimServerSteps::of<SimUploads>(server, QStringLiteral("uploadLedger"),
                                          [&server] { return new SimUploads(server); });
}

SimUploads *SimUploads::existing(SimServer &server)
{
    return server.findChild<SimUploads *>(QStringLiteral("uploadLedger"), Qt::FindDirectChildrenOnly);
}

qint64 SimUploads::heldBytes(const std::string &user)
{
    return storedBytes(user) + m_users[user].reserved;
}

int SimUploads::unusedNames(const std::string &user) const
{
    const auto it = m_users.find(user);
    return it == m_users.end() ? 0 : it->second.unused;
}

int SimUploads::hand(const std::string &user, const std::string &name)
{
    const auto found = m_names.find(name);
    // A kept name asked again by its user is handed again.
    const bool again = found != m_names.end() && found->second.user == user;
    // No size is known yet, so this refuses just a user already at the quota; begin() checks the
    // announced size.
    if (heldBytes(user) >= kQuotaBytes)
        return TelvarError::Busy;
    // A name handed again adds nothing to unused, so the limit applies to new names alone.
    if (!again && m_users[user].unused >= kMaxUnusedNames)
        return TelvarError::Busy;
    if (found != m_names.end() && !again)
        erase(found); // a kept name is each user's own: never another's
    if (again) {
        // Restarts the kUnclaimedMs wait that sweep() measures.
        found->second.handedMs = nowMs();
        return 0;
    }
    m_names[name] = Handed{user, nowMs(), false, 0};
    ++m_users[user].unused;
    return 0;
}

int SimUploads::begin(const std::string &user, const std::string &name, qint64 size)
{
    auto it = m_names.find(name);
    // An entry made here starts out used: it was never added to unused, so end() and erase() must
    // not subtract it.
    if (it == m_names.end()) {
        // Not handed out (an administrator's own name): counted all the same.
        it = m_names.emplace(name, Handed{user, nowMs(), true, 0}).first;
    }
    Handed &h = it->second;
    if (h.reserved > 0)
        return TelvarError::Busy; // one upload under a name at a time
    const qint64 held = heldBytes(h.user);
    // Subtracting from the quota avoids overflow for a huge size. With 200 MiB held, 56 MiB still
    // fits and one byte more is Busy.
    if (size > kQuotaBytes - held)
        return TelvarError::Busy;
    h.reserved = qMax<qint64>(size, 0);
    m_users[h.user].reserved += h.reserved;
    return 0;
}

void SimUploads::end(const std::string &name, qint64 size, bool stored)
{
    const auto it = m_names.find(name);
    if (it == m_names.end())
        return;
    Handed &h = it->second;
    User &u = m_users[h.user];
    // The reservation is returned whether or not the upload succeeded; on success the real size is
    // added to stored below.
    u.reserved -= h.reserved;
    h.reserved = 0;
    if (!stored)
        return;
    u.stored += qMax<qint64>(size, 0);
    // Only the first stored upload takes the name out of unused; later ones under the same name
    // must not subtract again.
    if (!h.used) {
        h.used = true;
        --u.unused;
    }
}

void SimUploads::forget(const std::vector<std::string> &names)
{
    for (const std::string &name : names) {
        const auto it = m_names.find(name);
        // Names with a stored file or an upload under way stay, so their bytes go on counting
        // against the user.
        if (it != m_names.end() && !it->second.used && it->second.reserved == 0)
            erase(it);
    }
}

void SimUploads::remove(const std::string &name)
{
    QFile::remove(m_server.filesDir() + QLatin1Char('/') + QString::fromStdString(name));
    const auto it = m_names.find(name);
    // The entry of an upload under way is kept, as end() still needs it to return the reservation.
    if (it == m_names.end() || it->second.reserved > 0)
        return;
    m_users[it->second.user].countedMs = 0; // counted again from the files
    erase(it);
}

// Takes the name's share out of unused and reserved. Stored bytes are not kept per name, so that
// figure stays as it is until a recount.
void SimUploads::erase(std::map<std::string, Handed>::iterator it)
{
    User &u = m_users[it->second.user];
    if (!it->second.used)
        --u.unused;
    u.reserved -= it->second.reserved;
    m_names.erase(it);
}

bool SimUploads::claimed(const std::string &name) const
{
    const QString text = QString::fromStdString(name);
    // The part before the first slash picks the rule: for "a/b.png" it is "a". Without a usable
    // rule the answer is true, which keeps sweep() from deleting the file.
    const SimFileRule *rule = m_server.handlers().fileRule(text.section(QLatin1Char('/'), 0, 0));
    if (!rule || !rule->named)
        return true; // not ours to judge
    // The scope is built from a blank user and a role made here, so the answer does not depend on
    // who uploaded the file.
    TelvarUser nobody;
    TelvarRole everything;
    everything.role_type = 1;
    return rule->named(m_server.store(), SimScope(m_server.store(), nobody, &everything), text);
}

qint64 SimUploads::storedBytes(const std::string &user)
{
    User &u = m_users[user];
    const qint64 now = nowMs();
    // A countedMs of 0 means never counted or marked stale, and forces a recount however recent
    // the last one was.
    if (u.countedMs && now - u.countedMs < kCountMs)
        return u.stored;
    u.countedMs = now;
    u.stored = 0;
    for (auto it = m_names.begin(); it != m_names.end();) {
        Handed &h = it->second;
        // An upload under way already counts through its reservation; adding its file as well
        // would charge the user twice.
        if (h.user != user || h.reserved > 0) {
            ++it;
            continue;
        }
        qint64 size = -1;
        const int fd = simfiles::openForReading(m_server.filesDir(), QString::fromStdString(it->first), &size);
        if (fd >= 0)
            ::close(fd);
        // A size still negative means no file was measured: the name stays and adds nothing.
        if (size >= 0 && claimed(it->first)) {
            // Step on before erasing, since std::map invalidates the erased iterator.
            const auto gone = it++;
            // A record's now: no longer the upload's.
            if (!gone->second.used)
                --u.unused;
            m_names.erase(gone);
            continue;
        }
        u.stored += qMax<qint64>(0, size);
        ++it;
    }
    return u.stored;
}

void SimUploads::sweep()
{
    const qint64 now = nowMs();
    for (auto it = m_names.begin(); it != m_names.end();) {
        const auto here = it++;
        // Age runs from when the name was handed out, not from when the upload ended.
        if (now - here->second.handedMs < kUnclaimedMs || here->second.reserved > 0)
            continue;
        const QString name = QString::fromStdString(here->first);
        qint64 size = -1;
        const int fd = simfiles::openForReading(m_server.filesDir(), name, &size);
        if (fd >= 0)
            ::close(fd);
        // A claimed file stays on disk and loses just its ledger entry below.
        if (size >= 0 && !claimed(here->first)) {
            qInfo().noquote() << "kelvane-sim: removed an upload no record names:" << simLogText(name);
            QFile::remove(m_server.filesDir() + QLatin1Char('/') + name);
        }
        // The cached figure may still include this file, so the next storedBytes() must recount.
        m_users[here->second.user].countedMs = 0;
        erase(here);
    }
}
