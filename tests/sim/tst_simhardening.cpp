// The simulator against a hostile client: connection limits and timeouts,
// small frames before login, refused requests never decoded, bounded and
// escaped client text in the log, slowed password guesses, the page right of
// every request, the file store's names, links and rights, and the modes of
// the files it keeps.
//
// Demo data used: users admin, operator, guard (organisation 2) and auditor
// (the role with the fewest pages); map 1 of the root organisation.

#include "dm/maprecords.h"
#include "dm/devicerecords.h"
#include "dm/pagetable.h"
#include "dm/recordrecords.h"
#include "dm/telvarenums.h"
#include "message/deviceparammessages.h"
#include "message/deviceparamerrors.h"
#include "message/deviceparamwritemessages.h"
#include "message/fileerrors.h"
#include "message/filemessages.h"
#include "message/mapmessages.h"
#include "dm/airecords.h"
#include "sim/handlers/linkage/linkageparts.h"
#include "sim/records/aicollections.h"
#include "sim/records/linkagerecords.h"
#include "sim/handlers/aisync.h"
#include "message/aisyncmessages.h"
#include "message/linkagemessages.h"
#include "message/mediamessages.h"
#include "message/playbackmessages.h"
#include "message/usermanagemessages.h"
#include "message/sessionmessages.h"
#include "message/telvarerrorcode.h"
#include "message/telvarwire.h"
#include "message/usermessages.h"
#include "message/videoerrors.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/map.h"
#include "sim/handlers/orga.h"
#include "sim/handlers/playback.h"
#include "sim/handlers/snap.h"
#include "sim/handlers/user.h"
#include "sim/records/snapcollections.h"
#include "sim/simhandlers.h"
#include "sim/simlog.h"
#include "sim/simpassword.h"
#include "sim/media/simmedia.h"
#include "sim/handlers/usermanage.h"
#include "sim/simrights.h"
#include "sim/simscope.h"
#include "sim/simserver.h"
#include "sim/simuploads.h"
#include "sim/store/simpasswordhash.h"
#include "sim/store/simseed.h"
#include "sim/store/simstore.h"
#include "tests/sim/simhardeningsupport.h"
#include "tests/support/hostilepicture.h"
#include "tests/support/rawwire.h"
#include "tests/support/simfixture.h"
#include "tests/support/simrequests.h"
#include "tests/support/testenvironment.h"

#include "dm/telvarcbor.h"

#include <QtCore/QCborArray>
#include <QtCore/QCborMap>
#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QUrl>
#include <QtCore/QtEndian>
#include <QtNetwork/QTcpSocket>
#include <QtTest/QtTest>

#include <unistd.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

#include <unistd.h>

namespace {

using KelvaneTest::answerOn;
using KelvaneTest::connectRaw;
using KelvaneTest::frameOf;
using KelvaneTest::loginOf;

using Tune = std::function<void(Simulator::Options &)>;
// Runs against a started fixture; true when the connection under test was closed.
using Probe = std::function<bool(SimFixture &)>;

// Whether the server closes the socket within ms (reading what it sends).
bool closedWithin(QTcpSocket &s, int ms)
{
    QElapsedTimer t;
    t.start();
    while (s.state() == QAbstractSocket::ConnectedState && !t.hasExpired(ms)) {
        s.waitForReadyRead(50);
        s.readAll();
    }
    return s.state() != QAbstractSocket::ConnectedState;
}

// A request body of one unknown field holding an array of count one-byte items.
QByteArray bodyOfItems(quint64 count)
{
    QByteArray out;
    telvar::cbor::Writer w(out);
    w.startMap(1);
    w.appendText("padding", 7);
    w.startArray(count);
    out.append(int(count), '\0');
    return out;
}

struct Transfer
{
    std::mutex mutex;
    std::condition_variable changed;
    int last = -1;
};

int onState(int, long long, DAXFileTransferState state, qint64, void *data)
{
    auto *t = static_cast<Transfer *>(data);
    {
        std::lock_guard<std::mutex> lock(t->mutex);
        t->last = int(state);
    }
    t->changed.notify_all();
    return 0;
}

// An upload through the SDK to its end; 0 or the code of the open or Failed.
int upload(int handle, const QString &local, const QString &remote)
{
    Transfer t;
    long long fileHandle = 0;
    const int opened = DAX_uploadFileOpen(handle, local.toStdString(), remote.toStdString(), onState, &t, &fileHandle);
    if (opened != 0)
        return opened;
    bool done;
    {
        std::unique_lock<std::mutex> lock(t.mutex);
        t.changed.wait_for(lock, std::chrono::seconds(10),
                           [&] { return t.last == DAX_FILE_DONE || t.last == DAX_FILE_FAILED; });
        done = t.last == DAX_FILE_DONE;
    }
    DAX_uploadFileClose(fileHandle);
    return done ? 0 : int(TelvarError::Failed);
}

int downloadOpen(int handle, const QString &local, const QString &remote)
{
    Transfer t;
    long long fileHandle = 0;
    qint64 size = 0;
    const int opened = DAX_downloadFileOpen(handle, local.toStdString(), remote.toStdString(), onState, &t,
                                            &fileHandle, &size);
    if (fileHandle > 0)
        DAX_downloadFileClose(fileHandle);
    return opened;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList leftovers(const QString &dir)
{
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QLatin1String(".upload-")))
            found << path;
    }
    return found;
}

// A picture map below the demo's Harbour District map (id 2, coded 001003001),
// showing the uploaded picture.
TelvarLocalMap quayMap(const QString &picture)
{
    TelvarLocalMap m;
    m.map_name = "Quay";
    m.map_file = picture.toStdString();
    m.parent_map_id = 2;
    m.local_map_code = "001003001001";
    m.map_width = 400;
    m.map_height = 300;
    return m;
}

QString rootMapFile(SimFixture &f)
{
    QString file;
    f.sim().runStore([&](SimStore &store) {
        const TelvarLocalMap *m = store.table<TelvarLocalMap>(simcollection::kMap).findFirst(
                [](const TelvarLocalMap &m) { return m.get_group_id() == 1; });
        if (m)
            file = QString::fromStdString(m->get_map_file());
    });
    return file;
}


// ---- channel rights and play addresses ----




// Asks for a play address on a raw signed-in connection: code and token.
struct PlayAddress
{
    int code = -1;
    std::string token;
    std::string url;
};

// The end of ten recorded minutes of the channel, an hour ago or the same
// time on an earlier day: the demo's recorders are off one day a week, a
// different day for each channel, so an hour ago may hold nothing.
QDateTime recordedEnd(SimFixture &fixture, int channelId)
{
    const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QDateTime anHourAgo = QDateTime::currentDateTime().addSecs(-3600);
    QDateTime found = anHourAgo;
    fixture.sim().runStore([&](SimStore &store) {
        const TelvarChannel *channel = store.table<TelvarChannel>(simcollection::kChannel).find(channelId);
        if (!channel)
            return;
        for (int back = 0; back < 7; ++back) {
            const QDateTime end = anHourAgo.addDays(-back);
            const std::string from = end.addSecs(-600).toString(format).toStdString();
            const std::string to = end.toString(format).toStdString();
            for (const TelvarRecord &r : simrecordindex::segments(store, channel->get_channel_uid(), 1, from,
                                                                  to, {}, {})) {
                if (r.get_begin_time() <= from && r.get_end_time() >= to) {
                    found = end;
                    return;
                }
            }
        }
    });
    return found;
}

PlayAddress playAddress(QTcpSocket &s, int channelId, int playType, const QDateTime &recorded = QDateTime())
{
    TelvarGetPlayUrlRequestMessage req;
    req.set_channel_id(channelId);
    req.set_stream_id(2);
    req.set_play_type(playType);
    req.set_speed_index(3);
    if (playType != 32) {
        const QDateTime end = recorded.isValid() ? recorded : QDateTime::currentDateTime().addSecs(-3600);
        req.set_start_time(end.addSecs(-600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
        req.set_end_time(end.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
    }
    const auto env = answerOn(s, frameOf(req));
    PlayAddress out;
    out.code = env.kind == -1 ? -1 : env.code;
    TelvarGetPlayUrlResponseMessage resp;
    if (out.code == 0 && resp.fromCbor(env.body)) {
        out.token = resp.get_token();
        out.url = resp.get_url();
    }
    return out;
}

// Two of the demo's channels outside the Harbour District (organisation 2,
// the guard's), which every user of the root organisation sees.
struct DemoChannels
{
    int a = 0;
    int b = 0;
    int outsideHarbour = 0; // the guard does not see it
};

DemoChannels demoChannels(SimFixture &f)
{
    DemoChannels out;
    f.sim().runStore([&](SimStore &store) {
        auto &groups = store.table<TelvarGroup>(simcollection::kGroup);
        const TelvarGroup *harbour = groups.find(2);
        std::vector<int> ids;
        for (const TelvarChannel &c : store.table<TelvarChannel>(simcollection::kChannel).all()) {
            const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(c.get_device_id());
            const TelvarGroup *g = d ? groups.find(d->get_group_id()) : nullptr;
            if (g && harbour && !SimScope::isWithin(*g, *harbour))
                ids.push_back(c.get_id());
        }
        if (ids.size() >= 2) {
            out.a = ids[0];
            out.b = ids[1];
            out.outsideHarbour = ids[0];
        }
    });
    return out;
}

// A channel with sound on an online camera, or 0.
int talkChannel(SimFixture &f)
{
    int out = 0;
    f.sim().runStore([&](SimStore &store) {
        for (const TelvarChannel &c : store.table<TelvarChannel>(simcollection::kChannel).all()) {
            const TelvarDevice *d = store.table<TelvarDevice>(simcollection::kDevice).find(c.get_device_id());
            if (!out && (c.get_media_ability() & TelvarMediaAudio) && d && d->get_device_state() == 1)
                out = c.get_id();
        }
    });
    return out;
}

struct TalkGrant
{
    int code = -1;
    std::string token;
    quint16 port = 0;
};

TalkGrant startTalk(QTcpSocket &s, int channelId)
{
    TelvarStartTalkRequestMessage req;
    req.set_channel_id(channelId);
    const auto env = answerOn(s, frameOf(req));
    TalkGrant out;
    out.code = env.kind == -1 ? -1 : env.code;
    TelvarStartTalkResponseMessage resp;
    if (out.code == 0 && resp.fromCbor(env.body)) {
        out.token = resp.get_token();
        out.port = quint16(QUrl(QString::fromStdString(resp.get_url())).port());
    }
    return out;
}

// Connects to the talk endpoint and shows the token; true when the talk opened.
bool joinTalk(QTcpSocket &t, const TalkGrant &grant)
{
    t.connectToHost(QHostAddress::LocalHost, grant.port);
    if (!t.waitForConnected(5000))
        return false;
    t.write("TALK " + QByteArray::fromStdString(grant.token) + "\n");
    QElapsedTimer waited;
    waited.start();
    while (!t.canReadLine() && t.state() == QAbstractSocket::ConnectedState && !waited.hasExpired(10000))
        t.waitForReadyRead(50);
    return t.canReadLine() && t.readLine().startsWith("OK ");
}

// 20 ms of the operator's sound, as the client frames it: samples of that
// level, alternating in sign.
QByteArray talkFrame(int level = 0x1010, int samples = 160)
{
    QByteArray frame(4 + 2 * samples, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(2 * samples), frame.data());
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(i % 2 ? -level : level), frame.data() + 4 + 2 * i);
    return frame;
}

// Whether the server closes the connection within 10 s (what it sends is read
// and dropped meanwhile).
bool closedByPeer(QTcpSocket &s)
{
    QElapsedTimer waited;
    waited.start();
    while (s.state() == QAbstractSocket::ConnectedState && !waited.hasExpired(10000)) {
        s.waitForReadyRead(50);
        s.readAll();
    }
    return s.state() != QAbstractSocket::ConnectedState;
}

// A talk the user holds on a channel with sound: the user's session in
// *session, the talk's connection in talk; false when a step fails.
bool holdTalk(SimFixture &f, const QString &user, int *channel, std::unique_ptr<QTcpSocket> *session, QTcpSocket &talk)
{
    *channel = talkChannel(f);
    *session = *channel > 0 ? simhardening::signedInRaw(f, user) : nullptr;
    return *session && joinTalk(talk, startTalk(**session, *channel));
}

SimTalkReport talkReport(SimFixture &f, int channelId)
{
    SimTalkReport r;
    f.sim().run([&](SimServer &server) { r = server.media().talkReport(channelId); });
    return r;
}

int addOneChannelUser(SimFixture &f, int channelId)
{
    return simhardening::addGrantedUser(f, simhardening::kOneChannelUser, 1, {FunctionLiveView}, {{channelId, {1}}});
}

TelvarUser userNamed(SimFixture &f, const char *name)
{
    TelvarUser out;
    f.sim().runStore([&](SimStore &store) {
        if (const TelvarUser *u = store.table<TelvarUser>(simcollection::kUser).findFirst(
                    [&](const TelvarUser &x) { return x.get_user_name() == name; }))
            out = *u;
    });
    return out;
}

bool grantAlive(SimFixture &f, const std::string &token)
{
    bool alive = false;
    f.sim().run([&](SimServer &server) { alive = server.hasMedia() && server.media().findGrant(token); });
    return alive;
}

// One RTSP request on a raw socket: the answer's head and body (empty when
// none came within ms).
QByteArray rtspExchange(QTcpSocket &s, const QByteArray &request, int ms = 5000)
{
    s.write(request);
    QByteArray in;
    QElapsedTimer t;
    t.start();
    while (!t.hasExpired(ms)) {
        const int head = in.indexOf("\r\n\r\n");
        if (head >= 0) {
            int length = 0;
            for (const QByteArray &line : in.left(head).split('\n')) {
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toInt();
            }
            if (in.size() >= head + 4 + length)
                return in;
        }
        if (!s.waitForReadyRead(100) && s.state() != QAbstractSocket::ConnectedState)
            break;
        in += s.readAll();
    }
    return QByteArray();
}

// Plays an RTSP address over TCP (DESCRIBE, SETUP interleaved, PLAY) until
// video arrives: the connected socket, or null.
std::unique_ptr<QTcpSocket> playRtsp(const std::string &url)
{
    const QUrl u(QString::fromStdString(url));
    auto s = connectRaw(quint16(u.port()));
    if (!s)
        return nullptr;
    const QByteArray base = QByteArray::fromStdString(url);
    const QByteArray describe = rtspExchange(
            *s, "DESCRIBE " + base + " RTSP/1.0\r\nCSeq: 1\r\nAccept: application/sdp\r\n\r\n");
    if (!describe.startsWith("RTSP/1.0 200"))
        return nullptr;
    const QByteArray setup = rtspExchange(*s, "SETUP " + base + "/stream=0 RTSP/1.0\r\nCSeq: 2\r\n"
                                              "Transport: RTP/AVP/TCP;unicast;interleaved=0-1\r\n\r\n");
    QByteArray session;
    for (const QByteArray &line : setup.split('\n')) {
        if (line.toLower().startsWith("session:"))
            session = line.mid(8).trimmed().split(';').first();
    }
    if (!setup.startsWith("RTSP/1.0 200") || session.isEmpty())
        return nullptr;
    s->write("PLAY " + base + " RTSP/1.0\r\nCSeq: 3\r\nSession: " + session + "\r\n\r\n");
    // Video: interleaved frames ('$') after the answer.
    QByteArray in;
    QElapsedTimer t;
    t.start();
    while (!t.hasExpired(10000)) {
        if (s->waitForReadyRead(100))
            in += s->readAll();
        const int head = in.indexOf("\r\n\r\n");
        if (head >= 0 && in.startsWith("RTSP/1.0 200") && in.indexOf('$', head) >= 0)
            return s;
        if (s->state() != QAbstractSocket::ConnectedState)
            return nullptr;
    }
    return nullptr;
}

} // namespace

// The owner's, group's and others' bits (not Qt's "user" bits, which say what
// this process may do).
const QFileDevice::Permissions kModeBits(QFlag(0x7077));

Q_DECLARE_METATYPE(Tune)
Q_DECLARE_METATYPE(Probe)

class tst_SimHardening : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void limitsCloseConnections_data();
    void limitsCloseConnections();
    void refusedBodiesAreNotDecoded_data();
    void refusedBodiesAreNotDecoded();
    void logTextIsBoundedAndEscaped_data();
    void logTextIsBoundedAndEscaped();
    void clientTextCannotForgeLogLines();
    void auditEntriesNameTheSession();
    void repeatedLoginFailuresAreSlowed();
    void unknownNamesCostNoCheck();
    void passwordHashesOfAnyCountVerify_data();
    void passwordHashesOfAnyCountVerify();
    void everyRequestChecksItsPageRight();
    void pageRightsOfTheAuditor_data();
    void pageRightsOfTheAuditor();
    void storedFileNamesAreRefused_data();
    void storedFileNamesAreRefused();
    void handedNamesAllowUploads();
    void unclaimedUploadsCountAgainstAQuota();
    void filesAreTheOwnersAlone();
    void everyRequestStatesItsRight();
    void leastPrivilegedUsersAreRefusedTheirPages_data();
    void leastPrivilegedUsersAreRefusedTheirPages();
    void playAddressesFollowChannelPrivileges_data();
    void playAddressesFollowChannelPrivileges();
    void livePagesPlayLiveVideo_data();
    void livePagesPlayLiveVideo();
    void playAddressesAreBoundedPerUser();
    void mediaLogKeepsTheNewestEvents();
    void playAddressesEndWithTheirSession_data();
    void playAddressesEndWithTheirSession();
    void deviceWritesFollowTheUsersOwnPages();
    void recorderLibrariesFollowScope_data();
    void recorderLibrariesFollowScope();
    void ownPasswordNeedsTheOldOne();
    void uploadsEndWithTheirSession_data();
    void uploadsEndWithTheirSession();
    void oneUploadIsBoundedBeforeItIsWritten();
    void silentTalksEnd_data();
    void silentTalksEnd();
    void idleTalkConnectionsLeaveGrantedTalksIn();
    void talksEndAtTheirLongest();
    void talksAreTakenOverByMoreRights_data();
    void talksAreTakenOverByMoreRights();
    void firmwarePackagesAreTheSessionsOwn();
    void picturesAreToldByTheirHeaderAtUpload_data();
    void picturesAreToldByTheirHeaderAtUpload();
    void mapsNameOnlyTheirOwnPictures_data();
    void mapsNameOnlyTheirOwnPictures();
    void mailStrategiesFollowTheirOwnersOrganisation_data();
    void mailStrategiesFollowTheirOwnersOrganisation();
    void terminalsTakeLibrariesByTheirBits_data();
    void terminalsTakeLibrariesByTheirBits();

private:
    // One demo simulator with the one-channel user, for the tables that only
    // read: started by the first row that needs it.
    SimFixture *readOnlyDemo();
    std::unique_ptr<SimFixture> m_readOnlyDemo;
    // A demo simulator to which rows add users of one page each.
    std::unique_ptr<SimFixture> m_onePageUsers;
};

