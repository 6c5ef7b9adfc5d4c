/*
 * Holds the alarm rows behind the preview's list and makes the text shown for each. takes() is the
 * filter by alarm code; addAlarm() does not repeat it, so the caller asks first. Rows keep the
 * temperatures as they came, and m_unit, set at construction, is applied when the text is made.
 */
#include "plugins/thermalpreview/models/thermalalarmmodel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "dm/alarmrecords.h"
#include "plugins/thermalunit.h"

namespace {

constexpr int kOverTemperatureCode = 401;

// Of the codes takes() lets in, 2031 has no case of its own and gets the default text.
QString alarmName(int code)
{
    switch (code) {
    case 2030: return AppLanguageTr::translate("TK_FireDetected");
    case 2032: return AppLanguageTr::translate("TK_TemperatureDifference");
    case 2033: return AppLanguageTr::translate("TK_TemperatureRise");
    case 2034: return AppLanguageTr::translate("TK_PointTemperatureAlarm");
    case kOverTemperatureCode: return AppLanguageTr::translate("TK_OverTemperature");
    default: return AppLanguageTr::translate("TK_TemperatureOverThreshold");
    }
}

} // namespace

ThermalAlarmModel::ThermalAlarmModel(QObject *parent) : QAbstractListModel(parent), m_unit(ThermalUnit::current()) {}

bool ThermalAlarmModel::takes(const TelvarAlarmMessage &alarm)
{
    const int code = alarm.get_alarm_type_code();
    return (code >= 2030 && code <= 2034) || code == kOverTemperatureCode;
}

void ThermalAlarmModel::addAlarm(const TelvarAlarmMessage &alarm)
{
    Row row;
    row.id = alarm.get_id();
    row.channelUid = QString::fromStdString(alarm.get_uid());
    row.time = QString::fromStdString(alarm.get_alarm_time());
    row.camera = QString::fromStdString(alarm.get_device_name());
    row.area = QString::fromStdString(alarm.get_area_name());
    row.areaId = alarm.get_area_id();
    row.code = alarm.get_alarm_type_code();
    row.max = alarm.get_max_temperature();
    row.threshold = alarm.get_temperature_threshold();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].id == row.id) {
            // The row is replaced where it stands, so an alarm pushed again does not move to the
            // top.
            m_rows[i] = row;
            Q_EMIT dataChanged(index(i), index(i));
            return;
        }
    }
    beginInsertRows(QModelIndex(), 0, 0);
    m_rows.prepend(row);
    endInsertRows();
    // One row is added per call, so at most one is over: with 201 rows, row 200, the oldest, goes.
    if (m_rows.size() > kMaxRows) {
        beginRemoveRows(QModelIndex(), kMaxRows, m_rows.size() - 1);
        m_rows.resize(kMaxRows);
        endRemoveRows();
    }
}

void ThermalAlarmModel::keepChannels(const QVector<QString> &channelUids)
{
    // Runs from the end, so a removal does not shift the rows still to be checked.
    for (int i = m_rows.size() - 1; i >= 0; --i) {
        if (!channelUids.contains(m_rows[i].channelUid)) {
            beginRemoveRows(QModelIndex(), i, i);
            m_rows.remove(i);
            endRemoveRows();
        }
    }
}

void ThermalAlarmModel::clear()
{
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int ThermalAlarmModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant ThermalAlarmModel::data(const QModelIndex &index, int role) const
{
    // An invalid index or a row past the end gives an empty QVariant.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows[index.row()];
    switch (role) {
    case Qt::DisplayRole: {
        // Names from the server are shown as plain text.
        QString text = r.time + QLatin1Char('\n') + r.camera;
        if (!r.area.isEmpty())
            text += QStringLiteral(" / ") + r.area;
        text += QLatin1Char('\n') + alarmName(r.code);
        // Without a threshold above 0 the text ends with the alarm's name and shows no figures.
        if (r.threshold > 0.0f)
            text += QStringLiteral(": %1 / %2 %3").arg(m_unit.number(r.max), m_unit.number(r.threshold), m_unit.symbol());
        return text;
    }
    case AlarmIdRole: return r.id;
    case ChannelUidRole: return r.channelUid;
    case AreaIdRole: return r.areaId;
    case MaxTemperatureRole: return double(r.max);
    case ThresholdRole: return double(r.threshold);
    default: return {};
    }
}
