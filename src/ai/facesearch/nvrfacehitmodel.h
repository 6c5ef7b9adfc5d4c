#pragma once

// The hits of a recorder face search, a row each once its picture has come,
// on the async search rows: picture-search records (kind Picture) and
// feature-search records with their feature infos (kind Feature). The page
// hands the recorder's pushed records over (takeHits); the model fetches
// each record's first picture into the snapshot cache (one transfer for
// records naming one file) and makes a row of those whose picture came and
// decodes. Apart from the widgets so that the similarity tags, the sorts
// and the checked list are tested alone. Rows are in arrival order until
// sortBy() orders the rows of a kind (a reset).

#include "common/models/asyncsearchlistmodel.h"
#include "message/snapmessages.h"

#include <QtCore/QDateTime>

#include <vector>

struct NvrFaceHit
{
    int kind = 1; // NvrFaceHitModel::Kind
    QString key;
    QString url;
    QString picture;
    QString channelUid;
    QString timeText; // "yyyy-MM-dd hh:mm:ss" as the recorder sent it
    double similarity = 0.0;
    QString person; // the library person the face matched
    QString library;
    double temperature = 0.0;
    int mask = 0;
    // timeText parsed, by the model.
    QDateTime time;
};

class NvrFaceHitModel : public AsyncSearchRows<NvrFaceHit>
{
    Q_OBJECT
public:
    enum Kind { Feature = 0, Picture = 1 };
    enum Roles {
        // Qt::DisplayRole: the snap time as the configured format writes it;
        // PicturePathRole: the local file the card shows.
        UrlRole = FirstSearchRole, // the server path it came from
        KindRole,
        KeyRole,        // the feature search's key id (empty for a picture search)
        ChannelUidRole,
        SnapTimeRole,   // QDateTime parsed from the record's text
        SimilarityRole, // double, 0 to 1
        TagRole,        // the card's similarity tag
        LibraryRole,
        TemperatureRole,
        MaskRole,
        CheckedRole,
    };
    enum SortType { TimeAscending = 0, TimeDescending = 1, SimilarityAscending = 2, SimilarityDescending = 3 };

    using Hit = NvrFaceHit;
    static Hit fromRecord(const ST_MSGNvrRealTimeDataIndex &record, const QString &picture);
    static Hit fromRecord(const ST_MSGNvrMulitObectDataIndex &record, const ST_MSGSearchNvrFeatureInfo &info,
                          const QString &picture);

    explicit NvrFaceHitModel(QObject *parent = nullptr);
    ~NvrFaceHitModel() override;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A new search: the rows and checks go, pictures of the search before
    // make no row.
    void startSearch();
    // Records of the running search (their url set, no picture yet).
    void takeHits(const std::vector<Hit> &hits);

    // A row at once (tests): its serial (a key that survives sorts).
    int addHit(const Hit &hit);
    void clear();
    // Drops the rows of a kind (and their checks).
    void clearKind(int kind);
    int countOf(int kind) const;

    // Orders the rows of a kind (the others stay where they are, after
    // them): times compare as parsed times (one that does not parse comes
    // first), similarities as numbers; equal keys keep their order.
    void sortBy(SortType type, int kind);

    const Hit &hit(int row) const { return record(row); }

    // The checked rows' serials, in the order they were checked.
    void setChecked(int serial, bool checked);
    QList<int> checkedSerials() const { return m_checked; }
    void clearChecked();

    // A similarity of 0 to 1 as the card's tag: 100 times it, at most five
    // characters of its shortest form, "%" after: 0.87654 "87.65%", 0.5 "50%".
    static QString similarityTag(double fraction);

protected:
    AsyncSearchListModel::Picture picture(const Hit &hit) const override;
    bool accepts(const Hit &hit, const QString &picture) const override;
    void pictureCame(Hit &hit, const QString &picture) const override;

private:
    QList<int> m_checked;
};
