#include "ai/facesearch/facehitmodel.h"

#include "clientlib/core/datetimeformat.h"

#include <algorithm>

namespace {
const char kWireTime[] = "yyyy-MM-dd hh:mm:ss";
} // namespace

FaceHitModel::FaceHitModel(QObject *parent) : QAbstractListModel(parent) {}

FaceHitModel::~FaceHitModel() = default;

int FaceHitModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant FaceHitModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = m_rows[size_t(index.row())];
    const TelvarSearchSnapFaceInfo &hit = row.hit;
    switch (role) {
    case Qt::DisplayRole:
        return row.time.isValid()
                       ? row.time.toString(DateTimeFormat::chosen(QString::fromLatin1(kWireTime)))
                       : QString::fromStdString(hit.get_snap_time());
    case PicturePathRole: return row.picture;
    case FaceUrlRole: return QString::fromStdString(hit.get_face_url());
    case SceneUrlRole: return QString::fromStdString(hit.get_scene_url());
    case ChannelUidRole: return QString::fromStdString(hit.get_channel_uid());
    case IauUidRole: return QString::fromStdString(hit.get_iau_uid());
    case SnapTimeRole: return row.time;
    case SimilarityRole: return hit.get_similarity();
    case TemperatureRole: return hit.get_temperature();
    case MaskRole: return hit.get_mask();
    case ArchiveIdRole: return hit.get_archive().get_id();
    default: return QVariant();
    }
}

QHash<int, QByteArray> FaceHitModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(PicturePathRole, "picturePath");
    names.insert(FaceUrlRole, "faceUrl");
    names.insert(SceneUrlRole, "sceneUrl");
    names.insert(ChannelUidRole, "channelUid");
    names.insert(IauUidRole, "iauUid");
    names.insert(SnapTimeRole, "snapTime");
    names.insert(SimilarityRole, "similarity");
    names.insert(TemperatureRole, "temperature");
    names.insert(MaskRole, "mask");
    names.insert(ArchiveIdRole, "archiveId");
    return names;
}

bool FaceHitModel::isPlaceholder(const QString &path)
{
    return path.startsWith(QLatin1String(":/"));
}

int FaceHitModel::rowOfFaceUrl(const std::string &url) const
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].hit.get_face_url() == url && !isPlaceholder(m_rows[i].picture))
            return int(i);
    return -1;
}

int FaceHitModel::rowOfHit(const TelvarSearchSnapFaceInfo &hit) const
{
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const TelvarSearchSnapFaceInfo &row = m_rows[i].hit;
        if (hit.get_id() > 0 ? row.get_id() == hit.get_id()
                             : row.get_id() <= 0 && !hit.get_face_url().empty() && row.get_face_url() == hit.get_face_url())
            return int(i);
    }
    return -1;
}

bool FaceHitModel::isRepeat(const TelvarSearchSnapFaceInfo &hit) const
{
    // A snapshot is known by its id; pictures may be shared between
    // snapshots (the same scene seen again), so the picture decides only for
    // hits without an id.
    for (const Row &row : m_rows) {
        if (isPlaceholder(row.picture))
            continue;
        if (hit.get_id() > 0 ? row.hit.get_id() == hit.get_id()
                             : row.hit.get_id() <= 0 && row.hit.get_face_url() == hit.get_face_url())
            return true;
    }
    return false;
}

bool FaceHitModel::addHit(const TelvarSearchSnapFaceInfo &hit, const QString &picturePath)
{
    if (!isPlaceholder(picturePath) && isRepeat(hit)) {
        ++m_repeats;
        return false;
    }
    const int at = int(m_rows.size());
    beginInsertRows(QModelIndex(), at, at);
    m_rows.push_back(
            {hit, picturePath, QDateTime::fromString(QString::fromStdString(hit.get_snap_time()), QLatin1String(kWireTime))});
    endInsertRows();
    return true;
}

void FaceHitModel::clear()
{
    beginResetModel();
    m_rows.clear();
    m_repeats = 0;
    endResetModel();
}

void FaceHitModel::sortBy(SortType type)
{
    m_sortType = type;
    beginResetModel();
    const auto byTime = [](const Row &a, const Row &b) {
        // An invalid time (one that did not parse) counts as the earliest.
        if (a.time.isValid() != b.time.isValid())
            return !a.time.isValid();
        return a.time < b.time;
    };
    const auto bySimilarity = [](const Row &a, const Row &b) { return a.hit.get_similarity() < b.hit.get_similarity(); };
    switch (type) {
    case TimeAscending: std::stable_sort(m_rows.begin(), m_rows.end(), byTime); break;
    case TimeDescending:
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row &a, const Row &b) { return byTime(b, a); });
        break;
    case SimilarityAscending: std::stable_sort(m_rows.begin(), m_rows.end(), bySimilarity); break;
    case SimilarityDescending:
        std::stable_sort(m_rows.begin(), m_rows.end(),
                         [&](const Row &a, const Row &b) { return bySimilarity(b, a); });
        break;
    }
    endResetModel();
}

const TelvarSearchSnapFaceInfo &FaceHitModel::hit(int row) const
{
    static const TelvarSearchSnapFaceInfo none;
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].hit : none;
}

QString FaceHitModel::picturePath(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].picture : QString();
}

int FaceHitModel::pageCount(int rows, int pageSize)
{
    pageSize = std::max(1, pageSize);
    return rows <= 0 ? 0 : (rows + pageSize - 1) / pageSize;
}

std::pair<int, int> FaceHitModel::pageRows(int rows, int pageNum, int pageSize)
{
    pageSize = std::max(1, pageSize);
    pageNum = std::max(1, pageNum);
    const qint64 first = qint64(pageNum - 1) * pageSize;
    if (first >= rows)
        return {rows, rows};
    return {int(first), int(std::min<qint64>(rows, first + pageSize))};
}
