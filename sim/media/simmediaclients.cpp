// The addresses the media service hands out and the RTSP clients that play
// them (private/simmedia_p.h): each address a session's for a while, a
// user's plays and unplayed connections within their places, a pause that
// settles into a stop, and what a session's end revokes.

#include "sim/media/simmedia.h"
#include "sim/media/private/simmedia_p.h"
#include "sim/media/private/simmediapicture_p.h"
#include "sim/simlog.h"
#include "sim/media/simoutletview.h"
#include "sim/media/simptzview.h"
#include "sim/media/simrecordservice.h"
#include "dm/telvarenums.h"
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QRandomGenerator>
// GLib names a member "signals", which Qt's keyword macro would rewrite.
#undef signals
#include <gst/gst.h>
#include <gst/rtsp-server/rtsp-server.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

// The caller holds the mutex, since the log is changed here without locking. A null play is
// allowed, as when an address with no live grant is opened: the event then keeps its defaults,
// with channel 0 and no user.
void SimMediaService::Private::note(const QString &op, const SimPlayGrant *play)
{
    SimMediaEvent e;
    e.timeMs = QDateTime::currentMSecsSinceEpoch();
    e.op = op;
    if (play) {
        e.channelId = play->channelId;
        e.channelUid = play->channelUid;
        e.streamId = play->streamId;
        e.playType = play->playType;
        e.user = play->user;
        e.position = play->position;
        e.speedIndex = play->speedIndex;
    }
    qInfo().noquote() << "kelvane-sim: media" << op << "channel" << e.channelId << "stream" << e.streamId
                      << (e.playType == 16 ? "recorded" : e.playType == 2 ? "download" : "live") << "user" << simLogText(e.user);
    // Making room before adding keeps the log at kEventsKept at most: with 4096 events held, the
    // oldest goes and the new one brings it back to 4096.
    if (events.size() >= kEventsKept)
        events.pop_front();
    events.push_back(std::move(e));
}

// Takes one address out of the grants, the age list and its user's list, with the mutex held. The
// grant stores its own position in both lists, so neither is searched and the cost does not grow
// with the addresses held.
void SimMediaService::Private::dropGrant(std::unordered_map<std::string, Grant>::iterator it)
{
    if (mounts)
        gst_rtsp_mount_points_remove_factory(
                mounts, (QLatin1String(simmediaprivate::kMount) + QLatin1Char('/') + QString::fromStdString(it->first)).toUtf8().constData());
    byAge.erase(it->second.byAge);
    const auto user = byUser.find(it->second.play.user);
    if (user != byUser.end()) {
        user->second.erase(it->second.ofUser);
        if (user->second.empty())
            byUser.erase(user);
    }
    // The entry goes last: the mount path, the user's name and both list positions are read from
    // it above.
    grants.erase(it);
}

// A paused connection counts as playing too, because only a stop ends its claim on the address.
// grant() relies on this to spare such addresses when a user is over the bound.
bool SimMediaService::Private::playing(const std::string &token) const
{
    return std::any_of(clients.begin(), clients.end(),
                       [&token](const auto &c) { return c.second.token == token && !c.second.stopped; });
}

// The pointer leads into the table, so it holds only under the mutex and until that grant is
// dropped. Expired grants stay in the table until a later grant() clears them, which is why the
// time is checked here as well.
const SimMediaService::Private::Grant *SimMediaService::Private::liveGrant(const std::string &token) const
{
    const auto it = grants.find(token);
    if (it == grants.end() || it->second.expiresMs < QDateTime::currentMSecsSinceEpoch())
        return nullptr;
    return &it->second;
}

// The table keeps a reference of its own on each client it lists, so the pointer used as key
// cannot be reused by another client meanwhile. clientClosed and forgetClients give that reference
// back.
SimMediaService::Private::Client &SimMediaService::Private::known(GstRTSPClient *client)
{
    const auto it = clients.find(client);
    if (it != clients.end())
        return it->second;
    g_object_ref(client);
    return clients[client];
}

