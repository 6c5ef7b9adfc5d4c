#pragma once

// One page of structured snapshots (TelvarGetSnapInfoRequestMessage) on
// the async search rows, for the plate search (kind Plates) and the person
// and vehicle search (kind Snapshots): the page is asked of the central
// server, which answers for every analysis server; each record's card
// picture comes from its own analysis server into the snapshot cache, and
// a record whose picture came and decodes becomes a row (a failed one is
// left out). Plates keep the page's order and name their card by its cache
// file; snapshots come in the order their pictures did and drop a repeated
// card. A page asked while one is on its way replaces it.

#include "common/models/asyncsearchlistmodel.h"
#include "message/platemessages.h"

#include <string>

// A plate picture's place in the snapshot cache: under "pic/", so that the
// scene's server path can be read back from its cache path. Empty for a
// server path that would lead out of the cache.
QString platePictureCachePath(const std::string &serverPath);

class SnapRetrievalModel : public AsyncSearchRows<TelvarSnapRetrieval>
{
    Q_OBJECT
public:
    enum Kind { Plates, Snapshots };
    enum Roles {
        // Qt::DisplayRole: the snap time as the wire writes it.
        RecordIdRole = FirstSearchRole,
        ChannelUidRole,
        ChannelNameRole,
        SnapTimeRole,
        CardUrlRole,  // the card as the row keeps it (plates: its cache file)
        SceneUrlRole, // the scene's server path
        IauUidRole,
        PlateRole,
        LibraryRole,
    };

    explicit SnapRetrievalModel(Kind kind, QObject *parent = nullptr);
    ~SnapRetrievalModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Asks one page: a new search, whose end (searchEnded) comes when every
    // picture of the page has come or failed.
    void searchPage(const TelvarGetSnapInfoRequestMessage &request);

    // The figures of the page answered last.
    int totalCount() const { return m_total; }
    int pageCount() const { return m_pageCount; }
    int pageNum() const { return m_pageNum; }
    int pageSize() const { return m_pageSize; }
    int resultCount() const { return m_resultCount; }
    // The request of the page answered last.
    const TelvarGetSnapInfoRequestMessage &answeredRequest() const { return m_answered; }

Q_SIGNALS:
    // The page's answer came (its figures are in); its pictures follow.
    void pageAnswered(quint64 generation, int records);

protected:
    Picture picture(const TelvarSnapRetrieval &record) const override;
    bool accepts(const TelvarSnapRetrieval &record, const QString &picture) const override;
    bool isRepeat(const TelvarSnapRetrieval &record, const QString &picture) const override;
    void pictureCame(TelvarSnapRetrieval &record, const QString &picture) const override;

private:
    Kind m_kind;
    int m_total = 0;
    int m_pageCount = 0;
    int m_pageNum = 1;
    int m_pageSize = 50;
    int m_resultCount = 0;
    TelvarGetSnapInfoRequestMessage m_answered;
};
