#include "ai/facesearch/facehitmodel.h"

#include "ai/facesearch/iausearch.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/datetimeformat.h"
#include "message/telvarerrorcode.h"

#include <QtCore/QDebug>

#include <algorithm>

namespace {
const char kWireTime[] = "yyyy-MM-dd hh:mm:ss";
const char kNoPhoto[] = ":/images/home/charts/ai/faceImage_nophoto.png";
const char kUnloaded[] = ":/images/home/charts/ai/faceImage_unload.png";
} // namespace

FaceHitModel::FaceHitModel(QObject *parent) : AsyncSearchRows<FaceHit>(parent)
{
    // A part that the whole search's end cut short is stopped with it.
    connect(this, &AsyncSearchListModel::searchEnded, this, [this](quint64, Ending ending, int) {
        if (ending == Ending::Finished)
            return;
        for (const QPointer<IAUSearch> &s : qAsConst(m_parts))
            if (s)
                s->stop();
    });
}

FaceHitModel::~FaceHitModel() = default;

FaceHit FaceHitModel::faceHit(const TelvarSearchSnapFaceInfo &info)
{
    return FaceHit{info, QDateTime::fromString(QString::fromStdString(info.get_snap_time()), QLatin1String(kWireTime))};
}

QVariant FaceHitModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = *rowAt(index.row());
    const TelvarSearchSnapFaceInfo &hit = row.record.info;
    const QDateTime &time = row.record.time;
    switch (role) {
    case Qt::DisplayRole:
        return time.isValid() ? time.toString(DateTimeFormat::chosen(QString::fromLatin1(kWireTime)))
                              : QString::fromStdString(hit.get_snap_time());
    case FaceUrlRole: return QString::fromStdString(hit.get_face_url());
    case SceneUrlRole: return QString::fromStdString(hit.get_scene_url());
    case ChannelUidRole: return QString::fromStdString(hit.get_channel_uid());
    case IauUidRole: return QString::fromStdString(hit.get_iau_uid());
    case SnapTimeRole: return time;
    case SimilarityRole: return hit.get_similarity();
    case TemperatureRole: return hit.get_temperature();
    case MaskRole: return hit.get_mask();
    case ArchiveIdRole: return hit.get_archive().get_id();
    default: return baseData(row, role);
    }
}

QHash<int, QByteArray> FaceHitModel::roleNames() const
{
    return baseRoleNames({{FaceUrlRole, "faceUrl"}, {SceneUrlRole, "sceneUrl"}, {ChannelUidRole, "channelUid"},
                          {IauUidRole, "iauUid"}, {SnapTimeRole, "snapTime"}, {SimilarityRole, "similarity"},
                          {TemperatureRole, "temperature"}, {MaskRole, "mask"}, {ArchiveIdRole, "archiveId"}});
}

void FaceHitModel::searchByConditions(const TelvarSearchSnapFaceRequestMessage &req)
{
    clearParts();
    m_byPicture = false;
    beginSearch();
    request<TelvarSearchSnapFaceResponseMessage>(
            req,
            [this](TelvarSearchSnapFaceResponseMessage &answer) {
                qDebug() << "FaceHitModel: search by conditions answered, size:" << answer.get_faces().size();
                Q_EMIT pageAnswered(answer.get_page_count(), answer.get_page_no(), answer.get_page_size(),
                                    answer.get_total_count(), int(answer.get_faces().size()));
                std::vector<FaceHit> hits;
                for (const TelvarSearchSnapFaceInfo &info : answer.get_faces())
                    hits.push_back(faceHit(info));
                addResults(hits);
                endResults();
            },
            [this](const ClientRequestError &error) { finish(Ending::Refused, error.code()); });
}

void FaceHitModel::searchByPicture(const QString &picturePath, const FaceSearchServers &servers,
                                   const TelvarSearchSnapFaceRequestMessage &req)
{
    clearParts();
    m_byPicture = true;
    beginSearch();
    if (picturePath.isEmpty() || servers.empty()) {
        // Nothing to upload or nowhere to search: the search ends now, not
        // at its time-out.
        endResults();
        return;
    }
    for (const auto &[uid, server] : servers) {
        auto *search = new IAUSearch(uid, server.handle, server.channelUids, this);
        connect(search, &IAUSearch::hitsReceived, this, [this](const TelvarSearchSnapFaceInfoList &list) {
            if (!isSearching())
                return;
            std::vector<FaceHit> hits;
            for (const TelvarSearchSnapFaceInfo &info : list)
                hits.push_back(faceHit(info));
            Q_EMIT hitsArrived();
            addResults(hits);
        });
        connect(search, &IAUSearch::finished, this, [this, search](int state, const QString &key, const QString &detail) {
            if (!isSearching())
                return;
            Q_EMIT serverEnded(search, state, key, detail);
            qDebug().noquote() << "FaceHitModel: server" << search->uid() << "ended" << state << "hits"
                               << search->received() << "total" << search->total();
            partEnded();
        });
        m_parts << search;
    }
    // Started once all exist: a part that fails at once is counted with the
    // others still running.
    const quint64 generation = this->generation();
    for (const QPointer<IAUSearch> &search : QList<QPointer<IAUSearch>>(m_parts))
        if (search && isSearching() && generation == this->generation())
            search->start(picturePath, req);
}

