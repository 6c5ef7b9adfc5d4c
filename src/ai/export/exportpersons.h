#pragma once

// The export dialog of the person library page: the empty person sheet the
// import expects (the template), or every person of a library and of all
// libraries below it written as a person sheet with their face pictures in
// "pic/" beside it, which the import reads back.
//
// An export runs in steps that each return to the event loop: the persons
// are fetched a page of 100 at a time, the pictures are queued a few hundred
// at a time to the client library's transfer thread, and the workbook is
// written on a worker. It ends once every queued picture has reported (at
// once when none was queued), or 20 s after the last transfer news; either
// way it reports exactly once through exportSuccess, and a workbook that
// could not be written is a failure.
//
// The same road exports the persons of a recorder's libraries
// (setRecorderSource, AINVRExportPersons): the recorder answers a query with
// its page figures and pushes the page's persons in batches, which the
// recorder page hands to nvrArchivesDownloadNotifyMessage; the next page is
// asked at each page's end record. Every received person makes one row,
// whether or not it has pictures or shares a number with another. The
// 20 s quiet time runs from the first query.

#include "clientlib/excel/excelhelper.h"
#include "clientlib/widgets/zndialog.h"
#include "dm/aiimportrecords.h"

#include <QtCore/QHash>
#include <QtCore/QString>

#include <memory>
#include <vector>

class DevProgressDialog;
class TelvarGetArchiveResponseMessage;

class ExportPersons : public ZNDialog
{
    Q_OBJECT
public:
    explicit ExportPersons(QWidget *parent = nullptr);
    ~ExportPersons() override;

    void initForm() override;
    void retranslateUi() override;
    // Closed while the export's first questions are out: the export is dropped.
    void doAfterWidgetHide() override;

    void setShowGuardian(bool show);
    // Library id -> that library's path of names, counted from the exported
    // library; the exported libraries are its keys.
    void setGroupMap(const QHash<int, QString> &groups);
    QHash<int, QString> groupMap() const;
    QList<int> groupIds() const;

    // Exports the persons of these libraries of a recorder instead of
    // platform libraries (names and ids in the same order).
    void setRecorderSource(int deviceId, const QStringList &libraryNames, const QList<int> &libraryIds);
    bool isRecorderSource() const;
    // One batch of the recorder's persons for the export's current query;
    // batches while no recorder page is awaited change nothing.
    void nvrArchivesDownloadNotifyMessage(const std::vector<ST_MSGNvrPersonIndex> &batch);
    // Rows of the workbook so far (the title row first); for tests.
    int personCount() const;

    // For tests: the quiet time after which an export is written with what
    // it has (20 s), and the pause before a refused download is offered again.
    static void setInactivityMs(int ms);
    static void setRetryMs(int ms);
    bool isExporting() const;
    DevProgressDialog *progressDialog() const;
    QString exportPath() const;
    int pendingDownloads() const;

Q_SIGNALS:
    // After the workbook was written: true for the template and a complete
    // export; false for an export written on inactivity or one that could
    // not be written.
    void exportSuccess(const bool &ok);

public Q_SLOTS:
    void on_pushButtonExportPersonsTemplet_clicked();
    void on_pushButtonExportPersons_clicked();
    void on_pushButtonClose_clicked();
    void on_pushButtoncancel_clicked();
    void importTimeout();
    void wirteExcel(const bool &ok);

private:
    // The questions before the first page, each chained in the answer of
    // the one before: person types, libraries, the first page.
    void askPersonTypes();
    void askLibraries();
    void askFirstPage();
    // An export that ends before its first page: the tip, the button back.
    void refuseExport(const QString &tip);
    void takePage(const TelvarGetArchiveResponseMessage &response);
    void fetchNextPage();
    void startRecorderExport(const QString &path);
    void askRecorderPage(int page);
    void takeRecorderPerson(const ST_MSGNvrPersonIndex &person);
    void startQueueing();
    ExcelDataList buildRows() const;

    class Private;
    std::unique_ptr<Private> d;
};
