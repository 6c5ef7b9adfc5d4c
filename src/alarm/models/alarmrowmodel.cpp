#include "alarm/models/alarmrowmodel.h"

#include "clientlib/alarm/alarmstates.h"
#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/alarm/alarmtypes.h"
#include "sdk/daxsdk.h"

#include <QtCore/QDateTime>

namespace {

const QString kServerTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

} // namespace

AlarmRowModel::AlarmRowModel(QObject *parent) : ZNTableModel(parent) {}

AlarmRowModel::~AlarmRowModel() = default;

QString AlarmRowModel::displayTime(const std::string &serverTime)
{
    const QString text = QString::fromStdString(serverTime);
    const QString shown = DateTimeFormat::chosen(kServerTimeFormat);
    // The server's "yyyy-MM-dd hh:mm:ss" read by its parts and shown as the
    // wall time it names: a page formats a hundred rows' times, and parsing
    // with the format string in local time cost about 20 us a time (the C
    // library looks the time zone file up again on every conversion).
    if (text.size() == 19 && text.at(10) == QLatin1Char(' ')) {
        const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
        const QTime time = QTime::fromString(text.mid(11), Qt::ISODate);
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC).toString(shown);
    }
    return QDateTime::fromString(text, kServerTimeFormat).toString(shown);
}

void AlarmRowModel::setLayout(const QVector<Cell> &layout)
{
    m_layout = layout;
}

ZNTableRow AlarmRowModel::cellsOf(const AlarmRow &row) const
{
    const TelvarAlarmMessage &alarm = row.alarm;
    const bool processed = alarm.get_alarm_status() == 2;
    ZNTableRow cells(m_layout.size());
    for (int i = 0; i < m_layout.size(); ++i) {
        ZNTableData &cell = cells[i];
        switch (m_layout.at(i)) {
        case Cell::Number:
        case Cell::Id:
            cell.isKey = true;
            cell.key = QString::number(alarm.get_id());
            cell.text = m_layout.at(i) == Cell::Id ? cell.key : QString::number(row.number);
            cell.operators = row.operators;
            break;
        case Cell::AlarmTime: cell.text = displayTime(alarm.get_alarm_time()); break;
        case Cell::LooseAlarmTime:
            cell.text = QDateTime::fromString(QString::fromStdString(alarm.get_alarm_time()),
                                              QStringLiteral("yyyy-M-d h:m:s"))
                                .toString(DateTimeFormat::chosen(kServerTimeFormat));
            break;
        case Cell::Device: cell.text = QString::fromStdString(alarm.get_device_name()); break;
        case Cell::Channel: cell.text = QString::fromStdString(alarm.get_channel_name()); break;
        case Cell::TranslatedChannel:
            cell.text = AppTranslationHelper::getStringAfterTranslation(alarm.get_channel_name());
            break;
        case Cell::Uid: cell.text = QString::fromStdString(alarm.get_uid()); break;
        case Cell::AlarmType: {
            const TelvarAlarmType *type = AlarmTypes::getAlarmTypeByCode(alarm.get_alarm_type_code());
            cell.text = type ? AppTranslationHelper::getStringAfterTranslation(type->get_alarm_type_name())
                             : QStringLiteral("unknow");
            break;
        }
        case Cell::Executant: cell.text = QString::fromStdString(alarm.get_accepter()); break;
        case Cell::ProcessedExecutant:
            if (processed)
                cell.text = QString::fromStdString(alarm.get_accepter());
            break;
        case Cell::DecipheredExecutant:
            if (processed)
                cell.text = QString::fromStdString(DAX_TransDecrypt(alarm.get_accepter()));
            break;
        case Cell::State: cell.text = alarmstates::getAlarmStateStringAfterTrans(alarm.get_alarm_status()); break;
        case Cell::ProcessedTime:
            if (processed)
                cell.text = displayTime(alarm.get_accept_time());
            break;
        case Cell::Rank:
            if (processed) {
                if (const TelvarAlarmRank *rank = DaxClientAlarmManager::instance()->getAalarmRankById(alarm.get_rank_code()))
                    cell.text = AppTranslationHelper::getStringAfterTranslation(rank->get_rank_name());
            }
            break;
        case Cell::Remark: cell.text = QString::fromStdString(alarm.get_alarm_note()); break;
        case Cell::OneLineRemark: cell.text = QString::fromStdString(alarm.get_alarm_note()).remove(QLatin1Char('\n')); break;
        case Cell::Snapshot: cell.imagePath = row.snapshot; break;
        case Cell::Picture:
        case Cell::PlatePicture: cell.imagePath = row.picture; break;
        case Cell::Information:
            cell.text = row.information;
            cell.hint = row.informationHint;
            break;
        case Cell::Temperature: cell.richText = row.temperature; break;
        case Cell::Result:
            if (processed)
                cell.text = row.result;
            break;
        case Cell::Plate: cell.text = row.plate; break;
        case Cell::PlateLibrary: cell.text = row.plateLibrary; break;
        case Cell::Empty: break;
        }
        if (row.operatorsOnEveryCell)
            cell.operators = row.operators;
    }
    return cells;
}

void AlarmRowModel::setAlarmRows(const QVector<AlarmRow> &rows)
{
    m_alarms.clear();
    QVector<ZNTableRow> cells;
    cells.reserve(rows.size());
    for (const AlarmRow &row : rows) {
        m_alarms.insert(row.alarm.get_id(), row.alarm);
        cells << cellsOf(row);
    }
    setRows(cells);
}

void AlarmRowModel::appendAlarmRow(const AlarmRow &row)
{
    m_alarms.insert(row.alarm.get_id(), row.alarm);
    appendRows({cellsOf(row)});
}

void AlarmRowModel::prependAlarmRow(const AlarmRow &row, int maxRows)
{
    m_alarms.insert(row.alarm.get_id(), row.alarm);
    prependRows({cellsOf(row)}, maxRows);
    forgetUnlisted();
}

void AlarmRowModel::clearAlarms()
{
    m_alarms.clear();
    setRows({});
}

void AlarmRowModel::forgetUnlisted()
{
    // Rows of the same alarm may repeat, so the count of records says nothing:
    // every row is looked at (a page of rows, cheap beside the row change).
    QHash<int, TelvarAlarmMessage> listed;
    for (int row = 0; row < rowCount(); ++row) {
        const int id = keyOfRow(row).toInt();
        const auto it = m_alarms.constFind(id);
        if (it != m_alarms.constEnd())
            listed.insert(id, it.value());
    }
    m_alarms = listed;
}

bool AlarmRowModel::alarmOf(int alarmId, TelvarAlarmMessage &alarm) const
{
    const auto it = m_alarms.constFind(alarmId);
    if (it == m_alarms.constEnd())
        return false;
    alarm = it.value();
    return true;
}

QVector<TelvarAlarmMessage> AlarmRowModel::alarms() const
{
    QVector<TelvarAlarmMessage> out;
    out.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row) {
        const auto it = m_alarms.constFind(keyOfRow(row).toInt());
        if (it != m_alarms.constEnd())
            out << it.value();
    }
    return out;
}

QVariant AlarmRowModel::data(const QModelIndex &index, int role) const
{
    if (role != AlarmIdRole && role != AlarmStatusRole)
        return ZNTableModel::data(index, role);
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const int id = keyOfRow(index.row()).toInt();
    const auto it = m_alarms.constFind(id);
    if (it == m_alarms.constEnd())
        return QVariant();
    return role == AlarmIdRole ? QVariant(id) : QVariant(it.value().get_alarm_status());
}