void SimMediaService::Private::admitBodies(GstRTSPClient *client)
{
    gst_rtsp_client_set_content_length_limit(client, simmediaprivate::kMaxBodyBytes);
    if (GstRTSPConnection *connection = gst_rtsp_client_get_connection(client))
        gst_rtsp_connection_set_content_length_limit(connection, simmediaprivate::kMaxBodyBytes);
}

// Used by shutDown before the server lets its clients go. With the handlers disconnected first,
// the closing that follows no longer reaches this object, and a pause timer that still fires finds
// no entry.
void SimMediaService::Private::forgetClients()
{
    std::lock_guard<std::mutex> lock(mutex);
    for (auto &[client, c] : clients) {
        g_signal_handlers_disconnect_by_data(client, this);
        g_object_unref(client);
    }
    clients.clear();
}

void SimMediaService::Private::clientRequest(GstRTSPClient *client, GstRTSPContext *ctx, const char *what)
{
    const std::string token = simmediaprivate::tokenOfPath(ctx && ctx->uri ? ctx->uri->abspath : nullptr).toStdString();
    std::lock_guard<std::mutex> lock(mutex);
    Client &c = known(client);
    // The first token a connection names stays its token: later requests are counted and noted
    // under it, whatever path they carry.
    if (c.token.empty())
        c.token = token;
    const Grant *grant = liveGrant(c.token);
    if (grant)
        admitBodies(client);
    const QString op = QString::fromLatin1(what);
    if (op == QLatin1String("describe")) {
        return;
    } else if (op == QLatin1String("play")) {
        // A resume inside the settle time finds pauseSerial still set. Setting it to 0 silences
        // the waiting timer, so the pause is logged once, here, and before its resume.
        if (!c.stopped && c.paused && grant) {
            if (c.pauseSerial) {
                // Resumed before the pause was noted: note both.
                c.pauseSerial = 0;
                note(QStringLiteral("pause"), &grant->play);
            }
            note(QStringLiteral("resume"), &grant->play);
        }
        // A resume adds nothing, as the stream stayed counted in open throughout its pause.
        if (!c.paused && !c.stopped)
            ++open;
        c.paused = false;
    } else if (op == QLatin1String("pause")) {
        if (!c.paused && !c.stopped && grant)
            schedulePause(client, c);
        c.paused = true;
    } else if (op == QLatin1String("teardown")) {
        // The connection may stay up after a teardown, and its closing runs both calls again. The
        // stopped and placed flags make that second run do nothing.
        stopClient(c);
        releasePlace(c);
    }
}

void SimMediaService::Private::schedulePause(GstRTSPClient *client, Client &c)
{
    // The serial ties a timer to one pause. If a pause gets 7, a play clears it and a second pause
    // gets 8, the first timer finds 8 instead of 7 and notes nothing.
    c.pauseSerial = ++serial;
    struct Pending
    {
        Private *d;
        GstRTSPClient *client;
        quint64 serial;
    };
    auto *pending = new Pending{this, client, c.pauseSerial};
    GSource *timer = g_timeout_source_new(simmediaprivate::kPauseSettleMs);
    g_source_set_callback(
            timer,
            [](gpointer data) -> gboolean {
                auto *p = static_cast<Pending *>(data);
                std::lock_guard<std::mutex> lock(p->d->mutex);
                // The client pointer serves only as a key here and is not dereferenced, so the
                // timer needs no reference on it. A closed client is simply not found.
                const auto it = p->d->clients.find(p->client);
                if (it != p->d->clients.end() && it->second.pauseSerial == p->serial && !it->second.stopped) {
                    it->second.pauseSerial = 0;
                    if (const Grant *grant = p->d->liveGrant(it->second.token))
                        p->d->note(QStringLiteral("pause"), &grant->play);
                }
                return G_SOURCE_REMOVE;
            },
            pending, [](gpointer data) { delete static_cast<Pending *>(data); });
    // Attached to the service's own context, the timer fires in the loop's thread. The context
    // then holds the source, so the local reference can go.
    g_source_attach(timer, context);
    g_source_unref(timer);
}

