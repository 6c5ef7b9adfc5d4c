#pragma once

// The recording bytes of a range, for record downloads: a small HTTP/1.1
// service beside the RTSP server. A download address is
// http://host:port/record/<token>; the token is a play grant of play type 2
// that the play-address request handed to a signed-in session seeing the
// channel, so a download is checked exactly like a play.
//
// The client asks the range piece by piece on one kept-alive connection:
// "GET /record/<token>?from=<seconds since the epoch>" answers the next
// slice (at most kSliceSeconds) from there as MPEG-TS with the test pattern,
// the channel's name and the record time drawn in. Slices carry continuous
// timestamps from the range's start, so slices appended one after another,
// also by a download resumed later, form one file that any player opens.
// Headers tell where the slice stands in the range:
//   X-Record-Start, X-Record-End  the range (seconds since the epoch)
//   X-Record-From, X-Record-To    this slice
// Without "from" the slice starts at the grant's play position;
// "seconds=<1..10>" asks a shorter slice.
//
// The token of a recorded play (play type 16) reads the same slices: the
// player steps frame by frame through them while the play is paused. Its
// connection is noted as "frames" rather than "download".
//
// A connection counts as one download stream in the media log: "download"
// at its first served slice, "stop" when the range's last slice goes out or
// the connection ends.
//
// Bounds: a connection holds a place of its user from its first valid
// token on (kMaxConnections in all, kMaxConnectionsPerUser each; 429 beyond).
// Before that it must ask within 2 s, and such connections have a few places
// of their own: when they hold them all, the oldest is closed for the new
// one unless it has sent its request meanwhile, so idle sockets without an
// account never keep a download out. A
// kept-alive connection may idle 15 s between slices. A user's slices are
// encoded two at a time (and half the processors' worth in all), a request
// waiting its turn up to 30 s; the slices encoded last are kept (64 MiB) for
// the next download of the same range.

#include "sim/media/simmedia.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <string>

// What one request head asks of the service, read apart from its sockets
// (the fuzz target reads through it too): status 0 and the token, with the
// slice's start and length when the query names them, or the status to
// answer (400 malformed, 405 not a GET).
struct SimRecordRequest
{
    int status = 400;
    std::string token;
    bool hasFrom = false;
    qint64 from = 0;
    bool hasSeconds = false;
    qint64 seconds = 0;
};
// head: the request line and headers up to and including the blank line.
SimRecordRequest simRecordRequest(const QByteArray &head);

class SimRecordService
{
public:
    // Seconds of recording one answer carries at most.
    static constexpr qint64 kSliceSeconds = 10;
    // Download connections holding a user's place at once, in all and per user.
    static constexpr int kMaxConnections = 32;
    static constexpr int kMaxConnectionsPerUser = 8;

    using FindGrant = std::function<bool(const std::string &token, SimPlayGrant *out)>;
    using Note = std::function<void(const QString &op, const SimPlayGrant *play)>;

    SimRecordService(const QString &listenAddress, FindGrant findGrant, Note note);
    // Ends every connection and waits for their threads.
    ~SimRecordService();
    SimRecordService(const SimRecordService &) = delete;
    SimRecordService &operator=(const SimRecordService &) = delete;

    bool start(QString *error = nullptr);
    quint16 port() const;
    // Slices encoded so far (not those answered from the kept ones).
    quint64 slicesEncoded() const;

    // The MPEG-TS bytes of [from, to) of the grant's channel, timestamps
    // counted from the grant's start. Empty (with the reason) on failure.
    static QByteArray encodeSlice(const SimPlayGrant &play, qint64 from, qint64 to, QString *error = nullptr);

    class Private;

private:
    std::unique_ptr<Private> d;
};
