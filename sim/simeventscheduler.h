#pragma once

#include <QtCore/QObject>

class QTimer;
class SimServer;

// Demo mode: what the platform's cameras and analysis servers would report
// on their own. Every interval one alarm on a random channel is stored (so
// alarm searches find it) and pushed to every signed-in session.
class SimEventScheduler : public QObject
{
    Q_OBJECT
public:
    SimEventScheduler(SimServer *server, int intervalMs);

    // One alarm now; false when the store has no channel or no alarm type.
    bool raiseAlarm();

private:
    SimServer *m_server;
    QTimer *m_timer;
    int m_raised = 0;
};
