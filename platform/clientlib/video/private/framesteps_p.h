#pragma once

// The single frames of a recorded play, for stepping frame by frame while
// it is paused: the record service's slices of the play's own token (its
// frame address), one second a time, each read once and decoded whole on a
// worker (a slice starts with a key frame, so no frame before it is
// needed). The two seconds read last are kept: stepping back and forth
// around a second's edge reads nothing again.
//
// Times are milliseconds since the epoch; frame k of second s lies at
// s * 1000 + k * 1000 / fps. A step never leaves the play's window: at its
// start (or end) the step stays on the first (or last) frame and says so.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <map>
#include <vector>

class QNetworkAccessManager;

class FrameSteps : public QObject
{
public:
    struct Result
    {
        QImage frame;
        qint64 timeMs = 0;
        bool atStart = false; // the step was held at the window's first frame
        bool atEnd = false;   // ... or at its last
    };
    using Shown = std::function<void(const Result &result)>;
    using Failed = std::function<void(const QString &why)>;

    FrameSteps(Shown shown, Failed failed, QObject *parent = nullptr);
    ~FrameSteps() override;

    // A new play: its frame address, frames per second (0: learnt from the
    // first second read) and window (seconds).
    void reset(const QString &frameUrl, int fps, qint64 windowStart, qint64 windowEnd);
    bool isReady() const { return !m_url.isEmpty(); }
    // From the frame showing at fromMs, delta frames on (back when negative).
    // Steps asked while one is read add up.
    void step(qint64 fromMs, int delta);
    bool busy() const { return m_reading >= 0; }

    // Where a step from fromMs by delta lands, within the window (for tests).
    static qint64 target(qint64 fromMs, int delta, int fps, qint64 windowStart, qint64 windowEnd, bool *atStart,
                         bool *atEnd);

    // Decodes an MPEG-TS slice into its frames (RGB32); on any thread.
    static std::vector<QImage> decodeSlice(const QByteArray &bytes, QString *error);

private:
    void resolve();
    void read(qint64 second);
    void deliver(qint64 second);

    Shown m_shown;
    Failed m_failed;
    QNetworkAccessManager *m_network = nullptr;
    QString m_url;
    int m_fps = 0;
    qint64 m_windowStart = 0;
    qint64 m_windowEnd = 0;
    std::map<qint64, std::vector<QImage>> m_seconds; // decoded, by second
    qint64 m_reading = -1;                           // the second being read
    quint64 m_generation = 0;                        // counts resets: late reads are dropped
    // The step under way and what was asked meanwhile.
    qint64 m_targetMs = 0;
    bool m_atStart = false;
    bool m_atEnd = false;
    qint64 m_pendingFrom = 0;
    int m_pendingDelta = 0;
};
