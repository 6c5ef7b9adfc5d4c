#pragma once

// The hits of one face search whose pictures have come (or failed), one row
// each, for the result cards: kept apart from the widgets so that sorting,
// paging and the duplicate rule are tested alone. Rows are in arrival order
// until sortBy() orders them; a sort is a reset.

#include "message/snapmessages.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QDateTime>

#include <vector>

class FaceHitModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        // Qt::DisplayRole: the snap time as the configured format writes it.
        PicturePathRole = Qt::UserRole + 1, // the local file the card shows
        FaceUrlRole,                        // server path of the face picture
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

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Appends a hit with the file it was downloaded to (or a placeholder
    // picture from the resources). A hit that repeats a row's snapshot (its
    // id; the face picture for hits without one) is dropped and counted;
    // placeholders never repeat. False when dropped.
    bool addHit(const TelvarSearchSnapFaceInfo &hit, const QString &picturePath);
    void clear();
    int repeatCount() const { return m_repeats; }

    // Orders the rows: times compare as parsed times (a hit whose time does
    // not parse comes first), similarities as numbers; equal keys keep their
    // order.
    void sortBy(SortType type);
    SortType sortType() const { return m_sortType; }

    const TelvarSearchSnapFaceInfo &hit(int row) const;
    QString picturePath(int row) const;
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

private:
    bool isRepeat(const TelvarSearchSnapFaceInfo &hit) const;
    struct Row
    {
        TelvarSearchSnapFaceInfo hit;
        QString picture;
        QDateTime time;
    };
    std::vector<Row> m_rows;
    int m_repeats = 0;
    SortType m_sortType = TimeAscending;
};
