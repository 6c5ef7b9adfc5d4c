#pragma once

// Files for face-panel terminals (MQTT certificates, scene pictures and
// tones) go to the platform's "face-panel/Tmp/" under their own names, which
// the terminals' records give: each name is asked of the server first
// (TelvarFileUploadNameRequestMessage with the file's name), so a user with
// the configuration page uploads only to names the server handed out, then
// the files go in one upload (FileRequest). Nothing waits on the network;
// one finished signal ends each start.

#include <QtCore/QObject>
#include <QtCore/QStringList>

class FacePanelUpload : public QObject
{
    Q_OBJECT
public:
    explicit FacePanelUpload(QObject *parent = nullptr);
    ~FacePanelUpload() override;

    // A local file's name on the platform: the part after the last '/' or
    // '\', reduced to letters, digits, '.', '_' and '-', without leading
    // dots, at most 64 characters; empty when nothing usable is left.
    static QString plainName(const QString &localPath);
    // The platform path of a plain name.
    static QString platformPath(const QString &name);

    // Uploads the files (local paths, each with a usable name), replacing a
    // start still running (whose signal then never comes).
    void start(const QStringList &localPaths);
    // Drops a start still running: its signal never comes (the transfer of a
    // file already under way ends on its own, unheard).
    void cancel();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    // Over all files, 0 to 100.
    void progress(int percent);
    // ok: every file is on the platform under remoteNames (in the order
    // given); else error is the reason shown.
    void finished(bool ok, const QString &error, const QStringList &remoteNames);

private:
    void askName(int index);
    void transfer();
    void end(bool ok, const QString &error);

    QStringList m_local;
    QStringList m_remote;
    bool m_running = false;
    quint64 m_ticket = 0;
    quint64 m_upload = 0;
};
