/*
 * Runs one talk as a chain of socket and request callbacks: the server's answer supplies endpoint,
 * token and sample rate, the socket sends the token, and an "OK" line turns the same connection
 * into a stream of length-prefixed sound frames both ways. Failures before that line go through
 * fail(), later ones through lost(), and both end in close(), which frees sockets and audio
 * objects. m_open gates sending, while m_reported keeps the opened callback to one call per start.
 */
#include "clientlib/video/private/talksession_p.h"

#include "clientlib/core/clientrequest.h"
#include "message/mediamessages.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QtEndian>
#include <QtCore/QtMath>
#include <QtMultimedia/QAudioDeviceInfo>
#include <QtMultimedia/QAudioInput>
#include <QtMultimedia/QAudioOutput>
#include <QtNetwork/QTcpSocket>

#include <cmath>

namespace {

// Largest payload of one frame in either direction, not counting its 4-byte length.
constexpr int kMaxFrameBytes = 4096;
// 20 ms frames of the test tone.
constexpr int kToneIntervalMs = 20;
constexpr double kToneHz = 1000.0;
// Peak of the sine in 16-bit units, about a quarter of the full scale of 32767, so the rounded
// samples cannot overflow.
constexpr double kToneLevel = 8000.0;

bool testTone()
{
    return qEnvironmentVariable("KELVANE_TALK_SOURCE") == QLatin1String("tone");
}

// The device's own format (its PCM codec) at the talk's rate and sample kind.
QAudioFormat talkFormat(const QAudioDeviceInfo &device, int sampleRate)
{
    QAudioFormat format = device.preferredFormat();
    // Mono signed 16-bit little-endian is also the layout sendTone() writes, so device sound and
    // tone go out alike.
    format.setSampleRate(sampleRate);
    format.setChannelCount(1);
    format.setSampleSize(16);
    format.setSampleType(QAudioFormat::SignedInt);
    format.setByteOrder(QAudioFormat::LittleEndian);
    return format;
}

} // namespace

TalkSession::TalkSession(const Callbacks &callbacks, QObject *parent) : QObject(parent), m_callbacks(callbacks) {}

TalkSession::~TalkSession()
{
    stop();
}

bool TalkSession::haveSoundSource()
{
    return testTone() || !QAudioDeviceInfo::defaultInputDevice().isNull();
}

// Ends any earlier talk first, then clears m_reported, in that order because stop() sets it.
void TalkSession::start(int channelId)
{
    stop();
    m_reported = false;
    // No sound to send: nothing is asked of the server.
    if (!haveSoundSource()) {
        // Reported from the event loop, so the opened callback does not run inside start(); a
        // stop() before then sets m_reported and silences it.
        QTimer::singleShot(0, this, [this] { fail(kNoMicrophone); });
        return;
    }
    TelvarStartTalkRequestMessage request;
    request.set_channel_id(channelId);
    m_request = ClientRequest::send<TelvarStartTalkResponseMessage>(
            request, this,
            [this](TelvarStartTalkResponseMessage &answer) {
                m_request = 0;
                const QUrl endpoint(QString::fromStdString(answer.get_url()));
                m_token = QString::fromStdString(answer.get_token());
                m_sampleRate = answer.get_sample_rate() > 0 ? answer.get_sample_rate() : 8000;
                // QUrl gives port -1 when the address names none, so a missing port is refused
                // here too. The token is already stored, so a later stop() still gives the talk
                // back to the server.
                if (endpoint.scheme() != QLatin1String("talk") || endpoint.port() <= 0 || m_token.isEmpty()) {
                    fail(kConnectFailed);
                    return;
                }
                m_socket = new QTcpSocket(this);
                connect(m_socket, &QTcpSocket::connected, this, [this] { connected(); });
                connect(m_socket, &QTcpSocket::readyRead, this, [this] { readAnswer(); });
                connect(m_socket, &QTcpSocket::disconnected, this, [this] { lost(); });
                connect(m_socket, &QAbstractSocket::errorOccurred, this, [this] { lost(); });
                m_socket->connectToHost(endpoint.host(), quint16(endpoint.port()));
            },
            [this](const ClientRequestError &error) {
                m_request = 0;
                fail(error.code());
            });
}

