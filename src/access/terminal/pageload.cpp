/*
 * Numbers each page request so that only the newest one's answer reaches the list, and keeps the
 * cover and page bar in step.
 */
#include "access/terminal/pageload.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"

#include <QtCore/QSignalBlocker>

int PageLoad::begin()
{
    m_loading->start(0);
    return ++m_serial;
}

void PageLoad::drop()
{
    ++m_serial;
    m_loading->stop();
    showFigures(0, 1, m_paging->getCurPageSize(), 0);
}

PageLoad::Outcome PageLoad::settle(int serial, int code)
{
    // Leaves the cover alone: after serials 1 and 2, answer 1 must not uncover the list while 2 is
    // out.
    if (serial != m_serial)
        return Stale;
    m_loading->stop();
    if (code != 0) {
        m_tab->setTips(ClientRequestError(code).text(), 2);
        return Failed;
    }
    return Loaded;
}

void PageLoad::showFigures(int pageCount, int pageNo, int pageSize, int total)
{
    const QSignalBlocker blocker(m_paging);
    m_paging->setPageInfo(pageCount, pageNo, pageSize, total);
}
