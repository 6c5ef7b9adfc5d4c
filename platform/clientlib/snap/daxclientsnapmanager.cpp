#include "clientlib/snap/daxclientsnapmanager.h"

#include "clientlib/core/daxclient.h"
#include "clientlib/core/noticerouter.h"
#include "message/snapcomparemessages.h"
#include "message/snapfieldedmessages.h"
#include "message/snapmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDebug>

#include <algorithm>

DAXClientSnapManager *DAXClientSnapManager::instance()
{
    static DAXClientSnapManager *manager = new DAXClientSnapManager;
    return manager;
}

DAXClientSnapManager::DAXClientSnapManager()
{
    qRegisterMetaType<TelvarSearchSnapFaceInfoList>("std::vector<TelvarSearchSnapFaceInfo>");
    qRegisterMetaType<TelvarSearchSnapFaceNotifyMessage>();
    DaxClient::instance()->noticeRouter().on<TelvarSearchSnapFaceNotifyMessage>(
            this, [this](const TelvarSearchSnapFaceNotifyMessage &notice) {
                emit signalSearchSnapFaceNotice(notice);
                emit signalSearchSnapFaceNotifyReceived(notice.get_faces(), notice.get_total(), notice.get_end() != 0);
            });
    qRegisterMetaType<ST_MSGQueryCategoricalPropertyFaceNotifyList>("std::vector<ST_MSGQueryCategoricalPropertyFaceNotify>");
    qRegisterMetaType<TelvarQueryCategoricalPropertyFaceNotifyMessage>();
    qRegisterMetaType<ST_MSGNvrRealTimeDataIndexList>("std::vector<ST_MSGNvrRealTimeDataIndex>");
    qRegisterMetaType<ST_MSGNvrMulitObectDataIndexList>("std::vector<ST_MSGNvrMulitObectDataIndex>");
    NoticeRouter &router = DaxClient::instance()->noticeRouter();
    router.on<TelvarQueryCategoricalPropertyFaceNotifyMessage>(
            this, [this](const TelvarQueryCategoricalPropertyFaceNotifyMessage &notice) {
                emit signalQueryCategoricalPropertyFaceNotice(notice);
                emit signalQueryCategoricalPropertyFaceNotifyMessage(notice.get_results(), notice.get_total(),
                                                                     notice.get_endFlag() != 0);
            });
    router.on<TelvarNvrRealTimeDataDownloadNotifyMessage>(
            this, [this](const TelvarNvrRealTimeDataDownloadNotifyMessage &notice) {
                emit signalNvrRealTimeDataDownloadNotifyMessage(notice.get_records());
            });
    router.on<TelvarNvrMulitObectDataDownloadNotifyMessage>(
            this, [this](const TelvarNvrMulitObectDataDownloadNotifyMessage &notice) {
                emit signalNvrMulitObectDataDownloadNotifyMessage(notice.get_records());
            });
}

bool DAXClientSnapManager::searchSnapFace(long handle, TelvarSearchSnapFaceRequestMessage &request,
                                          TelvarSearchSnapFaceResponseMessage &response)
{
    if (handle <= 0) {
        m_nLastResult = TelvarError::InvalidHandle;
        return false;
    }
    m_nLastResult = DAX_SendReqAndRecvResp(int(handle), request, response);
    if (m_nLastResult != 0)
        qWarning().noquote() << "searchSnapFace failed:" << int(m_nLastResult);
    return m_nLastResult == 0;
}

bool DAXClientSnapManager::stopSearchSnapFace(long handle, const std::string &iauUid)
{
    if (handle <= 0) {
        m_nLastResult = TelvarError::InvalidHandle;
        return false;
    }
    TelvarStopSearchSnapFaceRequestMessage request;
    request.iau_uid = iauUid;
    TelvarStopSearchSnapFaceResponseMessage response;
    m_nLastResult = DAX_SendReqAndRecvResp(int(handle), request, response);
    return m_nLastResult == 0;
}

bool DAXClientSnapManager::getBigImagePositon(const std::string &faceUrl,
                                              TelvarGetDetailImageInfoResponseMessage &response)
{
    TelvarGetDetailImageInfoRequestMessage request;
    request.face_url = faceUrl;
    return send("getBigImagePositon", request, response);
}

bool DAXClientSnapManager::getBigImagePositon(const TelvarGetDetailImageInfoRequestMessage &request,
                                              TelvarGetDetailImageInfoResponseMessage &response)
{
    return send("getBigImagePositon", request, response);
}

bool DAXClientSnapManager::getSearchNvrSnapFace(TelvarSearchNvrSnapFaceRequestMessage &request,
                                                TelvarSearchNvrSnapFaceResponseMessage &response)
{
    const bool ok = send("getSearchNvrSnapFace", request, response);
    if (ok)
        keepNvrSearchPage(request, response);
    return ok;
}

void DAXClientSnapManager::keepNvrSearchPage(const TelvarSearchNvrSnapFaceRequestMessage &request,
                                             const TelvarSearchNvrSnapFaceResponseMessage &response)
{
    AlarmPageInfo page;
    page.pageNo = std::max(1, request.get_page_no());
    page.pageSize = std::max(1, request.get_page_size());
    page.total = std::max(0, response.get_result_count());
    page.pageCount = (page.total + page.pageSize - 1) / page.pageSize;
    m_nvrSearchPage = page;
}

bool DAXClientSnapManager::getSnapCompareResult(TelvarGetSnapCompareResultRequestMessage &request,
                                                TelvarGetSnapCompareResultResponseMessage &response)
{
    const bool ok = send("getSnapCompareResult", request, response);
    if (ok)
        m_snapComparePage = AlarmPageInfo::of(response);
    return ok;
}

#include "moc_daxclientsnapmanager.cpp"
