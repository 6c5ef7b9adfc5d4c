#pragma once

// The structured targets the analysis servers recognise now: pedestrians of
// the face cameras, vehicles of the plate cameras. The server pushes each
// one (TelvarStructSnapNotifyMessage) to the sessions whose user sees the
// camera and may open the AI recognition page; they come out as
// signalStructSnapNotifyReceived from the manager's first use on.

#include "clientlib/core/cudaxclientmanager.h"

class TelvarSnapRetrieval;

class DAXClientAITargetManager : public CuDAXClientManager
{
    Q_OBJECT
public:
    static DAXClientAITargetManager *instance();

Q_SIGNALS:
    // One target as the structured snapshot search answers it: its id, kind
    // (image_type 2 pedestrian, 4 vehicle), attributes, camera, time, the
    // target's box in the scene, and the card and scene paths on the
    // analysis server iau_uid names.
    void signalStructSnapNotifyReceived(TelvarSnapRetrieval snap);

private:
    DAXClientAITargetManager();
};