SimFixture *tst_SimHardening::readOnlyDemo()
{
    if (m_readOnlyDemo)
        return m_readOnlyDemo.get();
    auto fixture = std::make_unique<SimFixture>(QStringLiteral("demo"));
    if (!fixture->start()) {
        qWarning().noquote() << fixture->error();
        return nullptr;
    }
    const DemoChannels channels = demoChannels(*fixture);
    if (channels.a <= 0 || addOneChannelUser(*fixture, channels.a) != 0)
        return nullptr;
    fixture->logoutAll();
    m_readOnlyDemo = std::move(fixture);
    return m_readOnlyDemo.get();
}

void tst_SimHardening::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_SimHardening::limitsCloseConnections_data()
{
    QTest::addColumn<Tune>("tune");
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<bool>("closed");

    QTest::newRow("connections from one peer over the limit") << Tune([](Simulator::Options &o) {
        o.maxConnectionsPerPeer = 3;
    }) << Probe([](SimFixture &f) {
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < 2; ++i) // the fixture's own handle is the third
            held.push_back(connectRaw(f.port()));
        auto extra = connectRaw(f.port());
        return extra && closedWithin(*extra, 3000);
    }) << true;
    // Over the limit in total, the oldest connection not signed in makes room.
    QTest::newRow("connections in total over the limit") << Tune([](Simulator::Options &o) {
        o.maxConnections = 4;
    }) << Probe([](SimFixture &f) {
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < 3; ++i)
            held.push_back(connectRaw(f.port()));
        auto extra = connectRaw(f.port());
        return extra && held.front() && closedWithin(*held.front(), 3000);
    }) << true;
    QTest::newRow("signed-in connections in total over the limit") << Tune([](Simulator::Options &o) {
        o.maxConnections = 4;
    }) << Probe([](SimFixture &f) {
        std::vector<std::unique_ptr<QTcpSocket>> held;
        for (int i = 0; i < 3; ++i)
            held.push_back(simhardening::signedInRaw(f));
        auto extra = connectRaw(f.port());
        return extra && closedWithin(*extra, 3000);
    }) << true;
    QTest::newRow("no login in time") << Tune([](Simulator::Options &o) { o.loginTimeoutMs = 300; })
                                      << Probe([](SimFixture &f) {
                                             auto s = connectRaw(f.port());
                                             return s && closedWithin(*s, 5000);
                                         })
                                      << true;
    QTest::newRow("signed in before the login timeout") << Tune([](Simulator::Options &o) { o.loginTimeoutMs = 300; })
                                                        << Probe([](SimFixture &f) {
                                                               auto s = simhardening::signedInRaw(f);
                                                               return !s || closedWithin(*s, 1200);
                                                           })
                                                        << false;
    QTest::newRow("idle after login") << Tune([](Simulator::Options &o) { o.idleTimeoutMs = 400; })
                                      << Probe([](SimFixture &f) {
                                             auto s = simhardening::signedInRaw(f);
                                             return s && closedWithin(*s, 5000);
                                         })
                                      << true;
    QTest::newRow("heartbeats keep a signed-in connection") << Tune([](Simulator::Options &o) {
        o.idleTimeoutMs = 600;
    }) << Probe([](SimFixture &f) {
        auto s = simhardening::signedInRaw(f);
        if (!s)
            return true;
        for (int i = 0; i < 8; ++i) { // 8 x 200 ms: well past the idle time
            if (answerOn(*s, frameOf(TelvarHeartbeatRequestMessage(), 20 + i)).code != 0 || closedWithin(*s, 200))
                return true;
        }
        return false;
    }) << false;
    QTest::newRow("frame over the small limit before login") << Tune() << Probe([](SimFixture &f) {
        auto s = connectRaw(f.port());
        QByteArray head(4, '\0');
        qToBigEndian(quint32(64 * 1024), head.data());
        s->write(head + QByteArray(100, 'x'));
        return closedWithin(*s, 3000);
    }) << true;
    QTest::newRow("large frame after login") << Tune() << Probe([](SimFixture &f) {
        auto s = simhardening::signedInRaw(f);
        if (!s)
            return true;
        const auto env = answerOn(*s, simhardening::requestFrame("TelvarHeartbeatRequestMessage", bodyOfItems(200 * 1024)));
        return env.kind != telvar::wire::Response || env.code != 0 || closedWithin(*s, 100);
    }) << false;
}

void tst_SimHardening::limitsCloseConnections()
{
    QFETCH(Tune, tune);
    QFETCH(Probe, probe);
    QFETCH(bool, closed);
    SimFixture fixture(QStringLiteral("demo"));
    if (tune)
        tune(fixture.options());
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QVERIFY(fixture.login() >= 1);
    QCOMPARE(probe(fixture), closed);
    // Whatever happened to the others, a client signs in and is served (once
    // the server has seen the probe's connections go).
    int handle = 0;
    QVERIFY(KelvaneTest::waitUntil([&] { return (handle = fixture.login()) >= 1; }, 5000));
    TelvarGetRoleResponseMessage roles;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, TelvarGetRoleRequestMessage(), roles), 0);
}

void tst_SimHardening::refusedBodiesAreNotDecoded_data()
{
    QTest::addColumn<bool>("signIn");
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("expected");
    // Before login frames are small anyway: the check order shows after login,
    // where an administrator's request is refused to the auditor.
    QTest::newRow("refused request with a huge body") << true << QByteArray("TelvarAddOrgaRequestMessage")
                                                       << 4000000 << int(TelvarError::NoRight);
    QTest::newRow("allowed request, too many items") << true << QByteArray("TelvarGetRoleRequestMessage") << 4000000
                                                     << int(TelvarError::Protocol);
    QTest::newRow("unknown request") << true << QByteArray("NoSuchRequest\nkelvane-sim: signed in admin")
                                     << 1000 << int(TelvarError::UnknownRequest);
    QTest::newRow("before login") << false << QByteArray("TelvarGetRoleRequestMessage") << 1000
                                  << int(TelvarError::NotLoggedIn);
}

void tst_SimHardening::refusedBodiesAreNotDecoded()
{
    QFETCH(bool, signIn);
    QFETCH(QByteArray, op);
    QFETCH(int, items);
    QFETCH(int, expected);
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    auto s = signIn ? simhardening::signedInRaw(fixture, QStringLiteral("auditor")) : connectRaw(fixture.port());
    QVERIFY(s);
    QElapsedTimer t;
    t.start();
    const auto env = answerOn(*s, simhardening::requestFrame(op, bodyOfItems(quint64(items))), 20000);
    QCOMPARE(env.kind, int(telvar::wire::Response));
    QCOMPARE(env.code, expected);
    // The connection goes on.
    if (signIn)
        QCOMPARE(answerOn(*s, frameOf(TelvarHeartbeatRequestMessage())).code, 0);
}

void tst_SimHardening::logTextIsBoundedAndEscaped_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("max");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << QByteArray("TelvarGetRoleRequestMessage") << 120
                           << QStringLiteral("TelvarGetRoleRequestMessage");
    QTest::newRow("newline forging a line") << QByteArray("x\nkelvane-sim: signed in admin") << 120
                                            << QStringLiteral("x\\x0akelvane-sim: signed in admin");
    QTest::newRow("carriage return, tab, escape") << QByteArray("a\rb\tc\x1b[2J") << 120
                                                  << QStringLiteral("a\\x0db\\x09c\\x1b[2J");
    QTest::newRow("backslash stays readable") << QByteArray("a\\x0a") << 120 << QStringLiteral("a\\\\x0a");
    QTest::newRow("long text cut") << QByteArray(16 * 1024 * 1024, 'o') << 10
                                   << QStringLiteral("oooooooooo...(16777216 bytes)");
    QTest::newRow("UTF-8 kept") << QByteArray("Zoë 東京") << 120 << QStringLiteral("Zoë 東京");
}

void tst_SimHardening::logTextIsBoundedAndEscaped()
{
    QFETCH(QByteArray, text);
    QFETCH(int, max);
    QFETCH(QString, expected);
    QCOMPARE(simLogText(text, max), expected);
}

namespace {
QStringList *g_logged = nullptr;
std::mutex g_logMutex;
QtMessageHandler g_previous = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        if (g_logged)
            *g_logged << message;
    }
    if (g_previous && message.size() < 400)
        g_previous(type, context, message);
}
} // namespace

