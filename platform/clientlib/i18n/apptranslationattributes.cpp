// Names of the attribute codes of structured snapshots: vehicle types,
// brands, directions, orientations and colours, and pedestrians' genders,
// age groups and cycling; the colour and cycling codes the searches offer,
// with the colours' icons.

#include "clientlib/i18n/snapattributenames.h"

#include "clientlib/i18n/applanguagetr.h"

#include <iterator>

namespace {

// Turns a code into a position by subtracting the code of the first key: for genders, which start
// at 1, code 2 gives position 1 and "TK_Female", while code 0 gives -1 and an empty string. N is
// taken from the array itself, so a longer list widens the accepted range without further changes.
template<size_t N>
QString nameOf(const char *const (&keys)[N], int code, int first)
{
    const int at = code - first;
    if (at < 0 || at >= int(N))
        return QString();
    return AppLanguageTr::translate(QString::fromLatin1(keys[at]));
}

// The position is the code, from 0 for a car to 6 for other. A new type belongs at the end, since
// one put in between would rename every code after it.
const char *const kVehicleTypes[] = {"TK_VehicleCar",    "TK_VehicleSuv",   "TK_VehicleMinibus", "TK_VehicleBus",
                                     "TK_VehicleTruck",  "TK_VehiclePickup", "TK_VehicleOther"};
const char *const kDirections[] = {"TK_DirectionUp", "TK_DirectionDown", "TK_DirectionLeft", "TK_DirectionRight"};
const char *const kOrientations[] = {"TK_OrientationFront", "TK_OrientationRear", "TK_OrientationSide"};
// This list and the two below are looked up with a first code of 1, unlike the vehicle lists
// above, which start at 0.
const char *const kGenders[] = {"TK_Male", "TK_Female"};
const char *const kAgeGroups[] = {"TK_AgeChild", "TK_AgeYouth", "TK_AgeMiddle", "TK_AgeElderly"};
// cyclingCodes() repeats these codes next to the same keys, so both lists have to change together.
const char *const kCycling[] = {"TK_Noncycle", "TK_Bicycle", "TK_Motorcycle"};
// By colour code: 0 blue, 1 yellow, 2 black, 3 white, 4 green, 5 red, 6 grey,
// 7 purple, 8 pink, 9 brown, 10 cyan, 11 other.
const char *const kColors[] = {"TK_Blue",   "TK_Yellow", "TK_Black", "TK_White", "TK_Green", "TK_Red",
                               "TK_Grey",   "TK_Purple", "TK_Pink",  "TK_Brown", "TK_Cyan",  "TK_Other"};
// By brand code, 1 to 64: the makes the analysis servers tell apart (a
// proper name, the same in every language).
const char *const kBrandNames[] = {
        "Volkswagen", "Toyota",     "Honda",      "Nissan",   "Ford",       "Chevrolet",  "Hyundai",    "Kia",
        "Mercedes-Benz", "BMW",     "Audi",       "Mazda",    "Subaru",     "Mitsubishi", "Suzuki",     "Peugeot",
        "Renault",    "Citroen",    "Skoda",      "Seat",     "Fiat",       "Opel",       "Volvo",      "Jeep",
        "Land Rover", "Jaguar",     "Lexus",      "Infiniti", "Acura",      "Porsche",    "Mini",       "Buick",
        "Cadillac",   "GMC",        "Dodge",      "Chrysler", "Lincoln",    "Tesla",      "BYD",        "Geely",
        "Chery",      "Great Wall", "Haval",      "Changan",  "Dongfeng",   "FAW",        "JAC",        "SAIC",
        "Roewe",      "MG",         "Wuling",     "Baojun",   "Isuzu",      "Iveco",      "MAN",        "Scania",
        "DAF",        "Alfa Romeo", "Dacia",      "Lada",     "Tata",       "Mahindra",   "Proton",     "Daihatsu"};
constexpr int kBrands = int(sizeof(kBrandNames) / sizeof(kBrandNames[0]));
// Also catches a forgotten comma in the list: the compiler would join the two neighbouring names
// into one, leaving 63 and shifting every later brand.
static_assert(kBrands == 64, "brand codes run from 1 to 64");

} // namespace

