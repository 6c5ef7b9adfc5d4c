/*
 * Plays a WAV file through an optionally loaded output module, split between an AlarmSound on its
 * owner's thread and a Worker on a second thread. Requests travel to the worker as queued calls,
 * and results come back the same way, so the playing, prepared and failure state is changed only
 * on the owner's side. The worker keeps the samples and the open output between plays; after a
 * device failure it drops the output and opens another on a later start.
 */
#include "shell/titlebar/alarmsound.h"
#include "shell/titlebar/soundoutput.h"

#include "common/optionalmodule.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QThread>
#include <QtCore/QtEndian>

#include <memory>

namespace {

std::function<void(AlarmSound *)> &soundPlayHandler()
{
    static std::function<void(AlarmSound *)> handler;
    return handler;
}

// The alarm sound is a few seconds of PCM: a larger file is not ours.
constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

// The samples and format of a PCM WAV file; false with the reason otherwise.
bool readWave(const QString &path, QByteArray *samples, SoundOutputFormat *format, QString *reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    // Checked before readAll(), so an oversized file is never loaded and the int offsets below
    // cannot overflow.
    if (file.size() > kMaxFileBytes) {
        *reason = QStringLiteral("%1 is too large").arg(path);
        return false;
    }
    const QByteArray data = file.readAll();
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") {
        *reason = QStringLiteral("%1 is not a WAV file").arg(path);
        return false;
    }
    bool haveFormat = false;
    int at = 12;
    // Walks the chunks after the 12-byte header; each begins with a 4-byte id and a 4-byte
    // little-endian size.
    while (at + 8 <= data.size()) {
        const QByteArray id = data.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(data.constData() + at + 4);
        const int body = at + 8;
        // The loop condition keeps the difference from going negative, so the unsigned comparison
        // holds, and a size that passes also fits the int casts below.
        if (size > quint32(data.size() - body)) {
            *reason = QStringLiteral("%1 is cut short").arg(path);
            return false;
        }
        // At least 16 bytes are needed because the sample width is read from bytes 14 and 15.
        if (id == "fmt " && size >= 16) {
            const auto *p = reinterpret_cast<const uchar *>(data.constData() + body);
            const quint16 encoding = qFromLittleEndian<quint16>(p);
            const int bits = qFromLittleEndian<quint16>(p + 14);
            if (encoding != 1 || (bits != 8 && bits != 16 && bits != 32)) {
                *reason = QStringLiteral("%1 is not PCM").arg(path);
                return false;
            }
            format->channels = qFromLittleEndian<quint16>(p + 2);
            format->sampleRate = int(qFromLittleEndian<quint32>(p + 4));
            format->bits = bits;
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            *samples = data.mid(body, int(size));
            // The comma expression fills in the reason and yields false when the chunk is empty.
            return !samples->isEmpty() || (*reason = QStringLiteral("%1 holds no sound").arg(path), false);
        }
        // Chunks are padded to even length: a body at 20 with size 5 puts the next chunk at 26.
        at = body + int(size) + int(size & 1);
    }
    *reason = QStringLiteral("%1 holds no PCM sound").arg(path);
    return false;
}

} // namespace

#ifndef KELVANE_SOUNDOUTPUT_BUILD_DIR
#define KELVANE_SOUNDOUTPUT_BUILD_DIR ""
#endif

QStringList SoundOutputModule::paths()
{
    return optionalmodule::paths("sound", "libkelvane_soundoutput.so", KELVANE_SOUNDOUTPUT_BUILD_DIR);
}

KelvaneOpenSoundOutputFn SoundOutputModule::open(QString *reason)
{
    // Resolved once per process, on first use. A failure is kept with its reason, so later calls
    // report the same one without searching again.
    static const std::pair<KelvaneOpenSoundOutputFn, QString> entry = [] {
        QString why;
        const auto fn = reinterpret_cast<KelvaneOpenSoundOutputFn>(
                optionalmodule::resolve(paths(), "kelvaneOpenSoundOutput", "sound output", &why));
        return std::make_pair(fn, why);
    }();
    if (!entry.first)
        *reason = entry.second;
    return entry.first;
}

// Lives on the sound's thread: reads the file, opens the device, plays.
// Reports to its AlarmSound by queued calls: the sound outlives the thread.
class AlarmSound::Worker : public QObject
{
public:
    Worker(AlarmSound *owner, const QString &path) : m_owner(owner), m_path(path) {}