void tst_SimHardening::clientTextCannotForgeLogLines()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QStringList logged;
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        g_logged = &logged;
    }
    g_previous = qInstallMessageHandler(keepMessage);
    auto s = connectRaw(fixture.port());
    QVERIFY(s);
    const QByteArray forged = "nobody\nkelvane-sim: signed in admin";
    QCOMPARE(answerOn(*s, frameOf(loginOf(fixture, QString::fromUtf8(forged), QStringLiteral("x")))).code,
             int(TelvarError::WrongUserOrPassword));
    auto admin = simhardening::signedInRaw(fixture);
    QVERIFY(admin);
    QCOMPARE(answerOn(*admin, simhardening::requestFrame("Long" + QByteArray(1024 * 1024, 'g') + "\r\nforged", QByteArray("\xa0", 1)))
                     .code,
             int(TelvarError::UnknownRequest));
    qInstallMessageHandler(g_previous);
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_logged = nullptr;
    QVERIFY(!logged.isEmpty());
    for (const QString &line : qAsConst(logged)) {
        QVERIFY2(!line.contains(QLatin1Char('\n')) && !line.contains(QLatin1Char('\r')), qPrintable(line.left(200)));
        QVERIFY2(line.size() < 1000, qPrintable(line.left(200)));
    }
}

// An audit entry keeps the client's text, but who wrote it, from where and
// when are the session's, whatever the request carries besides.
void tst_SimHardening::auditEntriesNameTheSession()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    auto s = simhardening::signedInRaw(fixture, QStringLiteral("guard"));
    QVERIFY(s);
    // A request of the right class with the stored entry's fields as well.
    TelvarOperationLog forged;
    forged.user_id = 1;
    forged.user_name = "admin";
    forged.peer_address = "10.9.8.7";
    forged.log_time = 86400;
    forged.log_type = 7;
    forged.module = "TK_DevManager";
    forged.content = "Deleted\nsomething";
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    QCOMPARE(answerOn(*s, simhardening::requestFrame("TelvarAddLogRequestMessage", forged.toCbor())).code, 0);
    TelvarOperationLog stored;
    fixture.sim().runStore([&](SimStore &store) {
        const auto all = store.table<TelvarOperationLog>(simcollection::kOperationLog).all();
        if (!all.empty())
            stored = all.back();
    });
    QCOMPARE(stored.get_user_name(), std::string("guard"));
    QVERIFY(stored.get_user_id() != 1);
    QCOMPARE(QString::fromStdString(stored.get_peer_address()), QStringLiteral("127.0.0.1"));
    QVERIFY(stored.get_log_time() >= before);
    QCOMPARE(stored.get_content(), std::string("Deleted\nsomething"));
    QCOMPARE(stored.get_log_type(), 7);
}

void tst_SimHardening::repeatedLoginFailuresAreSlowed()
{
    SimFixture fixture(QStringLiteral("demo"));
    fixture.options().loginFailuresAllowed = 5;
    fixture.options().loginFailureDelayMs = 400;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int other = fixture.login(QStringLiteral("operator"));
    QVERIFY(other >= 1);
    auto s = connectRaw(fixture.port());
    QVERIFY(s);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(answerOn(*s, frameOf(loginOf(fixture, QStringLiteral("guard"), QStringLiteral("wrong")))).code,
                 int(TelvarError::WrongUserOrPassword));

    // The sixth failure: its own code, late, while other clients are served.
    QElapsedTimer t;
    t.start();
    s->write(frameOf(loginOf(fixture, QStringLiteral("guard"), QStringLiteral("wrong"))));
    s->flush();
    TelvarGetRoleResponseMessage roles;
    QCOMPARE(DAX_SendReqAndRecvResp(other, TelvarGetRoleRequestMessage(), roles), 0);
    QVERIFY2(t.elapsed() < 400, qPrintable(QString::number(t.elapsed())));
    const auto sixth = answerOn(*s, QByteArray());
    QCOMPARE(sixth.code, int(TelvarError::TooManyLoginFailures));
    QVERIFY(t.elapsed() >= 350);
    // The seventh waits longer.
    t.restart();
    QCOMPARE(answerOn(*s, frameOf(loginOf(fixture, QStringLiteral("guard"), QStringLiteral("wrong")))).code,
             int(TelvarError::TooManyLoginFailures));
    QVERIFY(t.elapsed() >= 750);
    // The right password still signs in, and clears the account's count.
    QCOMPARE(answerOn(*s, frameOf(loginOf(fixture, QStringLiteral("guard")))).code, 0);
}

// A name that is no account is refused as a wrong password is, after as
// long as a check takes, without a check of its own.
void tst_SimHardening::unknownNamesCostNoCheck()
{
    SimFixture fixture(QStringLiteral("demo"));
    fixture.options().loginFailuresAllowed = 1000;
    fixture.options().passwordIterations = 20000;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    auto checks = [&fixture](qint64 *ms = nullptr) {
        qint64 runs = 0;
        fixture.sim().run([&](SimServer &server) {
            runs = server.loginGuard().checksRun();
            if (ms)
                *ms = server.loginGuard().checkMs();
        });
        return runs;
    };
    auto s = connectRaw(fixture.port());
    QVERIFY(s);
    const qint64 before = checks();
    QCOMPARE(answerOn(*s, frameOf(loginOf(fixture, QStringLiteral("guard"), QStringLiteral("wrong")))).code,
             int(TelvarError::WrongUserOrPassword));
    qint64 checkMs = -1;
    QCOMPARE(checks(&checkMs), before + 1);
    QVERIFY(checkMs >= 0);
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer t;
        t.start();
        const QString name = QStringLiteral("nobody%1").arg(i);
        QCOMPARE(answerOn(*s, frameOf(loginOf(fixture, name, QStringLiteral("wrong")))).code,
                 int(TelvarError::WrongUserOrPassword));
        QVERIFY2(t.elapsed() + 1 >= checkMs, qPrintable(QStringLiteral("%1 ms, a check %2 ms").arg(t.elapsed()).arg(checkMs)));
    }
    QCOMPARE(checks(), before + 1);
}

void tst_SimHardening::passwordHashesOfAnyCountVerify_data()
{
    QTest::addColumn<int>("storedRounds");
    QTest::addColumn<int>("roundsAfterLogin");
    QTest::newRow("the test fixtures' count, replaced") << SimFixture::kTestPasswordIterations << 100000;
    QTest::newRow("an older, weaker count, replaced") << 5000 << 100000;
    QTest::newRow("a stronger count, kept") << 150000 << 150000;
}

// The server's own count, 100,000 rounds unless told otherwise: a stored
// hash of another count still signs in, and a weaker one is replaced.
void tst_SimHardening::passwordHashesOfAnyCountVerify()
{
    QFETCH(int, storedRounds);
    QFETCH(int, roundsAfterLogin);
    QCOMPARE(SimServer::Options().passwordIterations, 100000);
    SimFixture fixture;
    fixture.options().passwordIterations = SimServer::Options().passwordIterations;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const QString password = fixture.password(QStringLiteral("admin"));
    auto roundsOf = [](const QString &hash) { return hash.section(QLatin1Char('$'), 1, 1).toInt(); };
    int userId = 0;
    QString stored;
    fixture.sim().runStore([&](SimStore &store) {
        QCOMPARE(store.passwordIterations(), 100000);
        userId = store.table<TelvarUser>(simcollection::kUser).findFirst([](const TelvarUser &u) {
            return u.get_user_name() == "admin";
        })->get_id();
        stored = store.passwordHash(userId);
        QVERIFY(store.setPasswordHash(userId, SimPasswordHash::make(password, storedRounds)));
    });
    QCOMPARE(roundsOf(stored), 100000); // the seed's hash
    QVERIFY(fixture.login(QStringLiteral("admin"), password + QStringLiteral("x")) < 0);
    QVERIFY(fixture.login(QStringLiteral("admin")) >= 1);
    fixture.sim().runStore([&](SimStore &store) { stored = store.passwordHash(userId); });
    QCOMPARE(roundsOf(stored), roundsAfterLogin);
    QVERIFY(SimPasswordHash::verify(password, stored));
    // And the hash now stored signs in again.
    QVERIFY(fixture.login(QStringLiteral("admin")) >= 1);
}

// Every registered request, sent by a user of the role with the fewest pages:
// whatever its declared right refuses that role is refused, before its body
// or its handler counts.
void tst_SimHardening::everyRequestChecksItsPageRight()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QString leastUser;
    TelvarRole leastRole;
    std::vector<std::pair<QByteArray, SimRight>> rights;
    fixture.sim().run([&](SimServer &server) {
        int fewest = INT_MAX;
        for (const TelvarRole &role : server.store().table<TelvarRole>(simcollection::kRole).all()) {
            int pages = 0;
            for (const PageFacts &p : PageTable::menuPages())
                pages += simRoleMayOpen(p, &role) ? 1 : 0;
            const TelvarUser *user = server.store().table<TelvarUser>(simcollection::kUser).findFirst(
                    [&](const TelvarUser &u) { return u.get_role_id() == role.get_id(); });
            if (user && pages < fewest) {
                fewest = pages;
                leastRole = role;
                leastUser = QString::fromStdString(user->get_user_name());
            }
        }
        const auto &entries = server.handlers().entries();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            rights.emplace_back(it.key(), it.value().right);
    });
    QVERIFY(!leastUser.isEmpty());
    auto s = simhardening::signedInRaw(fixture, leastUser);
    QVERIFY(s);
    int refused = 0;
    for (const auto &[op, right] : rights) {
        if (right.access == SimAccess::Public || right.access == SimAccess::Control)
            continue;
        bool mayOpenOne = right.pages.empty();
        for (int page : right.pages)
            mayOpenOne = mayOpenOne || simRoleMayOpen(page, &leastRole);
        const bool allowed = right.access == SimAccess::SignedIn && mayOpenOne;
        if (allowed)
            continue;
        ++refused;
        // A body no handler could read: only the rights check answers before decoding.
        const auto env = answerOn(*s, simhardening::requestFrame(op, QByteArray("\xff", 1)));
        QVERIFY2(env.code == TelvarError::NoRight, op.constData());
    }
    QVERIFY(refused >= 10);
}

void tst_SimHardening::pageRightsOfTheAuditor_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<int>("expected");
    const int noRight = TelvarError::NoRight;
    QTest::newRow("modify a map") << QByteArray("TelvarModifyMapRequestMessage") << noRight;
    QTest::newRow("delete maps") << QByteArray("TelvarDelMapRequestMessage") << noRight;
    QTest::newRow("add a map") << QByteArray("TelvarAddMapRequestMessage") << noRight;
    // The searches' tracks show maps.
    QTest::newRow("read maps, as the searches do") << QByteArray("TelvarGetMapRequestMessage") << 0;
    QTest::newRow("add a thermal strategy") << QByteArray("TelvarAddThermalStrategyRequestMessage") << noRight;
    QTest::newRow("read linkage strategies") << QByteArray("TelvarGetAlarmLinkageStrategyRequestMessage") << noRight;
    QTest::newRow("add a linkage strategy") << QByteArray("TelvarAddAlarmLinkageStrategyRequestMessage") << noRight;
    QTest::newRow("modify a linkage strategy") << QByteArray("TelvarModifyAlarmLinkageStrategyRequestMessage") << noRight;
    QTest::newRow("delete linkage strategies") << QByteArray("TelvarDelAlarmLinkageStrategyRequestMessage") << noRight;
    QTest::newRow("read mail strategies") << QByteArray("TelvarGetMailStrategyRequestMessage") << noRight;
    QTest::newRow("query records") << QByteArray("TelvarRecordQueryRequestMessage") << noRight;
    QTest::newRow("query record dates") << QByteArray("TelvarQueryRecordDateRequestMessage") << noRight;
    QTest::newRow("read roles, any signed-in user") << QByteArray("TelvarGetRoleRequestMessage") << 0;
    QTest::newRow("synchronise guardians") << QByteArray("TelvarSyncGuardianRequestMessage") << noRight;
}

void tst_SimHardening::pageRightsOfTheAuditor()
{
    QFETCH(QByteArray, op);
    QFETCH(int, expected);
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    auto s = simhardening::signedInRaw(fixture, QStringLiteral("auditor"));
    QVERIFY(s);
    QByteArray before;
    fixture.sim().runStore([&](SimStore &store) {
        for (const TelvarLocalMap &m : store.table<TelvarLocalMap>(simcollection::kMap).all())
            before += m.toCbor();
    });
    const auto env = answerOn(*s, simhardening::requestFrame(op, QByteArray("\xa0", 1)));
    QCOMPARE(env.code, expected);
    QByteArray after;
    fixture.sim().runStore([&](SimStore &store) {
        for (const TelvarLocalMap &m : store.table<TelvarLocalMap>(simcollection::kMap).all())
            after += m.toCbor();
    });
    QCOMPARE(after, before);
}

void tst_SimHardening::storedFileNamesAreRefused_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("isUpload");
    QTest::addColumn<QString>("remote");
    QTest::addColumn<int>("expected");
    const int noRight = TelvarError::NoRight;
    const int invalid = TelvarError::InvalidParam;
    const int missing = TelvarError::FileMissingOnServer;
    // "<root map>" stands for the root organisation's map picture.
    QTest::newRow("download of another organisation's picture") << "guard" << false << "<root map>" << noRight;
    QTest::newRow("upload over another organisation's picture") << "guard" << true << "<root map>" << noRight;
    QTest::newRow("upload to a name never handed out") << "guard" << true << "maps/mine.png" << noRight;
    QTest::newRow("a folder no area claims, not an administrator") << "operator" << false << "links/x.png" << noRight;
    QTest::newRow("upload to a directory") << "admin" << true << "maps" << invalid;
    QTest::newRow("download of a directory") << "admin" << false << "maps" << missing;
    QTest::newRow("download through a link to a file") << "admin" << false << "links/accounts.txt" << missing;
    QTest::newRow("download through a hard link") << "admin" << false << "links/hard.txt" << missing;
    QTest::newRow("download through a linked folder") << "admin" << false << "outside/demo-account.txt" << missing;
    QTest::newRow("download of a hard link to a file outside") << "admin" << false << "links/hard.txt" << missing;
    QTest::newRow("upload through a linked folder") << "admin" << true << "outside/planted.txt" << invalid;
    QTest::newRow("upload over a link") << "admin" << true << "links/accounts.txt" << invalid;
    QTest::newRow("upload under a temporary name") << "admin" << true << "maps/x.png.upload-1" << invalid;
    QTest::newRow("climbing out") << "admin" << true << "maps/../../sim.sqlite" << invalid;
}

