#pragma once

// The attribute search's results (page 44) on the async search rows: the
// query goes to the central server, whose answer only accepts it; the
// results come as pushed batches with the page's total and, last, an end
// batch (the page relays the batches of its own query, takeBatch). Each
// result's face comes from its analysis server into the picture cache, ten
// results a turn; a face that failed shows a placeholder, a repeated face
// is dropped. The search ends when the end batch came and every result is
// counted, or as soon as the counted results reach a total a batch told.

#include "common/models/asyncsearchlistmodel.h"
#include "message/snapfieldedmessages.h"

class AttributeSearchModel : public AsyncSearchRows<ST_MSGQueryCategoricalPropertyFaceNotify>
{
    Q_OBJECT
public:
    enum Roles {
        // Qt::DisplayRole: the capture time as the wire writes it.
        FacePathRole = FirstSearchRole, // the face's server path, or its placeholder
        ScenePathRole,
        ChannelUidRole,
        ServerUidRole,
        SnapTimeRole,
        RecordKeyRole,
    };

    // Results handled per turn of the event loop.
    static constexpr int kResultsPerTurn = 10;

    explicit AttributeSearchModel(QObject *parent = nullptr);
    ~AttributeSearchModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A new search: the query (type 1) is sent; its batches are handed over
    // through takeBatch.
    void search(const TelvarQueryCategoricalPropertyFaceRequestMessage &request);
    // A batch of the running search: its results, the page's total and
    // whether it is the end batch.
    void takeBatch(const std::vector<ST_MSGQueryCategoricalPropertyFaceNotify> &results, int total, bool end);
    // The query's answer is no longer waited for (a refusal ends nothing);
    // its batches are still taken.
    void dropQuery();
    // The total the search ended with (the end batch's, or the one the
    // counted results reached); -99999 before.
    int endedTotal() const { return m_endedTotal; }
    // The total of the last batch that brought results (0 before).
    int total() const { return m_total; }

    static bool isPlaceholder(const QString &path);

protected:
    Picture picture(const ST_MSGQueryCategoricalPropertyFaceNotify &result) const override;
    bool isRepeat(const ST_MSGQueryCategoricalPropertyFaceNotify &result, const QString &picture) const override;
    QString failedPicture(int code) const override;
    void pictureCame(ST_MSGQueryCategoricalPropertyFaceNotify &result, const QString &picture) const override;

private:
    int m_total = 0;
    int m_endedTotal = -99999;
    ClientRequest::Ticket m_query = 0;
};
