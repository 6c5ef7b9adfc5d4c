#pragma once

// The mail strategies a linkage or comparison strategy may name, and the
// temperature thresholds the same strategy page sets. The calls wait for
// the answer: for callers off the GUI thread; pages send the same requests
// through ClientRequest. A set or a test with an empty password leaves the
// server's stored one in use. Implemented in daxclientaimail.cpp (the
// linkage page's read in clientlib/alarm/daxclientalarmlinkage.cpp).

#include "clientlib/core/cudaxclientmanager.h"

class TelvarAddMailStrategyRequestMessage;
class TelvarAddMailStrategyResponseMessage;
class TelvarDelMailStrategyRequestMessage;
class TelvarGetMailStrategyResponseMessage;
class TelvarGetTelvarTypeRequestMessage;
class TelvarGetTelvarTypeResponseMessage;
class TelvarGetTemperatureParamResponseMessage;
class TelvarSetMailStrategyRequestMessage;
class TelvarSetTemperatureParamRequestMessage;
class TelvarTestMailConnectivityRequestMessage;
class TelvarTestMailConnectivityResponseMessage;

class DAXClientMailStrategyManager : public CuDAXClientManager
{
public:
    static DAXClientMailStrategyManager *instance();

    // The mail strategies, without their passwords.
    bool getEmailStrategy(TelvarGetMailStrategyResponseMessage &response);
    bool addEmailStrategy(TelvarAddMailStrategyRequestMessage &request, TelvarAddMailStrategyResponseMessage &response);
    bool setEmailStrategy(TelvarSetMailStrategyRequestMessage &request);
    bool deleteEmailStrategy(TelvarDelMailStrategyRequestMessage &request);
    bool emailTest(TelvarTestMailConnectivityRequestMessage &request, TelvarTestMailConnectivityResponseMessage &response);
    bool getMailElementNameTypeList(TelvarGetTelvarTypeRequestMessage &request,
                                    TelvarGetTelvarTypeResponseMessage &response);
    // In degrees Celsius.
    bool getTemperatureParam(TelvarGetTemperatureParamResponseMessage &response);
    bool setTemperatureParam(TelvarSetTemperatureParamRequestMessage &request);

private:
    DAXClientMailStrategyManager();
};
