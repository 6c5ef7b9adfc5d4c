#pragma once

// The temperature screening page's requests: today's totals of an
// organisation and the IO outputs of a camera switched by hand. Both are
// sent at once and answered later on the sending thread (ClientRequest),
// never once the context is gone. GUI thread only.

#include <QtCore/QString>

#include <functional>
#include <vector>

class QObject;
class ST_MSGIoOutputParam;
class TelvarChannel;
class TelvarDevice;

class DAXClientScreeningManager
{
public:
    // Today's screening totals; code 0 with the three counts, else the
    // error code.
    struct Totals
    {
        int total = 0;
        int overTemperature = 0;
        int noMask = 0;
    };
    using TotalsDone = std::function<void(int code, const Totals &totals)>;
    // type 1 platform, 2 recorders, 3 both; the signed-in user and today's
    // date go with it. Returns the request's ticket (ClientRequest).
    static quint64 queryTotals(int type, int orgaId, QObject *context, TotalsDone done);

    // One output (from 1) switched on (operation 1) or off (0) at the
    // channel's device; code 0 with the outputs the device did not switch.
    using IoDone = std::function<void(int code, const std::vector<ST_MSGIoOutputParam> &failed)>;
    static quint64 setIoOutput(const TelvarDevice &device, const TelvarChannel &channel, int output, int operation,
                               QObject *context, IoDone done);

    // The outputs (from 1) of the channel's device that are on now; code 0
    // with them, else the error code. A change later is pushed
    // (TelvarIoOutputStateNotifyMessage).
    using IoStateDone = std::function<void(int code, const std::vector<int> &on)>;
    static quint64 queryIoOutputState(const TelvarDevice &device, const TelvarChannel &channel, QObject *context,
                                      IoStateDone done);

    // Today's totals start again from now for every organisation the user
    // sees; code 0 on success, else the error code.
    using Done = std::function<void(int code)>;
    static quint64 sendSnapZero(QObject *context, Done done);

    // A temperature in degrees Celsius as the operator reads it
    // (TemperatureText::format): in the unit of the settings when convert is
    // set, one decimal, the unit's sign after it when withUnit is set.
    // Without the sign the text reads as a number.
    static QString convertNumberToTemperature(float value, bool withUnit, bool convert);
};
