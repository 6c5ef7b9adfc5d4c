#pragma once

// The record download worker: fetches the recording of one task's range
// from its download address (ZNPlayer) slice by slice on a thread of its
// own and appends it to "<target>.ts.part", renamed to "<target>.ts" once the
// range is complete, so a partial download never looks finished. A paused
// worker closes its connection and waits; resumed (continuePlayVideo) it
// reconnects, with the latest address set, from where its file stands. A
// worker made for a task that already has a partial file appends to it
// after the last whole slice, which "<target>.ts.part.pieces" records (the
// time reached and the file's length then): bytes of a slice cut by a kill
// are cut off first, and a partial file without that record starts over.
// The files and the folders it makes are the owner's only.
//
// Progress goes to the receiver as DownloadProcessChangeEvent after every
// slice written (the reached time and percentage; 100 once renamed), a
// failure as DownloadProcessFailedEvent with the task key, after which the
// thread ends.
//
// Every public call comes from the thread that owns the worker.

#include <QtCore/QString>
#include <QtCore/QThread>

#include <memory>
#include <string>

class ZNPlayer;

class WorkThread : public QThread
{
    Q_OBJECT
public:
    explicit WorkThread(QObject *parent = nullptr);
    // Stops the thread and waits for it.
    ~WorkThread() override;

    // The extension of a finished download; the partial file adds ".part".
    static QString fileSuffix();

    void setPlayer(ZNPlayer *player);
    // The download address; a worker resumed later uses the address set last.
    void setFilePath(const std::string &url);
    // Where the events go; a receiver destroyed meanwhile gets nothing.
    void setVideoWidget(QObject *receiver);
    // The task key the events name: channel UID, "_", begin, "_", end.
    void setTaskKey(const QString &key);

    // Names the target (path without extension) and makes its folder.
    // recordArg: the caller's buffer hint, refused when 0 or less.
    bool startRecordMediaStream(const QString &target, const QString &channelName, const qint64 &recordArg);
    // Closes the target; the partial file stays for a later resume.
    bool stopRecordMediaStream();

    // True until startThread.
    bool getRunState() const;
    // Opens the player on the address; false when it is no download address.
    bool initPlayer();
    void startThread();
    // Resumes a paused worker from where its file stands. 0, or -1 when the
    // address set last is no download address.
    int continuePlayVideo(const QString &unused);
    // Pauses after the slice under way. 0.
    int pauseVideo();
    // Ends the thread (a slice under way is dropped) and waits for it.
    void stopThread();

protected:
    void run() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
