#pragma once

// The live targets of the AI recognition page: the pedestrians and vehicles
// the analysed cameras recognise, newest on top, at most kMaxTargets kept;
// a kind filter chooses which of them are rows. A target comes with its card
// picture already loaded (or failed: the placeholder). No widgets.

#include "message/platemessages.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

struct LiveTarget
{
    TelvarSnapRetrieval snap;
    // The card picture in the snapshot cache; empty when it did not come.
    QString cardPath;
    QImage card;
    bool pictureFailed = false;
    // Made once when the target is added (and again at a language change):
    // the card picture for painting, the card's lines and its whole text.
    QPixmap pixmap;
    QStringList lines;
    QString text;
};

class TargetListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int kMaxTargets = 50;
    // Image types of the structured snapshots.
    static constexpr int kPedestrian = 2;
    static constexpr int kPlate = 3;
    static constexpr int kVehicle = 4;
    // The filter: every kind, or one image type (kPedestrian, kVehicle).
    static constexpr int kAllKinds = 0;

    enum Role
    {
        RecordIdRole = Qt::UserRole + 1,
        KindRole,         // image type
        KindTextRole,     // "Pedestrian", "Vehicle"
        AttributesRole,   // QStringList: the main attributes' texts
        CameraRole,
        TimeRole,
        PicturePathRole,
        PictureFailedRole,
        CardLinesRole,    // QStringList: what the card shows (kind and plate, attribute values, camera, time)
        CardPixmapRole,
    };

    explicit TargetListModel(QObject *parent = nullptr);

    // On top; the oldest targets go when more than kMaxTargets are kept.
    void addTarget(const LiveTarget &target);
    // Several at once, oldest first (the newest ends on top): one insertion
    // and at most one removal of rows.
    void addTargets(const QList<LiveTarget> &arrived);
    void setKindFilter(int kind);
    int kindFilter() const { return m_filter; }
    // Targets kept, shown or not.
    int keptCount() const { return m_all.size(); }
    // Null for a row out of range.
    const LiveTarget *target(int row) const;
    void clear();
    // The cards' texts again, in the language now chosen.
    void retranslate();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // What a card shows, translated, as plain text: the kind; a
    // pedestrian's gender, age group and cycling, a vehicle's colour, type,
    // brand, plate and plate library ("not in a library" for a plate in
    // none); a code outside its table reads "Unknown".
    static QString kindText(int imageType);
    static QStringList attributeTexts(const TelvarSnapRetrieval &snap);
    // The camera (channel name, else device name, else the channel's uid)
    // and the time as the page shows them.
    static QString cameraText(const TelvarSnapRetrieval &snap);
    static QString timeText(const TelvarSnapRetrieval &snap);
    // The four lines of a card: the kind (and a vehicle's plate), the
    // attributes' values, the camera and the time.
    static QStringList cardLines(const TelvarSnapRetrieval &snap);
    // The placeholder of a card that did not come.
    static QString placeholderPicture();

private:
    bool shows(const LiveTarget &target) const;
    static void describe(LiveTarget &target);

    QList<LiveTarget> m_all;   // newest first
    QList<LiveTarget> m_shown; // of m_all, those the filter shows, same order
    int m_filter = kAllKinds;
};
