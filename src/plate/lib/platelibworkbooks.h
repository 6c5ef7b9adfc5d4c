#pragma once

// The workbooks of the plate library page: an import, read and checked off
// the GUI thread, its plates then sent one add request after another, with
// a result workbook the operator may save; and an export walking every page
// of a library, written off the GUI thread. One runs at a time, its progress
// shown over the page; the questions and tips are the page's.

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <vector>

class BaseWidget;
class DevProgressDialog;
class LicensePlateLibTrreView;
class TelvarArchive;

class PlateLibWorkbooks : public QObject
{
    Q_OBJECT
public:
    // tree names the libraries of a row; page is the parent.
    PlateLibWorkbooks(BaseWidget *page, LicensePlateLibTrreView *tree);
    ~PlateLibWorkbooks() override;

    bool isTransferring() const { return m_transferring; }
    // Nothing while another runs.
    void importFile(const QString &path);
    // The plates of the library (and its sub-libraries when includeSub)
    // into the workbook at path; nothing while another runs.
    void exportLibrary(const QString &path, int libraryId, bool includeSub);

Q_SIGNALS:
    // An import sent plates: the list shows them before its outcome.
    void platesSent();
    // An export page of plates arrived (fetched so far), before the next is asked.
    void exportPageAnswered(int fetched);
    // An export ended: written, or refused with the tip shown.
    void exportFinished(bool ok);
    // An import ended: plates sent, of them added, rows refused before sending.
    void importFinished(int sent, int added, int refused);

private:
    struct ImportRun;
    void fetchExportPage(const QString &path, int page);
    void importNext();
    void finishImport();
    void showProgress(int total, int failed, int succeeded);
    void endProgress();

    BaseWidget *m_page;
    LicensePlateLibTrreView *m_tree;
    DevProgressDialog *m_progress = nullptr;
    bool m_transferring = false;
    // The export's library and its plates fetched so far.
    int m_libraryId = 0;
    bool m_includeSub = false;
    std::vector<TelvarArchive> m_exported;
    int m_exportTotal = 0;
    std::unique_ptr<ImportRun> m_import;
};
