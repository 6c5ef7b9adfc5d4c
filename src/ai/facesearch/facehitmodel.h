#pragma once

// The hits of one face search, a row each once its face picture has come
// (or failed: a placeholder), on the async search rows: a search by
// conditions is one page of the central server, a search by picture one
// IAUSearch per analysis server whose pushed batches bring the hits. The
// model fetches each hit's face into the snapshot cache, drops repeats and
// ends the search when every server's part has ended and every hit it sent
// is counted (searchEnded). Rows are in arrival order until sortBy()
// orders them; a sort is a reset. Kept apart from the widgets so that
// sorting, paging and the duplicate rule are tested alone.

#include "ai/facesearch/facesearchrequest.h"
#include "common/models/asyncsearchlistmodel.h"
#include "message/snapmessages.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>

#include <map>
#include <string>
#include <vector>

class IAUSearch;

// A hit with its capture time parsed once.
struct FaceHit
{
    TelvarSearchSnapFaceInfo info;
    QDateTime time;
};

class FaceHitModel : public AsyncSearchRows<FaceHit>
{
    Q_OBJECT
public:
    enum Roles {
        // Qt::DisplayRole: the snap time as the configured format writes it.
        FaceUrlRole = FirstSearchRole, // server path of the face picture
        SceneUrlRole,
        ChannelUidRole,
        IauUidRole,
        SnapTimeRole,   // QDateTime parsed from the hit's text
        SimilarityRole, // double, percent
        TemperatureRole,
        MaskRole,
        ArchiveIdRole, // the matched person, -99999 when none
    };
    enum SortType { TimeAscending = 0, TimeDescending = 1, SimilarityAscending = 2, SimilarityDescending = 3 };

    explicit FaceHitModel(QObject *parent = nullptr);
    ~FaceHitModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A search by conditions: one page of the central server.
    void searchByConditions(const TelvarSearchSnapFaceRequestMessage &request);
    // A search by picture: one part per server (uid), each uploading the
    // sample and following its batches; with no picture or no server it
    // ends at once.
    void searchByPicture(const QString &picturePath, const FaceSearchServers &servers,
                         const TelvarSearchSnapFaceRequestMessage &request);
    bool isByPicture() const { return m_byPicture; }
    // The servers' parts of the running (or last) search by picture.
    QList<IAUSearch *> serverSearches() const;

    // Appends a hit with the file it was downloaded to (or a placeholder
    // picture from the resources). A hit that repeats a row's snapshot (its
    // id; the face picture for hits without one) is dropped and counted;
    // placeholders never repeat. False when dropped.
    bool addHit(const TelvarSearchSnapFaceInfo &hit, const QString &picturePath);

    // Orders the rows: times compare as parsed times (a hit whose time does
    // not parse comes first), similarities as numbers; equal keys keep their
    // order.
    void sortBy(SortType type);
    SortType sortType() const { return m_sortType; }

    const TelvarSearchSnapFaceInfo &hit(int row) const { return record(row).info; }
    // The row of that snapshot (its id, else its face picture); -1 when none.
    int rowOfHit(const TelvarSearchSnapFaceInfo &hit) const;
    // The row whose face picture is url; -1 when none.
    int rowOfFaceUrl(const std::string &url) const;

    // Local paging over the rows: pages of pageSize (at least 1) counting
    // the rows; pageNum from 1. The rows [first, last) of that page (empty
    // when beyond the last page).
    static int pageCount(int rows, int pageSize);
    static std::pair<int, int> pageRows(int rows, int pageNum, int pageSize);

    static bool isPlaceholder(const QString &path);

Q_SIGNALS:
    // The page of a search by conditions was answered: its figures and the
    // number of hits it brought.
    void pageAnswered(int pageCount, int pageNo, int pageSize, int total, int hits);
    // A server's part ended: its tip key (empty when it ended well) and the
    // server's error text.
    void serverEnded(IAUSearch *search, int state, const QString &tipKey, const QString &detail);
    // A batch of a server came (the search shows its results).
    void hitsArrived();

protected:
    Picture picture(const FaceHit &hit) const override;
    bool isRepeat(const FaceHit &hit, const QString &picture) const override;
    QString failedPicture(int code) const override;

private:
    static FaceHit faceHit(const TelvarSearchSnapFaceInfo &info);
    void partEnded();
    void clearParts();

    QList<QPointer<IAUSearch>> m_parts;
    bool m_byPicture = false;
    SortType m_sortType = TimeAscending;
};
