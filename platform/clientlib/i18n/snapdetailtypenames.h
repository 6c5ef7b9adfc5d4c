#pragma once

// The translated names of the snapshot detail types of the traffic
// statistics (apptranslationsnaptypes.cpp): of a major type, and of a minor
// type within its major type; empty for a code without a name.

#include <QtCore/QString>

namespace SnapDetailTypeNames {

QString getSnapDetailMajorTypeName(int major);
QString getSnapDetailMinorTypeName(int major, int minor);

} // namespace SnapDetailTypeNames