void tst_SimHardening::storedFileNamesAreRefused()
{
    QFETCH(QString, user);
    QFETCH(bool, isUpload);
    QFETCH(QString, remote);
    QFETCH(int, expected);
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const QString files = fixture.dataDir() + QStringLiteral("/files");
    QVERIFY(QDir().mkpath(files + QStringLiteral("/links")));
    QVERIFY(QFile::link(fixture.dataDir() + QStringLiteral("/demo-account.txt"), files + QStringLiteral("/links/accounts.txt")));
    QVERIFY(QFile::link(fixture.dataDir(), files + QStringLiteral("/outside")));
    QCOMPARE(::link(QFile::encodeName(fixture.dataDir() + QStringLiteral("/demo-account.txt")).constData(),
                    QFile::encodeName(files + QStringLiteral("/links/hard.txt")).constData()),
             0);
    if (remote == QLatin1String("<root map>"))
        remote = rootMapFile(fixture);
    QVERIFY(!remote.isEmpty());
    const QByteArray accounts = readAll(fixture.dataDir() + QStringLiteral("/demo-account.txt"));
    const QByteArray picture = readAll(files + QLatin1Char('/') + rootMapFile(fixture));
    QVERIFY(!accounts.isEmpty() && !picture.isEmpty());

    const int handle = fixture.login(user);
    QVERIFY(handle >= 1);
    QTemporaryDir local;
    const QString path = local.filePath(QStringLiteral("file.bin"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("planted");
    }
    const int code = isUpload ? upload(handle, path, remote) : downloadOpen(handle, path, remote);
    QCOMPARE(code, expected);
    // Nothing written, nothing left behind.
    QCOMPARE(readAll(fixture.dataDir() + QStringLiteral("/demo-account.txt")), accounts);
    QCOMPARE(readAll(files + QLatin1Char('/') + rootMapFile(fixture)), picture);
    QVERIFY(!QFile::exists(fixture.dataDir() + QStringLiteral("/planted.txt")));
    QVERIFY(QFileInfo(files + QStringLiteral("/maps")).isDir());
    QCOMPARE(leftovers(files), QStringList());
    if (!isUpload)
        QCOMPARE(readAll(path), QByteArray("planted"));
}

void tst_SimHardening::handedNamesAllowUploads()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    // New map pictures are the map editors' (a role with every right).
    const int guard = fixture.login(QStringLiteral("guard"));
    QVERIFY(guard >= 1);
    TelvarFileUploadNameRequestMessage ask;
    ask.set_folder("maps");
    ask.set_suffix("png");
    TelvarFileUploadNameResponseMessage name;
    QCOMPARE(DAX_SendReqAndRecvResp(guard, ask, name), int(TelvarError::NoRight));
    const int editor = fixture.login(QStringLiteral("admin"));
    QVERIFY(editor >= 1);
    QCOMPARE(DAX_SendReqAndRecvResp(editor, ask, name), 0);
    const QString remote = QString::fromStdString(name.get_remote_name());
    QVERIFY(remote.startsWith(QLatin1String("maps/")) && remote.endsWith(QLatin1String(".png")));
    QTemporaryDir local;
    const QString path = local.filePath(QStringLiteral("own.png"));
    const QByteArray picture = KelvaneTest::palettePng(16, 16);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(picture);
    }
    QCOMPARE(upload(editor, path, remote), 0);
    const QString stored = fixture.dataDir() + QStringLiteral("/files/") + remote;
    QCOMPARE(readAll(stored), picture);
    QCOMPARE(int(QFile::permissions(stored) & kModeBits), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    // A map naming it below the Harbour District's makes it organisation 2's
    // picture, which the guard sees.
    TelvarAddMapRequestMessage add;
    add.set_map(quayMap(remote));
    TelvarAddMapResponseMessage added;
    QCOMPARE(DAX_SendReqAndRecvResp(editor, add, added), 0);
    QCOMPARE(downloadOpen(guard, local.filePath(QStringLiteral("back.png")), remote), 0);

    // Another session of a user who does not see organisation 2's maps (the
    // gatekeeper sees its site alone) cannot have it.
    const int gatekeeper = fixture.login(QStringLiteral("gatekeeper"));
    QCOMPARE(downloadOpen(gatekeeper, local.filePath(QStringLiteral("no.png")), remote), int(TelvarError::NoRight));
    // Bad folders and suffixes are no names.
    ask.set_folder("../maps");
    QCOMPARE(DAX_SendReqAndRecvResp(editor, ask, name), int(TelvarError::InvalidParam));
    ask.set_folder("maps");
    ask.set_suffix("png/../../x");
    QCOMPARE(DAX_SendReqAndRecvResp(editor, ask, name), int(TelvarError::InvalidParam));
    // A folder no area claims is for administrators.
    ask.set_suffix("zip");
    ask.set_folder("backups");
    QCOMPARE(DAX_SendReqAndRecvResp(guard, ask, name), int(TelvarError::NoRight));
}

void tst_SimHardening::unclaimedUploadsCountAgainstAQuota()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int editor = fixture.login(QStringLiteral("admin"));
    QVERIFY(editor >= 1);
    TelvarFileUploadNameRequestMessage ask;
    ask.set_folder("maps");
    ask.set_suffix("png");
    TelvarFileUploadNameResponseMessage name;
    QCOMPARE(DAX_SendReqAndRecvResp(editor, ask, name), 0);
    const QString remote = QString::fromStdString(name.get_remote_name());
    QTemporaryDir local;
    const QString path = local.filePath(QStringLiteral("own.png"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(KelvaneTest::palettePng(16, 16));
    }
    QCOMPARE(upload(editor, path, remote), 0);
    // As if it had been a quarter of a gigabyte (a sparse file costs no disk).
    QVERIFY(QFile::resize(fixture.dataDir() + QStringLiteral("/files/") + remote, qint64(256) * 1024 * 1024));
    // No further name while it is nobody's (once the usage is counted again:
    // a count holds a moment, for imports that ask thousands of names)...
    QTRY_COMPARE_WITH_TIMEOUT(DAX_SendReqAndRecvResp(editor, ask, name), int(TelvarError::Busy), 15000);
    // ...not for another session of the same user either...
    const int again = fixture.login(QStringLiteral("admin"));
    QCOMPARE(DAX_SendReqAndRecvResp(again, ask, name), int(TelvarError::Busy));
    // ...while other users go on (the guard's search samples).
    const int guard = fixture.login(QStringLiteral("guard"));
    TelvarFileUploadNameRequestMessage sample;
    sample.set_folder(kSimSampleFolder);
    sample.set_suffix("jpg");
    QCOMPARE(DAX_SendReqAndRecvResp(guard, sample, name), 0);
    // A map naming it makes it a record's: it counts no more.
    TelvarAddMapRequestMessage add;
    add.set_map(quayMap(remote));
    TelvarAddMapResponseMessage added;
    QCOMPARE(DAX_SendReqAndRecvResp(editor, add, added), 0);
    QTRY_COMPARE_WITH_TIMEOUT(DAX_SendReqAndRecvResp(editor, ask, name), 0, 15000);
}

void tst_SimHardening::filesAreTheOwnersAlone()
{
    SimFixture fixture(QStringLiteral("demo"));
    // As an older version left it (a temporary directory starts as 0700).
    QVERIFY(QFile::setPermissions(fixture.dataDir(), QFileDevice::Permissions(QFlag(0x7555))));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const QFileDevice::Permissions dir = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const QFileDevice::Permissions file = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const QString data = fixture.dataDir();
    QCOMPARE(int(QFile::permissions(data) & kModeBits), int(dir));
    QCOMPARE(int(QFile::permissions(data + QStringLiteral("/files")) & kModeBits), int(dir));
    QCOMPARE(int(QFile::permissions(data + QLatin1Char('/') + SimStore::databaseFileName()) & kModeBits), int(file));
    QCOMPARE(int(QFile::permissions(SimSeed::accountFile(data)) & kModeBits), int(file));
    const QString picture = data + QStringLiteral("/files/") + rootMapFile(fixture);
    QVERIFY(QFile::exists(picture));
    QCOMPARE(int(QFile::permissions(picture) & kModeBits), int(file));
    QCOMPARE(int(QFile::permissions(QFileInfo(picture).path()) & kModeBits), int(dir));
}

