#include "common/search/searchexportwalk.h"

#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/devprogressdialog.h"

#include <QtWidgets/QWidget>

SearchExportWalk::SearchExportWalk(QWidget *page) : QObject(page), m_pageWidget(page) {}

SearchExportWalk::~SearchExportWalk() = default;

void SearchExportWalk::start()
{
    if (m_running)
        return;
    m_running = true;
    m_page = 0;
    m_pageCount = -1;
    m_total = 0;
    m_walked = 0;
    m_done = 0;
    m_failed = 0;
    next();
}

void SearchExportWalk::retireContext()
{
    if (!m_context)
        return;
    // Transfers of the page still on their way are withdrawn; the context
    // goes later, as the walk moves on from inside one of its callbacks.
    if (m_counted < m_expected)
        FileRequest::cancelAll(m_context);
    m_context->deleteLater();
    m_context = nullptr;
}

void SearchExportWalk::next()
{
    retireContext();
    m_context = new QObject(this);
    m_expected = 0;
    m_counted = 0;
    ++m_page;
    if (m_ask)
        m_ask(m_page);
}

void SearchExportWalk::pageAnswered(int total, int pageCount, int items)
{
    if (!m_running)
        return;
    m_total = total;
    m_pageCount = pageCount;
    if (items <= 0) {
        end(Ending::EmptyPage);
        return;
    }
    m_expected = items;
    showProgress();
}

void SearchExportWalk::itemEnded(bool ok)
{
    if (!m_running)
        return;
    ++m_counted;
    ++(ok ? m_done : m_failed);
    showProgress();
    if (m_expected == 0 || m_counted < m_expected)
        return;
    m_walked += m_expected;
    const bool pagesWalked = m_pageCount >= 0 ? m_page >= m_pageCount : false;
    if (pagesWalked || m_walked >= m_total)
        end(Ending::Walked);
    else
        next();
}

void SearchExportWalk::pageFailed()
{
    if (m_running)
        end(Ending::Broken);
}

void SearchExportWalk::abort()
{
    if (m_running)
        end(Ending::Aborted);
}

void SearchExportWalk::end(Ending ending)
{
    m_running = false;
    // The page's transfers still on their way count for nothing.
    retireContext();
    delete m_progress.data();
    Q_EMIT ended(ending);
}

void SearchExportWalk::showProgress()
{
    if (!m_progress) {
        m_progress = new DevProgressDialog(m_pageWidget);
        if (!m_title.isEmpty())
            m_progress->setWindowTitle(m_title);
        m_progress->showAddProcessBar(0, m_total);
    }
    m_progress->changeProcess(m_total, m_failed, m_done);
}
