#pragma once

// The face-panel and sync-strategy requests of page 30: the persons a
// face-panel terminal keeps, the sync strategies, their devices' sync states
// and the persons that failed. send() sends a request through ClientRequest
// and returns at once; exactly one of the callbacks runs later on the
// calling thread, never after context is gone. The manager keeps the code of
// the last answer (getLastErrorCode, getLastErrorString) and, after an answer
// that carries page figures, those figures as the answer served them
// (pageInfo), so a pager built from them asks for the rows that follow,
// whatever page size the request named. A failure is logged as
// "<request class> failed! <text>".

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientmanager.h"
#include "message/telvarmessage.h"

#include <functional>
#include <type_traits>
#include <utility>

class QObject;
class TelvarGetDeviceArchiveSyncFailArchiveRequestMessage;
class TelvarGetDeviceArchiveSyncFailArchiveResponseMessage;

// The page figures of the last paged answer; curPage from 1. The two
// further values are the pager's online and offline counts, which these
// lists do not have: always 0.
struct PageInfo
{
    int curPage = 1;
    int totalPage = 0;
    int pageSize = 50;
    int totalCount = 0;
    int otherA = 0;
    int otherB = 0;
};

namespace panelrequests {
// An answer that serves a page (it counts the pages).
template <class R, class = void>
struct HasPageCount : std::false_type
{
};
template <class R>
struct HasPageCount<R, std::void_t<decltype(std::declval<R>().get_page_count())>> : std::true_type
{
};
} // namespace panelrequests

class DAXPanelFaceLibManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    template <class Response>
    using Answered = std::function<void(Response &answer)>;
    using Failed = ClientRequest::Failed;

    static DAXPanelFaceLibManager *instance();

    const PageInfo &pageInfo() const { return m_page; }

    // Sends request, answered by a Response; resetPageOnFailure: a failure
    // sets the page figures to page 1 of 1, 50 a page, none in all.
    template <class Response>
    ClientRequest::Ticket send(const TelvarRequestMessage &request, QObject *context, Answered<Response> answered,
                               Failed failed, bool resetPageOnFailure = false);
    // The persons that failed a sync, a page; a failure resets the page figures.
    ClientRequest::Ticket viewFailedReason(const TelvarGetDeviceArchiveSyncFailArchiveRequestMessage &request,
                                           QObject *context,
                                           Answered<TelvarGetDeviceArchiveSyncFailArchiveResponseMessage> answered,
                                           Failed failed);

private:
    DAXPanelFaceLibManager();
    void keepPage(int pageNo, int pageCount, int pageSize, int totalCount);
    void noteFailure(const ClientRequestError &error, const QString &request, bool resetPage);

    PageInfo m_page;
};

template <class Response>
ClientRequest::Ticket DAXPanelFaceLibManager::send(const TelvarRequestMessage &request, QObject *context,
                                                   Answered<Response> answered, Failed failed,
                                                   bool resetPageOnFailure)
{
    return ClientRequest::send<Response>(
            request, context,
            [this, answered = std::move(answered)](Response &answer) {
                m_nLastResult = 0;
                if constexpr (panelrequests::HasPageCount<Response>::value)
                    keepPage(answer.get_page_no(), answer.get_page_count(), answer.get_page_size(),
                             answer.get_total_count());
                if (answered)
                    answered(answer);
            },
            [this, what = request.getClassName(), resetPageOnFailure,
             failed = std::move(failed)](const ClientRequestError &error) {
                noteFailure(error, what, resetPageOnFailure);
                if (failed)
                    failed(error);
            });
}