void SimMediaService::Private::stopClient(Client &c)
{
    if (c.stopped)
        return;
    c.stopped = true;
    // A pause still waiting to be noted is dropped, so a pause followed quickly by a teardown is
    // logged as a stop alone.
    c.pauseSerial = 0;
    if (const Grant *grant = liveGrant(c.token)) {
        note(QStringLiteral("stop"), &grant->play);
        open = qMax(0, open - 1);
    }
}

// Runs ahead of both DESCRIBE and SETUP, and any status but OK refuses the request. A connection
// takes one unplayed place however many of these requests it sends.
GstRTSPStatusCode SimMediaService::Private::admitUnplayed(GstRTSPClient *client, GstRTSPContext *ctx)
{
    const std::string token = simmediaprivate::tokenOfPath(ctx && ctx->uri ? ctx->uri->abspath : nullptr).toStdString();
    std::lock_guard<std::mutex> lock(mutex);
    const Grant *grant = liveGrant(token);
    if (!grant)
        return GST_RTSP_STS_OK; // refused when the pipeline is made
    Client &c = known(client);
    if (c.unplayed || c.placed)
        return GST_RTSP_STS_OK;
    // Places are counted afresh from the clients, so there is no separate counter to keep in step.
    // This connection is not among them, as its unplayed flag is still false.
    int all = 0, mine = 0;
    for (const auto &[other, o] : clients) {
        if (o.unplayed) {
            ++all;
            mine += o.user == grant->play.user;
        }
    }
    // A new serial on every attempt restarts the wait: when a refused connection asks again, the
    // timer of its first attempt no longer matches and leaves the closing to the newer one.
    c.unplayedSerial = ++serial;
    // A refused connection has nothing more to wait for either.
    closeUnlessPlayed(client, c.unplayedSerial);
    // With 4 unplayed connections of the same user already listed, a fifth is refused even if the
    // total is far below 16.
    if (all >= simmediaprivate::kMaxUnplayed || mine >= simmediaprivate::kMaxUnplayedPerUser) {
        note(QStringLiteral("refused"), &grant->play);
        return GST_RTSP_STS_SERVICE_UNAVAILABLE;
    }
    c.user = grant->play.user;
    c.unplayed = true;
    return GST_RTSP_STS_OK;
}

void SimMediaService::Private::closeUnlessPlayed(GstRTSPClient *client, quint64 unplayedSerial)
{
    struct Pending
    {
        Private *d;
        GstRTSPClient *client;
        quint64 serial;
    };
    GSource *timer = g_timeout_source_new(simmediaprivate::kUnplayedMs);
    g_source_set_callback(
            timer,
            [](gpointer data) -> gboolean {
                auto *p = static_cast<Pending *>(data);
                // This lock comes before the service's mutex, the same order as in the signal
                // callbacks. It is recursive because closing the client below emits "closed" in
                // this thread, and onClosed locks it again.
                std::lock_guard<std::recursive_mutex> live(simmediaprivate::liveServicesMutex());
                if (!simmediaprivate::liveServices().count(p->d))
                    return G_SOURCE_REMOVE;
                GstRTSPClient *idle = nullptr;
                {
                    std::lock_guard<std::mutex> lock(p->d->mutex);
                    const auto it = p->d->clients.find(p->client);
                    // The extra reference carries the client through the close: clientClosed gives
                    // up the table's reference while gst_rtsp_client_close is still running.
                    if (it != p->d->clients.end() && !it->second.placed
                        && it->second.unplayedSerial == p->serial)
                        idle = GST_RTSP_CLIENT(g_object_ref(p->client));
                }
                // Closing calls back (closed), which takes the mutex.
                if (idle) {
                    gst_rtsp_client_close(idle);
                    g_object_unref(idle);
                }
                return G_SOURCE_REMOVE;
            },
            new Pending{this, client, unplayedSerial}, [](gpointer data) { delete static_cast<Pending *>(data); });
    g_source_attach(timer, context);
    g_source_unref(timer);
}

