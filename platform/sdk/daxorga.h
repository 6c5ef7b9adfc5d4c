/*
 * Declares the blocking calls that add, modify and delete organisations; the message classes are
 * only forward-declared, so a caller includes message/orgamessages.h itself to build a request and
 * read its response.
 */
#pragma once

// Organisation requests on a client handle; results as DAX_SendReqAndRecvResp.

class TelvarAddOrgaRequestMessage;
class TelvarAddOrgaResponseMessage;
class TelvarModifyOrgaRequestMessage;
class TelvarModifyOrgaResponseMessage;
class TelvarDelOrgaRequestMessage;
class TelvarDelOrgaResponseMessage;

int DAX_AddOrga(int clientHandle, const TelvarAddOrgaRequestMessage &request, TelvarAddOrgaResponseMessage &response);
int DAX_ModifyOrga(int clientHandle, const TelvarModifyOrgaRequestMessage &request,
                   TelvarModifyOrgaResponseMessage &response);
int DAX_DeleteOrgas(int clientHandle, const TelvarDelOrgaRequestMessage &request,
                    TelvarDelOrgaResponseMessage &response);
