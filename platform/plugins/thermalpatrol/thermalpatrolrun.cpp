#include "plugins/thermalpatrol/thermalpatrolrun.h"

#include "clientlib/core/clientrequest.h"
#include "dm/telvarenums.h"
#include "message/linkagemessages.h"

#include <QtCore/QTimer>

ThermalPatrolRun::ThermalPatrolRun(QObject *parent) : QObject(parent), m_dwell(new QTimer(this))
{
    m_dwell->setSingleShot(true);
    connect(m_dwell, &QTimer::timeout, this, &ThermalPatrolRun::read);
}

ThermalPatrolRun::~ThermalPatrolRun() = default;

void ThermalPatrolRun::setSecondMs(int ms)
{
    m_secondMs = std::max(1, ms);
}

bool ThermalPatrolRun::start(const std::string &channelUid, int channelId, int deviceId,
                             const std::vector<TelvarThermalPatrolStop> &stops)
{
    if (m_running || stops.empty() || channelUid.empty())
        return false;
    m_channelUid = channelUid;
    m_channelId = channelId;
    m_deviceId = deviceId;
    m_stops = stops;
    m_index = 0;
    m_round = 0;
    m_running = true;
    Q_EMIT runningChanged(true);
    turn();
    return true;
}

void ThermalPatrolRun::stop()
{
    if (!m_running)
        return;
    m_running = false;
    m_dwell->stop();
    ClientRequest::cancel(m_ticket);
    m_ticket = 0;
    Q_EMIT runningChanged(false);
}

void ThermalPatrolRun::fail(const QString &text)
{
    stop();
    Q_EMIT failed(text);
}

void ThermalPatrolRun::turn()
{
    const TelvarThermalPatrolStop &s = m_stops[size_t(m_index)];
    TelvarPTZCtrlRequestMessage request;
    request.setCmd("ctrl_ptz");
    request.set_channel_uid(m_channelUid);
    request.set_device_id(m_deviceId);
    request.set_channel_id(m_channelId);
    request.set_action(PtzGoToPreset);
    request.set_preset_id(s.get_preset_id());
    m_ticket = ClientRequest::send<TelvarPTZCtrlResponseMessage>(
            request, this,
            [this](TelvarPTZCtrlResponseMessage &) {
                m_ticket = 0;
                const TelvarThermalPatrolStop &stop = m_stops[size_t(m_index)];
                Q_EMIT stopReached(m_index, stop.get_preset_id());
                m_dwell->start(stop.get_dwell_seconds() * m_secondMs);
            },
            [this](const ClientRequestError &error) { fail(error.text()); });
}

void ThermalPatrolRun::read()
{
    if (!m_running)
        return;
    const TelvarThermalPatrolStop &s = m_stops[size_t(m_index)];
    TelvarThermalPatrolReadRequestMessage request;
    request.set_channel_uid(m_channelUid);
    request.set_preset_id(s.get_preset_id());
    request.set_area_ids(s.get_area_ids());
    m_ticket = ClientRequest::send<TelvarThermalPatrolReadResponseMessage>(
            request, this,
            [this](TelvarThermalPatrolReadResponseMessage &answer) {
                m_ticket = 0;
                const int index = m_index;
                Q_EMIT readingsTaken(index, answer.get_readings());
                if (!m_running)
                    return;
                m_index = (m_index + 1) % int(m_stops.size());
                if (m_index == 0)
                    Q_EMIT roundFinished(++m_round);
                if (m_running)
                    turn();
            },
            [this](const ClientRequestError &error) { fail(error.text()); });
}
