#pragma once

// What every search page does around its search: the period, the search
// button that stops a running search (a short delay takes a double click
// as one press), the search's time-out, the loading cover, the page bar,
// the placeholder shown instead of an empty result and the tips that say
// how a search ended. The page keeps its form (object names, layout) and
// hands the parts it has; it sends its requests and fills its results
// itself, on the shell's signals.
//
// A search runs from begin() to finish(), stop(), a time-out or refuse();
// each ends it once: the button says "search" again and the tip tells why.
//
// A page of a list asked alone (no search button) goes through
// beginPage() and takePage(): a newer page drops the answer of an older
// one, the cover shows while one is asked, a failure shows as the page's
// tip and the bar takes each answer's figures without asking for a page.

#include <QtCore/QObject>

#include <functional>

class BaseWidget;
class PromptWidget;
class QAbstractButton;
class QDateTimeEdit;
class QStackedWidget;
class QTimer;
class SearchPeriod;
class ZNLoaddingWidget;
class ZNPageToolView;

class SearchPageShell : public QObject
{
    Q_OBJECT
public:
    struct Parts
    {
        QDateTimeEdit *start = nullptr; // with end: the period
        QDateTimeEdit *end = nullptr;
        QAbstractButton *search = nullptr;
        ZNPageToolView *pageBar = nullptr;
        ZNLoaddingWidget *cover = nullptr;
        // The results and, as another of its pages, the placeholder.
        QStackedWidget *results = nullptr;
        PromptWidget *placeholder = nullptr;
    };
    // The page a bar asks, made one the server takes.
    using PageRule = std::function<void(int &page, int &size)>;

    SearchPageShell(BaseWidget *page, const Parts &parts);

    SearchPeriod *period() const { return m_period; }
    ZNPageToolView *pageBar() const { return m_parts.pageBar; }

    // The press of the search button waits this long for a second one
    // (0: none).
    void setDebounce(int ms) { m_debounceMs = ms; }
    // A search not ended by then is stopped with "TK_TimeOut" (0: never).
    void setSearchTimeout(int ms) { m_timeoutMs = ms; }
    void setPageRule(PageRule rule) { m_pageRule = std::move(rule); }
    // Pages below 1 ask page 1; sizes below 10 become pageSize.
    static PageRule firstPageRule(int pageSize);

    bool isSearching() const { return m_searching; }
    // A search starts (or a new page of it): the button says stop, the
    // time-out starts again.
    void begin();
    // The search ended on its own: the tip says so (no tip for none).
    void finish(const char *tipKey = "TK_SearchFinished");
    // The search ended without its end: its tip (no tip for none) as a warning.
    void stop(const char *tipKey);
    // A request of the search was refused: "TK_GetFailed" with the reason.
    void refuse(int code);

    // The loading cover over the page.
    void cover(bool shown);
    // The bar's figures, without asking a page.
    void showPages(int pageCount, int page, int pageSize, int total);
    // The placeholder with its text, or the results.
    void showPlaceholder(const QString &text);
    void showResults();

    enum class PageAnswer { Stale, Failed, Loaded };
    // A page is asked: the serial its answer is taken with.
    int beginPage();
    // Any answer on its way is dropped; the bar shows no pages.
    void dropPage();
    // Whether serial is the page asked last (the cover goes when it is).
    bool takesPage(int serial);
    // What the answer of serial comes to; the bar follows a loaded page.
    template <class Answer>
    PageAnswer takePage(int serial, int code, const Answer &answer)
    {
        if (!takesPage(serial))
            return PageAnswer::Stale;
        if (code != 0) {
            pageFailed(code);
            return PageAnswer::Failed;
        }
        showPages(answer.get_page_count(), answer.get_page_no(), answer.get_page_size(), answer.get_total_count());
        return PageAnswer::Loaded;
    }

    // The button's, the bar's and the period's texts in the language chosen.
    void retranslate();

Q_SIGNALS:
    // The search button was pressed while no search runs.
    void searchAsked();
    // It was pressed while one ran: stopped with "TK_StopSearch".
    void stopAsked();
    // The running search was stopped with "TK_TimeOut".
    void timedOut();
    // The bar asks a page (by the page rule).
    void pageAsked(int page, int size);

private:
    void pressed();
    void ended();
    void pageFailed(int code);

    BaseWidget *m_page;
    Parts m_parts;
    SearchPeriod *m_period = nullptr;
    QTimer *m_debounce;
    QTimer *m_timeout;
    PageRule m_pageRule;
    int m_debounceMs = 0;
    int m_timeoutMs = 0;
    bool m_searching = false;
    int m_pageSerial = 0;
};
