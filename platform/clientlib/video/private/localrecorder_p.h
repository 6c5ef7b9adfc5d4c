#pragma once

// A local recording of a window's stream: a second connection to the same
// address whose H.264 is stored as it arrives (no re-encoding) in a Matroska
// file, finished with an end-of-stream so the file is complete. The file is
// the operator's own: 0600, in folders it makes 0700.

#include <QtCore/QString>

typedef struct _GstElement GstElement;

class LocalRecorder
{
public:
    LocalRecorder() = default;
    ~LocalRecorder();
    LocalRecorder(const LocalRecorder &) = delete;
    LocalRecorder &operator=(const LocalRecorder &) = delete;

    bool start(const QString &url, const QString &filePath);
    // True when the file was finished properly (it holds at least one frame).
    bool stop();
    bool isRunning() const { return m_pipeline != nullptr; }
    QString path() const { return m_path; }

private:
    GstElement *m_pipeline = nullptr;
    QString m_path;
};
