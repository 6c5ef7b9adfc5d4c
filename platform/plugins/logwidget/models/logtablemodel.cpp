/*
 * Holds a copy of one page of log entries and turns them into texts only when the view asks.
 * setLogs() and clear() replace the rows inside a model reset, while retranslate() leaves them
 * alone and just tells the view to read again. Kinds and their sentences come from logKindOf(),
 * with the raw values as fallback.
 */
#include "plugins/logwidget/models/logtablemodel.h"

#include "clientlib/core/logkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "message/usermessages.h"

#include <QtCore/QDateTime>


LogTableModel::LogTableModel(QObject *parent) : QAbstractTableModel(parent) {}

LogTableModel::~LogTableModel() = default;

void LogTableModel::setLogs(const std::vector<TelvarOperationLog> &logs, int firstNumber)
{
    beginResetModel();
    m_logs = logs;
    m_firstNumber = firstNumber;
    endResetModel();
}

void LogTableModel::clear()
{
    // An empty model is left alone, so views are not reset for nothing.
    if (m_logs.empty())
        return;
    beginResetModel();
    m_logs.clear();
    endResetModel();
}

void LogTableModel::retranslate()
{
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    // Without rows there is no last index to name, hence the check.
    if (!m_logs.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1), {Qt::DisplayRole});
}

int LogTableModel::rowCount(const QModelIndex &parent) const
{
    // A table's cells have no children, so any valid parent gives 0.
    return parent.isValid() ? 0 : int(m_logs.size());
}

int LogTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogTableModel::data(const QModelIndex &index, int role) const
{
    // Rejects foreign or out-of-range indexes, since the vector access below does no bounds check.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const TelvarOperationLog &log = m_logs[size_t(index.row())];
    switch (role) {
    // The two own roles give the raw time and id in whichever column they are asked.
    case LogTimeRole:
        return log.get_log_time();
    case LogIdRole:
        return log.get_id();
    case Qt::DisplayRole:
        break;
    default:
        return QVariant();
    }
    switch (index.column()) {
    case ColumnNumber:
        // With a first number of 41, row 4 shows 45.
        return m_firstNumber + index.row();
    case ColumnTime:
        // The stored seconds since the epoch are shown in the client's local time.
        return QDateTime::fromSecsSinceEpoch(log.get_log_time()).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case ColumnUser:
        return QString::fromStdString(log.get_user_name());
    case ColumnType: {
        // A type this client does not know shows as its number.
        const LogKindInfo *kind = logKindOf(log.get_log_type());
        return kind ? AppLanguageTr::translate(kind->nameKey) : QString::number(log.get_log_type());
    }
    case ColumnModule: {
        // Features store their untranslated key; anything else shows as sent.
        const QString module = QString::fromStdString(log.get_module());
        return module.startsWith(QLatin1String("TK_")) ? AppLanguageTr::translate(module) : module;
    }
    case ColumnContent: {
        const QString content = QString::fromStdString(log.get_content());
        const LogKindInfo *kind = logKindOf(log.get_log_type());
        if (!kind)
            return content;
        const QString sentence = AppLanguageTr::translate(kind->contentKey);
        // A sentence "Added %1" with the content "door" reads "Added door". One without a place
        // marker is shown alone, as arg() would have nothing to replace.
        return sentence.contains(QLatin1String("%1")) ? sentence.arg(content) : sentence;
    }
    case ColumnAddress:
        return QString::fromStdString(log.get_peer_address());
    default:
        return QVariant();
    }
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // The keys stand in the order of the Column enum; a new column needs its key at the same
    // position.
    static const char *const keys[ColumnCount] = {"TK_SerialNumber", "TK_OperateTime",    "TK_OperateUser",
                                                  "TK_LogType",      "TK_OperateModule", "TK_OperateContent",
                                                  "TK_ClientIP"};
    if (section < 0 || section >= ColumnCount)
        return QVariant();
    return AppLanguageTr::translate(keys[section]);
}
