#include "plate/models/snapretrievalmodel.h"

#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/imagefile.h"

#include <QtCore/QDebug>
#include <QtGui/QImage>

QString platePictureCachePath(const std::string &serverPath)
{
    if (serverPath.empty())
        return QString();
    return SnapCache::localPath(QStringLiteral("pic/") + QString::fromStdString(serverPath));
}

SnapRetrievalModel::SnapRetrievalModel(Kind kind, QObject *parent) : AsyncSearchRows<TelvarSnapRetrieval>(parent), m_kind(kind)
{
    setRowOrder(kind == Plates ? RowOrder::Results : RowOrder::Arrival);
}

SnapRetrievalModel::~SnapRetrievalModel() = default;

QVariant SnapRetrievalModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const Row &row = *rowAt(index.row());
    const TelvarSnapRetrieval &r = row.record;
    switch (role) {
    case Qt::DisplayRole:
    case SnapTimeRole: return QString::fromStdString(r.get_snap_time());
    case RecordIdRole: return r.get_id();
    case ChannelUidRole: return QString::fromStdString(r.get_channel_uid());
    case ChannelNameRole: return QString::fromStdString(r.get_channel_name());
    case CardUrlRole: return QString::fromStdString(r.get_card_url());
    case SceneUrlRole: return QString::fromStdString(r.get_scene_url());
    case IauUidRole: return QString::fromStdString(r.get_iau_uid());
    case PlateRole: return QString::fromStdString(r.get_vehicle().get_plate());
    case LibraryRole: return QString::fromStdString(r.get_lib_name());
    default: return baseData(row, role);
    }
}

QHash<int, QByteArray> SnapRetrievalModel::roleNames() const
{
    return baseRoleNames({{RecordIdRole, "recordId"}, {ChannelUidRole, "channelUid"},
                          {ChannelNameRole, "channelName"}, {SnapTimeRole, "snapTime"}, {CardUrlRole, "cardUrl"},
                          {SceneUrlRole, "sceneUrl"}, {IauUidRole, "iauUid"}, {PlateRole, "plate"},
                          {LibraryRole, "library"}});
}

void SnapRetrievalModel::searchPage(const TelvarGetSnapInfoRequestMessage &req)
{
    const quint64 generation = beginSearch();
    request<TelvarGetSnapInfoResponseMessage>(
            req,
            [this, req, generation](TelvarGetSnapInfoResponseMessage &answer) {
                m_answered = req;
                m_total = answer.get_total_count();
                m_pageCount = answer.get_page_count();
                m_pageNum = answer.get_page_num();
                m_pageSize = answer.get_page_size();
                m_resultCount = answer.get_result_count();
                Q_EMIT pageAnswered(generation, int(answer.get_snap_list().size()));
                // The page's listener may have replaced the search.
                if (generation != this->generation())
                    return;
                addResults(answer.get_snap_list());
                endResults();
            },
            [this](const ClientRequestError &error) {
                qWarning().noquote() << "SnapRetrievalModel: the page was refused:" << error.text();
                finish(Ending::Refused, error.code());
            });
}

AsyncSearchListModel::Picture SnapRetrievalModel::picture(const TelvarSnapRetrieval &record) const
{
    auto *ai = DAXClientAIAlarmManager::instance();
    const long handle = record.get_iau_uid().empty() ? 0 : ai->getIAUServerHandle(record.get_iau_uid());
    Picture p;
    p.remote = QString::fromStdString(record.get_card_url());
    // Server paths become cache paths only through the path rule; one that
    // would lead out of the cache is not fetched.
    p.local = m_kind == Plates ? platePictureCachePath(record.get_card_url())
                               : (p.remote.isEmpty() ? QString() : SnapCache::localPath(p.remote));
    p.clientHandle = handle > 0 ? int(handle) : -1;
    if (handle <= 0 && !record.get_iau_uid().empty())
        qWarning().noquote() << "SnapRetrievalModel: no connection to" << QString::fromStdString(record.get_iau_uid()).left(64);
    return p;
}

bool SnapRetrievalModel::accepts(const TelvarSnapRetrieval &, const QString &picture) const
{
    QImage image;
    if (ImageFile::tryLoad(picture, image) && !image.isNull())
        return true;
    qDebug().noquote() << "SnapRetrievalModel: the picture" << picture << "does not decode";
    return false;
}

bool SnapRetrievalModel::isRepeat(const TelvarSnapRetrieval &record, const QString &) const
{
    if (m_kind != Snapshots)
        return false;
    for (const Row &row : rows())
        if (row.record.get_card_url() == record.get_card_url())
            return true;
    return false;
}

void SnapRetrievalModel::pictureCame(TelvarSnapRetrieval &record, const QString &picture) const
{
    // A plate row names its card by the cache file (the scene's server path
    // is read back from it); a snapshot keeps the server's.
    if (m_kind == Plates)
        record.card_url = picture.toStdString();
}
