#pragma once

// What the two permission queries share: the upper list with its filter
// button and chips, the lower list of the row clicked above with its
// export, both paged, and the export walking every page of the lower list
// one after another with its progress shown. The workbook write is checked,
// failed pages are told, and the progress closes on every path.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QVariant>

#include <functional>

class DevProgressDialog;
class FilterTipsLab;
class PagedTable;
class QLabel;
class QPushButton;

class PermissionQueryPage : public BaseWidget
{
    Q_OBJECT
public:
    PagedTable *upper() const { return m_upper; }
    PagedTable *lower() const { return m_lower; }
    // The chips shown, in their order: text, key.
    QList<QPair<QString, QString>> chips() const;

Q_SIGNALS:
    // An export ended: ok when the workbook was written; failedPages pages
    // could not be read (their rows are missing from it).
    void exportFinished(bool ok, int failedPages);

protected:
    // upperName and lowerName name the two tables and their bars
    // ("widgetPersonTable" / "widgetPersonPageTool", ...).
    PermissionQueryPage(QWidget *parent, const char *upperLabel, const char *upperTable, const char *upperBar,
                        const char *lowerLabel, const char *lowerTable, const char *lowerBar);

    virtual void upperGoToPage(int pageNum, int pageSize) = 0;
    virtual void lowerGoToPage(int pageNum, int pageSize) = 0;
    virtual void openFilter() = 0;
    virtual void chipClosed(const QString &key) = 0;

    // Replaces the chips: (text, key) in order, laid out right to left left
    // of the filter button.
    void setChips(const QList<QPair<QString, QString>> &chips);
    // Shows the filter dialog under the button (right edges aligned), or
    // hides it when shown.
    void toggleBelowFilterButton(QWidget *dialog);

    // One page of the export: fetch asks page pageNum (50 rows) and calls
    // back once with the code, the page count, the total and the rows it
    // added to what the subclass gathers.
    using PageAnswer = std::function<void(int code, int pageCount, int total, int rows)>;
    using PageFetch = std::function<void(int pageNum, PageAnswer answer)>;
    using Rows = QList<QList<QVariant>>;
    // Asks where to save (proposing baseName_<time>.xlsx), walks the pages
    // and writes the rows rows() gives once all came.
    void exportPages(const QString &baseName, PageFetch fetch, std::function<Rows()> rows);
    bool isExporting() const { return m_exporting; }

    void showFailure(int code);
    // Reads the person libraries' names (every call: a page shown again
    // sees renamed libraries), then runs ready.
    void readLibraries(std::function<void()> ready);
    // The library's name as stored (a "TK_" key stays a key), "" when unknown.
    QString libraryName(int libraryId) const { return m_libraries.value(libraryId); }
    void retranslateCommon(const char *upperKey, const char *lowerKey);

    QLabel *m_upperLabel = nullptr;
    QLabel *m_lowerLabel = nullptr;
    QPushButton *m_filterButton = nullptr;
    QPushButton *m_export = nullptr;
    QPushButton *m_print = nullptr;
    PagedTable *m_upper = nullptr;
    PagedTable *m_lower = nullptr;
    DevProgressDialog *m_progress = nullptr;

private:
    void layOutChips();

    QList<FilterTipsLab *> m_chips;
    QHash<int, QString> m_libraries;
    bool m_exporting = false;
};
