/*
 * Runs a face search and turns its pushed batches into list rows. search() resets the totals and
 * sends the query, takeBatch() hands results to the base class, and the protected overrides answer
 * its questions about single results: where the face comes from, whether it is a repeat, what
 * stands in for a failed one. Batches count only while a search is running. m_endedTotal stays at
 * -99999 until the end batch writes it, or until the constructor's handler does so for a search
 * that finished without one.
 */
#include "ai/models/attributesearchmodel.h"

#include "ai/fielded/fieldedrecords.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "message/telvarerrorcode.h"

#include <QtCore/QDebug>

AttributeSearchModel::AttributeSearchModel(QObject *parent)
    : AsyncSearchRows<ST_MSGQueryCategoricalPropertyFaceNotify>(parent)
{
    setResultsPerTurn(kResultsPerTurn);
    // The total reached: the search ends with it.
    connect(this, &AsyncSearchListModel::searchEnded, this, [this](quint64, Ending ending, int) {
        // The end batch writes m_endedTotal before it calls endResults(), so this test keeps its
        // figure. A refused search leaves the value at -99999.
        if (ending == Ending::Finished && m_endedTotal == -99999)
            m_endedTotal = m_total;
    });
}

AttributeSearchModel::~AttributeSearchModel() = default;

QVariant AttributeSearchModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    // checkIndex() has already turned away foreign and out-of-range indexes, so the row pointer is
    // dereferenced without a test.
    const Row &row = *rowAt(index.row());
    const ST_MSGQueryCategoricalPropertyFaceNotify &r = row.record;
    switch (role) {
    case Qt::DisplayRole:
    case SnapTimeRole: return QString::fromStdString(r.get_snapTime());
    case FacePathRole: return QString::fromStdString(r.get_facePicPath());
    case ScenePathRole: return QString::fromStdString(r.get_scenePicPath());
    case ChannelUidRole: return QString::fromStdString(r.get_channelId());
    case ServerUidRole: return QString::fromStdString(r.get_serverUid());
    case RecordKeyRole: return r.get_recordKey();
    default: return baseData(row, role);
    }
}

QHash<int, QByteArray> AttributeSearchModel::roleNames() const
{
    return baseRoleNames({{FacePathRole, "facePath"}, {ScenePathRole, "scenePath"}, {ChannelUidRole, "channelUid"},
                          {ServerUidRole, "serverUid"}, {SnapTimeRole, "snapTime"}, {RecordKeyRole, "recordKey"}});
}

void AttributeSearchModel::search(const TelvarQueryCategoricalPropertyFaceRequestMessage &req)
{
    m_total = 0;
    m_endedTotal = -99999;
    beginSearch();
    // The answer only accepts the query; a refusal ends the search.
    m_query = request<TelvarQueryCategoricalPropertyFaceResponseMessage>(
            req, [this](TelvarQueryCategoricalPropertyFaceResponseMessage &) { m_query = 0; },
            [this](const ClientRequestError &error) {
                // The ticket is cleared before finish(), so whatever reacts to the end of the
                // search finds no query still pending.
                m_query = 0;
                finish(Ending::Refused, error.code());
            });
}

void AttributeSearchModel::dropQuery()
{
    ClientRequest::cancel(m_query);
    m_query = 0;
}

void AttributeSearchModel::takeBatch(const std::vector<ST_MSGQueryCategoricalPropertyFaceNotify> &results, int total,
                                     bool end)
{
    if (!isSearching())
        return;
    // An empty batch leaves m_total alone: an end batch without results does not overwrite the
    // total of the last batch that had some.
    if (!results.empty()) {
        m_total = total;
        addResults(results);
        if (total > 0)
            expectResults(total);
    }
    // expectResults() may just have ended the search because the counted results reached the
    // total. Asking isSearching() again keeps the end batch from ending it a second time.
    if (end && isSearching()) {
        m_endedTotal = total;
        endResults();
    }
}

bool AttributeSearchModel::isPlaceholder(const QString &path)
{
    return path == QLatin1String(kFieldedNoPhoto) || path == QLatin1String(kFieldedUnloaded);
}

AsyncSearchListModel::Picture AttributeSearchModel::picture(const ST_MSGQueryCategoricalPropertyFaceNotify &result) const
{
    const QString face = QString::fromStdString(result.get_facePicPath());
    if (face.isEmpty()) {
        qWarning().noquote() << "AttributeSearchModel: a result without a face" << result.get_recordKey();
        return Picture();
    }
    auto *ai = DAXClientAIAlarmManager::instance();
    const long handle = ai->getIAUServerHandle(result.get_serverUid());
    Picture p;
    p.local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(face);
    p.remote = face;
    // A handle of 0 or below becomes -1, the mark for no connection; both paths are filled in all
    // the same.
    p.clientHandle = handle > 0 ? int(handle) : -1;
    if (handle <= 0)
        qWarning().noquote() << "AttributeSearchModel: no connection to"
                             << QString::fromStdString(result.get_serverUid()).left(64);
    return p;
}

QString AttributeSearchModel::failedPicture(int code) const
{
    // Only a file missing on the server gets the no-photo placeholder, every other code the second
    // one. pictureCame() recognises both through isPlaceholder(), so a further placeholder has to
    // be added there too.
    return QLatin1String(code == TelvarError::FileMissingOnServer ? kFieldedNoPhoto : kFieldedUnloaded);
}

void AttributeSearchModel::pictureCame(ST_MSGQueryCategoricalPropertyFaceNotify &result, const QString &picture) const
{
    // A face that did not come is named by its placeholder; one that came
    // keeps its server path (its cache file follows from it).
    if (isPlaceholder(picture))
        result.facePicPath = picture.toStdString();
}

bool AttributeSearchModel::isRepeat(const ST_MSGQueryCategoricalPropertyFaceNotify &result, const QString &) const
{
    // Compares face paths only and walks through the rows held, so the cost of a call grows with
    // the list.
    for (const Row &row : rows())
        if (row.record.get_facePicPath() == result.get_facePicPath()) {
            qInfo().noquote() << "AttributeSearchModel: a face came twice"
                              << QString::fromStdString(result.get_facePicPath()).left(128);
            return true;
        }
    return false;
}
