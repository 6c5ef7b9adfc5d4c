// Names of the attribute codes of structured snapshots: vehicle types,
// brands, directions, orientations and colours, and pedestrians' genders,
// age groups and cycling.

#include "clientlib/i18n/snapattributenames.h"

#include "clientlib/i18n/applanguagetr.h"

#include <iterator>

namespace {

template<size_t N>
QString nameOf(const char *const (&keys)[N], int code, int first)
{
    const int at = code - first;
    if (at < 0 || at >= int(N))
        return QString();
    return AppLanguageTr::translate(QString::fromLatin1(keys[at]));
}

const char *const kVehicleTypes[] = {"TK_VehicleCar",    "TK_VehicleSuv",   "TK_VehicleMinibus", "TK_VehicleBus",
                                     "TK_VehicleTruck",  "TK_VehiclePickup", "TK_VehicleOther"};
const char *const kDirections[] = {"TK_DirectionUp", "TK_DirectionDown", "TK_DirectionLeft", "TK_DirectionRight"};
const char *const kOrientations[] = {"TK_OrientationFront", "TK_OrientationRear", "TK_OrientationSide"};
const char *const kGenders[] = {"TK_Male", "TK_Female"};
const char *const kAgeGroups[] = {"TK_AgeChild", "TK_AgeYouth", "TK_AgeMiddle", "TK_AgeElderly"};
const char *const kCycling[] = {"TK_Noncycle", "TK_Bicycle", "TK_Motorcycle"};
// By colour code: 0 blue, 1 yellow, 2 black, 3 white, 4 green, 5 red, 6 grey,
// 7 purple, 8 pink, 9 brown, 10 cyan, 11 other.
const char *const kColors[] = {"TK_Blue",   "TK_Yellow", "TK_Black", "TK_White", "TK_Green", "TK_Red",
                               "TK_Grey",   "TK_Purple", "TK_Pink",  "TK_Brown", "TK_Cyan",  "TK_Other"};
constexpr int kBrands = 64;

} // namespace

QString SnapAttributeNames::getVehicleTypeName(int code)
{
    return nameOf(kVehicleTypes, code, 0);
}

QString SnapAttributeNames::getVehicleTrademarkTypeName(int code)
{
    if (code < 1 || code > kBrands)
        return QString();
    return AppLanguageTr::translate(QStringLiteral("TK_VehicleBrandNo")).arg(code);
}

QString SnapAttributeNames::getVehicleDirectionName(int code)
{
    return nameOf(kDirections, code, 0);
}

QString SnapAttributeNames::getVehicleOrientationName(int code)
{
    return nameOf(kOrientations, code, 0);
}

QString SnapAttributeNames::getGenderGroupTypeName(int code)
{
    return nameOf(kGenders, code, 1);
}

QString SnapAttributeNames::getAgeGroupTypeName(int code)
{
    return nameOf(kAgeGroups, code, 1);
}

QString SnapAttributeNames::getCyclingTypeName(int code)
{
    return nameOf(kCycling, code, 1);
}

QString SnapAttributeNames::getVehicleColorTypeName(int code)
{
    return nameOf(kColors, code, 0);
}