// Requests any signed-in user may send: each names no page because every
// page needs it (the session, the user's own menu and password, the lists
// trees are built from). Any other request names the pages it is sent from,
// so a new handler without a stated right fails here.
void tst_SimHardening::everyRequestStatesItsRight()
{
    static const std::set<QByteArray> kAnyUser = {
        // the session itself: signing out, staying signed in, one's own menu, password and log
        "TelvarLogoutRequestMessage",
        "TelvarHeartbeatRequestMessage",
        "TelvarGetUserMenuPrivilegeRequestMessage",
        "TelvarSetUserMenuOrderRequestMessage",
        "TelvarModifyUserPasswordRequestMessage",
        "TelvarVerifyUserPasswordRequestMessage",
        // the administrator's password asked again, bounded as a login is
        "TelvarPasswordAgainAuthRequestMessage",
        "TelvarGetRoleRequestMessage",
        "TelvarAddLogRequestMessage",
        // what every page builds its trees and names from, within the user's scope
        "TelvarGetOrgaListRequestMessage",
        "TelvarGetDevicesByUserRequestMessage",
        "TelvarGetDevicesByNameRequestMessage",
        "TelvarGetUserChannelRequestMessage",
        "TelvarGetDeviceTypeListRequestMessage",
        "TelvarGetProtocolListRequestMessage",
        "TelvarGetDomainServerRequestMessage",
        "TelvarGetServerParamRequestMessage",
        "TelvarGetChannelPrivilegeListRequestMessage",
        "TelvarGetAlarmTypeListRequestMessage",
        "TelvarGetAlarmRankListRequestMessage",
        "TelvarGetPersonTypeRequestMessage",
        "TelvarGetPersonGroupListRequestMessage",
        "TelvarGetArchiveTypeRequestMessage",
        // the handler checks the page of what is asked (users and roles page, organisations page, a managed role or user, the folder's rule of an upload)
        "TelvarListUserRequestMessage",
        "TelvarListRoleRequestMessage",
        "TelvarGetArchiveGroupRequestMessage",
        "TelvarGetDevicesByOrgRequestMessage",
        "TelvarFileUploadNameRequestMessage",
        // the handler checks the channel privilege of the purpose
        "TelvarGetPlayUrlRequestMessage",
        // a device's own parameters: the handler checks the device or channel is in
        // scope and, for a change, that the user may open the configuration page
        "TelvarDetectDeviceUpdatePortRequestMessage",
        "TelvarGetAIMultilObjectDetectAbilityRequestMessage",
        "TelvarGetAIMultilObjectDetectParamsRequestMessage",
        "TelvarGetAudioEncodeAbilityRequestMessage",
        "TelvarGetDDNSProviderRequestMessage",
        "TelvarGetDDNSRequestMessage",
        "TelvarGetDeviceBaseParamRequestMessage",
        "TelvarGetDeviceEncodeAbilityRequestMessage",
        "TelvarGetDeviceInfoRequestMessage",
        "TelvarGetDeviceMTURequestMessage",
        "TelvarGetDeviceNetworkAbilityRequestMessage",
        "TelvarGetDeviceNetworkParamRequestMessage",
        "TelvarGetDeviceRequestMessage",
        "TelvarGetFaceBoxAnithmeticParamsRequestMessage",
        "TelvarGetFaceDetectParamsRequestMessage",
        "TelvarGetFSAlarmAreaRequestMessage",
        "TelvarGetFSAlarmParamsRequestMessage",
        "TelvarGetFSIotDeviceRequestMessage",
        "TelvarGetIntelligenceLibInfoRequestMessage",
        "TelvarGetOSDAbilityRequestMessage",
        "TelvarGetOSDRequestMessage",
        "TelvarGetSensorParamRequestMessage",
        "TelvarGetVideoEncodeParamRequestMessage",
        "TelvarGetVideoMotionRequestMessage",
        "TelvarModifyChannelNameRequestMessage",
        "TelvarModifyDeviceNameRequestMessage",
        "TelvarRestartDeviceRequestMessage",
        "TelvarRestoreDeviceRequestMessage",
        "TelvarRestoreSensorParamRequestMessage",
        "TelvarSetAIMultilObjectDetectParamsRequestMessage",
        "TelvarSetDDNSRequestMessage",
        "TelvarSetFaceBoxAnithmeticParamsRequestMessage",
        "TelvarSetFaceDetectParamsRequestMessage",
        // a face-panel terminal's groups: the same rules, the terminal named by its id
        "TelvarGetFacePanelHttpSubscribeRequestMessage",
        "TelvarSetFacePanelHttpSubscribeRequestMessage",
        "TelvarGetFacePanelOpenDoorParamRequestMessage",
        "TelvarSetFacePanelOpenDoorParamRequestMessage",
        "TelvarGetFacePanelSystemParamRequestMessage",
        "TelvarSetFacePanelSystemParamRequestMessage",
        "TelvarGetFacePanelSnapConfigRequestMessage",
        "TelvarSetFacePanelSnapConfigRequestMessage",
        "TelvarGetFacePanelSetUpRequestMessage",
        "TelvarSetFacePanelSetUpRequestMessage",
        "TelvarGetFacePanelAccessControlConfigRequestMessage",
        "TelvarSetFacePanelAccessControlConfigRequestMessage",
        "TelvarSetOSDRequestMessage",
        "TelvarSetSensorParamRequestMessage",
        "TelvarSetVideoEncodeParamRequestMessage",
        "TelvarSetVideoMotionRequestMessage",
        "TelvarTestDDNSRequestMessage",
        // a recorder's record policies and disks (their writes name the configuration page)
        "TelvarGetRecordPolicyRequestMessage",
        "TelvarGetDiskReportRequestMessage",
        "TelvarGetDiskParamRequestMessage",
        // the analysis rules of a channel: the same rules as the device parameters above
        "TelvarGetHumanCountAbilityRequestMessage",
        "TelvarGetHumanCountConfigParamRequestMessage",
        "TelvarGetInvadeAbilityRequestMessage",
        "TelvarGetLoiterAbilityRequestMessage",
        "TelvarGetLoiterParamRequestMessage",
        "TelvarGetMultiLoiterAbilityRequestMessage",
        "TelvarGetMultiLoiterParamRequestMessage",
        "TelvarGetMultiTripWireParamRequestMessage",
        "TelvarGetMultiTripwireAbilityRequestMessage",
        "TelvarGetObjLeftAbilityRequestMessage",
        "TelvarGetObjLeftParamRequestMessage",
        "TelvarGetObjMovedAbilityRequestMessage",
        "TelvarGetObjMovedParamRequestMessage",
        "TelvarGetPerimeterParamRequestMessage",
        "TelvarGetSignalBadAbilityRequestMessage",
        "TelvarGetSignalBadParamRequestMessage",
        "TelvarGetTripWireParamRequestMessage",
        "TelvarGetTripwireAbilityRequestMessage",
        "TelvarSetHumanCountConfigParamRequestMessage",
        "TelvarSetLoiterParamRequestMessage",
        "TelvarSetMultiLoiterParamRequestMessage",
        "TelvarSetMultiTripWireParamRequestMessage",
        "TelvarSetObjLeftParamRequestMessage",
        "TelvarSetObjMovedParamRequestMessage",
        "TelvarSetPerimeterParamRequestMessage",
        "TelvarSetSignalBadParamRequestMessage",
        "TelvarSetTripWireParamRequestMessage",
        // a camera's preset range and names: the handler checks the channel is in scope
        "TelvarPTZAbilityRequestMessage",
        "TelvarGetPTZPresetRequestMessage",
        // steering a camera: the channel's PTZ privilege, checked by the handler
        "TelvarPTZCtrlRequestMessage",
        // a thermal channel's configuration: the device-parameter rules (writes name page 16)
        "TelvarGetThermalAbilityRequestMessage",
        "TelvarGetThermalBaseParamRequestMessage",
        "TelvarSetThermalBaseParamRequestMessage",
        "TelvarGetThermalAreaInfoRequestMessage",
        "TelvarSetThermalAreaInfoRequestMessage",
    };
    SimFixture fixture(QStringLiteral("empty"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QStringList unstated;
    fixture.sim().run([&](SimServer &server) {
        const auto &entries = server.handlers().entries();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const SimRight &right = it.value().right;
            if (right.access == SimAccess::SignedIn && right.pages.empty() && !kAnyUser.count(it.key()))
                unstated << QString::fromLatin1(it.key());
        }
    });
    unstated.sort();
    for (const QString &op : unstated)
        qWarning().noquote() << "no stated right:" << op;
    QVERIFY2(unstated.isEmpty(), "requests without a page and not in the table of requests for any user");
}

// Every request, sent by each of the demo's least-privileged users and by a
// user granted live view of one channel only: whatever needs a page the user
// may not open, or an administrator, is refused before its body counts.
void tst_SimHardening::leastPrivilegedUsersAreRefusedTheirPages_data()
{
    QTest::addColumn<QString>("user");
    QTest::newRow("the library clerk") << QStringLiteral("clerk");
    QTest::newRow("the auditor") << QStringLiteral("auditor");
    QTest::newRow("a user with live view of one channel") << QString::fromLatin1(simhardening::kOneChannelUser);
}

void tst_SimHardening::leastPrivilegedUsersAreRefusedTheirPages()
{
    QFETCH(QString, user);
    SimFixture *shared = readOnlyDemo();
    QVERIFY(shared);
    SimFixture &fixture = *shared;
    std::vector<std::pair<QByteArray, bool>> refusedOps; // op, expected refused
    fixture.sim().run([&](SimServer &server) {
        SimStore &store = server.store();
        const TelvarUser *u = store.table<TelvarUser>(simcollection::kUser).findFirst(
                [&](const TelvarUser &x) { return QString::fromStdString(x.get_user_name()) == user; });
        QVERIFY(u);
        const TelvarRole *role = store.table<TelvarRole>(simcollection::kRole).find(u->get_role_id());
        const auto &entries = server.handlers().entries();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            const SimRight &right = it.value().right;
            if (right.access == SimAccess::Public || right.access == SimAccess::Control)
                continue;
            bool mayOpenOne = right.pages.empty();
            for (int page : right.pages)
                mayOpenOne = mayOpenOne || simUserMayOpen(store, *u, role, page);
            refusedOps.emplace_back(it.key(), right.access == SimAccess::Admin || !mayOpenOne);
        }
    });
    auto s = connectRaw(fixture.port());
    QVERIFY(s);
    const QString password = user == QLatin1String(simhardening::kOneChannelUser) ? QString::fromLatin1(simhardening::kOneChannelPassword) : QString();
    QCOMPARE(answerOn(*s, frameOf(loginOf(fixture, user, password))).code, 0);
    int refused = 0;
    for (const auto &[op, expectRefused] : refusedOps) {
        if (!expectRefused)
            continue;
        ++refused;
        const auto env = answerOn(*s, simhardening::requestFrame(op, QByteArray("\xff", 1)));
        QVERIFY2(env.code == TelvarError::NoRight, op.constData());
    }
    QVERIFY(refused >= 10);
}

// Play addresses for every purpose: live needs the live view page and the
// live privilege on the channel, recorded play the playback page and the
// playback privilege, a download the playback page and the download
// privilege; administrators hold every channel.
void tst_SimHardening::playAddressesFollowChannelPrivileges_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<int>("playType");
    QTest::addColumn<int>("expected");
    const int noRight = TelvarError::NoRight;
    const QString one = QString::fromLatin1(simhardening::kOneChannelUser);
    for (const auto &[name, type] : {std::pair<const char *, int>{"live", 32}, {"recorded", 16}, {"download", 2}}) {
        QTest::addRow("administrator, %s", name) << "admin" << "a" << type << 0;
        QTest::addRow("operator (seeded role), %s", name) << "operator" << "a" << type << 0;
        QTest::addRow("library clerk, %s", name) << "clerk" << "a" << type << noRight;
        QTest::addRow("auditor, %s", name) << "auditor" << "a" << type << noRight;
        QTest::addRow("guard, another organisation's channel, %s", name) << "guard" << "outside" << type << noRight;
        QTest::addRow("one channel for live only, another channel, %s", name) << one << "b" << type << noRight;
    }
    QTest::newRow("one channel for live only, live") << one << "a" << 32 << 0;
    QTest::newRow("one channel for live only, recorded") << one << "a" << 16 << noRight;
    QTest::newRow("one channel for live only, download") << one << "a" << 2 << noRight;
    // 0 stands for the playback page's record dates of the channel.
    QTest::newRow("one channel for live only, record dates") << one << "a" << 0 << noRight;
    QTest::newRow("operator, record dates") << "operator" << "a" << 0 << 0;
}

void tst_SimHardening::playAddressesFollowChannelPrivileges()
{
    QFETCH(QString, user);
    QFETCH(QString, channel);
    QFETCH(int, playType);
    QFETCH(int, expected);
    SimFixture *shared = readOnlyDemo();
    QVERIFY(shared);
    SimFixture &fixture = *shared;
    const DemoChannels channels = demoChannels(fixture);
    QVERIFY(channels.a > 0 && channels.b > 0);
    const int channelId = channel == QLatin1String("a") ? channels.a : channel == QLatin1String("b") ? channels.b
                                                                                                     : channels.outsideHarbour;
    auto s = connectRaw(fixture.port());
    QVERIFY(s);
    const QString password = user == QLatin1String(simhardening::kOneChannelUser) ? QString::fromLatin1(simhardening::kOneChannelPassword) : QString();
    QCOMPARE(answerOn(*s, frameOf(loginOf(fixture, user, password))).code, 0);
    if (playType == 0) {
        std::string uid;
        fixture.sim().runStore([&](SimStore &store) {
            uid = store.table<TelvarChannel>(simcollection::kChannel).find(channelId)->get_channel_uid();
        });
        TelvarQueryRecordDateRequestMessage req;
        req.set_channel_uid(uid);
        req.set_stream_id(1);
        req.set_year(QDate::currentDate().year());
        req.set_month(QDate::currentDate().month());
        QCOMPARE(answerOn(*s, frameOf(req)).code, expected);
        return;
    }
    const PlayAddress play = playAddress(*s, channelId, playType, recordedEnd(fixture, channelId));
    QCOMPARE(play.code, expected);
    QCOMPARE(play.token.empty(), expected != 0);
}

// A user who may open one page that plays live windows, and holds the live
// privilege of a channel, gets its live picture from that page alone; a page
// that plays no live video, or no live privilege, gives none.
void tst_SimHardening::livePagesPlayLiveVideo_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("privilege");
    QTest::addColumn<int>("live");
    QTest::addColumn<int>("recorded");
    const int noRight = TelvarError::NoRight;
    for (const int page : PageTable::livePages())
        QTest::addRow("%s", PageTable::find(page)->idName) << page << 1 << 0 << noRight;
    QTest::newRow("plate recognition without the live privilege") << int(FunctionPlateRecognition) << 3 << noRight
                                                                  << noRight;
    QTest::newRow("face search, no live windows") << int(FunctionFaceSearch) << 1 << noRight << noRight;
    QTest::newRow("playback, no live windows") << int(FunctionPlayback) << 1 << noRight << noRight;
    QTest::newRow("playback with its privilege") << int(FunctionPlayback) << 3 << noRight << 0;
}

void tst_SimHardening::livePagesPlayLiveVideo()
{
    QFETCH(int, page);
    QFETCH(int, privilege);
    QFETCH(int, live);
    QFETCH(int, recorded);
    if (!m_onePageUsers) {
        m_onePageUsers = std::make_unique<SimFixture>(QStringLiteral("demo"));
        QVERIFY2(m_onePageUsers->start(), qPrintable(m_onePageUsers->error()));
    }
    SimFixture &fixture = *m_onePageUsers;
    const DemoChannels channels = demoChannels(fixture);
    QVERIFY(channels.a > 0);
    const QByteArray name = QByteArray("page") + QByteArray::number(page) + "x" + QByteArray::number(privilege);
    QCOMPARE(simhardening::addGrantedUser(fixture, name.constData(), 1, {page}, {{channels.a, {privilege}}}), 0);
    auto s = connectRaw(fixture.port());
    QVERIFY(s);
    QCOMPARE(answerOn(*s, frameOf(loginOf(fixture, QString::fromLatin1(name), QString::fromLatin1(simhardening::kOneChannelPassword))))
                     .code,
             0);
    QCOMPARE(playAddress(*s, channels.a, 32).code, live);
    QCOMPARE(playAddress(*s, channels.a, 16, recordedEnd(fixture, channels.a)).code, recorded);
}

// A user holds a bounded number of play addresses: one more drops the oldest
// no stream plays; a playing one and another user's stay.
void tst_SimHardening::playAddressesAreBoundedPerUser()
{
    constexpr int kBound = 8;
    SimFixture fixture(QStringLiteral("demo"));
    fixture.options().maxPlayAddressesPerUser = kBound;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const DemoChannels channels = demoChannels(fixture);
    QVERIFY(channels.a > 0);
    auto admin = simhardening::signedInRaw(fixture);
    auto other = simhardening::signedInRaw(fixture, QStringLiteral("operator"));
    QVERIFY(admin && other);
    const PlayAddress playing = playAddress(*admin, channels.a, 32);
    QCOMPARE(playing.code, 0);
    auto stream = playRtsp(playing.url);
    QVERIFY2(stream, playing.url.c_str());
    const PlayAddress theirs = playAddress(*other, channels.a, 32);
    QCOMPARE(theirs.code, 0);
    std::vector<PlayAddress> mine;
    for (int i = 0; i < 3 * kBound; ++i) {
        mine.push_back(playAddress(*admin, channels.a, 32));
        QCOMPARE(mine.back().code, 0);
    }
    int held = 0;
    fixture.sim().run([&](SimServer &server) { held = server.media().grantsOf("admin"); });
    QCOMPARE(held, kBound);
    QVERIFY(grantAlive(fixture, playing.token));
    QVERIFY(grantAlive(fixture, theirs.token));
    for (size_t i = 0; i < mine.size(); ++i)
        QVERIFY2(grantAlive(fixture, mine[i].token) == (i + kBound - 1 >= mine.size()), qPrintable(QString::number(i)));
}

