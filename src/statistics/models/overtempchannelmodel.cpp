/*
 * Holds one row per channel record, with names already converted to display text, and serves it
 * both to item views and as plain cells for an export. setRecords replaces the rows in one model
 * reset, and data() and table() read the same rows. The column enum ties the parts together: the
 * counts array, the header keys and the exported cells all follow its order.
 */
#include "statistics/models/overtempchannelmodel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/device/sessiondevices.h"
#include "dm/userrecords.h"
#include "message/statisticsmessages.h"

OverTempChannelModel::OverTempChannelModel(QObject *parent) : QAbstractTableModel(parent) {}

OverTempChannelModel::~OverTempChannelModel() = default;

void OverTempChannelModel::setRecords(const std::vector<TempAlarmHandleChnRecord> &records)
{
    // Fetched once for the whole batch, and searched again for each record.
    const std::vector<TelvarGroup> orgas = SessionDevices::getOrgaList();
    QVector<Row> rows;
    rows.reserve(int(records.size()));
    for (const TempAlarmHandleChnRecord &r : records) {
        Row row;
        for (const TelvarGroup &g : orgas) {
            if (g.get_id() == r.get_orga_id()) {
                row.organisation = AppTranslationHelper::getStringAfterTranslation(g.get_group_name());
                break;
            }
        }
        row.device = QString::fromStdString(r.get_device_name());
        row.channel = QString::fromStdString(r.get_channel_name());
        // The counts must stay in the order of the columns from CheckedColumn on, because data()
        // finds them by offset.
        row.counts[0] = r.get_checked_persons();
        row.counts[1] = r.get_alarm_persons();
        row.counts[2] = r.get_handled_normal();
        row.counts[3] = r.get_handled_over();
        row.counts[4] = r.get_normal_persons();
        rows.append(row);
    }
    // The rows are complete before the reset begins, so views only ever see the old set or the new
    // one.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void OverTempChannelModel::clear()
{
    // An empty model skips the reset, which spares attached views a pointless refresh.
    if (m_rows.isEmpty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int OverTempChannelModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children in a flat table, so a valid parent gets 0 rows and 0 columns.
    return parent.isValid() ? 0 : m_rows.size();
}

int OverTempChannelModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OverTempChannelModel::data(const QModelIndex &index, int role) const
{
    // Rejects indexes of another model and rows or columns out of range, so the accesses below
    // need no bounds checks of their own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    if (role != Qt::DisplayRole)
        return QVariant();
    const Row &row = m_rows.at(index.row());
    switch (index.column()) {
    case OrganisationColumn: return row.organisation;
    case DeviceColumn: return row.device;
    case ChannelColumn: return row.channel;
    // Columns 3 to 7 map to counts 0 to 4; AlarmColumn, for instance, is 4 and reads counts[1].
    default: return row.counts[index.column() - CheckedColumn];
    }
}

QVariant OverTempChannelModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const keys[] = {"TK_Organization",       "TK_DevName",           "TK_ChannelName",
                                       "TK_TotalPersonTemperatureCheck", "TK_TotalPersonAlarm",
                                       "TK_TotalProcessIsNormal", "TK_TotalProcessIsOver"};
    // Must come before the lookup: keys has entries for the first seven columns only, and
    // NormalColumn would read past its end.
    if (section == NormalColumn)
        return QString(AppLanguageTr::translate("TK_TotalNormalTempPerson") + QLatin1Char('(')
                       + AppLanguageTr::translate("TK_IncludeFalseAlarms") + QLatin1Char(')'));
    return AppLanguageTr::translate(keys[section]);
}

// Takes its titles from headerData, so the export and a view show the same header. Without any
// rows the result is still the header row.
QList<QList<QVariant>> OverTempChannelModel::table() const
{
    QList<QList<QVariant>> out;
    QList<QVariant> header;
    for (int c = 0; c < ColumnCount; ++c)
        header << headerData(c, Qt::Horizontal);
    out.append(header);
    for (const Row &row : m_rows) {
        out.append(QList<QVariant>{row.organisation, row.device, row.channel, row.counts[0], row.counts[1],
                                   row.counts[2], row.counts[3], row.counts[4]});
    }
    return out;
}
