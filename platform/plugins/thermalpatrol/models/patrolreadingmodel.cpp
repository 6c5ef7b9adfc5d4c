#include "plugins/thermalpatrol/models/patrolreadingmodel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "message/thermalmessages.h"
#include "plugins/thermalunit.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>

namespace {

const char *const kHeaders[] = {"TK_Time", "TK_Preset", "TK_Area", "TK_ThermalMaxShort", "TK_ThermalMinShort",
                                "TK_ThermalAverageShort", "TK_PatrolState"};

} // namespace

PatrolReadingModel::PatrolReadingModel(QObject *parent) : QAbstractTableModel(parent), m_fahrenheit(ThermalUnit::current().isFahrenheit()) {}

PatrolReadingModel::~PatrolReadingModel() = default;

PatrolReadingModel::Row PatrolReadingModel::rowOf(const TelvarThermalPatrolReading &reading)
{
    Row row;
    row.time = QString::fromStdString(reading.get_time());
    row.preset = reading.get_preset_id();
    row.areaId = reading.get_area_id();
    row.area = QString::fromStdString(reading.get_area_name());
    row.max = reading.get_max_temperature();
    row.min = reading.get_min_temperature();
    row.average = reading.get_average_temperature();
    row.over = reading.get_over() != 0;
    return row;
}

void PatrolReadingModel::addReadings(const std::vector<TelvarThermalPatrolReading> &readings)
{
    if (readings.empty())
        return;
    const int count = int(readings.size());
    beginInsertRows(QModelIndex(), 0, count - 1);
    QVector<Row> added;
    for (const TelvarThermalPatrolReading &r : readings)
        added.append(rowOf(r));
    m_rows = added + m_rows;
    endInsertRows();
    if (m_rows.size() > kMaxRows) {
        beginRemoveRows(QModelIndex(), kMaxRows, m_rows.size() - 1);
        m_rows.resize(kMaxRows);
        endRemoveRows();
    }
}

void PatrolReadingModel::setReadings(const std::vector<TelvarThermalPatrolReading> &readings)
{
    beginResetModel();
    m_rows.clear();
    for (const TelvarThermalPatrolReading &r : readings) {
        if (m_rows.size() >= kMaxRows)
            break;
        m_rows.append(rowOf(r));
    }
    endResetModel();
}

void PatrolReadingModel::retranslate()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_rows.isEmpty())
        Q_EMIT dataChanged(index(0, ColumnState), index(m_rows.size() - 1, ColumnState));
}

int PatrolReadingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

int PatrolReadingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant PatrolReadingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &r = m_rows[index.row()];
    if (role == OverRole)
        return r.over;
    if (role == AreaIdRole)
        return r.areaId;
    if (role == PresetRole)
        return r.preset;
    if (role == Qt::ForegroundRole && r.over)
        return QBrush(QColor(255, 80, 70));
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case ColumnTime: return r.time;
    case ColumnPreset: return r.preset;
    case ColumnArea: return r.area;
    case ColumnMax: return ThermalUnit(m_fahrenheit).number(r.max);
    case ColumnMin: return ThermalUnit(m_fahrenheit).number(r.min);
    case ColumnAverage: return ThermalUnit(m_fahrenheit).number(r.average);
    case ColumnState:
        return AppLanguageTr::translate(r.over ? "TK_PatrolOver" : "TK_PatrolNormal");
    default: return {};
    }
}

QVariant PatrolReadingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    const QString title = AppLanguageTr::translate(kHeaders[section]);
    if (section == ColumnMax || section == ColumnMin || section == ColumnAverage)
        return QString(title + QStringLiteral(" (") + ThermalUnit(m_fahrenheit).symbol() + QLatin1Char(')'));
    return title;
}
