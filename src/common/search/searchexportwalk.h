#pragma once

// The walk of an export over every page of a search's result: page 1, then
// each next page once every item of the one before is counted (its
// picture came, failed or was not fetched), until the pages or the total
// are walked or a page comes empty. A progress dialog shows the items
// counted and failed. A page that cannot be read breaks the walk; the
// items counted stay. What the export writes is owner-only through its
// writer (OwnerOnly, util/atomicfile.h).
//
// The page asks each page itself (askPage) and hands the answer back
// (pageAnswered, or pageFailed); the items' transfers go under
// pageContext(), which goes with the page, so an aborted walk counts
// nothing more.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class DevProgressDialog;
class QWidget;

class SearchExportWalk : public QObject
{
    Q_OBJECT
public:
    enum class Ending { Walked, EmptyPage, Broken, Aborted };
    Q_ENUM(Ending)

    explicit SearchExportWalk(QWidget *page);
    ~SearchExportWalk() override;

    // Asks one page (1 on); the answer comes through pageAnswered.
    void setAskPage(std::function<void(int page)> ask) { m_ask = std::move(ask); }
    // The progress dialog's title.
    void setProgressTitle(const QString &title) { m_title = title; }

    bool isRunning() const { return m_running; }
    int page() const { return m_page; }
    int total() const { return m_total; }
    int doneCount() const { return m_done; }
    int failedCount() const { return m_failed; }
    // The transfers of the page being counted (null once the walk ended).
    QObject *pageContext() const { return m_context; }

    void start();
    // The page's answer, before its items end: the search's total, its
    // page count (-1 unknown) and the items of this page to count.
    void pageAnswered(int total, int pageCount, int items);
    // An item of the page ended.
    void itemEnded(bool ok);
    // The page could not be read.
    void pageFailed();
    // Ends the walk where it is.
    void abort();


Q_SIGNALS:
    // Once per walk; the counts stay readable.
    void ended(SearchExportWalk::Ending ending);

private:
    void next();
    void retireContext();
    void end(Ending ending);
    void showProgress();

    QWidget *m_pageWidget;
    std::function<void(int)> m_ask;
    QString m_title;
    QPointer<QObject> m_context;
    QPointer<DevProgressDialog> m_progress;
    bool m_running = false;
    int m_page = 0;
    int m_pageCount = -1;
    int m_total = 0;
    int m_walked = 0;
    int m_expected = 0;
    int m_counted = 0;
    int m_done = 0;
    int m_failed = 0;
};
