#pragma once

// The face search over the analysis servers' snapshots. A search by
// conditions goes to the central server and answers one page; a search by
// picture goes to each analysis server on its own (the request names the
// server's uid; every server is reached through the session's connection, so
// its handle is the session's) and its hits come later, in batches, as
// signalSearchSnapFaceNotifyReceived.

#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/core/cudaxclientmanager.h"

#include <string>
#include <vector>

class TelvarSearchSnapFaceInfo;
class TelvarSearchSnapFaceNotifyMessage;
class TelvarSearchSnapFaceRequestMessage;
class TelvarSearchSnapFaceResponseMessage;
class TelvarGetDetailImageInfoRequestMessage;
class TelvarGetDetailImageInfoResponseMessage;
class TelvarSearchNvrSnapFaceRequestMessage;
class TelvarSearchNvrSnapFaceResponseMessage;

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

Q_SIGNALS:
    // One batch of a search by picture; end on the last batch of a server,
    // with that server's total.
    void signalSearchSnapFaceNotifyReceived(std::vector<TelvarSearchSnapFaceInfo> faces, int total, bool end);
    // The same with the server's uid, for a page that follows each server.
    void signalSearchSnapFaceNotice(TelvarSearchSnapFaceNotifyMessage notice);

private:
    DAXClientSnapManager();

    AlarmPageInfo m_nvrSearchPage;
};
