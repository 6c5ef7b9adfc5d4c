// libkelvane_soundoutput.so: the alarm sound's device through Qt Multimedia
// (shell/titlebar/soundoutput.h). Takes nothing from the program.

#include "shell/titlebar/soundoutput.h"

#include <QtCore/QBuffer>
#include <QtCore/QObject>
#include <QtMultimedia/QAudioDeviceInfo>
#include <QtMultimedia/QAudioFormat>
#include <QtMultimedia/QAudioOutput>

namespace {

constexpr char kPcmCodec[] = "audio"
                              "/pcm";

// Plays one sound at a time by letting QAudioOutput read from a buffer held here. Every way a
// playback finishes leads to StoppedState, and the handler set up in the constructor turns that
// state into the call of m_ended.
class QtSoundOutput : public SoundOutput
{
public:
    QtSoundOutput(const QAudioDeviceInfo &device, const QAudioFormat &format, double volume,
                  std::function<void(const QString &)> ended)
        : m_output(device, format), m_ended(std::move(ended))
    {
        m_output.setVolume(volume);
        QObject::connect(&m_output, &QAudioOutput::stateChanged, &m_context, [this](QAudio::State state) {
            // Running dry only idles the output. Stopping it here raises stateChanged again with
            // StoppedState, so a played-out sound reports its end through the branch below.
            if (state == QAudio::IdleState) {
                // Every sample was played (the underrun that ends a sound).
                m_output.stop();
            } else if (state == QAudio::StoppedState) {
                // An underrun is how a sound that ran out of samples looks, so it gives the empty
                // reason, as NoError does.
                const QAudio::Error error = m_output.error();
                if (error != QAudio::NoError && error != QAudio::UnderrunError)
                    m_ended(QStringLiteral("the sound device failed (error %1)").arg(int(error)));
                else
                    m_ended(QString());
            }
        });
    }

    bool start(const QByteArray &samples, QString *reason) override
    {
        // QBuffer refuses setData while it is open, so a second start must close it first; opening
        // it again puts the read position back at 0.
        m_buffer.close();
        m_buffer.setData(samples);
        m_buffer.open(QIODevice::ReadOnly);
        // The output reads from m_buffer while it plays, which is why the samples are kept in a
        // member and not in a local.
        m_output.start(&m_buffer);
        // An error counts as a refusal only when the output is also stopped; otherwise playback
        // goes on and a later failure arrives through m_ended.
        if (m_output.error() != QAudio::NoError && m_output.state() == QAudio::StoppedState) {
            *reason = QStringLiteral("the sound device refused to play (error %1)").arg(int(m_output.error()));
            return false;
        }
        return true;
    }

    void stop() override
    {
        if (m_output.state() != QAudio::StoppedState)
            m_output.stop();
    }

private:
    QAudioOutput m_output;
    QBuffer m_buffer;
    std::function<void(const QString &)> m_ended;
    QObject m_context; // destroyed first: the output's last state changes are not heard
};

} // namespace

// The caller owns the returned output. Both refusals return before anything is allocated, and they
// write *reason unchecked, so reason must not be null.
extern "C" Q_DECL_EXPORT SoundOutput *kelvaneOpenSoundOutput(const SoundOutputFormat &format, double volume,
                                                             std::function<void(const QString &)> ended,
                                                             QString *reason)
{
    // An entry resolved by name gets no type check from the linker; this one makes a changed
    // signature fail to compile.
    static_assert(std::is_same<decltype(&kelvaneOpenSoundOutput), KelvaneOpenSoundOutputFn>::value,
                  "the entry's type is KelvaneOpenSoundOutputFn");
    QAudioFormat qt;
    // Qt's name of the codec, not a file of the program's "audio" folder.
    qt.setCodec(QLatin1String(kPcmCodec));
    qt.setChannelCount(format.channels);
    qt.setSampleRate(format.sampleRate);
    qt.setSampleSize(format.bits);
    qt.setByteOrder(QAudioFormat::LittleEndian);
    // Width decides the sign: 8-bit silence is 128, while 16-bit and 32-bit silence is 0.
    qt.setSampleType(format.bits == 8 ? QAudioFormat::UnSignedInt : QAudioFormat::SignedInt);
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    if (device.isNull()) {
        *reason = QStringLiteral("no sound output device");
        return nullptr;
    }
    if (!device.isFormatSupported(qt)) {
        *reason = QStringLiteral("the sound device %1 does not take the file's format").arg(device.deviceName());
        return nullptr;
    }
    return new QtSoundOutput(device, qt, volume, std::move(ended));
}
