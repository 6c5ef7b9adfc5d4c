// Names of the snapshot detail types: vehicles (majors 1 type, 2 colour) and
// pedestrians (majors 3 gender, 4 age group).

#include "clientlib/i18n/snapdetailtypenames.h"

#include "clientlib/i18n/applanguagetr.h"

namespace {

// One row of the minor-type table: a name belongs to the pair of major and minor, not to the minor
// alone.
struct MinorName
{
    int major;
    int minor;
    const char *key;
};

// Minor codes start again at 1 under each major: minor 1 is a car under major 1 but white under
// major 2. A new major needs rows here and a case in getSnapDetailMajorTypeName.
const MinorName kMinors[] = {
        {1, 1, "TK_SnapCar"},   {1, 2, "TK_SnapBus"},    {1, 3, "TK_SnapTruck"},  {1, 4, "TK_SnapMotorcycle"},
        {2, 1, "TK_SnapWhite"}, {2, 2, "TK_SnapBlack"},  {2, 3, "TK_SnapRed"},    {2, 4, "TK_SnapSilver"},
        {3, 1, "TK_SnapMale"},  {3, 2, "TK_SnapFemale"}, {4, 1, "TK_SnapChild"},  {4, 2, "TK_SnapAdult"},
        {4, 3, "TK_SnapElderly"},
};

} // namespace

QString SnapDetailTypeNames::getSnapDetailMajorTypeName(int major)
{
    switch (major) {
    case 1:
        return AppLanguageTr::translate(QStringLiteral("TK_SnapVehicleType"));
    case 2:
        return AppLanguageTr::translate(QStringLiteral("TK_SnapVehicleColor"));
    case 3:
        return AppLanguageTr::translate(QStringLiteral("TK_SnapGender"));
    case 4:
        return AppLanguageTr::translate(QStringLiteral("TK_SnapAgeGroup"));
    default:
        return QString();
    }
}

// Scans kMinors for the pair and translates its key; (3, 3) matches no row, so the result is
// empty.
QString SnapDetailTypeNames::getSnapDetailMinorTypeName(int major, int minor)
{
    for (const MinorName &m : kMinors) {
        if (m.major == major && m.minor == minor)
            return AppLanguageTr::translate(QString::fromLatin1(m.key));
    }
    return QString();
}