GstRTSPStatusCode SimMediaService::Private::takePlace(GstRTSPClient *client, GstRTSPContext *ctx)
{
    const std::string token = simmediaprivate::tokenOfPath(ctx && ctx->uri ? ctx->uri->abspath : nullptr).toStdString();
    std::lock_guard<std::mutex> lock(mutex);
    Client &c = known(client);
    // A play resumed on the same connection keeps the place it already has.
    if (c.placed)
        return GST_RTSP_STS_OK;
    // SETUP does not record a token, so a connection that skipped DESCRIBE may have none yet. The
    // token in the PLAY request's own path is used then.
    const Grant *grant = liveGrant(c.token.empty() ? token : c.token);
    if (!grant)
        return GST_RTSP_STS_OK; // nothing of this connection plays
    const std::string &user = grant->play.user;
    if (placesTaken >= simmediaprivate::kMaxPipelines || placesPerUser[user] >= simmediaprivate::kMaxPipelinesPerUser) {
        note(QStringLiteral("refused"), &grant->play);
        return GST_RTSP_STS_NOT_ENOUGH_BANDWIDTH;
    }
    ++placesTaken;
    ++placesPerUser[user];
    // The name is copied because the place may be given back after the grant is gone, as when a
    // session is revoked before its connection closes.
    c.user = user;
    c.placed = true;
    // The connection moves from the unplayed places to the plays' places, freeing the former for
    // another. The closing timer now sees placed and leaves it alone.
    c.unplayed = false;
    return GST_RTSP_STS_OK;
}

void SimMediaService::Private::releasePlace(Client &c)
{
    c.unplayed = false;
    if (!c.placed)
        return;
    c.placed = false;
    --placesTaken;
    // A user's entry is erased with the last place, so the table lists no users who have left.
    if (--placesPerUser[c.user] <= 0)
        placesPerUser.erase(c.user);
}

