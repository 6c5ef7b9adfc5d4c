#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

// The sound device of the alarm sound. Qt Multimedia (and through it
// PulseAudio with its codecs, a dozen libraries) lives in a module of its
// own, libkelvane_soundoutput.so in <program folder>/plugins/sound, loaded by
// the sound's thread when it first prepares the sound: linked into the
// program, those libraries were loaded at every start, before the login
// window, which plays nothing.

// A PCM format: little-endian samples, 8 bits unsigned, 16 or 32 signed.
struct SoundOutputFormat
{
    int channels = 0;
    int sampleRate = 0;
    int bits = 0;
};

// The default output device opened for one format, on the thread that made
// it; it is used and destroyed there.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    // Plays samples from their start; ended follows once they are played or
    // stopped (an empty reason), or when the device failed (its reason).
    // False with *reason when the device refused at once.
    virtual bool start(const QByteArray &samples, QString *reason) = 0;
    virtual void stop() = 0;
};

// The module's one entry point, resolved by name: the default device opened
// for format at volume (0 to 1), or null with *reason. ended is called on
// the output's thread, from its event loop; the output may be destroyed
// there once it returns.
// extern "C" in the module: SoundOutput *kelvaneOpenSoundOutput(...)
using KelvaneOpenSoundOutputFn = SoundOutput *(*)(const SoundOutputFormat &format, double volume,
                                                   std::function<void(const QString &reason)> ended,
                                                   QString *reason);

namespace SoundOutputModule {
// Where the module is looked for, in order: beside the program, then the
// build's own folder (tests run from other folders).
QStringList paths();
// The entry, resolved once on first use (the module stays loaded); null
// when no module loads, with the reason.
KelvaneOpenSoundOutputFn open(QString *reason);
} // namespace SoundOutputModule
