#pragma once

// The pages of a search's result fetched ahead for an export whose pages
// carry everything it writes (a report's rows, no picture to fetch per
// item): page 1, then up to kPagesInFlight pages out at once, so the server
// judges the next pages while the export writes what came. Each page's rows
// are handed on in page order as soon as it and every page before it are
// in (rows()), until the result's last page (walked()) or the first page
// that cannot be read (failed()). Answers of a stopped or failed walk count
// for nothing.
//
// The export asks each page itself (setAskPage) and answers through the
// PageReply it is given, from the page's request callbacks.

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <functional>
#include <map>

class SearchExportPages : public QObject
{
    Q_OBJECT
public:
    using Rows = QList<QList<QVariant>>;
    // Requests out at once.
    static constexpr int kPagesInFlight = 4;

    // How the export answers one page asked; a copy may outlive the walk.
    class PageReply
    {
    public:
        // The page's rows, with the result's page count and total of rows.
        void answered(Rows rows, int pageCount, int total) const;
        void failed(const QString &why) const;

    private:
        friend class SearchExportPages;
        QPointer<SearchExportPages> m_pages;
        int m_run = 0;
        int m_pageNo = 0;
    };

    explicit SearchExportPages(QObject *parent = nullptr);

    // Asks page pageNo (1 on) and answers through reply.
    void setAskPage(std::function<void(int pageNo, const PageReply &reply)> ask) { m_ask = std::move(ask); }
    void start();
    // Ends the walk where it is; nothing more is handed on.
    void stop();
    bool isRunning() const { return m_running; }

Q_SIGNALS:
    // The next page's rows in page order, with the rows handed on so far
    // and the result's total.
    void rows(SearchExportPages::Rows rows, int handedOn, int total);
    // Every page of the result was handed on.
    void walked();
    void failed(const QString &why);

private:
    void ask(int pageNo);
    void take(int run, int pageNo, Rows rows, int pageCount, int total);
    void fail(int run, const QString &why);

    std::function<void(int, const PageReply &)> m_ask;
    // Pages answered before one still out, by number, until their turn.
    std::map<int, Rows> m_ahead;
    bool m_running = false;
    int m_run = 0;
    int m_nextToAsk = 1;
    int m_nextToHand = 1;
    // As the last answer counts them (-1 before it).
    int m_pageCount = -1;
    int m_inFlight = 0;
    int m_handedOn = 0;
};
