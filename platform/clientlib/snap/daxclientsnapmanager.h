#pragma once

// The face search over the analysis servers' snapshots, the attribute
// search and a recorder's own snapshot searches; their pushed batches come
// out as this manager's signals from its first use on. A search by
// conditions goes to the central server and answers one page; a search by
// picture goes to each analysis server on its own (the request names the
// server's uid; every server is reached through the session's connection, so
// its handle is the session's) and its hits come later, in batches, as
// signalSearchSnapFaceNotifyReceived.

#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/core/cudaxclientmanager.h"

#include <string>
#include <vector>

class ST_MSGNvrMulitObectDataIndex;
class ST_MSGNvrRealTimeDataIndex;
class ST_MSGQueryCategoricalPropertyFaceNotify;
class TelvarQueryCategoricalPropertyFaceNotifyMessage;
class TelvarSearchSnapFaceInfo;
class TelvarSearchSnapFaceNotifyMessage;
class TelvarSearchSnapFaceRequestMessage;
class TelvarSearchSnapFaceResponseMessage;
class TelvarGetDetailImageInfoRequestMessage;
class TelvarGetDetailImageInfoResponseMessage;
class TelvarSearchNvrSnapFaceRequestMessage;
class TelvarSearchNvrSnapFaceResponseMessage;
class TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage;
class TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage;
class TelvarGetSnapCompareResultRequestMessage;
class TelvarGetSnapCompareResultResponseMessage;
class TelvarQueryCategoricalPropertyFaceRequestMessage;
class TelvarQueryCategoricalPropertyFaceResponseMessage;

class DAXClientSnapManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientSnapManager *instance();

    // On the central server (handle: the session's) or on the analysis
    // server the request names. A handle of 0 or below is no server: refused
    // (InvalidHandle) without sending.
    bool searchSnapFace(long handle, TelvarSearchSnapFaceRequestMessage &request,
                        TelvarSearchSnapFaceResponseMessage &response);
    // Ends the session's searches by picture on that analysis server.
    bool stopSearchSnapFace(long handle, const std::string &iauUid);
    // The scene of a face picture with every face boxed in it.
    bool getBigImagePositon(const std::string &faceUrl, TelvarGetDetailImageInfoResponseMessage &response);
    bool getBigImagePositon(const TelvarGetDetailImageInfoRequestMessage &request,
                            TelvarGetDetailImageInfoResponseMessage &response);

    // A recorder's own face snapshots (blocking, for workers; pages send the
    // request through ResendingRequest and hand the answer to
    // keepNvrSearchPage). The page figures of the last answered search are
    // kept: its page and size, and the hit count as the total.
    bool getSearchNvrSnapFace(TelvarSearchNvrSnapFaceRequestMessage &request,
                              TelvarSearchNvrSnapFaceResponseMessage &response);
    void keepNvrSearchPage(const TelvarSearchNvrSnapFaceRequestMessage &request,
                           const TelvarSearchNvrSnapFaceResponseMessage &response);
    AlarmPageInfo lastNvrSearchPage() const { return m_nvrSearchPage; }

    // The attribute search (clientlib/ai/daxclientaifielded.cpp): accepted
    // or refused at once; the results follow as
    // signalQueryCategoricalPropertyFaceNotifyMessage batches,
    // each server's last one empty with the end flag. A handle of 0 or
    // below is no server: refused without sending.
    bool queryCategoricalPropertyFace(long handle, TelvarQueryCategoricalPropertyFaceRequestMessage &request,
                                      TelvarQueryCategoricalPropertyFaceResponseMessage &response);
    // noticeControl 1 stops, 2 starts again the session's export pushes.
    bool ctrlFaceCategoricalPropertyNoticeRate(long handle,
                                               TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage &request,
                                               TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage &response);

    // Comparison records, one page (blocking, for workers and tools; pages
    // send the request through ClientRequest, or ResendingRequest for a
    // recorder, which answers NvrSearchPending first). The answer's page
    // figures are kept (snapComparePageInfo).
    bool getSnapCompareResult(TelvarGetSnapCompareResultRequestMessage &request,
                              TelvarGetSnapCompareResultResponseMessage &response);
    AlarmPageInfo snapComparePageInfo() const { return m_snapComparePage; }

Q_SIGNALS:
    // One batch of a search by picture; end on the last batch of a server,
    // with that server's total.
    void signalSearchSnapFaceNotifyReceived(std::vector<TelvarSearchSnapFaceInfo> faces, int total, bool end);
    // The same with the server's uid, for a page that follows each server.
    void signalSearchSnapFaceNotice(TelvarSearchSnapFaceNotifyMessage notice);
    // One batch of an attribute search (any server: the central server's
    // page, an analysis server's export); the server's total, and its end.
    void signalQueryCategoricalPropertyFaceNotifyMessage(std::vector<ST_MSGQueryCategoricalPropertyFaceNotify> results,
                                                         int total, bool end);
    // The same batch whole, naming its server and query type (an end batch
    // carries no result to tell its server by).
    void signalQueryCategoricalPropertyFaceNotice(TelvarQueryCategoricalPropertyFaceNotifyMessage notice);
    // One batch of a recorder face search by picture; a record of status 2
    // ends the page.
    void signalNvrRealTimeDataDownloadNotifyMessage(std::vector<ST_MSGNvrRealTimeDataIndex> infolist);
    // One batch of the pictures of a recorder face search by features; the
    // record of status 2 is the page's last.
    void signalNvrMulitObectDataDownloadNotifyMessage(std::vector<ST_MSGNvrMulitObectDataIndex> infolist);

private:
    DAXClientSnapManager();

    AlarmPageInfo m_nvrSearchPage;
    AlarmPageInfo m_snapComparePage;
};
