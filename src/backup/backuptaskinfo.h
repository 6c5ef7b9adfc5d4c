#pragma once

// One record download task: the recording of one channel between two
// times, downloaded into a local file. Kept by value in lists, one record of
// the task file each (ReadWriteBackupXML).

#include <QtCore/QMetaType>
#include <QtCore/QString>

enum BackupTaskState : int {
    BackupWaiting = 0,     // queued; the scheduler may start it
    BackupDownloading = 1, // its download runs
    BackupFailed = 2,      // its download failed; started again only by the operator
    BackupPaused = 3,      // paused by the operator or read back from the file
};

struct BackupTaskInfo
{
    // The task key: uid, "_", startTime, "_", endTime.
    QString uuid;
    QString uid;
    QString startTime; // "yyyy-MM-dd hh:mm:ss"
    QString endTime;
    // How far the download has come: where a continued download resumes.
    QString currTime;
    QString size;
    // The target path without extension.
    QString dir;
    // The progress: "0%" for a new task, then the bare number.
    QString precent;
    QString channelName;
    // The status text of the running list (translated).
    QString remark;
    // "1" main stream, anything else the secondary.
    QString streamId;
    int state = BackupPaused;

    static QString makeKey(const QString &uid, const QString &startTime, const QString &endTime)
    {
        return uid + QLatin1Char('_') + startTime + QLatin1Char('_') + endTime;
    }
};

Q_DECLARE_METATYPE(BackupTaskInfo)
