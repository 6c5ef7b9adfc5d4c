#include "message/usermanagemessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_RECORDS(ST_MSGPersonGroupIDInfo)

TELVAR_REGISTER_MESSAGES(UserManage,
    TelvarChannelPrivilegeRequestBase,
    TelvarAddRoleRequestMessage, TelvarAddRoleResponseMessage,
    TelvarModifyRoleRequestMessage, TelvarModifyRoleResponseMessage,
    TelvarAddUserRequestMessage, TelvarAddUserResponseMessage,
    TelvarModifyUserRequestMessage, TelvarModifyUserResponseMessage,
    TelvarDelUserRequestMessage, TelvarDelUserResponseMessage,
    TelvarDelRoleRequestMessage, TelvarDelRoleResponseMessage,
    TelvarListUserRequestMessage, TelvarListUserResponseMessage,
    TelvarListRoleRequestMessage, TelvarListRoleResponseMessage,
    TelvarGetRoleInfoRequestMessage, TelvarGetRoleInfoResponseMessage,
    TelvarGetUserInfoRequestMessage, TelvarGetUserInfoResponseMessage,
    TelvarGetChannelPrivilegeListRequestMessage, TelvarGetChannelPrivilegeListResponseMessage,
    TelvarGetArchiveGroupRequestMessage, TelvarGetArchiveGroupResponseMessage,
    TelvarGetDevicesByOrgRequestMessage, TelvarGetDevicesByOrgResponseMessage)
