#include "common/search/searchexportpages.h"

void SearchExportPages::PageReply::answered(Rows rows, int pageCount, int total) const
{
    if (m_pages)
        m_pages->take(m_run, m_pageNo, std::move(rows), pageCount, total);
}

void SearchExportPages::PageReply::failed(const QString &why) const
{
    if (m_pages)
        m_pages->fail(m_run, why);
}

SearchExportPages::SearchExportPages(QObject *parent) : QObject(parent) {}

void SearchExportPages::start()
{
    ++m_run;
    m_running = true;
    m_ahead.clear();
    m_nextToAsk = 1;
    m_nextToHand = 1;
    m_pageCount = -1;
    m_inFlight = 0;
    m_handedOn = 0;
    // The page count comes with the first answer.
    ask(m_nextToAsk++);
}

void SearchExportPages::stop()
{
    ++m_run;
    m_running = false;
    m_ahead.clear();
}

void SearchExportPages::ask(int pageNo)
{
    ++m_inFlight;
    PageReply reply;
    reply.m_pages = this;
    reply.m_run = m_run;
    reply.m_pageNo = pageNo;
    if (m_ask)
        m_ask(pageNo, reply);
}

void SearchExportPages::take(int run, int pageNo, Rows rows, int pageCount, int total)
{
    if (run != m_run || !m_running)
        return;
    --m_inFlight;
    m_pageCount = pageCount;
    m_ahead[pageNo] = std::move(rows);
    // The pages out go on while this one is handed on.
    while (m_inFlight < kPagesInFlight && m_nextToAsk <= m_pageCount)
        ask(m_nextToAsk++);
    for (auto next = m_ahead.find(m_nextToHand); next != m_ahead.end(); next = m_ahead.find(m_nextToHand)) {
        Rows page = std::move(next->second);
        m_ahead.erase(next);
        ++m_nextToHand;
        m_handedOn += page.size();
        Q_EMIT this->rows(std::move(page), m_handedOn, total);
        if (run != m_run) // stopped by a receiver
            return;
    }
    if (m_inFlight == 0 && m_nextToAsk > m_pageCount) {
        m_running = false;
        Q_EMIT walked();
    }
}

void SearchExportPages::fail(int run, const QString &why)
{
    if (run != m_run || !m_running)
        return;
    stop();
    Q_EMIT failed(why);
}
