/*
 * Holds one page of recorder persons and serves them as a read-only table. reset() empties it and
 * sets the first running number; each appendBatch() then adds persons at the end and reports
 * whether the end record was among them. Cell texts are made on request in data(), so validity is
 * judged against the clock at each read. The two static helpers use no model state.
 */
#include "ai/models/nvrpersonlistmodel.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QDateTime>

NvrPersonListModel::NvrPersonListModel(QObject *parent) : QAbstractTableModel(parent) {}

std::pair<int, int> NvrPersonListModel::clampPage(int pageNo, int pageSize)
{
    // A page below 1 discards the requested size as well: (0, 10) gives (1, 20), while (3, 10)
    // stays as it is and (3, 50) gives (3, 20).
    int size = pageNo < 1 ? kMaxPageSize : pageSize;
    if (size < 1 || size > kMaxPageSize)
        size = kMaxPageSize;
    return {pageNo < 1 ? 1 : pageNo, size};
}

QString NvrPersonListModel::validityText(const std::string &begin, const std::string &end, const QDateTime &now)
{
    const std::string never = "1970-01-01 00:00:00";
    // Both ends must be empty, or both the 1970 value. With only one end empty the parse below
    // fails and the range counts as expired.
    if ((begin.empty() && end.empty()) || (begin == never && end == never))
        return AppLanguageTr::translate("TK_PermanentValidity");
    const QString fmt = QStringLiteral("yyyy-MM-dd hh:mm:ss");
    const QString b = QString::fromStdString(begin);
    const QString e = QString::fromStdString(end);
    const QDateTime from = QDateTime::fromString(b, fmt);
    const QDateTime to = QDateTime::fromString(e, fmt);
    if (!from.isValid() || !to.isValid() || now > to)
        return AppLanguageTr::translate("TK_HaveExpired");
    return b + QLatin1Char('~') + e;
}

void NvrPersonListModel::reset(int firstNumber)
{
    beginResetModel();
    m_persons.clear();
    m_firstNumber = firstNumber;
    endResetModel();
}

bool NvrPersonListModel::appendBatch(const std::vector<ST_MSGNvrPersonIndex> &batch)
{
    // The persons are gathered first because beginInsertRows() needs their exact number. Persons
    // that follow the end record in the same batch are still added.
    std::vector<ST_MSGNvrPersonIndex> rows;
    bool ended = false;
    for (const ST_MSGNvrPersonIndex &p : batch) {
        if (p.get_notify_status() == 2)
            ended = true;
        else
            rows.push_back(p);
    }
    // A batch with only the end record must not reach beginInsertRows(), whose last row would lie
    // before the first. With 10 rows held and 5 new ones the call announces rows 10 to 14.
    if (!rows.empty()) {
        const int first = int(m_persons.size());
        beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
        m_persons.insert(m_persons.end(), rows.begin(), rows.end());
        endInsertRows();
    }
    return ended;
}

int NvrPersonListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_persons.size());
}

int NvrPersonListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant NvrPersonListModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const ST_MSGNvrPersonIndex &p = m_persons.at(size_t(index.row()));
    if (role == PersonNoRole)
        return QString::fromStdString(p.get_person_no());
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case ColumnNumber:
        return m_firstNumber + index.row();
    case ColumnName:
        return QString::fromStdString(p.get_person_name());
    case ColumnGender:
        return AppLanguageTr::translate(p.get_gender() == 1 ? "TK_Male" : "TK_female");
    case ColumnBirthday:
        // Keeps the date and cuts off a time behind it: "1990-05-01 00:00:00" shows as
        // "1990-05-01".
        return QString::fromStdString(p.get_birthday()).left(10);
    case ColumnPersonNo:
        return QString::fromStdString(p.get_person_no());
    case ColumnType:
        return QString::fromStdString(p.get_type_name());
    case ColumnLibrary:
        return QString::fromStdString(p.get_lib_name());
    case ColumnValidity:
        return validityText(p.get_valid_begin(), p.get_valid_end(), QDateTime::currentDateTime());
    default:
        return {};
    }
}

QVariant NvrPersonListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return {};
    // The keys stand in the order of enum Column and have to move with it; the section test above
    // guards the array access.
    static const char *const kTitles[ColumnCount] = {"TK_Id",   "TK_Name", "TK_Gender",  "TK_Birthday",
                                                     "TK_IDcard", "TK_Type", "TK_FaceLib", "TK_ValidTime"};
    return AppLanguageTr::translate(kTitles[section]);
}
