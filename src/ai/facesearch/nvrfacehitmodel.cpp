#include "ai/facesearch/nvrfacehitmodel.h"

#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/datetimeformat.h"

#include <QtCore/QDebug>
#include <QtGui/QImageReader>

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
    hit.person = QString::fromStdString(info.get_person_name());
    hit.library = QString::fromStdString(info.get_lib_name());
    hit.temperature = info.get_temperature();
    hit.mask = info.get_mask();
    return hit;
}

NvrFaceHitModel::NvrFaceHitModel(QObject *parent) : AsyncSearchRows<NvrFaceHit>(parent) {}

NvrFaceHitModel::~NvrFaceHitModel() = default;

QVariant NvrFaceHitModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = *rowAt(index.row());
    const Hit &hit = row.record;
    switch (role) {
    case Qt::DisplayRole:
        return hit.time.isValid() ? hit.time.toString(DateTimeFormat::chosen(QString::fromLatin1(kWireTime)))
                                  : hit.timeText;
    case UrlRole: return hit.url;
    case KindRole: return hit.kind;
    case KeyRole: return hit.key;
    case ChannelUidRole: return hit.channelUid;
    case SnapTimeRole: return hit.time;
    case SimilarityRole: return hit.similarity;
    case TagRole: return similarityTag(hit.similarity);
    case LibraryRole: return hit.library;
    case TemperatureRole: return hit.temperature;
    case MaskRole: return hit.mask;
    case CheckedRole: return m_checked.contains(row.serial);
    default: return baseData(row, role);
    }
}

QHash<int, QByteArray> NvrFaceHitModel::roleNames() const
{
    return baseRoleNames({{UrlRole, "url"}, {KindRole, "kind"}, {KeyRole, "key"}, {ChannelUidRole, "channelUid"},
                          {SnapTimeRole, "snapTime"}, {SimilarityRole, "similarity"}, {TagRole, "tag"},
                          {LibraryRole, "library"}, {TemperatureRole, "temperature"}, {MaskRole, "mask"},
                          {CheckedRole, "checked"}});
}

void NvrFaceHitModel::startSearch()
{
    m_checked.clear();
    beginSearch();
}

void NvrFaceHitModel::takeHits(const std::vector<Hit> &hits)
{
    addResults(hits);
}

AsyncSearchListModel::Picture NvrFaceHitModel::picture(const Hit &hit) const
{
    // The recorder's pictures come through the session's connection; server
    // paths become cache paths only through the path helper.
    AsyncSearchListModel::Picture p;
    p.remote = hit.url;
    p.local = hit.url.isEmpty() ? QString() : SnapCache::localPath(hit.url);
    return p;
}

bool NvrFaceHitModel::accepts(const Hit &, const QString &picture) const
{
    if (!QImageReader(picture).size().isEmpty())
        return true;
    qWarning().noquote() << "NvrFaceHitModel: the picture" << picture << "does not decode";
    return false;
}

void NvrFaceHitModel::pictureCame(Hit &hit, const QString &picture) const
{
    hit.picture = picture;
    hit.time = QDateTime::fromString(hit.timeText, QString::fromLatin1(kWireTime));
}

int NvrFaceHitModel::addHit(const Hit &hit)
{
    return appendRow(hit, hit.picture);
}

void NvrFaceHitModel::clear()
{
    m_checked.clear();
    AsyncSearchRows<NvrFaceHit>::clear();
}

void NvrFaceHitModel::clearKind(int kind)
{
    for (const Row &r : rows())
        if (r.record.kind == kind)
            m_checked.removeAll(r.serial);
    removeRowsIf([kind](const Row &r) { return r.record.kind == kind; });
}

int NvrFaceHitModel::countOf(int kind) const
{
    return int(std::count_if(rows().begin(), rows().end(), [kind](const Row &r) { return r.record.kind == kind; }));
}

void NvrFaceHitModel::sortBy(SortType type, int kind)
{
    const auto byTime = [](const Row &a, const Row &b) {
        if (a.record.time.isValid() != b.record.time.isValid())
            return !a.record.time.isValid();
        return a.record.time < b.record.time;
    };
    const auto ordered = [type, byTime](const Row &a, const Row &b) {
        switch (type) {
        case TimeAscending: return byTime(a, b);
        case TimeDescending: return byTime(b, a);
        case SimilarityAscending: return a.record.similarity < b.record.similarity;
        case SimilarityDescending: return a.record.similarity > b.record.similarity;
        }
        return false;
    };
    // The kind's rows first, in the order asked; the others after them, as
    // they were.
    sortRows([kind, ordered](const Row &a, const Row &b) {
        const int rankA = a.record.kind == kind ? 0 : 1;
        const int rankB = b.record.kind == kind ? 0 : 1;
        if (rankA != rankB)
            return rankA < rankB;
        return rankA == 0 && ordered(a, b);
    });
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
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {CheckedRole});
}

QString NvrFaceHitModel::similarityTag(double fraction)
{
    QString text = QString::number(fraction * 100.0, 'g', 6);
    if (text.size() >= 5)
        text = text.left(5);
    return text + QLatin1Char('%');
}
