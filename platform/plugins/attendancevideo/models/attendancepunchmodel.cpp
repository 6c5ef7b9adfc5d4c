#include "plugins/attendancevideo/models/attendancepunchmodel.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtGui/QTextDocument>

#include <algorithm>

namespace {

constexpr int kNone = -99999;
constexpr int kNormal = 1;
constexpr int kLate = 3;
constexpr int kLeaveEarly = 4;

QString plain(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

AttendancePunchModel::AttendancePunchModel(QObject *parent) : QAbstractTableModel(parent) {}

qint64 AttendancePunchModel::keyOf(const ST_MSGAttendanceLivePunch &punch)
{
    return (qint64(punch.get_source()) << 32) | quint32(punch.get_id());
}

QString AttendancePunchModel::standingText(int standing)
{
    switch (standing) {
    case kNormal:
        return AppLanguageTr::translate("TK_Normal");
    case kLate:
        return AppLanguageTr::translate("TK_Late");
    case kLeaveEarly:
        return AppLanguageTr::translate("TK_LeaveEarly");
    default:
        return QString();
    }
}

QString AttendancePunchModel::temperatureText(double degrees)
{
    if (degrees <= kNone + 1 || degrees <= 0.0)
        return QString();
    return QString::number(degrees, 'f', 1) + QStringLiteral(" \u2103");
}

QStringList AttendancePunchModel::textsOf(const ST_MSGAttendanceLivePunch &punch)
{
    const std::string &time = punch.get_time();
    QString point = plain(punch.get_point_name());
    if (point.isEmpty())
        point = plain(punch.get_dev_chn_uid());
    QString group = plain(punch.get_attendance_group_name());
    if (group == QLatin1String("TK_DefaultGroup"))
        group = AppLanguageTr::translate("TK_DefaultGroup");
    return {time.size() >= 19 ? plain(time.substr(11, 8)) : plain(time), plain(punch.get_person_name()), group, point,
            standingText(punch.get_standing()), temperatureText(punch.get_temperature())};
}

int AttendancePunchModel::placeOf(const std::string &time) const
{
    // Newest first: the first row older than time.
    const auto it = std::upper_bound(m_rows.begin(), m_rows.end(), time,
                                     [](const std::string &t, const Row &row) { return row.punch.get_time() < t; });
    return int(it - m_rows.begin());
}

void AttendancePunchModel::takePage(const std::vector<ST_MSGAttendanceLivePunch> &punches)
{
    std::vector<Row> rows;
    QSet<qint64> keys;
    auto keep = [&rows, &keys](const ST_MSGAttendanceLivePunch &p) {
        if (!keys.contains(keyOf(p))) {
            keys.insert(keyOf(p));
            rows.push_back({p, textsOf(p)});
        }
    };
    for (const ST_MSGAttendanceLivePunch &p : punches)
        keep(p);
    // Notices that came while the page was on its way.
    for (const Row &row : m_rows)
        keep(row.punch);
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row &a, const Row &b) { return a.punch.get_time() > b.punch.get_time(); });
    if (rows.size() > size_t(kMaxPunches)) {
        for (auto it = rows.begin() + kMaxPunches; it != rows.end(); ++it)
            keys.remove(keyOf(it->punch));
        rows.resize(kMaxPunches);
    }
    beginResetModel();
    m_rows = std::move(rows);
    m_keys = std::move(keys);
    endResetModel();
}

bool AttendancePunchModel::addPunch(const ST_MSGAttendanceLivePunch &punch)
{
    const qint64 key = keyOf(punch);
    if (m_keys.contains(key))
        return false;
    const int at = placeOf(punch.get_time());
    if (at >= kMaxPunches)
        return false;
    if (int(m_rows.size()) >= kMaxPunches) {
        const int last = int(m_rows.size()) - 1;
        beginRemoveRows(QModelIndex(), last, last);
        m_keys.remove(keyOf(m_rows.back().punch));
        m_rows.pop_back();
        endRemoveRows();
    }
    beginInsertRows(QModelIndex(), at, at);
    m_rows.insert(m_rows.begin() + at, Row{punch, textsOf(punch)});
    m_keys.insert(key);
    endInsertRows();
    return true;
}

void AttendancePunchModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_keys.clear();
    endResetModel();
}

void AttendancePunchModel::retranslate()
{
    for (Row &row : m_rows)
        row.texts = textsOf(row.punch);
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
    Q_EMIT headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
}

const ST_MSGAttendanceLivePunch *AttendancePunchModel::punch(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)].punch : nullptr;
}

int AttendancePunchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int AttendancePunchModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant AttendancePunchModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()) || index.column() >= ColumnCount)
        return QVariant();
    const Row &row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return row.texts.value(index.column());
    case Qt::ToolTipRole:
        // Server text shown as the text it is, never as markup.
        return row.texts.value(index.column()).isEmpty()
                       ? QVariant()
                       : QVariant(Qt::convertFromPlainText(row.texts.value(index.column()), Qt::WhiteSpaceNormal));
    case PunchIdRole:
        return row.punch.get_id();
    case PersonIdRole:
        return row.punch.get_person_id();
    case StandingRole:
        return row.punch.get_standing();
    case ChannelUidRole:
        return plain(row.punch.get_dev_chn_uid());
    default:
        return QVariant();
    }
}

QVariant AttendancePunchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const char *const keys[ColumnCount] = {"TK_Time", "TK_AttendanceLivePerson", "TK_AttendanceLiveGroup",
                                                  "TK_AttendanceLivePoint", "TK_AttendanceLiveStanding",
                                                  "TK_AttendanceLiveTemperature"};
    return section >= 0 && section < ColumnCount ? AppLanguageTr::translate(keys[section]) : QVariant();
}
