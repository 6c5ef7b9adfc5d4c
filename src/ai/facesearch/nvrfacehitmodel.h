#pragma once

// The hits of a recorder face search whose pictures have come, one row
// each, for the result cards: picture-search records (kind Picture) and
// feature-search records with their feature infos (kind Feature), apart
// from the widgets so that the similarity tags, the sorts and the checked
// list are tested alone. Rows are in arrival order until sortBy() orders
// the rows of a kind (a reset).

#include "message/snapmessages.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>

#include <vector>

class NvrFaceHitModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Kind { Feature = 0, Picture = 1 };
    enum Roles {
        // Qt::DisplayRole: the snap time as the configured format writes it.
        PicturePathRole = Qt::UserRole + 1, // the local file the card shows
        UrlRole,                            // the server path it came from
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

    struct Hit
    {
        int kind = Picture;
        QString key;
        QString url;
        QString picture;
        QString channelUid;
        QString timeText; // "yyyy-MM-dd hh:mm:ss" as the recorder sent it
        double similarity = 0.0;
        QString library;
        double temperature = 0.0;
        int mask = 0;
    };
    static Hit fromRecord(const ST_MSGNvrRealTimeDataIndex &record, const QString &picture);
    static Hit fromRecord(const ST_MSGNvrMulitObectDataIndex &record, const ST_MSGSearchNvrFeatureInfo &info,
                          const QString &picture);

    explicit NvrFaceHitModel(QObject *parent = nullptr);
    ~NvrFaceHitModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The new row's serial (a key that survives sorts).
    int addHit(const Hit &hit);
    void clear();
    // Drops the rows of a kind (and their checks).
    void clearKind(int kind);
    int countOf(int kind) const;

    // Orders the rows of a kind (the others stay where they are, after
    // them): times compare as parsed times (one that does not parse comes
    // first), similarities as numbers; equal keys keep their order.
    void sortBy(SortType type, int kind);

    const Hit &hit(int row) const;
    int serial(int row) const;
    int rowOfSerial(int serial) const;

    // The checked rows' serials, in the order they were checked.
    void setChecked(int serial, bool checked);
    QList<int> checkedSerials() const { return m_checked; }
    void clearChecked();

    // A similarity of 0 to 1 as the card's tag: 100 times it, at most five
    // characters of its shortest form, "%" after: 0.87654 "87.65%", 0.5 "50%".
    static QString similarityTag(double fraction);

private:
    struct Row
    {
        int serial = 0;
        Hit hit;
        QDateTime time;
    };
    std::vector<Row> m_rows;
    QList<int> m_checked;
    int m_nextSerial = 0;
};