    void prepare()
    {
        // start() calls this before every play, so an open output is reused. The samples also stay
        // loaded, and a retry after a device failure only opens the device.
        if (m_output)
            return;
        QString reason;
        if (m_samples.isEmpty() && !readWave(m_path, &m_samples, &m_format, &reason)) {
            failed(reason);
            ready(false);
            return;
        }
        const KelvaneOpenSoundOutputFn open = SoundOutputModule::open(&reason);
        if (open)
            m_output.reset(open(m_format, AlarmSound::kVolume / 100.0,
                                [this](const QString &why) { onEnded(why); }, &reason));
        // Covers both a missing module and a device that would not open; either way reason was
        // filled by the step that failed.
        if (!m_output) {
            failed(reason);
            ready(false);
            return;
        }
        ready(true);
    }

    void start()
    {
        prepare();
        if (!m_output) {
            // prepare() has already reported why. done() is still needed, since without it
            // m_playing would stay true and play() would ignore every later request.
            done();
            return;
        }
        QString reason;
        if (!m_output->start(m_samples, &reason))
            dropOutput(reason);
    }

    void stop()
    {
        if (m_output)
            m_output->stop();
    }

private:
    void ready(bool ok)
    {
        // With the owner as context the call runs on the owner's thread. The lambda copies the
        // owner pointer so that it does not depend on the worker.
        QMetaObject::invokeMethod(m_owner, [owner = m_owner, ok] {
            owner->m_prepared = true;
            Q_EMIT owner->prepared(ok);
        }, Qt::QueuedConnection);
    }
    void failed(const QString &reason)
    {
        QMetaObject::invokeMethod(m_owner, [owner = m_owner, reason] { owner->reportFailure(reason); },
                                  Qt::QueuedConnection);
    }
    void done()
    {
        QMetaObject::invokeMethod(m_owner, [owner = m_owner] { owner->onFinished(); }, Qt::QueuedConnection);
    }

    void onEnded(const QString &reason)
    {
        if (reason.isEmpty())
            done();
        else
            dropOutput(reason);
    }

    // The device failed: the next start opens it again. The output may be
    // telling this from its own call, so it goes on the next turn.
    void dropOutput(const QString &reason)
    {
        // Releasing first leaves m_output empty at once, so the next start opens a new device
        // while the old object awaits deletion.
        SoundOutput *output = m_output.release();
        QMetaObject::invokeMethod(this, [output] { delete output; }, Qt::QueuedConnection);
        // Sent before done(), so the retry delay is already running when finished() is emitted,
        // and a slot that plays again from there is held back by it.
        failed(reason);
        done();
    }

    AlarmSound *const m_owner;
    const QString m_path;
    QByteArray m_samples;
    SoundOutputFormat m_format;
    std::unique_ptr<SoundOutput> m_output;
};

// The worker gets no parent because an object with one cannot be moved to another thread.
AlarmSound::AlarmSound(const QString &filePath, QObject *parent)
    : QObject(parent), m_filePath(filePath), m_thread(new QThread(this)), m_worker(new Worker(this, filePath))
{
    m_thread->setObjectName(QStringLiteral("alarm sound"));
    m_worker->moveToThread(m_thread);
    // The worker is deleted as its thread finishes, so the destructor need not delete it.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    m_thread->start(QThread::LowPriority);
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->prepare(); }, Qt::QueuedConnection);
}

AlarmSound::~AlarmSound()
{
    m_thread->quit();
    // Blocks until the thread has ended, because the worker holds a plain pointer to this object.
    m_thread->wait();
}

void AlarmSound::play()
{
    // After a failure at 0 ms, a request at 3000 ms is skipped and one at 5001 ms goes through.
    if (m_failed.isValid() && !m_failed.hasExpired(kRetryMs))
        return;
    if (soundPlayHandler()) {
        soundPlayHandler()(this);
        return;
    }
    // An alarm while the sound still plays is heard in it.
    if (m_playing)
        return;
    // Set before the request is posted, so a second call in the same turn is already ignored;
    // onFinished() clears it.
    m_playing = true;
    QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->start(); }, Qt::QueuedConnection);
}

void AlarmSound::stop()
{
    if (m_playing)
        QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->stop(); }, Qt::QueuedConnection);
}

void AlarmSound::reportFailure(const QString &reason)
{
    // Only the first failure of this object is logged, but each one restarts the retry delay.
    if (!m_logged)
        qInfo().noquote() << "alarm sound unavailable, alarm sounds are skipped:" << reason;
    m_logged = true;
    m_failed.start();
}

void AlarmSound::onFinished()
{
    // Cleared before the signal, so a slot on finished() can start the sound again.
    m_playing = false;
    Q_EMIT finished();
}

void AlarmSound::setPlayHandlerForTest(std::function<void(AlarmSound *)> handler)
{
    soundPlayHandler() = std::move(handler);
}
