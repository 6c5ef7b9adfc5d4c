#pragma once

#include <QtCore/QEvent>

// Direction of a queued transfer. Receivers compare with 0: any value other
// than TransDownload moves a local file to the server.
enum TransType : int {
    TransDownload = 0,
    TransUpload = 1,
};

// The state of one file of a transfer task, posted to the task's receiver.
// Percent: 0..99 progress, 100 the file is done, -1 the file failed for good.
// The user data is the caller's own and is never read or freed here.
class FileTransStateChangedEvent : public QEvent
{
public:
    static constexpr QEvent::Type EventType = QEvent::Type(2013);

    FileTransStateChangedEvent(TransType transType, int taskId, int fileCount, int fileIndex,
                               int percent, void *userData);
    ~FileTransStateChangedEvent() override;

    TransType getTransType() const { return m_transType; }
    int getTaskId() const { return m_taskId; }
    int getFileCount() const { return m_fileCount; }
    // 1-based, in the order of the task's file list.
    int getFileIndex() const { return m_fileIndex; }
    int getPercent() const { return m_percent; }
    void *getUserData() const { return m_userData; }

private:
    TransType m_transType;
    int m_taskId;
    int m_fileCount;
    int m_fileIndex;
    int m_percent;
    void *m_userData;
};