// The media log a test reads is bounded: a client that seeks a recorded
// play again and again (or a demo server playing for days) leaves the
// newest kEventsKept events, not one more per request.
void tst_SimHardening::mediaLogKeepsTheNewestEvents()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const DemoChannels channels = demoChannels(fixture);
    QVERIFY(channels.a > 0);
    auto admin = simhardening::signedInRaw(fixture);
    QVERIFY(admin);
    const PlayAddress first = playAddress(*admin, channels.a, 16);
    QCOMPARE(first.code, 0);
    const QDateTime end = QDateTime::currentDateTime().addSecs(-3600);
    const int kSeeks = int(SimMediaService::kEventsKept) + 50;
    std::string token = first.token;
    for (int i = 0; i < kSeeks; ++i) {
        TelvarGetPlayUrlRequestMessage req;
        req.set_channel_id(channels.a);
        req.set_stream_id(2);
        req.set_play_type(16);
        // Alternating speeds: each request is a speed change of the play.
        req.set_speed_index(i % 2 == 0 ? 4 : 3);
        req.set_start_time(end.addSecs(-600).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
        req.set_end_time(end.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString());
        req.set_continue_token(token);
        const auto env = answerOn(*admin, frameOf(req));
        QCOMPARE(env.code, 0);
        TelvarGetPlayUrlResponseMessage resp;
        QVERIFY(resp.fromCbor(env.body));
        token = resp.get_token();
    }
    std::vector<SimMediaEvent> events;
    fixture.sim().run([&](SimServer &server) { events = server.media().events(); });
    QCOMPARE(events.size(), SimMediaService::kEventsKept);
    // The newest are kept: the last request's speed change ends the log.
    QCOMPARE(events.back().op, QStringLiteral("speed"));
    QCOMPARE(events.back().speedIndex, (kSeeks - 1) % 2 == 0 ? 4 : 3);
    QVERIFY(std::all_of(events.begin(), events.end(),
                        [](const SimMediaEvent &e) { return e.op == QLatin1String("speed"); }));
}

// A session's play and record addresses die with it, however it ends, and a
// stream playing one stops.
void tst_SimHardening::playAddressesEndWithTheirSession_data()
{
    QTest::addColumn<QString>("how");
    for (const char *how : {"logout", "closed connection", "password reset", "role change", "user deleted",
                            "second sign-in on the connection"})
        QTest::newRow(how) << QString::fromLatin1(how);
}

void tst_SimHardening::playAddressesEndWithTheirSession()
{
    QFETCH(QString, how);
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const DemoChannels channels = demoChannels(fixture);
    QVERIFY(channels.a > 0);
    int id = 0;
    QCOMPARE(simhardening::addGrantedUser(fixture, "watcher", 1, {FunctionLiveView, FunctionPlayback}, {{channels.a, {1, 3, 4}}}, &id),
             0);
    auto s = connectRaw(fixture.port());
    QVERIFY(s);
    const TelvarLoginRequestMessage login = loginOf(fixture, QStringLiteral("watcher"), QString::fromLatin1(simhardening::kOneChannelPassword));
    QCOMPARE(answerOn(*s, frameOf(login)).code, 0);
    const PlayAddress live = playAddress(*s, channels.a, 32);
    const PlayAddress download = playAddress(*s, channels.a, 2, recordedEnd(fixture, channels.a));
    QCOMPARE(live.code, 0);
    QCOMPARE(download.code, 0);
    auto stream = playRtsp(live.url);
    QVERIFY2(stream, live.url.c_str());

    const int admin = fixture.login(QStringLiteral("admin"));
    QVERIFY(admin >= 1);
    TelvarUser watcher = userNamed(fixture, "watcher");
    QCOMPARE(watcher.get_id(), id);
    auto modify = [&](const TelvarUser &changed, const std::vector<int> &pages) {
        TelvarModifyUserRequestMessage req;
        req.setUser(changed);
        req.set_user_menus(simhardening::menusOf(pages));
        TelvarModifyUserResponseMessage resp;
        return DAX_SendReqAndRecvResp(admin, req, resp);
    };
    if (how == QLatin1String("logout")) {
        QCOMPARE(answerOn(*s, frameOf(TelvarLogoutRequestMessage())).code, 0);
    } else if (how == QLatin1String("closed connection")) {
        s->abort();
    } else if (how == QLatin1String("password reset")) {
        watcher.set_user_pwd("Harbour#2025y");
        QCOMPARE(modify(watcher, {FunctionLiveView, FunctionPlayback}), 0);
    } else if (how == QLatin1String("role change")) {
        // The auditor's role: none of the watcher's pages.
        watcher.set_role_id(4);
        QCOMPARE(modify(watcher, {}), 0);
    } else if (how == QLatin1String("user deleted")) {
        TelvarDelUserRequestMessage req;
        req.set_list_id({id});
        TelvarDelUserResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(admin, req, resp), 0);
    } else {
        QCOMPARE(answerOn(*s, frameOf(login)).code, 0);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!grantAlive(fixture, live.token) && !grantAlive(fixture, download.token), 5000);
    QElapsedTimer stopped;
    stopped.start();
    QVERIFY(closedWithin(*stream, 3000));
    qInfo() << how << "stream closed" << stopped.elapsed() << "ms after the grant ended";
    // The address opens nothing any more.
    auto again = connectRaw(quint16(QUrl(QString::fromStdString(live.url)).port()));
    QVERIFY(again);
    const QByteArray describe = rtspExchange(*again, "DESCRIBE " + QByteArray::fromStdString(live.url)
                                                             + " RTSP/1.0\r\nCSeq: 1\r\n\r\n");
    QVERIFY2(!describe.startsWith("RTSP/1.0 200"), describe.constData());
}

// Device writes and the device's web account need the configuration page in
// the user's own grant, not only in the role.
void tst_SimHardening::deviceWritesFollowTheUsersOwnPages()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const DemoChannels channels = demoChannels(fixture);
    // A role that may configure devices; one of its users holds that page, the other not.
    const int admin = fixture.login(QStringLiteral("admin"));
    QVERIFY(admin >= 1);
    TelvarRole role;
    role.role_name = "Configurers";
    role.group_id = 1;
    role.menu_privilege_ids = {FunctionLiveView, FunctionDeviceConfig};
    TelvarAddRoleRequestMessage addRole;
    addRole.setRole(role);
    addRole.addChannelPrivilegeID(channels.a, {1});
    TelvarAddRoleResponseMessage added;
    QCOMPARE(DAX_SendReqAndRecvResp(admin, addRole, added), 0);
    QCOMPARE(simhardening::addGrantedUser(fixture, "viewer", 1, {FunctionLiveView}, {{channels.a, {1}}}, nullptr, added.get_id()), 0);
    QCOMPARE(simhardening::addGrantedUser(fixture, "configurer", 1, {FunctionLiveView, FunctionDeviceConfig}, {{channels.a, {1}}},
                            nullptr, added.get_id()),
             0);
    TelvarDevice device;
    fixture.sim().runStore([&](SimStore &store) {
        const TelvarChannel *c = store.table<TelvarChannel>(simcollection::kChannel).find(channels.a);
        device = *store.table<TelvarDevice>(simcollection::kDevice).find(c->get_device_id());
    });
    for (const auto &[name, expected] : {std::pair<const char *, int>{"viewer", TelvarError::NoRight}, {"configurer", 0}}) {
        auto s = connectRaw(fixture.port());
        QVERIFY(s);
        QCOMPARE(answerOn(*s, frameOf(loginOf(fixture, QString::fromLatin1(name), QString::fromLatin1(simhardening::kOneChannelPassword)))).code, 0);
        TelvarModifyDeviceNameRequestMessage rename;
        rename.setCmd("modify_device_name");
        rename.set_device_id(device.get_id());
        rename.setDeviceName(std::string(name) + " renamed");
        QCOMPARE(answerOn(*s, frameOf(rename)).code, expected);
        TelvarGetDeviceInfoRequestMessage info;
        info.setCmd("get_device_info");
        info.setUID(device.get_device_uid());
        const auto env = answerOn(*s, frameOf(info));
        QCOMPARE(env.code, 0);
        TelvarGetDeviceInfoResponseMessage answer;
        QVERIFY(answer.fromCbor(env.body));
        QCOMPARE(answer.get_web_user().empty(), expected != 0);
    }
}

// A recorder's person libraries belong to its organisation.
void tst_SimHardening::recorderLibrariesFollowScope_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::newRow("read the libraries") << QByteArray("TelvarGetNvrLibGroupRequestMessage");
    QTest::newRow("read the person types") << QByteArray("TelvarGetArchiveTypeRequestMessage");
    QTest::newRow("add a person type") << QByteArray("TelvarAddArchiveTypeRequestMessage");
    QTest::newRow("add a person") << QByteArray("TelvarAddArchiveRequestMessage");
}

void tst_SimHardening::recorderLibrariesFollowScope()
{
    QFETCH(QByteArray, op);
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    // An organisation that does not hold the demo's recorder.
    int elsewhere = 0;
    fixture.sim().runStore([&](SimStore &store) {
        const TelvarDevice *recorder = store.table<TelvarDevice>(simcollection::kDevice).find(kSimDemoRecorderId);
        QVERIFY(recorder);
        const TelvarGroup *home = store.table<TelvarGroup>(simcollection::kGroup).find(recorder->get_group_id());
        QVERIFY(home);
        for (const TelvarGroup &g : store.table<TelvarGroup>(simcollection::kGroup).all()) {
            if (g.get_id() != 1 && home->get_group_code().compare(0, g.get_group_code().size(), g.get_group_code()) != 0) {
                elsewhere = g.get_id();
                break;
            }
        }
    });
    QVERIFY(elsewhere > 0);
    QCOMPARE(simhardening::addGrantedUser(fixture, "elsewhere", elsewhere, {FunctionFaceLibManage, FunctionLiveView}, {}), 0);
    auto s = connectRaw(fixture.port());
    QVERIFY(s);
    QCOMPARE(answerOn(*s, frameOf(loginOf(fixture, QStringLiteral("elsewhere"), QString::fromLatin1(simhardening::kOneChannelPassword)))).code, 0);
    // The fields the four requests name the recorder by.
    QByteArray body;
    {
        QCborMap fields;
        fields.insert(QStringLiteral("device_id"), kSimDemoRecorderId);
        fields.insert(QStringLiteral("kind"), 2);
        QCborMap device;
        device.insert(QStringLiteral("device_id"), kSimDemoRecorderId);
        fields.insert(QStringLiteral("device_info"), device);
        QCborMap type;
        type.insert(QStringLiteral("type_name"), QStringLiteral("planted"));
        fields.insert(QStringLiteral("nvr_face_type_list"), QCborArray{type});
        body = fields.toCborValue().toCbor();
    }
    QCOMPARE(answerOn(*s, simhardening::requestFrame(op, body)).code, int(TelvarError::NoRight));
    // An administrator, who sees every organisation, reaches it.
    auto gate = simhardening::signedInRaw(fixture, QStringLiteral("admin"));
    QVERIFY(gate);
    QVERIFY(answerOn(*gate, simhardening::requestFrame(op, body)).code != TelvarError::NoRight);
}

// A signed-in user changes their own password only with the old one.
void tst_SimHardening::ownPasswordNeedsTheOldOne()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int supervisor = fixture.login(QStringLiteral("supervisor"));
    QVERIFY(supervisor >= 1);
    TelvarUser self = userNamed(fixture, "supervisor");
    self.set_user_pwd("Harbour#2025y");
    TelvarModifyUserRequestMessage req;
    req.setUser(self);
    TelvarModifyUserResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(supervisor, req, resp), int(TelvarError::NoRight));
    fixture.logoutAll();
    QVERIFY(fixture.login(QStringLiteral("supervisor")) >= 1);
    QVERIFY(fixture.login(QStringLiteral("supervisor"), QStringLiteral("Harbour#2025y")) < 0);
}

// An upload is kept only while the session that began it lasts.
void tst_SimHardening::uploadsEndWithTheirSession_data()
{
    QTest::addColumn<bool>("signOutMidway");
    QTest::newRow("session goes on: kept") << false;
    QTest::newRow("session ends midway: dropped") << true;
}

void tst_SimHardening::uploadsEndWithTheirSession()
{
    QFETCH(bool, signOutMidway);
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    auto s = connectRaw(fixture.port());
    QVERIFY(s);
    const auto signedIn = answerOn(*s, frameOf(loginOf(fixture, QStringLiteral("admin"))));
    QCOMPARE(signedIn.code, 0);
    TelvarLoginResponseMessage login;
    QVERIFY(login.fromCbor(signedIn.body));
    TelvarFileUploadNameRequestMessage ask;
    ask.set_folder("maps");
    ask.set_suffix("png");
    const auto named = answerOn(*s, frameOf(ask));
    QCOMPARE(named.code, 0);
    TelvarFileUploadNameResponseMessage name;
    QVERIFY(name.fromCbor(named.body));

    const QByteArray content = KelvaneTest::palettePng(16, 16);
    auto file = connectRaw(fixture.port());
    QVERIFY(file);
    TelvarFileOpenRequestMessage open;
    open.set_session_token(login.get_session_token());
    open.set_direction(1);
    open.set_remote_name(name.get_remote_name());
    open.set_file_size(content.size());
    QCOMPARE(answerOn(*file, frameOf(open)).code, 0);
    telvar::wire::Envelope data;
    data.kind = telvar::wire::Data;
    data.body = content;
    file->write(telvar::wire::encodeFrame(data));
    if (signOutMidway)
        QCOMPARE(answerOn(*s, frameOf(TelvarLogoutRequestMessage())).code, 0);
    data.body.clear();
    file->write(telvar::wire::encodeFrame(data));
    TelvarFileFinishRequestMessage finish;
    finish.set_file_size(content.size());
    QCOMPARE(answerOn(*file, frameOf(finish)).code, signOutMidway ? int(TelvarError::Failed) : 0);
    const QString stored = fixture.dataDir() + QStringLiteral("/files/") + QString::fromStdString(name.get_remote_name());
    QCOMPARE(QFile::exists(stored), !signOutMidway);
    QCOMPARE(leftovers(fixture.dataDir() + QStringLiteral("/files")), QStringList());
}