void FaceHitModel::partEnded()
{
    int expected = 0;
    for (const QPointer<IAUSearch> &s : qAsConst(m_parts)) {
        if (!s)
            continue;
        if (s->state() == IAUSearch::Running)
            return;
        // A server that ended well told its total; one that failed or was
        // stopped counts the hits it sent.
        expected += s->state() == IAUSearch::Ended && s->total() > 0 ? s->total() : s->received();
    }
    expectResults(expected);
}

void FaceHitModel::clearParts()
{
    for (const QPointer<IAUSearch> &s : qAsConst(m_parts))
        if (s) {
            disconnect(s, nullptr, this, nullptr);
            s->stop();
            s->deleteLater();
        }
    m_parts.clear();
}

QList<IAUSearch *> FaceHitModel::serverSearches() const
{
    QList<IAUSearch *> out;
    for (const QPointer<IAUSearch> &s : m_parts)
        if (s)
            out << s.data();
    return out;
}

AsyncSearchListModel::Picture FaceHitModel::picture(const FaceHit &hit) const
{
    const TelvarSearchSnapFaceInfo &info = hit.info;
    if (info.get_face_url().empty()) {
        qWarning().noquote() << "FaceHitModel: a hit without a face picture" << QString::fromStdString(info.get_iau_uid());
        return Picture();
    }
    auto *ai = DAXClientAIAlarmManager::instance();
    const long handle = ai->getIAUServerHandle(info.get_iau_uid());
    // Server paths become cache paths only through the path helper; one
    // that would lead out of the snapshot cache is not fetched.
    Picture p;
    p.local = SnapCache::localPath(QString::fromStdString(info.get_face_url()));
    p.remote = QString::fromStdString(info.get_face_url());
    p.clientHandle = handle > 0 ? int(handle) : -1;
    if (handle <= 0)
        qWarning().noquote() << "FaceHitModel: no connection to" << QString::fromStdString(info.get_iau_uid());
    return p;
}

QString FaceHitModel::failedPicture(int code) const
{
    return QString::fromLatin1(code == TelvarError::FileMissingOnServer ? kNoPhoto : kUnloaded);
}

bool FaceHitModel::isPlaceholder(const QString &path)
{
    return path.startsWith(QLatin1String(":/"));
}

int FaceHitModel::rowOfFaceUrl(const std::string &url) const
{
    for (size_t i = 0; i < rows().size(); ++i)
        if (rows()[i].record.info.get_face_url() == url && !isPlaceholder(rows()[i].picture))
            return int(i);
    return -1;
}

int FaceHitModel::rowOfHit(const TelvarSearchSnapFaceInfo &hit) const
{
    for (size_t i = 0; i < rows().size(); ++i) {
        const TelvarSearchSnapFaceInfo &row = rows()[i].record.info;
        if (hit.get_id() > 0 ? row.get_id() == hit.get_id()
                             : row.get_id() <= 0 && !hit.get_face_url().empty() && row.get_face_url() == hit.get_face_url())
            return int(i);
    }
    return -1;
}

bool FaceHitModel::isRepeat(const FaceHit &candidate, const QString &) const
{
    // A snapshot is known by its id; pictures may be shared between
    // snapshots (the same scene seen again), so the picture decides only for
    // hits without an id.
    const TelvarSearchSnapFaceInfo &hit = candidate.info;
    for (const Row &row : rows()) {
        if (isPlaceholder(row.picture))
            continue;
        const TelvarSearchSnapFaceInfo &shown = row.record.info;
        if (hit.get_id() > 0 ? shown.get_id() == hit.get_id()
                             : shown.get_id() <= 0 && shown.get_face_url() == hit.get_face_url())
            return true;
    }
    return false;
}

bool FaceHitModel::addHit(const TelvarSearchSnapFaceInfo &hit, const QString &picturePath)
{
    return appendRow(faceHit(hit), picturePath, isPlaceholder(picturePath)) != 0;
}

void FaceHitModel::sortBy(SortType type)
{
    m_sortType = type;
    const auto byTime = [](const Row &a, const Row &b) {
        // An invalid time (one that did not parse) counts as the earliest.
        if (a.record.time.isValid() != b.record.time.isValid())
            return !a.record.time.isValid();
        return a.record.time < b.record.time;
    };
    const auto bySimilarity = [](const Row &a, const Row &b) {
        return a.record.info.get_similarity() < b.record.info.get_similarity();
    };
    switch (type) {
    case TimeAscending: sortRows(byTime); break;
    case TimeDescending: sortRows([&](const Row &a, const Row &b) { return byTime(b, a); }); break;
    case SimilarityAscending: sortRows(bySimilarity); break;
    case SimilarityDescending: sortRows([&](const Row &a, const Row &b) { return bySimilarity(b, a); }); break;
    }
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
