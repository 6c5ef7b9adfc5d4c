#pragma once

// One analysis server's part of a face search by picture. It asks the
// server for a sample name, copies the picture into the snapshot cache,
// uploads it, sends the search naming the server (every analysis server is
// reached through the session's connection; the request's iau_uid tells
// them apart) and follows that server's pushed batches of hits until its
// end batch. Any failure (no handle, an empty path, the name, copy or
// upload, the request) or the server's silence for timeoutMs after the
// upload ends this part at once with a tip; finished() comes exactly once.
// Requests go through ClientRequest: nothing here waits on the network.

#include "message/snapmessages.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <string>
#include <vector>

class QTimer;
class TelvarSearchSnapFaceNotifyMessage;

class IAUSearch : public QObject
{
    Q_OBJECT
public:
    enum State { Running = 0, Failed = 1, Ended = 2 };

    IAUSearch(const std::string &iauUid, long handle, std::vector<std::string> channelUids, QObject *parent);
    ~IAUSearch() override;

    // request: the conditions (time, temperature, similarity, page); this
    // server's cameras, uid and uploaded sample replace what it names.
    void start(const QString &picturePath, const TelvarSearchSnapFaceRequestMessage &request);
    // Asks the server to stop and ends this part (state Ended); later
    // batches are ignored.
    void stop();

    State state() const { return m_state; }
    // The server's total as its end batch told it (0 before).
    int total() const { return m_total; }
    // Hits handed on so far.
    int received() const { return m_received; }
    QString uid() const { return QString::fromStdString(m_uid); }
    long handle() const { return m_handle; }
    const std::vector<std::string> &channelUids() const { return m_channels; }

    // Silence allowed after the upload before the server's part fails.
    static int timeoutMs();
    static void setTimeoutMs(int ms);

Q_SIGNALS:
    // Hits of one batch, the end batch's included.
    void hitsReceived(const TelvarSearchSnapFaceInfoList &hits);
    // The part ended (Failed or Ended); tipKey names the failure's tip
    // ("TK_UploadFailed", "TK_TimeOut", ...), empty when it ended well;
    // detail is the server's error text of a refused request.
    void finished(int state, const QString &tipKey, const QString &detail);

private:
    void upload(const std::string &remote);
    void uploaded(bool ok, int code);
    void search();
    void onNotice(const TelvarSearchSnapFaceNotifyMessage &notice);
    void finish(State state, const QString &tipKey, const QString &detail = QString());

    std::string m_uid;
    long m_handle;
    std::vector<std::string> m_channels;
    QString m_picture;
    TelvarSearchSnapFaceRequestMessage m_request;
    std::string m_remote;
    QString m_local;
    State m_state = Running;
    int m_total = 0;
    int m_received = 0;
    // The server's search, once its answer came (0 before); batches that
    // come before the answer wait in m_early.
    int m_searchId = 0;
    bool m_answered = false;
    std::vector<TelvarSearchSnapFaceNotifyMessage> m_early;
    QTimer *m_timeout;
};