void tst_SimHardening::oneUploadIsBoundedBeforeItIsWritten()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    auto s = connectRaw(fixture.port());
    QVERIFY(s);
    const auto signedIn = answerOn(*s, frameOf(loginOf(fixture, QStringLiteral("admin"))));
    QCOMPARE(signedIn.code, 0);
    TelvarLoginResponseMessage login;
    QVERIFY(login.fromCbor(signedIn.body));
    TelvarFileUploadNameRequestMessage ask;
    ask.set_folder("maps");
    ask.set_suffix("png");
    const auto named = answerOn(*s, frameOf(ask));
    QCOMPARE(named.code, 0);
    TelvarFileUploadNameResponseMessage name;
    QVERIFY(name.fromCbor(named.body));

    // A name handed out within the quota does not carry a gigabyte.
    auto file = connectRaw(fixture.port());
    QVERIFY(file);
    TelvarFileOpenRequestMessage open;
    open.set_session_token(login.get_session_token());
    open.set_direction(1);
    open.set_remote_name(name.get_remote_name());
    open.set_file_size(qint64(1024) * 1024 * 1024);
    QCOMPARE(answerOn(*file, frameOf(open)).code, int(TelvarError::InvalidParam));
    QCOMPARE(leftovers(fixture.dataDir() + QStringLiteral("/files")), QStringList());
}

// A talk whose operator says nothing ends after the silence time and the
// channel's talk is free for the next; one that speaks stays open past it.
void tst_SimHardening::silentTalksEnd_data()
{
    // What the operator sends (nothing at all, or this frame again and
    // again), and whether that holds the talk.
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<bool>("holds");
    QTest::newRow("silent") << QByteArray() << false;
    QTest::newRow("frames of zeros") << talkFrame(0) << false;
    QTest::newRow("two bytes of zeros") << talkFrame(0, 1) << false;
    QTest::newRow("a muted microphone's hiss") << talkFrame(40) << false;
    QTest::newRow("speaking") << talkFrame() << true;
}

void tst_SimHardening::silentTalksEnd()
{
    QFETCH(QByteArray, frame);
    QFETCH(bool, holds);
    constexpr int kSilenceMs = 1500;
    SimFixture fixture(QStringLiteral("demo"));
    fixture.options().talkSilenceTimeoutMs = kSilenceMs;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    int channel = 0;
    std::unique_ptr<QTcpSocket> holder;
    QTcpSocket talk;
    QElapsedTimer held;
    held.start();
    QVERIFY(holdTalk(fixture, QStringLiteral("operator"), &channel, &holder, talk));
    QVERIFY(talkReport(fixture, channel).connected);
    // Another session of the same user outranks nobody.
    auto other = simhardening::signedInRaw(fixture, QStringLiteral("operator"));
    QVERIFY(other);
    QCOMPARE(startTalk(*other, channel).code, int(TelvarError::TalkInUse));

    // Frames go on for four silence times, or until the server ends the talk.
    quint64 frames = 0;
    while (!frame.isEmpty() && !held.hasExpired(4 * kSilenceMs) && talk.state() == QAbstractSocket::ConnectedState) {
        talk.write(frame);
        // A talk that silence ended closes as it is written to.
        if (!talk.waitForBytesWritten(5000) && !holds)
            break;
        QVERIFY(talk.state() == QAbstractSocket::ConnectedState);
        ++frames;
        QTRY_VERIFY(talkReport(fixture, channel).frames == frames || !talkReport(fixture, channel).open);
        talk.readAll();
    }
    if (!holds) {
        QVERIFY2(frame.isEmpty() || !held.hasExpired(4 * kSilenceMs), "frames below the sound level held the talk");
        QTRY_VERIFY_WITH_TIMEOUT(!talkReport(fixture, channel).open, 3 * kSilenceMs + 5000);
        QVERIFY2(held.elapsed() >= kSilenceMs, "the talk ended before its silence time");
        QCOMPARE(talkReport(fixture, channel).silentEnds, 1);
        QCOMPARE(startTalk(*other, channel).code, 0);
        return;
    }
    const SimTalkReport r = talkReport(fixture, channel);
    QVERIFY(r.connected);
    QCOMPARE(r.silentEnds, 0);
    QCOMPARE(startTalk(*other, channel).code, int(TelvarError::TalkInUse));
}

// A talk that never falls silent still ends at the longest a talk may last.
void tst_SimHardening::talksEndAtTheirLongest()
{
    constexpr int kLongestMs = 1500;
    SimFixture fixture(QStringLiteral("demo"));
    fixture.options().talkMaxLengthMs = kLongestMs;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    int channel = 0;
    std::unique_ptr<QTcpSocket> holder;
    QTcpSocket talk;
    QElapsedTimer held;
    held.start();
    QVERIFY(holdTalk(fixture, QStringLiteral("operator"), &channel, &holder, talk));
    while (talkReport(fixture, channel).open && !held.hasExpired(3 * kLongestMs + 5000)) {
        talk.write(talkFrame());
        talk.waitForBytesWritten(1000);
        talk.waitForReadyRead(20);
        talk.readAll();
    }
    QVERIFY2(!talkReport(fixture, channel).open, "a speaking talk outlasted the longest a talk may");
    QVERIFY2(held.elapsed() >= kLongestMs, "the talk ended before its longest");
    QCOMPARE(talkReport(fixture, channel).longEnds, 1);
    QCOMPARE(talkReport(fixture, channel).silentEnds, 0);
    QVERIFY(closedByPeer(talk));
}

void tst_SimHardening::talksAreTakenOverByMoreRights_data()
{
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("asker");
    QTest::addColumn<bool>("takes");
    QTest::newRow("the administrator over an operator") << "operator" << "admin" << true;
    QTest::newRow("an operator under the administrator") << "admin" << "operator" << false;
    QTest::newRow("the same user again") << "operator" << "operator" << false;
}

// A talk is held against equals and those below, never against an operator
// of more rights: their request takes the channel, and the holder's talk ends.
void tst_SimHardening::talksAreTakenOverByMoreRights()
{
    QFETCH(QString, holder);
    QFETCH(QString, asker);
    QFETCH(bool, takes);
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    int channel = 0;
    std::unique_ptr<QTcpSocket> first;
    QTcpSocket talk;
    QVERIFY(holdTalk(fixture, holder, &channel, &first, talk));
    talk.write(talkFrame());
    QTRY_COMPARE(talkReport(fixture, channel).frames, quint64(1));
    auto second = simhardening::signedInRaw(fixture, asker);
    QVERIFY(second);
    const TalkGrant asked = startTalk(*second, channel);
    if (!takes) {
        QCOMPARE(asked.code, int(TelvarError::TalkInUse));
        QVERIFY(talkReport(fixture, channel).connected);
        QCOMPARE(talkReport(fixture, channel).takenOver, 0);
        return;
    }
    QCOMPARE(asked.code, 0);
    QTRY_COMPARE(talkReport(fixture, channel).takenOver, 1);
    QVERIFY(closedByPeer(talk));
    QTcpSocket next;
    QVERIFY(joinTalk(next, asked));
    QTRY_VERIFY(talkReport(fixture, channel).connected);
    QCOMPARE(talkReport(fixture, channel).talks, 2);
}

// Connections that never show a token take no place a granted talk needs:
// the talk's own connection, coming after forty of them, is let in.
void tst_SimHardening::idleTalkConnectionsLeaveGrantedTalksIn()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const int channel = talkChannel(fixture);
    QVERIFY(channel > 0);
    auto admin = simhardening::signedInRaw(fixture);
    QVERIFY(admin);
    const TalkGrant grant = startTalk(*admin, channel);
    QCOMPARE(grant.code, 0);
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        idle.back()->connectToHost(QHostAddress::LocalHost, grant.port);
        QVERIFY(idle.back()->waitForConnected(5000));
    }
    QTcpSocket talk;
    QVERIFY(joinTalk(talk, grant));
    QTRY_VERIFY(talkReport(fixture, channel).connected);
}

namespace {

// A raw session of a demo user (or of one added with kOneChannelPassword when
// added is set) and its token, or null.
std::unique_ptr<QTcpSocket> sessionAs(SimFixture &f, const char *name, std::string *token, bool added = false)
{
    auto s = connectRaw(f.port());
    if (!s)
        return nullptr;
    const auto signedIn = answerOn(*s, frameOf(added ? loginOf(f, QString::fromLatin1(name), QString::fromLatin1(simhardening::kOneChannelPassword))
                                                     : loginOf(f, QString::fromLatin1(name))));
    TelvarLoginResponseMessage login;
    if (signedIn.code != 0 || !login.fromCbor(signedIn.body))
        return nullptr;
    *token = login.get_session_token();
    return s;
}

// Uploads bytes under name on a file connection of the session: the open's
// code when it refused, else the finish's.
int uploadOn(SimFixture &f, const std::string &token, const std::string &name, const QByteArray &bytes)
{
    auto file = connectRaw(f.port());
    if (!file)
        return -9999;
    TelvarFileOpenRequestMessage open;
    open.set_session_token(token);
    open.set_direction(1);
    open.set_remote_name(name);
    open.set_file_size(bytes.size());
    if (const int code = answerOn(*file, frameOf(open)).code)
        return code;
    telvar::wire::Envelope data;
    data.kind = telvar::wire::Data;
    data.body = bytes;
    file->write(telvar::wire::encodeFrame(data));
    data.body.clear();
    file->write(telvar::wire::encodeFrame(data));
    TelvarFileFinishRequestMessage finish;
    finish.set_file_size(bytes.size());
    return answerOn(*file, frameOf(finish)).code;
}

} // namespace

// A firmware package is an upload like any other: under a name handed to the
// session, in its user's quota, and only that session starts an upgrade with
// it, which takes it out of the store.
void tst_SimHardening::firmwarePackagesAreTheSessionsOwn()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    QCOMPARE(simhardening::addLibraryUser(fixture, "fitter", 1, {FunctionDeviceConfig}, {}), 0);
    std::string token;
    std::string adminToken;
    auto fitter = sessionAs(fixture, "fitter", &token, true);
    auto admin = sessionAs(fixture, "admin", &adminToken);
    QVERIFY(fitter && admin);
    const QByteArray package = QByteArray("KVFW") + QByteArray(4000, 'p');
    // A name of one's own choosing takes nothing, even a fresh one.
    QCOMPARE(uploadOn(fixture, token, "DeviceUpgrade/camera.bin", package), int(TelvarError::NoRight));
    TelvarFileUploadNameRequestMessage ask;
    ask.set_folder("DeviceUpgrade");
    ask.set_suffix("bin");
    const auto named = answerOn(*fitter, frameOf(ask));
    QCOMPARE(named.code, 0);
    TelvarFileUploadNameResponseMessage answer;
    QVERIFY(answer.fromCbor(named.body));
    const std::string name = answer.get_remote_name();
    QVERIFY2(QString::fromStdString(name).startsWith(QLatin1String("DeviceUpgrade/")), name.c_str());
    QVERIFY(QString::fromStdString(name).endsWith(QLatin1String(".bin")));
    QCOMPARE(uploadOn(fixture, token, name, package), 0);
    // Another user with the same page does not replace it before the start.
    QCOMPARE(simhardening::addLibraryUser(fixture, "rival", 1, {FunctionDeviceConfig}, {}), 0);
    std::string rivalToken;
    auto rival = sessionAs(fixture, "rival", &rivalToken, true);
    QVERIFY(rival);
    QCOMPARE(uploadOn(fixture, rivalToken, name, QByteArray("KVFW other")), int(TelvarError::NoRight));
    auto held = [&] {
        qint64 bytes = 0;
        fixture.sim().run([&](SimServer &server) { bytes = SimUploads::of(server).heldBytes("fitter"); });
        return bytes;
    };
    QCOMPARE(held(), qint64(package.size()));
    TelvarDevice camera;
    fixture.sim().runStore([&](SimStore &store) {
        if (const TelvarDevice *d = simDeviceByUid(store, "ipc-013"))
            camera = *d;
    });
    QVERIFY(camera.get_id() > 0);
    ST_MSGDeviceUID target;
    target.set_deviceId(camera.get_id());
    target.set_deviceUid(camera.get_device_uid());
    TelvarStartDeviceUpdateRequestMessage start;
    start.setCmd("start_devices_upgrade");
    start.setUpdateFilePath(name);
    start.setDeviceUidList({target});
    // A session that did not upload it starts nothing with it.
    QCOMPARE(answerOn(*rival, frameOf(start)).code, int(TelvarError::NoRight));
    QCOMPARE(answerOn(*admin, frameOf(start)).code, int(TelvarError::NoRight));
    const auto started = answerOn(*fitter, frameOf(start));
    QCOMPARE(started.code, 0);
    TelvarStartDeviceUpdateResponseMessage results;
    QVERIFY(results.fromCbor(started.body));
    QCOMPARE(int(results.get_results().size()), 1);
    QCOMPARE(results.get_results().front().get_deviceId(), 0);
    // The device has it: it leaves the store and the quota.
    QVERIFY(!QFile::exists(fixture.dataDir() + QStringLiteral("/files/") + QString::fromStdString(name)));
    QCOMPARE(held(), qint64(0));
    QCOMPARE(answerOn(*fitter, frameOf(start)).code, int(TelvarError::UpgradePackageMissing));
}

void tst_SimHardening::mailStrategiesFollowTheirOwnersOrganisation_data()
{
    QTest::addColumn<QByteArray>("op");
    QTest::newRow("change") << QByteArray("change");
    QTest::newRow("delete") << QByteArray("delete");
    QTest::newRow("test with its password") << QByteArray("test");
}

