/*
 * Holds the state a search page's button, time-out, cover, page bar and placeholder share, and
 * turns their events into signals for the page. A click passes through the debounce timer to
 * pressed(), which emits searchAsked(), or stops a running search and emits stopAsked(). The page
 * must call begin() itself, as asking does not set m_searching; finish(), stop() and refuse() all
 * reset through ended(). List pages run apart from that: m_pageSerial ties an answer to the newest
 * beginPage(). Parts may be null and are tested before use, but page must be valid.
 */
#include "common/search/searchpageshell.h"

#include "common/promptwidget.h"
#include "common/search/searchperiod.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"

#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QStackedWidget>

namespace {

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

SearchPageShell::SearchPageShell(BaseWidget *page, const Parts &parts)
    : QObject(page), m_page(page), m_parts(parts), m_debounce(new QTimer(this)), m_timeout(new QTimer(this))
{
    m_debounce->setSingleShot(true);
    m_timeout->setSingleShot(true);
    if (m_parts.start && m_parts.end)
        m_period = new SearchPeriod(m_parts.start, m_parts.end, this);
    if (m_parts.search)
        connect(m_parts.search, &QAbstractButton::clicked, this, [this] {
            // Starting a running timer begins its wait anew: with a 300 ms delay, clicks at 0 and
            // 100 ms give one pressed() at 400 ms.
            if (m_debounceMs > 0)
                m_debounce->start(m_debounceMs);
            else
                pressed();
        });
    connect(m_debounce, &QTimer::timeout, this, &SearchPageShell::pressed);
    connect(m_timeout, &QTimer::timeout, this, [this] {
        if (!m_searching)
            return;
        // The shell is idle again before the signal goes out, so a slot that calls begin() is not
        // undone afterwards.
        stop("TK_TimeOut");
        Q_EMIT timedOut();
    });
    if (m_parts.pageBar)
        connect(m_parts.pageBar, &ZNPageToolView::signalGoToPage, this, [this](int page, int size) {
            // The rule gets this lambda's own page and size by reference, so what it changes is
            // what pageAsked() carries.
            if (m_pageRule)
                m_pageRule(page, size);
            Q_EMIT pageAsked(page, size);
        });
}

SearchPageShell::PageRule SearchPageShell::firstPageRule(int pageSize)
{
    // With pageSize 20, page 0 and size 50 become 1 and 20, while page 3 and size 5 become 3 and
    // 20.
    return [pageSize](int &page, int &size) {
        if (page < 1) {
            page = 1;
            size = pageSize;
        } else if (size < 10) {
            size = pageSize;
        }
    };
}

void SearchPageShell::pressed()
{
    m_debounce->stop();
    if (!m_searching) {
        Q_EMIT searchAsked();
        return;
    }
    stop("TK_StopSearch");
    Q_EMIT stopAsked();
}

void SearchPageShell::begin()
{
    m_searching = true;
    if (m_timeoutMs > 0)
        m_timeout->start(m_timeoutMs);
    if (m_parts.search)
        m_parts.search->setText(tk("TK_StopSearch"));
}

void SearchPageShell::ended()
{
    m_searching = false;
    m_timeout->stop();
    cover(false);
    if (m_parts.search)
        m_parts.search->setText(tk("TK_Search"));
}

void SearchPageShell::finish(const char *tipKey)
{
    ended();
    if (tipKey)
        m_page->setTips(tk(tipKey), 1);
}

void SearchPageShell::stop(const char *tipKey)
{
    ended();
    if (tipKey)
        m_page->setTips(tk(tipKey), 2);
}

void SearchPageShell::refuse(int code)
{
    ended();
    m_page->setTips(tk("TK_GetFailed") + ClientRequestError(code).text(), 3);
}

void SearchPageShell::cover(bool shown)
{
    if (!m_parts.cover)
        return;
    if (shown)
        m_parts.cover->start(0);
    else
        m_parts.cover->stop();
}

void SearchPageShell::showPages(int pageCount, int page, int pageSize, int total)
{
    if (!m_parts.pageBar)
        return;
    // Without the blocker, a signalGoToPage raised while the figures are set would come back as a
    // page request.
    const QSignalBlocker block(m_parts.pageBar);
    m_parts.pageBar->setPageInfo(pageCount, page, std::max(1, pageSize), total);
}

void SearchPageShell::showPlaceholder(const QString &text)
{
    if (!m_parts.results || !m_parts.placeholder)
        return;
    m_parts.placeholder->setPromptText(text);
    m_parts.results->setCurrentWidget(m_parts.placeholder);
}

void SearchPageShell::showResults()
{
    // Picks the page beside the placeholder: index 1 when the placeholder is at 0, else 0, also
    // when it is not in the stack.
    if (m_parts.results)
        m_parts.results->setCurrentIndex(m_parts.results->indexOf(m_parts.placeholder) == 0 ? 1 : 0);
}

int SearchPageShell::beginPage()
{
    cover(true);
    return ++m_pageSerial;
}

void SearchPageShell::dropPage()
{
    // A new serial makes takesPage() turn down an answer still on its way.
    ++m_pageSerial;
    cover(false);
    if (m_parts.pageBar)
        showPages(0, 1, m_parts.pageBar->getCurPageSize(), 0);
}

bool SearchPageShell::takesPage(int serial)
{
    // The cover stays up for an old answer, because the newer page is still being waited for.
    if (serial != m_pageSerial)
        return false;
    cover(false);
    return true;
}

void SearchPageShell::pageFailed(int code)
{
    m_page->setTips(ClientRequestError(code).text(), 2);
}

void SearchPageShell::retranslate()
{
    if (m_parts.search)
        m_parts.search->setText(tk(m_searching ? "TK_StopSearch" : "TK_Search"));
    if (m_parts.pageBar)
        m_parts.pageBar->translatePageTool();
    if (m_period)
        m_period->retranslate();
}
