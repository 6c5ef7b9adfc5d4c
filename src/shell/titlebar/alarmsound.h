#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class QThread;

// The alarm sound, played on a thread of its own. The file is read and the
// audio output opened there as soon as the object is made (the main window
// makes it when it opens), so neither the media framework nor the sound
// device ever holds the GUI thread: play() only posts a request, and does
// nothing while the sound still plays.
//
// The file is a PCM WAV file. Without a sound device (or with an unreadable
// file) one line is logged, and later requests are skipped for kRetryMs each
// time the device is tried again, so a burst of alarms does not try it per
// alarm.
class AlarmSound : public QObject
{
    Q_OBJECT
public:
    static constexpr int kVolume = 50;
    static constexpr qint64 kRetryMs = 5000;

    explicit AlarmSound(const QString &filePath, QObject *parent = nullptr);
    ~AlarmSound() override;

    QString filePath() const { return m_filePath; }
    int volume() const { return kVolume; }
    // The thread the sound is prepared and played on.
    QThread *soundThread() const { return m_thread; }

    // Starts the sound unless it plays already or the device failed within
    // kRetryMs. Returns at once.
    void play();
    bool isPlaying() const { return m_playing; }
    // The first preparation has ended, ready or not.
    bool isPrepared() const { return m_prepared; }
    // The next play tries the device again at once, whatever failed before.
    void forgetFailure() { m_failed.invalidate(); }
    // Ends the sound now playing (a spoken prompt takes its place).
    void stop();

    // Tests: called with the sound instead of starting it. Empty: play.
    static void setPlayHandlerForTest(std::function<void(AlarmSound *)> handler);

public Q_SLOTS:
    // The sound could not be prepared or played (reported by its thread).
    void reportFailure(const QString &reason);

Q_SIGNALS:
    // The file was read and the device opened (true), or not.
    void prepared(bool ready);
    // One playing of the sound ended (or failed).
    void finished();

private:
    class Worker;
    void onFinished();

    QString m_filePath;
    QThread *m_thread = nullptr;
    Worker *m_worker = nullptr;
    bool m_playing = false;
    bool m_prepared = false;
    bool m_logged = false;
    QElapsedTimer m_failed; // since the last failure; invalid: none
};
