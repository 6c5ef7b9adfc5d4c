#include "ai/facesearch/nvrfacehitmodel.h"

#include "clientlib/core/datetimeformat.h"

#include <algorithm>

namespace {
const char kWireTime[] = "yyyy-MM-dd hh:mm:ss";
} // namespace

NvrFaceHitModel::Hit NvrFaceHitModel::fromRecord(const ST_MSGNvrRealTimeDataIndex &record, const QString &picture)
{
    Hit hit;
    hit.kind = Picture;
    hit.url = record.get_pic_urls().empty() ? QString() : QString::fromStdString(record.get_pic_urls().front());
    hit.picture = picture;
    hit.channelUid = QString::fromStdString(record.get_channel_id());
    hit.timeText = QString::fromStdString(record.get_snap_time());
    hit.similarity = record.get_similarity();
    return hit;
}

NvrFaceHitModel::Hit NvrFaceHitModel::fromRecord(const ST_MSGNvrMulitObectDataIndex &record,
                                                 const ST_MSGSearchNvrFeatureInfo &info, const QString &picture)
{
    Hit hit;
    hit.kind = Feature;
    hit.key = QString::fromStdString(record.get_key_id());
    hit.url = record.get_pic_urls().empty() ? QString() : QString::fromStdString(record.get_pic_urls().front());
    hit.picture = picture;
    hit.channelUid = QString::fromStdString(info.get_channel_id());
    hit.timeText = QString::fromStdString(info.get_snap_time());
    hit.similarity = info.get_similarity();
    hit.library = QString::fromStdString(info.get_lib_name());
    hit.temperature = info.get_temperature();
    hit.mask = info.get_mask();
    return hit;
}

NvrFaceHitModel::NvrFaceHitModel(QObject *parent) : QAbstractListModel(parent) {}

NvrFaceHitModel::~NvrFaceHitModel() = default;

int NvrFaceHitModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant NvrFaceHitModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = m_rows[size_t(index.row())];
    const Hit &hit = row.hit;
    switch (role) {
    case Qt::DisplayRole:
        return row.time.isValid()
                       ? row.time.toString(DateTimeFormat::chosen(QString::fromLatin1(kWireTime)))
                       : hit.timeText;
    case PicturePathRole: return hit.picture;
    case UrlRole: return hit.url;
    case KindRole: return hit.kind;
    case KeyRole: return hit.key;
    case ChannelUidRole: return hit.channelUid;
    case SnapTimeRole: return row.time;
    case SimilarityRole: return hit.similarity;
    case TagRole: return similarityTag(hit.similarity);
    case LibraryRole: return hit.library;
    case TemperatureRole: return hit.temperature;
    case MaskRole: return hit.mask;
    case CheckedRole: return m_checked.contains(row.serial);
    default: return QVariant();
    }
}

QHash<int, QByteArray> NvrFaceHitModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(PicturePathRole, "picturePath");
    names.insert(UrlRole, "url");
    names.insert(KindRole, "kind");
    names.insert(KeyRole, "key");
    names.insert(ChannelUidRole, "channelUid");
    names.insert(SnapTimeRole, "snapTime");
    names.insert(SimilarityRole, "similarity");
    names.insert(TagRole, "tag");
    names.insert(LibraryRole, "library");
    names.insert(TemperatureRole, "temperature");
    names.insert(MaskRole, "mask");
    names.insert(CheckedRole, "checked");
    return names;
}

int NvrFaceHitModel::addHit(const Hit &hit)
{
    const int row = int(m_rows.size());
    beginInsertRows(QModelIndex(), row, row);
    Row r;
    r.serial = ++m_nextSerial;
    r.hit = hit;
    r.time = QDateTime::fromString(hit.timeText, QString::fromLatin1(kWireTime));
    m_rows.push_back(r);
    endInsertRows();
    return r.serial;
}

void NvrFaceHitModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_checked.clear();
    endResetModel();
}

void NvrFaceHitModel::clearKind(int kind)
{
    beginResetModel();
    for (const Row &r : m_rows)
        if (r.hit.kind == kind)
            m_checked.removeAll(r.serial);
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(), [kind](const Row &r) { return r.hit.kind == kind; }),
                 m_rows.end());
    endResetModel();
}

int NvrFaceHitModel::countOf(int kind) const
{
    return int(std::count_if(m_rows.begin(), m_rows.end(), [kind](const Row &r) { return r.hit.kind == kind; }));
}

void NvrFaceHitModel::sortBy(SortType type, int kind)
{
    beginResetModel();
    // The kind's rows first, in the order asked; the others after them.
    std::stable_partition(m_rows.begin(), m_rows.end(), [kind](const Row &r) { return r.hit.kind == kind; });
    const auto end = std::find_if(m_rows.begin(), m_rows.end(), [kind](const Row &r) { return r.hit.kind != kind; });
    const auto byTime = [](const Row &a, const Row &b) {
        if (a.time.isValid() != b.time.isValid())
            return !a.time.isValid();
        return a.time < b.time;
    };
    switch (type) {
    case TimeAscending: std::stable_sort(m_rows.begin(), end, byTime); break;
    case TimeDescending:
        std::stable_sort(m_rows.begin(), end, [&](const Row &a, const Row &b) { return byTime(b, a); });
        break;
    case SimilarityAscending:
        std::stable_sort(m_rows.begin(), end, [](const Row &a, const Row &b) { return a.hit.similarity < b.hit.similarity; });
        break;
    case SimilarityDescending:
        std::stable_sort(m_rows.begin(), end, [](const Row &a, const Row &b) { return a.hit.similarity > b.hit.similarity; });
        break;
    }
    endResetModel();
}

const NvrFaceHitModel::Hit &NvrFaceHitModel::hit(int row) const
{
    static const Hit none;
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].hit : none;
}

int NvrFaceHitModel::serial(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].serial : 0;
}

int NvrFaceHitModel::rowOfSerial(int serial) const
{
    const auto it = std::find_if(m_rows.begin(), m_rows.end(), [serial](const Row &r) { return r.serial == serial; });
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

void NvrFaceHitModel::setChecked(int serial, bool checked)
{
    const int row = rowOfSerial(serial);
    if (row < 0)
        return;
    const bool was = m_checked.contains(serial);
    if (checked && !was)
        m_checked.append(serial);
    else if (!checked && was)
        m_checked.removeAll(serial);
    else
        return;
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at, {CheckedRole});
}

void NvrFaceHitModel::clearChecked()
{
    m_checked.clear();
    if (!m_rows.empty())
        Q_EMIT dataChanged(index(0), index(int(m_rows.size()) - 1), {CheckedRole});
}

QString NvrFaceHitModel::similarityTag(double fraction)
{
    QString text = QString::number(fraction * 100.0, 'g', 6);
    if (text.size() >= 5)
        text = text.left(5);
    return text + QLatin1Char('%');
}
