#pragma once

// A device's alarm ports, for the rows that tie an action or an input to
// them: the device asked how many it has, without waiting, and the ports
// offered as the entries of a check-box list.

#include "clientlib/core/clientrequest.h"

#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>

struct NODE; // clientlib/widgets/treenode.h

class QObject;
class TelvarDevice;
class TelvarGetDeviceBaseParamResponseMessage;

namespace DevicePorts {

// Asks device for its base parameters (its alarm input and output counts),
// of the channel channelUid numbers when it names one ("<device uid>#n"),
// else of the device as a whole. Exactly one callback runs later on this
// thread, never after context is gone.
ClientRequest::Ticket ask(const TelvarDevice &device, const QString &channelUid, QObject *context,
                          std::function<void(TelvarGetDeviceBaseParamResponseMessage &answer)> answered,
                          ClientRequest::Failed failed);
// Port entries 1 to count, those of ticked checked.
QVector<NODE> nodes(int count, const QVector<int> &ticked);

} // namespace DevicePorts
