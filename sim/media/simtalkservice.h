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
// the request, when its operator sent no sound for the silence time (a
// server option, 30 s by default: only frames at kSoundLevel or louder are
// sound, so frames of zeros or of a muted microphone's hiss do not hold the
// talk), when it lasted the longest a talk may (a server option, 30 min by
// default), and when an operator of more rights asks for the channel's talk
// (a role with every right over any other, a role over those made under
// it), so that no one holds a channel's talk from those above them. Bounds: a connection must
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
    // The rights of the user who asked: a role with every right, and the
    // role's code (a role made under another has that role's code and more).
    bool everyRight = false;
    std::string roleCode;

    // Whether this grant's user may take the talk of other's user over.
    bool outranks(const SimTalkGrant &other) const;
};

// What one channel's talks received, since the service started.
struct SimTalkReport
{
    bool open = false;       // a talk of the channel is open (requested or connected)
    bool connected = false;  // its connection showed the token
    int talks = 0;           // talks connected so far
    int silentEnds = 0;      // talks ended because their operator said nothing
    int longEnds = 0;        // talks ended because they lasted the longest a talk may
    int takenOver = 0;       // talks ended because an operator of more rights asked for the channel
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
    quint64 loud = 0; // frames whose root mean square is at least the sound level
    quint64 bytes = 0;
    int peak = 0; // the loudest sample, 0 .. 32767
};
// Takes the whole frames of sound from the front of pending, adding them to
// heard (a frame is loud at soundLevel or above); false when one is
// malformed (empty, odd, longer than maxFrameBytes), which ends the talk.
bool takeFrames(QByteArray &pending, int maxFrameBytes, Heard &heard, int soundLevel);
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
    static constexpr int kMaxTalkMs = 30 * 60 * 1000;
    // The root mean square of a frame's samples from which it is sound:
    // about -40 dB of full scale, above a quiet room's microphone.
    static constexpr int kSoundLevel = 320;

    // silenceMs: a connected talk whose operator sent no sound for this
    // long ends; maxTalkMs: a connected talk ends after this long.
    explicit SimTalkService(const QString &listenAddress, int silenceMs = kSilenceMs, int maxTalkMs = kMaxTalkMs);
    // Ends every talk and waits for the connections' threads.
    ~SimTalkService();
    SimTalkService(const SimTalkService &) = delete;
    SimTalkService &operator=(const SimTalkService &) = delete;

    bool start(QString *error = nullptr);
    quint16 port() const;

    // A token for a new talk, or empty when the channel's talk is taken by
    // a user the grant's does not outrank; one it outranks loses the talk.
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
