#include "plugins/intelligentpreview/models/targetlistmodel.h"

#include "clientlib/core/datetimeformat.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/snapattributenames.h"

#include <QtCore/QDateTime>
#include <QtGui/QIcon>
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
    if (m_all.size() >= kMaxTargets) {
        const LiveTarget oldest = m_all.takeLast();
        // The oldest kept target is the last shown one when it is shown.
        if (shows(oldest) && !m_shown.isEmpty()) {
            const int last = m_shown.size() - 1;
            beginRemoveRows(QModelIndex(), last, last);
            m_shown.removeLast();
            endRemoveRows();
        }
    }
    m_all.prepend(target);
    if (shows(target)) {
        beginInsertRows(QModelIndex(), 0, 0);
        m_shown.prepend(target);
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
    case Qt::DisplayRole: {
        QStringList lines{kindText(s.get_image_type())};
        lines << attributeTexts(s) << cameraText(s) << timeText(s);
        return lines.join(QLatin1Char('\n'));
    }
    case Qt::DecorationRole:
        return t->card.isNull() ? QVariant() : QVariant(QIcon(QPixmap::fromImage(t->card)));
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
