// The snapshot manager's attribute search: the query (results pushed later
// as signalQueryCategoricalPropertyFaceNotifyMessage) and the
// notice-rate control of an export's pushes.

#include "clientlib/snap/daxclientsnapmanager.h"

#include "message/snapfieldedmessages.h"
#include "message/telvarerrorcode.h"
#include "sdk/daxsdk.h"

bool DAXClientSnapManager::queryCategoricalPropertyFace(long handle,
                                                      TelvarQueryCategoricalPropertyFaceRequestMessage &request,
                                                      TelvarQueryCategoricalPropertyFaceResponseMessage &response)
{
    if (handle <= 0) {
        m_nLastResult = TelvarError::InvalidHandle;
        return false;
    }
    m_nLastResult = DAX_SendReqAndRecvResp(int(handle), request, response);
    return m_nLastResult == 0;
}

bool DAXClientSnapManager::ctrlFaceCategoricalPropertyNoticeRate(
        long handle, TelvarCtrlFaceCategoricalPropertyNoticeRateRequestMessage &request,
        TelvarCtrlFaceCategoricalPropertyNoticeRateResponseMessage &response)
{
    if (handle <= 0) {
        m_nLastResult = TelvarError::InvalidHandle;
        return false;
    }
    m_nLastResult = DAX_SendReqAndRecvResp(int(handle), request, response);
    return m_nLastResult == 0;
}
