#pragma once

// The local cache of map pictures: the folder "maps" of the configuration
// directory, one file per picture under the last part of its server name
// (kept inside the folder whatever the server sent), and the download of a
// missing one through the map manager, watched every 100 ms and ended with
// one downloadFinished: 0 when the picture is in the cache, else the
// manager's error code. A new picture is uploaded the same way (one
// uploadFinished; every end closes the transfer, so a failed one never
// blocks the next) and kept in the cache under its server name, so the
// uploader does not fetch it again. One transfer of each kind at a time per
// object; GUI thread.

#include <QtCore/QObject>
#include <QtCore/QString>

class MapUtil : public QObject
{
    Q_OBJECT
public:
    explicit MapUtil(QObject *parent = nullptr);
    ~MapUtil() override;

    // Absolute; made (0700) when missing.
    static QString getLocalMapDir();
    // Empty when the name is empty or would leave the folder.
    static QString getLocalMapPath(const QString &fileName);
    static bool isLocalMapExist(const QString &fileName);
    // The server's name of a picture: its url, in the folder "maps/".
    static QString getRemoteMapPath(const QString &fileName);

    // False (no signal follows) when the transfer cannot be opened;
    // startError() tells why.
    bool startMapDownload(const QString &fileName);
    bool isDownloading() const { return m_timerId != 0; }
    // localFile to the server's remoteName (handed out by
    // DAXClientMapManager::newPictureName); false as for a download.
    bool startMapUpload(const QString &localFile, const QString &remoteName);
    bool isUploading() const { return m_uploadTimerId != 0; }
    // Why the last start failed: the manager's error, or a failure of its
    // own (a name outside the folder, a transfer of the kind under way).
    int startError() const { return m_startError; }

    static constexpr int kPollMs = 100;

Q_SIGNALS:
    void downloadFinished(int state);
    void uploadFinished(int state);

protected:
    void timerEvent(QTimerEvent *event) override;

private:
    void finish(int state);
    void finishUpload(int state);

    int m_timerId = 0;
    int m_uploadTimerId = 0;
    int m_startError = 0;
    QString m_uploadLocal;
    QString m_uploadRemote;
};
