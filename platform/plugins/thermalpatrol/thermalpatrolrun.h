#pragma once

// One patrol under way: the camera is turned to each stop's preset, stays
// there for the stop's dwell, then the stop's areas are read (the server
// stores the readings and raises the alarms of those over their alarm);
// round after round until stop(). A turn or a reading that fails ends the
// patrol. Every request is answered later on the GUI thread.

#include "message/thermalmessages.h"

#include <QtCore/QObject>

#include <string>
#include <vector>

class QTimer;

class ThermalPatrolRun : public QObject
{
    Q_OBJECT
public:
    explicit ThermalPatrolRun(QObject *parent = nullptr);
    ~ThermalPatrolRun() override;

    // How long a dwell second lasts, in milliseconds (1000; tests shorten it).
    Q_INVOKABLE void setSecondMs(int ms);

    // Starts at the first stop; false (and nothing sent) without stops or
    // while a patrol runs.
    bool start(const std::string &channelUid, int channelId, int deviceId,
               const std::vector<TelvarThermalPatrolStop> &stops);
    void stop();
    bool isRunning() const { return m_running; }
    // The stop under way, from 0; -1 when stopped.
    int currentStop() const { return m_running ? m_index : -1; }
    int stopCount() const { return int(m_stops.size()); }

Q_SIGNALS:
    void runningChanged(bool running);
    // The camera was turned to stop index's preset and dwells there.
    void stopReached(int index, int preset);
    void readingsTaken(int index, const std::vector<TelvarThermalPatrolReading> &readings);
    // Every stop was read once more (rounds count from 1).
    void roundFinished(int round);
    void failed(const QString &text);

private:
    void turn();
    void read();
    void fail(const QString &text);

    QTimer *m_dwell;
    std::string m_channelUid;
    int m_channelId = 0;
    int m_deviceId = 0;
    std::vector<TelvarThermalPatrolStop> m_stops;
    int m_index = 0;
    int m_round = 0;
    int m_secondMs = 1000;
    bool m_running = false;
    quint64 m_ticket = 0;
};
