#pragma once

// The face pictures of a person export. Each person's pictures go into
// "pic/<library path>/<name>_<number>/" beside the workbook, queued to the
// client library's transfer thread a few hundred persons a turn of the
// event loop (each folder costs a few file system calls); a download
// refused for want of a connection is offered again from a timer, a few
// times. A person is settled once: succeeded when every picture came,
// failed when one did not or its folder would leave "pic/". GUI thread only.

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

#include <string>
#include <vector>

class QTimer;

class ExportPictureQueue : public QObject
{
    Q_OBJECT
public:
    // How far one person's pictures are.
    struct PersonState
    {
        int pending = 0;
        bool failed = false;
        bool counted = false;
        QString folder; // relative to the workbook; empty without pictures
    };
    // A person to export: the library's path of names (from the exported
    // library down), the name and number its folder is named after, and the
    // server paths of its faces.
    struct Person
    {
        int id = 0;
        QString library;
        QString name;
        QString number;
        std::vector<std::string> faces;
    };

    explicit ExportPictureQueue(QObject *parent);
    ~ExportPictureQueue() override;

    // For tests: the pause before a refused download is offered again (3 s).
    static void setRetryMs(int ms);
    // One folder or file name taken from server data: separators and control
    // characters become "_", and a name of dots alone (".", "..") or nothing
    // becomes "_", so it can only name an entry of the folder it is put in.
    static QString cleanName(const QString &name);
    // A library path of names joined by "/", each name cleaned; empty parts dropped.
    static QString cleanLibraryPath(const QString &path);

    // Forgets an earlier export's persons and queues these (each once in
    // the list) for the workbook at workbookPath, from the next turn of the
    // event loop on.
    void start(const std::vector<Person> &persons, const QString &workbookPath);
    // Stops queueing and offering: pictures still out count as failed, and
    // their late reports change nothing.
    void stop();
    // A person's state (the default for one never queued).
    PersonState state(int id) const { return m_persons.value(id); }
    int pending() const { return m_downloads.size(); }

Q_SIGNALS:
    // A picture reported, or one was offered again: the export is moving.
    void moved();
    // Persons of the export, settled as failed and as succeeded so far.
    void progress(int total, int failed, int succeeded);
    // Every person is queued and every picture has reported.
    void drained();

private:
    struct Download
    {
        int personId = 0;
        QString path; // relative to the workbook
        QString local;
        QString remote;
        int offers = 0;
    };
    void queueSome();
    void offer(quintptr key, long handle);
    void offerRefused();
    void finishDownload(quintptr key, bool ok);
    void settle(int id);

    std::vector<Person> m_queue;
    size_t m_queued = 0; // persons of m_queue whose pictures are queued
    bool m_queueing = false;
    QString m_workbook;
    QString m_picRoot; // absolute "<workbook folder>/pic"
    QHash<int, PersonState> m_persons;
    // Keyed by the user data handed to the transfer thread: an event whose
    // key is not here (an earlier export's, or a picture already settled)
    // changes nothing.
    QHash<quintptr, Download> m_downloads;
    quintptr m_nextKey = 1;
    QList<quintptr> m_refused;
    int m_total = 0;
    int m_succeeded = 0;
    int m_failed = 0;
    QTimer *m_step;
    QTimer *m_retry;
};
