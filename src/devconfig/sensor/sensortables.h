#pragma once

// What the sensor page shows and binds, apart from the page: the binding
// table of each group of the record (the fields its write carries), the
// lists' texts, how a list, a choice and a slider range are put on their
// controls, and the record's groups by write type.

#include "clientlib/widgets/fieldbinding.h"
#include "message/sensormessages.h"

#include <QtCore/QString>

#include <initializer_list>
#include <vector>

class QComboBox;
class QLineEdit;
class QSlider;
class QWidget;

namespace sensortables {

// The role the side list's rows keep their group's record in.
constexpr int kItemDataRole = Qt::UserRole + 1;
constexpr int kGroupCount = 10;
constexpr int kPaletteCount = 17;
constexpr int kShutterCount = 26;
// The side list's groups, the pseudo-colour palettes by mode, the shutter
// times by index.
extern const char *const kGroupKeys[kGroupCount];
extern const char *const kPaletteKeys[kPaletteCount];
extern const char *const kShutters[kShutterCount];

using TextOf = QString (*)(int);
QString sceneText(int v);
QString mirrorText(int v);
QString dayNightText(int v);
QString autoManualText(int v);
QString meteringText(int v);
QString exposureText(int v);
QString irisText(int v);
QString wbText(int v);
QString hourText(int v);
QString shutterText(int v);

// The values of a list, each at position value (past the end: appended);
// the group's table selects the record's.
void putList(QComboBox *combo, const std::vector<int> &list, TextOf text);
void putChoice(QComboBox *combo, const std::vector<int> &list, TextOf text, int select);
void putRange(QSlider *slider, QLineEdit *edit, int value, int min, int max);
// The rows of a group shown or hidden, enabled or disabled together.
void setShown(std::initializer_list<QWidget *> widgets, bool shown);
void setEnabledAll(std::initializer_list<QWidget *> widgets, bool enabled);

// Minute lists hold 00 to 50 in steps of 10; a minute off the steps shows 00.
FieldMap minutes();
// A check box kept as its check state (0 off, 2 on); -1, a control the
// camera lacks, leaves the box as it is.
FieldMap checkState();
// The rows of a binding table: 0 time segment, 1 image, 2 scene, 3 day and
// night, 4 enhancement, 5 exposure, 6 noise reduction, 7 white balance,
// 8 pseudo colour, 9 flat-field correction.
std::vector<FieldRow> tableRows(int table);

// The group a write of paramType carries, copied between records and
// compared; the mode-only write (0) and unknown types carry none.
void copyGroup(int paramType, const TelvarGetSensorParamResponseMessage &from, TelvarGetSensorParamResponseMessage &to);
bool sameGroup(int paramType, const TelvarGetSensorParamResponseMessage &a, const TelvarGetSensorParamResponseMessage &b);

} // namespace sensortables
