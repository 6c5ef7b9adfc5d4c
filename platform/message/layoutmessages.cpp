#include "message/layoutmessages.h"

#include "message/telvarmessageregister.h"

TELVAR_REGISTER_MESSAGES(Layout,
    TelvarGetLayoutRequestMessage, TelvarGetLayoutResponseMessage, TelvarAddLayoutRequestMessage,
    TelvarAddLayoutResponseMessage, TelvarModifyLayoutRequestMessage, TelvarModifyLayoutResponseMessage,
    TelvarDelLayoutRequestMessage, TelvarDelLayoutResponseMessage, TelvarLayoutChangeNotifyMessage)
