#pragma once

// The face-panel and sync-strategy requests of page 30: the persons a
// face-panel terminal keeps, the sync strategies, their devices' sync states
// and the persons that failed. Each method sends its request through
// ClientRequest and returns at once; exactly one of the callbacks runs later
// on the calling thread, never after context is gone. The manager keeps the
// code of the last answer (getLastErrorCode, getLastErrorString) and, after
// a paged answer, its page figures as the answer served them (pageInfo), so
// a pager built from them asks for the rows that follow, whatever page size
// the request named. A failure is logged as "<method> failed! <text>".

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientmanager.h"

#include <functional>

class QObject;
class TelvarGetFacePanelArchivesRequestMessage;
class TelvarGetFacePanelArchivesResponseMessage;
class TelvarAddDeviceArchiveSyncStrategyRequestMessage;
class TelvarAddDeviceArchiveSyncStrategyResponseMessage;
class TelvarSetDeviceArchiveSyncStrategyRequestMessage;
class TelvarSetDeviceArchiveSyncStrategyResponseMessage;
class TelvarDelDeviceArchiveSyncStrategyRequestMessage;
class TelvarDelDeviceArchiveSyncStrategyResponseMessage;
class TelvarGetDeviceArchiveSyncStrategyRequestMessage;
class TelvarGetDeviceArchiveSyncStrategyResponseMessage;
class TelvarGetDeviceArchiveSyncStrategyIDRequestMessage;
class TelvarGetDeviceArchiveSyncStrategyIDResponseMessage;
class TelvarGetDeviceArchiveSyncInfoRequestMessage;
class TelvarGetDeviceArchiveSyncInfoResponseMessage;
class TelvarSetDeviceArchiveSyncInfoRequestMessage;
class TelvarSetDeviceArchiveSyncInfoResponseMessage;
class TelvarGetDeviceArchiveSyncFailArchiveRequestMessage;
class TelvarGetDeviceArchiveSyncFailArchiveResponseMessage;
class TelvarSetFacePanelResetFaceArchivesRequestMessage;
class TelvarSetFacePanelResetFaceArchivesResponseMessage;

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

class DAXPanelFaceLibManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    template <class Response>
    using Answered = std::function<void(Response &answer)>;
    using Failed = ClientRequest::Failed;

    static DAXPanelFaceLibManager *instance();

    const PageInfo &pageInfo() const { return m_page; }

    ClientRequest::Ticket getNvrPersonInfo(const TelvarGetFacePanelArchivesRequestMessage &request, QObject *context,
                                           Answered<TelvarGetFacePanelArchivesResponseMessage> answered,
                                           Failed failed);
    ClientRequest::Ticket cleanPanelPersonInfo(const TelvarSetFacePanelResetFaceArchivesRequestMessage &request,
                                               QObject *context,
                                               Answered<TelvarSetFacePanelResetFaceArchivesResponseMessage> answered,
                                               Failed failed);
    ClientRequest::Ticket addPanelLibSyncPolicy(const TelvarAddDeviceArchiveSyncStrategyRequestMessage &request,
                                                QObject *context,
                                                Answered<TelvarAddDeviceArchiveSyncStrategyResponseMessage> answered,
                                                Failed failed);
    ClientRequest::Ticket modifyPanelLibSyncPolicy(const TelvarSetDeviceArchiveSyncStrategyRequestMessage &request,
                                                   QObject *context,
                                                   Answered<TelvarSetDeviceArchiveSyncStrategyResponseMessage> answered,
                                                   Failed failed);
    ClientRequest::Ticket deletePanelLibSyncPolicy(const TelvarDelDeviceArchiveSyncStrategyRequestMessage &request,
                                                   QObject *context,
                                                   Answered<TelvarDelDeviceArchiveSyncStrategyResponseMessage> answered,
                                                   Failed failed);
    ClientRequest::Ticket getPanelLibSyncPolicy(const TelvarGetDeviceArchiveSyncStrategyRequestMessage &request,
                                                QObject *context,
                                                Answered<TelvarGetDeviceArchiveSyncStrategyResponseMessage> answered,
                                                Failed failed);
    ClientRequest::Ticket getPanelLibSyncPolicyID(const TelvarGetDeviceArchiveSyncStrategyIDRequestMessage &request,
                                                  QObject *context,
                                                  Answered<TelvarGetDeviceArchiveSyncStrategyIDResponseMessage> answered,
                                                  Failed failed);
    ClientRequest::Ticket getPanelLibSyncInfo(const TelvarGetDeviceArchiveSyncInfoRequestMessage &request,
                                              QObject *context,
                                              Answered<TelvarGetDeviceArchiveSyncInfoResponseMessage> answered,
                                              Failed failed);
    ClientRequest::Ticket modifyPanelLibSyncInfo(const TelvarSetDeviceArchiveSyncInfoRequestMessage &request,
                                                 QObject *context,
                                                 Answered<TelvarSetDeviceArchiveSyncInfoResponseMessage> answered,
                                                 Failed failed);
    // A failure sets the page figures to page 1 of 1, 50 a page, none in all.
    ClientRequest::Ticket viewFailedReason(const TelvarGetDeviceArchiveSyncFailArchiveRequestMessage &request,
                                           QObject *context,
                                           Answered<TelvarGetDeviceArchiveSyncFailArchiveResponseMessage> answered,
                                           Failed failed);

private:
    DAXPanelFaceLibManager();
    template <class Response>
    ClientRequest::Ticket ask(const char *method, const TelvarRequestMessage &request, QObject *context,
                              Answered<Response> answered, Failed failed, bool paged, bool resetOnFailure = false);

    PageInfo m_page;
};
