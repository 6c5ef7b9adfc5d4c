/*
 * Passes each organisation request to DAX_SendReqAndRecvResp with the default request timeout, so
 * the calling thread blocks until the answer or the timeout, and an unknown handle gives
 * TelvarError::InvalidHandle.
 */
#include "sdk/daxorga.h"

#include "message/orgamessages.h"
#include "sdk/daxsdk.h"

int DAX_AddOrga(int clientHandle, const TelvarAddOrgaRequestMessage &request, TelvarAddOrgaResponseMessage &response)
{
    return DAX_SendReqAndRecvResp(clientHandle, request, response);
}

int DAX_ModifyOrga(int clientHandle, const TelvarModifyOrgaRequestMessage &request,
                   TelvarModifyOrgaResponseMessage &response)
{
    return DAX_SendReqAndRecvResp(clientHandle, request, response);
}

int DAX_DeleteOrgas(int clientHandle, const TelvarDelOrgaRequestMessage &request,
                    TelvarDelOrgaResponseMessage &response)
{
    return DAX_SendReqAndRecvResp(clientHandle, request, response);
}
