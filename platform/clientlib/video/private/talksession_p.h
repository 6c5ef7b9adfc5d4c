#pragma once

// One talk (intercom) with a channel's camera: asks the server for the talk
// (TelvarStartTalkRequestMessage), connects to the talk endpoint it names,
// sends the operator's sound and plays the camera's (sim/media/simtalkservice.h
// tells the frames). The microphone is open only while the talk is.
//
// The operator's sound comes from the default audio input (Qt Multimedia);
// KELVANE_TALK_SOURCE=tone sends a 1 kHz tone instead, for tests and
// machines without a microphone. The camera's sound plays on the default
// output when there is one and is only counted otherwise.
//
// Callbacks run on the owner's thread: opened once per start, with success
// or the code that refused it; ended when an open talk ends on its own (the
// connection dropped, the session ended), not after stop().

#include <QtCore/QByteArray>
#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QAudioInput;
class QAudioOutput;
class QIODevice;
class QTcpSocket;
class QTimer;

class TalkSession : public QObject
{
public:
    // Codes of the client side, beside the server's.
    static constexpr int kNoMicrophone = -9010;
    static constexpr int kConnectFailed = -9011;

    struct Callbacks
    {
        std::function<void(bool ok, int code)> opened;
        std::function<void()> ended;
    };

    TalkSession(const Callbacks &callbacks, QObject *parent = nullptr);
    ~TalkSession() override;

    // Whether talk can send sound here: an input device or the test tone.
    static bool haveSoundSource();

    void start(int channelId);
    void stop();
    bool isOpen() const { return m_open; }
    quint64 framesSent() const { return m_framesSent; }
    quint64 framesReceived() const { return m_framesReceived; }

private:
    void fail(int code);
    void connected();
    void readAnswer();
    void startSound(int sampleRate);
    void sendSound(const QByteArray &samples);
    void sendTone();
    void lost();
    void close();

    Callbacks m_callbacks;
    QTcpSocket *m_socket = nullptr;
    QAudioInput *m_input = nullptr;
    QIODevice *m_inputDevice = nullptr;
    QAudioOutput *m_output = nullptr;
    QIODevice *m_outputDevice = nullptr;
    QTimer *m_tone = nullptr;
    QElapsedTimer m_toneClock;
    qint64 m_toneSamples = 0;
    int m_sampleRate = 8000;
    QString m_token;
    QByteArray m_received;
    quint64 m_request = 0; // the start request under way, 0 none
    bool m_handshake = false;
    bool m_open = false;
    bool m_reported = false;
    quint64 m_framesSent = 0;
    quint64 m_framesReceived = 0;
};
