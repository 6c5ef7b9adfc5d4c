#pragma once

// The translated names of the attribute codes of structured snapshots
// (apptranslationattributes.cpp): vehicle types 0-6, brands 1-64, move
// directions 0-3, orientations 0-2, colours 0-11; genders 1-2, age groups
// 1-4, cycling 1-3 (1 none, 2 bicycle, 3 motorcycle). Empty for a code
// without a name.

#include <QtCore/QString>

namespace SnapAttributeNames {

QString getVehicleTypeName(int code);
QString getVehicleTrademarkTypeName(int code);
QString getVehicleDirectionName(int code);
QString getVehicleOrientationName(int code);
QString getVehicleColorTypeName(int code);
QString getGenderGroupTypeName(int code);
QString getAgeGroupTypeName(int code);
QString getCyclingTypeName(int code);

} // namespace SnapAttributeNames
