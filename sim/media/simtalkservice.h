#pragma once

// The cameras' talk (intercom) endpoint: a small TCP service beside the RTSP
// server. A talk is opened by the talk request (sim/handlers/media.cpp),
// which checks the session's right to the channel and hands out a token; the
// client then connects and sends one line
//
//     TALK <token>\n
//
// and gets "OK <sample rate>\n" (or "NO\n" and the connection closes). From
// then on both sides send frames of sound, each a 4-byte big-endian length
// and that many bytes of 16-bit signed little-endian samples, one channel,
// at most kMaxFrameBytes: the client its microphone, the service the
// camera's sound (a tone, 20 ms a frame). What arrives is kept per channel,
// so tests can tell that sound came (frames, bytes, the loudest sample).
//
// One talk per channel. A talk ends when its connection closes, when it is
// stopped, when its session ends, when nobody connected within kConnectMs of
// the request, and when its operator sent no sound for the silence time (a
// server option, 30 s by default), so that a connection holding the talk and
// saying nothing does not keep it from everyone. Bounds: a connection must
// show its token within 2 s; at most kMaxHandshakes connections wait to show
// one, and at that bound a new connection takes the place of the one that
// has waited longest, so connections that never show a token cannot keep a
// granted talk out; the token is checked before a connection takes one of
// the kMaxConnections places of talks; a frame longer than kMaxFrameBytes
// ends the talk.

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <string>

struct SimTalkGrant
{
    int channelId = 0;
    std::string user;
    std::string session;
};

// What one channel's talks received, since the service started.
struct SimTalkReport
{
    bool open = false;       // a talk of the channel is open (requested or connected)
    bool connected = false;  // its connection showed the token
    int talks = 0;           // talks connected so far
    int silentEnds = 0;      // talks ended because their operator said nothing
    quint64 frames = 0;      // frames of sound received
    quint64 bytes = 0;
    int peak = 0;            // the loudest sample received, 0 .. 32767
    quint64 framesSent = 0;  // frames of the camera's sound sent
};

// What the endpoint reads from a client, apart from its sockets (the fuzz
// target reads through them too).
namespace simtalk {
// The token of a "TALK <token>" line (without its newline); empty when the
// line is not one.
std::string tokenOfLine(const QByteArray &line);
struct Heard
{
    quint64 frames = 0;
    quint64 bytes = 0;
    int peak = 0; // the loudest sample, 0 .. 32767
};
// Takes the whole frames of sound from the front of pending, adding them to
// heard; false when one is malformed (empty, odd, longer than maxFrameBytes),
// which ends the talk.
bool takeFrames(QByteArray &pending, int maxFrameBytes, Heard &heard);
} // namespace simtalk

class SimTalkService
{
public:
    static constexpr int kSampleRate = 8000;
    static constexpr int kMaxFrameBytes = 4096;
    static constexpr int kMaxConnections = 32;
    static constexpr int kMaxHandshakes = 8;
    static constexpr int kConnectMs = 10 * 1000;
    static constexpr int kSilenceMs = 30 * 1000;

    // silenceMs: a connected talk whose operator sent no sound for this
    // long ends.
    explicit SimTalkService(const QString &listenAddress, int silenceMs = kSilenceMs);
    // Ends every talk and waits for the connections' threads.
    ~SimTalkService();
    SimTalkService(const SimTalkService &) = delete;
    SimTalkService &operator=(const SimTalkService &) = delete;

    bool start(QString *error = nullptr);
    quint16 port() const;

    // A token for a new talk, or empty when the channel's talk is taken.
    std::string open(const SimTalkGrant &grant);
    // Ends the talk of the token, when it belongs to the session.
    bool stop(const std::string &token, const std::string &session);
    // Ends every talk of the session; returns how many.
    int revokeSession(const std::string &session);
    SimTalkReport report(int channelId) const;

    class Private;

private:
    std::unique_ptr<Private> d;
};
