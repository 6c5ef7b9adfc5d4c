#pragma once

// What the upload and clock tabs share: the filter button with its dialog
// and chips, the paged table under it, the loading cover, the progress
// dialog; a page asked drops the answer of any page asked before it.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QVector>

class FilterChips;
class QPushButton;
class QVBoxLayout;
class UploadProgressDialog;
class ZNLoaddingWidget;
class ZNPageToolView;
class ZNTableView;
struct ZNTableColumn;
struct ZNTableData;
using ZNTableRow = QVector<ZNTableData>;

class AccessListTab : public BaseWidget
{
    Q_OBJECT
public:
    explicit AccessListTab(QWidget *parent = nullptr);

    // Loads that page (from 1; below 1 is 1) of that size (at least 10).
    virtual void slotGoToPage(int pageNum, int pageSize) = 0;

    UploadProgressDialog *progressDialog() const { return m_progress; }
    FilterChips *filterChips() const { return m_filter; }

Q_SIGNALS:
    // A page's answer was shown (code 0) or refused.
    void pageLoaded(int code);

protected:
    // The filter button the subclass puts in its top row.
    QPushButton *filterButton() const { return m_filterButton; }
    // The table and its paging bar at the end of the tab's layout, then the
    // filter, the loading cover and the progress dialog.
    void addList(QVBoxLayout *layout, const QVector<ZNTableColumn> &columns);
    void retranslateList(const QVector<ZNTableColumn> &columns);
    // The first show relabels the list when the language changed before it.
    void doAfterWidgetShow() override;

    // The organisations and name of the current filter.
    std::vector<int> filterOrgIds() const;
    std::string filterDeviceName() const;

    // Before a page's request: the request's number.
    int pageAsked();
    bool isLatestPage(int asked) const { return asked == m_pageRequest; }
    // At its answer: false when a later page was asked (the answer is
    // dropped); a failure is shown and told.
    bool pageAnswered(int asked, int code);
    // A cell of a shown row (named by its key) whose text is the
    // translation of its source, a text key or a name that may be one.
    struct TranslatedCell
    {
        QString rowKey;
        int column = 0;
        QString source;
    };
    // The page's rows and figures shown; a language change writes the
    // translated cells again, in place, so the ticks stay.
    void showPage(const QVector<ZNTableRow> &rows, int pageCount, int pageNum, int pageSize, int total,
                  const QVector<TranslatedCell> &translated = {});
    // The reason of a refused request, by its code, as a warning over the tab.
    void showFailure(int code);

    ZNTableView *m_table = nullptr;
    ZNPageToolView *m_pages = nullptr;

private:
    void connectPages();

    QVector<TranslatedCell> m_translated; // of the page shown
    bool m_firstShowPending = true;
    bool m_relabelOnShow = false; // the language changed before the first show
    int m_pageRequest = 0;
    QPushButton *m_filterButton = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;
    FilterChips *m_filter = nullptr;
    UploadProgressDialog *m_progress = nullptr;
};