void TalkSession::connected()
{
    // Until the flag is cleared, readAnswer() takes what arrives as the text answer, not as
    // frames.
    m_handshake = true;
    m_socket->write("TALK " + m_token.toLatin1() + "\n");
}

// Bytes collect in m_received because TCP keeps no message borders: one read may hold half a
// frame, or the answer line with the first frames behind it.
void TalkSession::readAnswer()
{
    m_received += m_socket->readAll();
    if (m_handshake) {
        const int end = m_received.indexOf('\n');
        if (end < 0) {
            // An answer line still without its end after more than 64 bytes is refused, so the
            // buffer cannot grow while waiting for it.
            if (m_received.size() > 64)
                fail(kConnectFailed);
            return;
        }
        const QByteArray line = m_received.left(end).trimmed();
        // Only the line and its newline go; sound that came in the same read stays for the loop
        // below.
        m_received.remove(0, end + 1);
        m_handshake = false;
        if (!line.startsWith("OK")) {
            fail(kConnectFailed);
            return;
        }
        // Set before the sound starts, since sendSound() drops everything while the talk is not
        // open. From here a broken connection is told through ended, not opened.
        m_open = true;
        m_reported = true;
        startSound(m_sampleRate);
        if (m_callbacks.opened)
            m_callbacks.opened(true, 0);
    }
    // The camera's sound.
    while (m_received.size() >= 4) {
        const quint32 length = qFromBigEndian<quint32>(m_received.constData());
        // After a bad length the next frame's start cannot be found, so the talk ends. The upper
        // limit also keeps the int sums below from overflowing.
        if (length == 0 || length > quint32(kMaxFrameBytes)) {
            lost();
            return;
        }
        // A frame waits until it is whole: with length 320, nothing is taken before 324 bytes are
        // there.
        if (m_received.size() < int(4 + length))
            break;
        ++m_framesReceived;
        if (m_outputDevice)
            m_outputDevice->write(m_received.constData() + 4, qint64(length));
        m_received.remove(0, int(4 + length));
    }
}

void TalkSession::startSound(int sampleRate)
{
    const QAudioDeviceInfo speaker = QAudioDeviceInfo::defaultOutputDevice();
    // Without a usable speaker m_outputDevice stays null, and readAnswer() still counts and
    // removes the frames.
    if (!speaker.isNull() && speaker.isFormatSupported(talkFormat(speaker, sampleRate))) {
        m_output = new QAudioOutput(speaker, talkFormat(speaker, sampleRate), this);
        m_outputDevice = m_output->start();
    }
    if (testTone()) {
        m_tone = new QTimer(this);
        m_tone->setInterval(kToneIntervalMs);
        connect(m_tone, &QTimer::timeout, this, [this] { sendTone(); });
        // Clock and sample count start together, as sendTone() takes their difference as the sound
        // still owed.
        m_toneClock.start();
        m_toneSamples = 0;
        m_tone->start();
        return;
    }
    const QAudioDeviceInfo microphone = QAudioDeviceInfo::defaultInputDevice();
    const QAudioFormat format = talkFormat(microphone, sampleRate);
    m_input = new QAudioInput(microphone, microphone.isFormatSupported(format) ? format : microphone.nearestFormat(format),
                              this);
    m_inputDevice = m_input->start();
    if (m_inputDevice)
        connect(m_inputDevice, &QIODevice::readyRead, this, [this] { sendSound(m_inputDevice->readAll()); });
}

