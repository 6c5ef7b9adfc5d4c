#include "plugins/intelligentpreview/models/targetlistmodel.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/snapattributenames.h"

#include <QtCore/QDateTime>
#include <QtGui/QPixmap>

namespace {

const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

QString tk(const char *key)
{
    return AppLanguageTr::translate(QLatin1String(key));
}

// "Label: value", the value "Unknown" for a code the table has no name for.
QString attribute(const char *label, const QString &name)
{
    return tk(label) + QStringLiteral(": ") + (name.isEmpty() ? tk("TK_Unknown") : name);
}

bool isVehicle(int imageType)
{
    return imageType == TargetListModel::kVehicle || imageType == TargetListModel::kPlate;
}

} // namespace

TargetListModel::TargetListModel(QObject *parent) : QAbstractListModel(parent) {}

bool TargetListModel::shows(const LiveTarget &target) const
{
    const int type = target.snap.get_image_type();
    return m_filter == kAllKinds || type == m_filter || (m_filter == kVehicle && type == kPlate);
}

void TargetListModel::addTarget(const LiveTarget &target)
{
    addTargets({target});
}

void TargetListModel::addTargets(const QList<LiveTarget> &arrived)
{
    // Newest first, at most what the list keeps.
    QList<LiveTarget> fresh;
    for (auto it = arrived.crbegin(); it != arrived.crend() && fresh.size() < kMaxTargets; ++it) {
        LiveTarget kept = *it;
        if (kept.pixmap.isNull() && !kept.card.isNull())
            kept.pixmap = QPixmap::fromImage(kept.card);
        describe(kept);
        fresh.append(kept);
    }
    if (fresh.isEmpty())
        return;
    // The oldest kept targets go; those shown are the last rows.
    const int drop = m_all.size() + fresh.size() - kMaxTargets;
    if (drop > 0) {
        int shownDropped = 0;
        for (int i = m_all.size() - drop; i < m_all.size(); ++i)
            shownDropped += shows(m_all[i]) ? 1 : 0;
        if (shownDropped > 0) {
            beginRemoveRows(QModelIndex(), m_shown.size() - shownDropped, m_shown.size() - 1);
            m_shown.erase(m_shown.end() - shownDropped, m_shown.end());
            endRemoveRows();
        }
        m_all.erase(m_all.end() - drop, m_all.end());
    }
    QList<LiveTarget> shownFresh;
    for (const LiveTarget &t : qAsConst(fresh))
        if (shows(t))
            shownFresh.append(t);
    m_all = fresh + m_all;
    if (!shownFresh.isEmpty()) {
        beginInsertRows(QModelIndex(), 0, shownFresh.size() - 1);
        m_shown = shownFresh + m_shown;
        endInsertRows();
    }
}

void TargetListModel::setKindFilter(int kind)
{
    if (kind != kPedestrian && kind != kVehicle)
        kind = kAllKinds;
    if (kind == m_filter)
        return;
    beginResetModel();
    m_filter = kind;
    m_shown.clear();
    for (const LiveTarget &t : qAsConst(m_all))
        if (shows(t))
            m_shown.append(t);
    endResetModel();
}

void TargetListModel::describe(LiveTarget &target)
{
    const TelvarSnapRetrieval &s = target.snap;
    target.lines = cardLines(s);
    QStringList whole{kindText(s.get_image_type())};
    whole << attributeTexts(s) << cameraText(s) << timeText(s);
    target.text = whole.join(QLatin1Char('\n'));
}

void TargetListModel::retranslate()
{
    for (LiveTarget &t : m_all)
        describe(t);
    for (LiveTarget &t : m_shown)
        describe(t);
    if (!m_shown.isEmpty())
        Q_EMIT dataChanged(index(0), index(m_shown.size() - 1));
}

const LiveTarget *TargetListModel::target(int row) const
{
    return row >= 0 && row < m_shown.size() ? &m_shown[row] : nullptr;
}

void TargetListModel::clear()
{
    beginResetModel();
    m_all.clear();
    m_shown.clear();
    endResetModel();
}

int TargetListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shown.size();
}

QVariant TargetListModel::data(const QModelIndex &index, int role) const
{
    const LiveTarget *t = index.isValid() ? target(index.row()) : nullptr;
    if (!t)
        return QVariant();
    const TelvarSnapRetrieval &s = t->snap;
    switch (role) {
    case Qt::DisplayRole:
        return t->text;
    case Qt::DecorationRole:
    case CardPixmapRole:
        return t->pixmap.isNull() ? QVariant() : QVariant(t->pixmap);
    case CardLinesRole:
        return t->lines;
    case RecordIdRole:
        return s.get_id();
    case KindRole:
        return s.get_image_type();
    case KindTextRole:
        return kindText(s.get_image_type());
    case AttributesRole:
        return attributeTexts(s);
    case CameraRole:
        return cameraText(s);
    case TimeRole:
        return timeText(s);
    case PicturePathRole:
        return t->pictureFailed ? placeholderPicture() : t->cardPath;
    case PictureFailedRole:
        return t->pictureFailed;
    default:
        return QVariant();
    }
}