QString SnapAttributeNames::getVehicleTypeName(int code)
{
    return nameOf(kVehicleTypes, code, 0);
}

QString SnapAttributeNames::getVehicleTrademarkTypeName(int code)
{
    // Does not go through nameOf(), as the brands are finished names and not keys to translate.
    // Code 1 is the first entry and 64 the last; 0 and 65 give an empty string.
    if (code < 1 || code > kBrands)
        return QString();
    return QString::fromLatin1(kBrandNames[code - 1]);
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
    // Code 0 lies before the first entry and yields an empty string, which a caller can tell from
    // a real name.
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

// Code 0 is a real colour here, blue, so a field left at zero is shown as blue and not as missing.
QString SnapAttributeNames::getVehicleColorTypeName(int code)
{
    return nameOf(kColors, code, 0);
}

// Lists the colours in button order, which differs from code order: the first button is black with
// code 2, while code 0, blue, comes tenth. Each code must match the key's position in kColors, or
// a search would offer one colour and the result name another. The keys are stored untranslated,
// so the list stays valid when the language changes.
const QVector<SnapAttributeNames::ColorCode> &SnapAttributeNames::colorCodes()
{
    static const QVector<ColorCode> codes = {
            {"btn_color_1", "TK_Black", 2},   {"btn_color_2", "TK_Grey", 6},    {"btn_color_3", "TK_White", 3},
            {"btn_color_4", "TK_Red", 5},     {"btn_color_5", "TK_Pink", 8},    {"btn_color_6", "TK_Brown", 9},
            {"btn_color_7", "TK_Yellow", 1},  {"btn_color_8", "TK_Green", 4},   {"btn_color_9", "TK_Cyan", 10},
            {"btn_color_10", "TK_Blue", 0},   {"btn_color_11", "TK_Purple", 7}, {"btn_color_12", "TK_Other", 11},
    };
    return codes;
}

// Finds the button that carries the code and takes the icon at the same position: code 5, red, is
// the fourth entry and gives color_4.png. The number in the file name is thus the button's, not
// the colour code.
QString SnapAttributeNames::colorIcon(int code)
{
    // By button, as colorCodes() lists them.
    static const char *const icons[] = {
            ":/images/home/charts/carColor/color_1.png",  ":/images/home/charts/carColor/color_2.png",
            ":/images/home/charts/carColor/color_3.png",  ":/images/home/charts/carColor/color_4.png",
            ":/images/home/charts/carColor/color_5.png",  ":/images/home/charts/carColor/color_6.png",
            ":/images/home/charts/carColor/color_7.png",  ":/images/home/charts/carColor/color_8.png",
            ":/images/home/charts/carColor/color_9.png",  ":/images/home/charts/carColor/color_10.png",
            ":/images/home/charts/carColor/color_11.png", ":/images/home/charts/carColor/color_12.png",
    };
    const QVector<ColorCode> &codes = colorCodes();
    // The loop runs over the codes but indexes the icons, so both lists need the same length and
    // order, twelve entries each. A code without a button falls through to the empty string.
    for (int i = 0; i < codes.size(); ++i)
        if (codes[i].code == code)
            return QLatin1String(icons[i]);
    return QString();
}

// Built once at the first call and then shared by reference. The order is that of the check boxes,
// with the code 1 entry, "TK_Noncycle", placed last, so a position in this list must not be used
// as a code.
const QVector<SnapAttributeNames::CyclingCode> &SnapAttributeNames::cyclingCodes()
{
    static const QVector<CyclingCode> codes = {
            {"checkBox_Cycling_1", "TK_Bicycle", 2},
            {"checkBox_Cycling_2", "TK_Motorcycle", 3},
            {"checkBox_Cycling_3", "TK_Noncycle", 1},
    };
    return codes;
}
