#pragma once

// Exports every over-temperature alarm of a condition to an xlsx workbook
// with each alarm's snapshot and matched person's picture in its row.
//
// The pages of the condition are asked 50 alarms at a time; the two pictures
// of each alarm come from its analysis server through FileRequest;
// the workbook is written once, after the last page was asked and every
// transfer has ended, to a temporary file renamed into place. A page that
// cannot be read ends the export with its error and no workbook; a condition
// without alarms writes no file. Rows follow the order in which transfers
// ended; an alarm whose analysis server cannot be reached is counted as
// failed and left out.

#include "alarm/alarmrecords.h"
#include "clientlib/core/filerequest.h"
#include "message/alarmmessages.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

class DevProgressDialog;
class QWidget;

class OverTemperatureExport : public QObject
{
    Q_OBJECT
public:
    // Alarms asked per page.
    static constexpr int kPageSize = 50;

    // owner: parent of the progress dialog and of messages.
    explicit OverTemperatureExport(QWidget *owner);
    ~OverTemperatureExport() override;

    // "<folder>/OverTemperatureAlarmExport_<yyyyMMdd_hhmmss>.xlsx"
    static QString defaultFileName(const QString &folder);

    // Starts an export into path with the page query request (its page
    // fields are the export's) and returns; the pages are asked without
    // waiting. False, with the reason shown, when it did not start (a folder
    // that cannot be written); finished follows in every case, also for no
    // alarms or a failed page.
    bool start(const QString &path, const TelvarGetOverTemperatureAlarmRequestMessage &request);
    // A new search ends a running export; its late transfers are ignored.
    void cancel();
    bool isRunning() const { return m_running; }

    int total() const { return m_total; }
    int failed() const { return m_failed; }
    int succeeded() const { return m_succeeded; }
    DevProgressDialog *progressDialog() const { return m_progress; }

    // The workbook's rows (titles first) of the given alarms and pictures.
    static QList<QList<QVariant>> workbookRows(const QList<AlarmPictureRecord> &pictures,
                                               const QMap<int, OverTemperatureAlarmRecord> &records);

Q_SIGNALS:
    // written: the workbook is at path; otherwise message says why not.
    void finished(bool written, const QString &path, const QString &message);

private:
    // Asks page (from 1); its answer queues the page's pictures and asks the next.
    void askPage(int page);
    void queuePictures(const std::vector<OverTemperatureAlarmRecord> &records);
    // The pictures of a pending alarm ended (each file's code in result).
    void picturesEnded(int key, const FileResult &result);
    void checkCompletion();
    void finish(bool written, const QString &message);

    struct Pending
    {
        AlarmPictureRecord pictures;
    };

    QWidget *m_owner;
    DevProgressDialog *m_progress;
    bool m_running = false;
    bool m_allAsked = false;
    int m_total = 0;
    int m_failed = 0;
    int m_succeeded = 0;
    QString m_path;
    TelvarGetOverTemperatureAlarmRequestMessage m_request;
    int m_pageCount = 1;
    // The page still asked, 0 for none.
    quint64 m_pageTicket = 0;
    QMap<int, OverTemperatureAlarmRecord> m_records;
    QList<AlarmPictureRecord> m_exported;
    QHash<int, Pending> m_pending;
    int m_nextKey = 0;
};