QHash<int, QByteArray> TargetListModel::roleNames() const
{
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(RecordIdRole, "recordId");
    names.insert(KindRole, "kind");
    names.insert(KindTextRole, "kindText");
    names.insert(AttributesRole, "attributes");
    names.insert(CameraRole, "camera");
    names.insert(TimeRole, "time");
    names.insert(PicturePathRole, "picturePath");
    names.insert(PictureFailedRole, "pictureFailed");
    names.insert(CardLinesRole, "cardLines");
    return names;
}

QString TargetListModel::kindText(int imageType)
{
    if (imageType == kPedestrian)
        return tk("TK_TargetPedestrian");
    if (imageType == kVehicle)
        return tk("TK_TargetVehicle");
    if (imageType == kPlate)
        return tk("TK_TargetPlate");
    return tk("TK_Unknown");
}

QStringList TargetListModel::attributeTexts(const TelvarSnapRetrieval &snap)
{
    using namespace SnapAttributeNames;
    QStringList out;
    if (snap.get_image_type() == kPedestrian) {
        const TelvarRetrievalPerson &p = snap.get_person();
        out << attribute("TK_Gender", getGenderGroupTypeName(p.get_gender()))
            << attribute("TK_AgeGroup", getAgeGroupTypeName(p.get_age_group()))
            << attribute("TK_Cycling",
                         getCyclingTypeName(p.get_cycling().empty() ? telvar::kUnsetInt : p.get_cycling().front()));
        return out;
    }
    if (!isVehicle(snap.get_image_type()))
        return out;
    const TelvarRetrievalVehicle &v = snap.get_vehicle();
    out << attribute("TK_CarColor",
                     getVehicleColorTypeName(v.get_colors().empty() ? telvar::kUnsetInt : v.get_colors().front()))
        << attribute("TK_CarType", getVehicleTypeName(v.get_vehicle_type()))
        << attribute("TK_CarBrand", getVehicleTrademarkTypeName(v.get_brand()));
    const QString plate = QString::fromStdString(v.get_plate()).trimmed();
    out << tk("TK_LicensePlate") + QStringLiteral(": ") + (plate.isEmpty() ? tk("TK_TargetNoPlate") : plate);
    if (!plate.isEmpty()) {
        const QString library = QString::fromStdString(snap.get_lib_name());
        out << tk("TK_LicensePlateLib") + QStringLiteral(": ") + (library.isEmpty() ? tk("TK_NoEnterLib") : library);
    }
    return out;
}

QStringList TargetListModel::cardLines(const TelvarSnapRetrieval &snap)
{
    QString title = kindText(snap.get_image_type());
    const QString plate = QString::fromStdString(snap.get_vehicle().get_plate()).trimmed();
    if (isVehicle(snap.get_image_type()) && !plate.isEmpty())
        title += QStringLiteral("  ") + plate;
    // The values alone; the detail pane names them.
    QStringList values;
    for (const QString &line : attributeTexts(snap)) {
        const int colon = line.indexOf(QStringLiteral(": "));
        values << (colon >= 0 ? line.mid(colon + 2) : line);
    }
    if (isVehicle(snap.get_image_type()) && values.size() > 3)
        values = values.mid(0, 3) + values.mid(4); // the plate is in the title
    return {title, values.join(QStringLiteral(" · ")), cameraText(snap), timeText(snap)};
}

QString TargetListModel::cameraText(const TelvarSnapRetrieval &snap)
{
    if (!snap.get_channel_name().empty())
        return QString::fromStdString(snap.get_channel_name());
    if (!snap.get_device_name().empty())
        return QString::fromStdString(snap.get_device_name());
    return QString::fromStdString(snap.get_channel_uid());
}

QString TargetListModel::timeText(const TelvarSnapRetrieval &snap)
{
    const QString stored = QString::fromStdString(snap.get_snap_time());
    const QDateTime t = QDateTime::fromString(stored, QLatin1String(kTimeFormat));
    return t.isValid() ? t.toString(DateTimeFormat::chosen(QLatin1String(kTimeFormat))) : stored;
}

QString TargetListModel::placeholderPicture()
{
    return QStringLiteral(":/images/home/charts/ai/faceImage_unload.png");
}