// A mail strategy belongs to its owner's organisation: a user of the mail page
// below it neither lists, changes, deletes nor tests it, while their own is
// theirs and their organisation's administrators'.
void tst_SimHardening::mailStrategiesFollowTheirOwnersOrganisation()
{
    QFETCH(QByteArray, op);
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    // The demo's strategies are the root organisation's; region 2 is below it.
    QCOMPARE(simhardening::addGrantedUser(fixture, "mailone", 2, {FunctionAlarmMail}, {}), 0);
    std::string token;
    auto clerk = sessionAs(fixture, "mailone", &token, true);
    QVERIFY(clerk);
    const int admin = fixture.login(QStringLiteral("admin"));
    QVERIFY(admin >= 1);
    auto listed = [&](QTcpSocket *s, int id) {
        TelvarGetMailStrategyResponseMessage list;
        if (s) {
            const auto env = answerOn(*s, frameOf(TelvarGetMailStrategyRequestMessage()));
            if (env.code != 0 || !list.fromCbor(env.body))
                return false;
        } else if (DAX_SendReqAndRecvResp(admin, TelvarGetMailStrategyRequestMessage(), list) != 0) {
            return false;
        }
        for (const ST_MSGMailStrategy &m : list.get_strategies())
            if (m.get_strategy().get_id() == id)
                return true;
        return false;
    };
    ST_MSGMailStrategy rootMail;
    fixture.sim().runStore([&](SimStore &store) {
        rootMail = store.table<SimMailStrategy>(simcollection::kMailStrategy).find(1)->get_mail();
    });
    QVERIFY(listed(nullptr, 1));
    QVERIFY(!listed(clerk.get(), 1));
    int code = 0;
    if (op == "change") {
        ST_MSGMailStrategy changed = rootMail;
        changed.strategy.id = 1;
        changed.recipients = {"thief@example.org"};
        TelvarSetMailStrategyRequestMessage set;
        set.setMailStrategyParamsInfo(changed);
        code = answerOn(*clerk, frameOf(set)).code;
    } else if (op == "delete") {
        TelvarDelMailStrategyRequestMessage del;
        del.setListID({1});
        code = answerOn(*clerk, frameOf(del)).code;
    } else {
        TelvarTestMailConnectivityRequestMessage test;
        test.setHostAdress("smtp.example.org");
        test.setUser(rootMail.get_strategy().get_user_name());
        test.setSender("thief@example.org");
        test.setRecipientList({"thief@example.org"});
        test.set_strategy_id(1);
        code = answerOn(*clerk, frameOf(test)).code;
    }
    QCOMPARE(code, int(TelvarError::NoRight));
    SimMailStrategy after;
    fixture.sim().runStore([&](SimStore &store) {
        after = *store.table<SimMailStrategy>(simcollection::kMailStrategy).find(1);
    });
    QCOMPARE(after.get_mail().get_recipients(), rootMail.get_recipients());
    // The clerk's own strategy is theirs and seen above them.
    ST_MSGMailStrategy own = rootMail;
    own.strategy.id = telvar::kUnsetInt;
    own.strategy.strategy_name = "Region desk";
    own.strategy.user_pwd = "region-pass";
    TelvarAddMailStrategyRequestMessage add;
    add.setMailStrategyParamsInfo(own);
    const auto added = answerOn(*clerk, frameOf(add));
    QCOMPARE(added.code, 0);
    TelvarAddMailStrategyResponseMessage addedId;
    QVERIFY(addedId.fromCbor(added.body));
    QVERIFY(listed(clerk.get(), addedId.get_id()));
    QVERIFY(listed(nullptr, addedId.get_id()));
}

void tst_SimHardening::terminalsTakeLibrariesByTheirBits_data()
{
    QTest::addColumn<std::vector<int>>("pages");
    QTest::addColumn<int>("visitorBits"); // of library 6, "Visitors"; every other face library all four bits
    QTest::addColumn<QByteArray>("op");
    QTest::addColumn<int>("expected");
    const std::vector<int> library{FunctionFaceLibManage};
    const std::vector<int> withConfiguration{FunctionFaceLibManage, FunctionDeviceConfig};
    QTest::newRow("sync a library viewed only") << library << 8 << QByteArray("sync") << int(TelvarError::NoRight);
    QTest::newRow("sync a library added to only") << library << (8 | 1) << QByteArray("sync") << int(TelvarError::NoRight);
    QTest::newRow("sync a library edited") << library << (8 | 4) << QByteArray("sync") << int(TelvarError::AlreadyExists);
    QTest::newRow("reset from the library page") << library << 15 << QByteArray("reset") << int(TelvarError::NoRight);
    QTest::newRow("reset with the terminal's configuration")
            << withConfiguration << 8 << QByteArray("reset") << 0;
}

// Copying libraries to door terminals writes there: the edit bit on each
// library. Emptying a terminal removes what it holds: the configuration page
// with the terminal in sight, or the delete bit on the library of everything
// it removes (a terminal's own persons belong to none).
void tst_SimHardening::terminalsTakeLibrariesByTheirBits()
{
    QFETCH(std::vector<int>, pages);
    QFETCH(int, visitorBits);
    QFETCH(QByteArray, op);
    QFETCH(int, expected);
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    constexpr int kVisitors = 6;
    std::vector<ST_MSGPersonGroupIDInfo> libraries{ST_MSGPersonGroupIDInfo(kVisitors, visitorBits)};
    fixture.sim().runStore([&](SimStore &store) {
        store.table<TelvarArchiveGroup>(simcollection::kArchiveGroup).forEach([&](const TelvarArchiveGroup &g) {
            if (g.get_id() != kVisitors && g.get_id() != kSimTempLibraryId && g.get_archive_group_type() == 1)
                libraries.push_back(ST_MSGPersonGroupIDInfo(g.get_id(), 15));
        });
    });
    QCOMPARE(simhardening::addLibraryUser(fixture, "clerk5", 1, pages, libraries), 0);
    std::string token;
    auto clerk = sessionAs(fixture, "clerk5", &token, true);
    QVERIFY(clerk);
    // An online face panel holding persons; for a sync one the demo's strategy
    // holds, so that a library that passes meets the panel taken (-16).
    TelvarDevice panel;
    int persons = 0;
    auto personsOn = [&](SimServer &server, int deviceId) {
        int n = 0;
        server.store().table<SimPanelPerson>(simcollection::kPanelPerson).forEach([&](const SimPanelPerson &p) {
            n += p.get_device_id() == deviceId ? 1 : 0;
        });
        return n;
    };
    fixture.sim().run([&](SimServer &server) {
        std::set<std::string> held;
        server.store().table<SimSyncStrategy>(simcollection::kSyncStrategy).forEach([&](const SimSyncStrategy &s) {
            held.insert(s.get_strategy().get_deviceUidList().begin(), s.get_strategy().get_deviceUidList().end());
        });
        // Every face panel of the demo holds persons of its own.
        std::set<int> panels;
        server.store().table<SimPanelPerson>(simcollection::kPanelPerson).forEach(
                [&](const SimPanelPerson &p) { panels.insert(p.get_device_id()); });
        for (int id : panels) {
            const TelvarDevice *d = server.store().table<TelvarDevice>(simcollection::kDevice).find(id);
            if (panel.get_id() <= 0 && d && d->get_device_state() == 1 && (op != "sync" || held.count(d->get_device_uid())))
                panel = *d;
        }
        persons = personsOn(server, panel.get_id());
    });
    QVERIFY(panel.get_id() > 0);
    if (op == "sync") {
        ST_MSGDeviceArchvieSyncStrategy strategy;
        strategy.strategyName = "Visitors to the door";
        strategy.syncMode = 1;
        strategy.deviceUidList = {panel.get_device_uid()};
        strategy.personGroupIdList = {kVisitors};
        TelvarAddDeviceArchiveSyncStrategyRequestMessage add;
        add.setDeviceArchvieSyncStrategy(strategy);
        QCOMPARE(answerOn(*clerk, frameOf(add)).code, expected);
        int stored = 0;
        fixture.sim().runStore([&](SimStore &store) {
            store.table<SimSyncStrategy>(simcollection::kSyncStrategy).forEach([&](const SimSyncStrategy &s) {
                stored += s.get_strategy().get_strategyName() == strategy.strategyName ? 1 : 0;
            });
        });
        QCOMPARE(stored, expected == 0 ? 1 : 0);
    } else {
        TelvarSetFacePanelResetFaceArchivesRequestMessage reset;
        reset.set_device_id(panel.get_id());
        QCOMPARE(answerOn(*clerk, frameOf(reset)).code, expected);
        int left = 0;
        fixture.sim().run([&](SimServer &server) { left = personsOn(server, panel.get_id()); });
        QCOMPARE(left, expected == 0 ? 0 : persons);
    }
}

QTEST_GUILESS_MAIN(tst_SimHardening)
#include "tst_simhardening.moc"

namespace {

// A name handed to the raw session for an upload into folder, or empty.
std::string handedName(QTcpSocket &s, const char *folder, const char *suffix)
{
    TelvarFileUploadNameRequestMessage ask;
    ask.set_folder(folder);
    ask.set_suffix(suffix);
    const auto named = answerOn(s, frameOf(ask));
    TelvarFileUploadNameResponseMessage answer;
    return named.code == 0 && answer.fromCbor(named.body) ? answer.get_remote_name() : std::string();
}

} // namespace

void tst_SimHardening::picturesAreToldByTheirHeaderAtUpload_data()
{
    QTest::addColumn<QByteArray>("folder");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");
    // 20000 x 20000 in a few kilobytes: the header and the first rows.
    const QByteArray hostilePng = KelvaneTest::palettePng(20000, 20000, 4);
    const QByteArray hostileJpeg = KelvaneTest::jpegHeader(20000, 20000);
    const int tooLarge = TelvarError::PictureTooLarge;
    QTest::newRow("a terminal's face of 20000 x 20000 (PNG)") << QByteArray("terminal") << hostilePng << tooLarge;
    QTest::newRow("a terminal's face of 20000 x 20000 (JPEG)") << QByteArray("terminal") << hostileJpeg << tooLarge;
    QTest::newRow("a library's face of 20000 x 20000") << QByteArray("faces") << hostilePng << tooLarge;
    QTest::newRow("a search sample of 20000 x 20000") << QByteArray(kSimSampleFolder) << hostileJpeg << tooLarge;
    QTest::newRow("a screen picture of 20000 x 20000") << QByteArray("cmu_pic") << hostilePng << tooLarge;
    QTest::newRow("a map's picture of 20000 x 20000") << QByteArray("maps") << hostilePng << tooLarge;
    QTest::newRow("an alarm's picture of 20000 x 20000") << QByteArray("alarmpics") << hostileJpeg << tooLarge;
    QTest::newRow("a snapshot of 20000 x 20000") << QByteArray("snaps") << hostilePng << tooLarge;
    QTest::newRow("a thermal snapshot of 20000 x 20000") << QByteArray("thermal") << hostilePng << tooLarge;
    QTest::newRow("a stranger's face of 20000 x 20000") << QByteArray("strangers") << hostileJpeg << tooLarge;
    QTest::newRow("a face of a map's size") << QByteArray("terminal") << KelvaneTest::jpegHeader(6000, 6000) << tooLarge;
    QTest::newRow("a map of 6000 x 6000") << QByteArray("maps") << KelvaneTest::jpegHeader(6000, 6000) << 0;
    QTest::newRow("a face of 64 x 64") << QByteArray("terminal") << KelvaneTest::palettePng(64, 64) << 0;
    QTest::newRow("a text as a face") << QByteArray("faces") << QByteArray("not a picture")
                                      << int(TelvarError::NotAPicture);
    QTest::newRow("a PNG signature alone") << QByteArray("maps") << QByteArray("\x89PNG\r\n\x1a\n", 8)
                                           << int(TelvarError::NotAPicture);
}

// A picture is told by its header's size as it is uploaded, under a name
// handed for it: beyond a face's (or a map's) it is not kept, so that no
// client is ever served one to decode.
void tst_SimHardening::picturesAreToldByTheirHeaderAtUpload()
{
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    std::string token;
    auto admin = sessionAs(fixture, "admin", &token);
    QVERIFY(admin);
    const std::string name = handedName(*admin, folder.constData(), bytes.startsWith("\xFF") ? "jpg" : "png");
    QVERIFY(!name.empty());
    QCOMPARE(uploadOn(fixture, token, name, bytes), code);
    QCOMPARE(KelvaneTest::storedFile(fixture, name), code == 0 ? bytes : QByteArray());
}

void tst_SimHardening::mapsNameOnlyTheirOwnPictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("code");
    QTest::newRow("a picture handed for it") << QString() << 0;
    QTest::newRow("through another folder") << "faces/../maps/overview.png" << int(TelvarError::InvalidParam);
    QTest::newRow("another folder's file") << "faces/0000000000000001.jpg" << int(TelvarError::InvalidParam);
    QTest::newRow("a folder below maps") << "maps/x/overview.png" << int(TelvarError::InvalidParam);
    QTest::newRow("climbing out") << "maps/../demo-account.txt" << int(TelvarError::InvalidParam);
}

// A map's picture is one file of maps/ itself, also for the administrator,
// whose uploads there go only to names handed out: no map names another
// folder's file through "..", and no upload replaces a picture another map
// shows.
void tst_SimHardening::mapsNameOnlyTheirOwnPictures()
{
    QFETCH(QString, file);
    QFETCH(int, code);
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    std::string token;
    auto admin = sessionAs(fixture, "admin", &token);
    QVERIFY(admin);
    const QByteArray picture = KelvaneTest::palettePng(32, 32);
    const std::string shown = rootMapFile(fixture).toStdString();
    const QByteArray before = KelvaneTest::storedFile(fixture, shown);
    QVERIFY(!before.isEmpty());
    QCOMPARE(uploadOn(fixture, token, shown, picture), int(TelvarError::NoRight));
    QCOMPARE(KelvaneTest::storedFile(fixture, shown), before);
    std::string name = file.toStdString();
    if (name.empty()) {
        name = handedName(*admin, "maps", "png");
        QCOMPARE(uploadOn(fixture, token, name, picture), 0);
    }
    TelvarAddMapRequestMessage add;
    add.set_map(quayMap(QString::fromStdString(name)));
    QCOMPARE(answerOn(*admin, frameOf(add)).code, code);
}