void TalkSession::sendTone()
{
    // As many samples as the clock says are due: a late timer catches up.
    const qint64 due = m_toneClock.elapsed() * m_sampleRate / 1000;
    // At 8000 Hz, 45 ms make 360 samples due; with 160 already sent, this call sends 200, which is
    // 400 bytes.
    if (due <= m_toneSamples)
        return;
    QByteArray samples(int(due - m_toneSamples) * 2, Qt::Uninitialized);
    for (qint64 i = m_toneSamples; i < due; ++i) {
        // Time comes from the running sample number, not the position in this block, so the sine
        // goes on without a jump between frames.
        const double t = double(i) / m_sampleRate;
        qToLittleEndian<qint16>(qint16(std::lround(kToneLevel * std::sin(2 * M_PI * kToneHz * t))),
                                samples.data() + 2 * (i - m_toneSamples));
    }
    m_toneSamples = due;
    sendSound(samples);
}

void TalkSession::sendSound(const QByteArray &samples)
{
    if (!m_open || !m_socket)
        return;
    // Splits sound into frames of whole 16-bit samples: 10000 bytes go out as 4096, 4096 and 1808.
    // The mask clears the lowest bit of an odd remainder, and a single leftover byte is not sent.
    for (int at = 0; at + 1 < samples.size(); at += kMaxFrameBytes) {
        const int length = qMin(kMaxFrameBytes, (samples.size() - at) & ~1);
        QByteArray frame(4, Qt::Uninitialized);
        qToBigEndian<quint32>(quint32(length), frame.data());
        frame.append(samples.constData() + at, length);
        m_socket->write(frame);
        ++m_framesSent;
    }
}

// Closes before calling back, so the callback finds the session idle and may call start() again.
// For the same reason m_reported is set before the call: set afterwards, it would overwrite the
// value a new start() had cleared.
void TalkSession::fail(int code)
{
    const bool report = !m_reported;
    close();
    if (report && m_callbacks.opened) {
        m_reported = true;
        m_callbacks.opened(false, code);
    }
}

void TalkSession::lost()
{
    // Not open yet means the connection failed while being made, which counts as a failed start.
    // With neither socket nor handshake there is nothing left to report.
    if (!m_open) {
        if (m_socket || m_handshake)
            fail(kConnectFailed);
        return;
    }
    close();
    if (m_callbacks.ended)
        m_callbacks.ended();
}

// Brings the session back to idle from any stage and can be repeated, as each pointer is cleared
// once its object is released. The token is kept, since stop() needs it to tell the server.
void TalkSession::close()
{
    if (m_request) {
        ClientRequest::cancel(m_request);
        m_request = 0;
    }
    m_open = false;
    m_handshake = false;
    if (m_tone) {
        m_tone->stop();
        // Deleted later because close() can run inside a signal of the very object it releases, as
        // when lost() is called from the socket.
        m_tone->deleteLater();
        m_tone = nullptr;
    }
    if (m_input) {
        m_input->stop();
        m_input->deleteLater();
        m_input = nullptr;
        m_inputDevice = nullptr;
    }
    if (m_output) {
        m_output->stop();
        m_output->deleteLater();
        m_output = nullptr;
        m_outputDevice = nullptr;
    }
    if (m_socket) {
        // Cut off before abort(), whose disconnected signal would otherwise lead back into lost().
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_received.clear();
}

void TalkSession::stop()
{
    const bool wasTalking = m_socket || !m_token.isEmpty();
    if (!m_token.isEmpty() && wasTalking) {
        // The server ends it too when the connection closes; this frees the
        // channel at once when the connection never came up.
        TelvarStopTalkRequestMessage request;
        request.set_token(m_token.toStdString());
        ClientRequest::send<TelvarStopTalkResponseMessage>(request, this, nullptr);
    }
    m_token.clear();
    // Marks the start as answered, so a failure still queued from it no longer reaches the opened
    // callback.
    m_reported = true;
    close();
}
