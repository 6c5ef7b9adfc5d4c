#include "clientlib/ailive/comparelistmodel.h"

#include "clientlib/config/temperaturetext.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"

CompareListModel::CompareListModel(QObject *parent) : QAbstractListModel(parent) {}

void CompareListModel::setMaxRows(int rows)
{
    m_maxRows = std::max(1, rows);
    if (m_rows.size() > m_maxRows) {
        beginRemoveRows(QModelIndex(), m_maxRows, m_rows.size() - 1);
        m_rows.resize(m_maxRows);
        endRemoveRows();
    }
}

void CompareListModel::prepend(const SnapComparesMessage &message)
{
    if (m_rows.size() >= m_maxRows) {
        beginRemoveRows(QModelIndex(), m_maxRows - 1, m_rows.size() - 1);
        m_rows.resize(m_maxRows - 1);
        endRemoveRows();
    }
    beginInsertRows(QModelIndex(), 0, 0);
    m_rows.prepend(message);
    endInsertRows();
}

void CompareListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int CompareListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows.size();
}

QVariant CompareListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const SnapComparesMessage &m = m_rows.at(index.row());
    const TelvarSnapTargetSource &source = m.snapTarget.get_source();
    const bool stranger = m.compareInfo.get_archive_id() == telvar::kUnsetInt;
    switch (role) {
    case SnapPathRole:
        return QString::fromStdString(source.get_snap_url());
    case ArchivePathRole:
        return QString::fromStdString(m.compareInfo.get_archive_image_url());
    case Qt::DisplayRole:
    case NameRole:
        // Server text: shown as plain text by the view.
        return stranger ? AppLanguageTr::translate("TK_Stranger")
                        : QString::fromStdString(m.compareInfo.get_archive().get_name());
    case ScoreRole:
        return stranger ? QString() : QStringLiteral("%1%").arg(double(m.compareInfo.get_score()) * 100.0, 0, 'f', 1);
    case TimeRole:
        return QString::fromStdString(source.get_snap_time()).right(8);
    case DeviceRole:
        return SessionDevices::getDevNameByChannelID(source.get_channel_uid());
    case TemperatureRole:
        return source.get_temperature_flag() == 1
                       ? TemperatureText::format(source.get_temperature(), true, true)
                       : QString();
    case TemperatureStateRole:
        return source.get_temperature_state();
    case StrangerRole:
        return stranger;
    default:
        return QVariant();
    }
}
