#pragma once

// The over-temperature alarms of the cameras a thermal preview shows,
// newest first, at most kMaxRows. One row per alarm id: an alarm pushed
// again (its processing) replaces its row.

#include <QtCore/QAbstractListModel>
#include <QtCore/QString>
#include <QtCore/QVector>

#include "plugins/thermalunit.h"

class TelvarAlarmMessage;

class ThermalAlarmModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int kMaxRows = 200;
    enum Role
    {
        AlarmIdRole = Qt::UserRole + 1,
        ChannelUidRole,
        AreaIdRole,
        // Degrees Celsius, whatever the unit shown.
        MaxTemperatureRole,
        ThresholdRole,
    };

    explicit ThermalAlarmModel(QObject *parent = nullptr);

    // Whether the alarm is of a kind the list takes: an area over its alarm
    // (codes 2030 to 2034) or an over-temperature alarm.
    static bool takes(const TelvarAlarmMessage &alarm);
    void addAlarm(const TelvarAlarmMessage &alarm);
    // Drops the alarms of channels no longer shown.
    void keepChannels(const QVector<QString> &channelUids);
    void clear();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        int id = 0;
        QString channelUid;
        QString time;
        QString camera;
        QString area;
        int areaId = 0;
        int code = 0;
        float max = 0.0f;
        float threshold = 0.0f;
    };
    QVector<Row> m_rows;
    ThermalUnit m_unit;
};
