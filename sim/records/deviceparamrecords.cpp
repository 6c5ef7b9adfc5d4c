#include "sim/records/deviceparamrecords.h"

#include <QtCore/QCborArray>

QCborMap simThermalAreaGroup(int mode, int preset, const std::vector<SimThermalAreaSpec> &areas)
{
    QCborArray list;
    for (const SimThermalAreaSpec &a : areas) {
        QCborMap m;
        m.insert(QStringLiteral("id"), a.id);
        m.insert(QStringLiteral("name"), QString::fromUtf8(a.name));
        m.insert(QStringLiteral("alarm_switch"), 1);
        m.insert(QStringLiteral("alarm_type"), a.alarmType);
        m.insert(QStringLiteral("warning_temperature"), a.warning);
        m.insert(QStringLiteral("alarm_temperature"), a.alarm);
        m.insert(QStringLiteral("max_alarm_temperature"), a.maximum);
        m.insert(QStringLiteral("emissivity"), 0.95);
        m.insert(QStringLiteral("distance"), a.distance);
        m.insert(QStringLiteral("enable"), 1);
        m.insert(QStringLiteral("shape"), a.shape);
        QCborArray points;
        for (const auto &[x, y] : a.points) {
            QCborMap p;
            p.insert(QStringLiteral("x"), x);
            p.insert(QStringLiteral("y"), y);
            points.append(p);
        }
        m.insert(QStringLiteral("points"), points);
        list.append(m);
    }
    QCborMap set;
    set.insert(QStringLiteral("mode"), mode);
    set.insert(QStringLiteral("preset"), preset);
    set.insert(QStringLiteral("areas"), list);
    QCborMap values;
    values.insert(QStringLiteral("thermal_temperature_params"), QCborArray{set});
    values.insert(QStringLiteral("operate_type"), 2);
    return values;
}