void SimMediaService::Private::clientClosed(GstRTSPClient *client)
{
    std::lock_guard<std::mutex> lock(mutex);
    const auto it = clients.find(client);
    if (it == clients.end())
        return;
    releasePlace(it->second);
    // A client that only asked for a description never played.
    if (!it->second.token.empty())
        stopClient(it->second);
    // The table's reference is released only after the handlers are disconnected and the entry
    // erased, as it may be the last one on the client.
    g_signal_handlers_disconnect_by_data(client, this);
    clients.erase(it);
    g_object_unref(client);
}
std::string SimMediaService::grant(const SimPlayGrant &play)
{
    const quint64 a = QRandomGenerator::system()->generate64();
    const quint64 b = QRandomGenerator::system()->generate64();
    // Each number is padded to 16 digits, so a token is always 32 long: 255 becomes fourteen zeros
    // and "ff".
    const QString hex = QString::number(a, 16).rightJustified(16, QLatin1Char('0'))
            + QString::number(b, 16).rightJustified(16, QLatin1Char('0'));
    const std::string token = hex.toStdString();
    std::lock_guard<std::mutex> lock(d->mutex);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Every grant gets the same lifetime and is appended at the end, so the front expires first
    // and the walk can stop at the first one still live.
    while (!d->byAge.empty()) {
        const auto oldest = d->grants.find(d->byAge.front());
        if (oldest->second.expiresMs >= now)
            break;
        d->dropGrant(oldest);
    }
    // Over the user's bound: the oldest addresses no stream plays go. A user
    // plays fewer streams at once than the bound, so one is always found
    // among the first few.
    if (const auto held = d->byUser.find(play.user); held != d->byUser.end()) {
        const size_t bound = size_t(qMax(1, d->limits.playAddressesPerUser));
        std::vector<std::string> over;
        // Room is made for the address about to be added: with a bound of 256 and 256 held, one is
        // picked, leaving 255 plus the new one. They are collected first because dropGrant erases
        // from the very list walked here.
        for (auto t = held->second.begin();
             t != held->second.end() && held->second.size() - over.size() >= bound; ++t) {
            if (!d->playing(*t))
                over.push_back(*t);
        }
        for (const std::string &t : over)
            d->dropGrant(d->grants.find(t));
    }
    Private::Grant &added = d->grants[token];
    added.play = play;
    added.expiresMs = now + simmediaprivate::kGrantLifetimeMs;
    added.byAge = d->byAge.insert(d->byAge.end(), token);
    // Looked up only now, since dropping the user's last address above also erases the user's
    // entry.
    std::list<std::string> &mine = d->byUser[play.user];
    added.ofUser = mine.insert(mine.end(), token);
    if (!play.change.isEmpty()) {
        // The player reopens a paused play to resume it: its pause counts
        // even though the paused connection now ends.
        if (play.change == QLatin1String("resume")) {
            for (auto &[client, c] : d->clients) {
                if (c.token == play.continues && c.pauseSerial && !c.stopped) {
                    c.pauseSerial = 0;
                    if (const Private::Grant *paused = d->liveGrant(c.token))
                        d->note(QStringLiteral("pause"), &paused->play);
                }
            }
        }
        d->note(play.change, &play);
    }
    if (d->mounts) {
        const QString path = QLatin1String(simmediaprivate::kMount) + QLatin1Char('/') + hex;
        // The mount points take over the reference passed in, so each path needs one of its own on
        // the shared factory.
        gst_rtsp_mount_points_add_factory(d->mounts, path.toUtf8().constData(),
                                          GST_RTSP_MEDIA_FACTORY(g_object_ref(d->factory)));
    }
    return token;
}

int SimMediaService::grantsOf(const std::string &user) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const auto it = d->byUser.find(user);
    return it == d->byUser.end() ? 0 : int(it->second.size());
}

bool SimMediaService::findGrant(const std::string &token, SimPlayGrant *out) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const Private::Grant *grant = d->liveGrant(token);
    // The play is copied out under the mutex, because the grant may be dropped as soon as it is
    // released.
    if (grant && out)
        *out = grant->play;
    return grant != nullptr;
}

namespace {

// In the loop's thread: closes a client whose address was revoked.
gboolean closeRevokedClient(gpointer data)
{
    gst_rtsp_client_close(static_cast<GstRTSPClient *>(data));
    return G_SOURCE_REMOVE;
}

} // namespace

int SimMediaService::revokeSession(const std::string &session)
{
    // An empty name would otherwise match every grant that was made without a session.
    if (session.empty())
        return 0;
    {
        // The talk lock is released before the main mutex is taken, so the two are not held
        // together here.
        std::lock_guard<std::mutex> talkLock(d->talkMutex);
        if (d->talk)
            d->talk->revokeSession(session);
    }
    std::lock_guard<std::mutex> lock(d->mutex);
    std::set<std::string> revoked;
    for (const auto &[token, grant] : d->grants) {
        if (grant.play.session == session)
            revoked.insert(token);
    }
    if (revoked.empty())
        return 0;
    for (auto &[client, c] : d->clients) {
        if (!revoked.count(c.token))
            continue;
        // Noted as stopped while the grant still names the play.
        d->stopClient(c);
        // The close runs in the loop's thread, where the clients are served. The reference taken
        // here keeps the client alive until then, even if the connection ends by itself first. Its
        // place is given back by clientClosed, not here.
        if (d->started)
            g_main_context_invoke_full(d->context, G_PRIORITY_DEFAULT, closeRevokedClient, g_object_ref(client),
                                       g_object_unref);
    }
    for (const std::string &token : revoked)
        d->dropGrant(d->grants.find(token));
    return int(revoked.size());
}
