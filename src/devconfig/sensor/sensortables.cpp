/*
 * Describes how the camera's sensor record maps to the page's widgets, with the texts and small
 * helpers that go with it. tableRows() lists for each group which widget shows which field and how
 * the values convert. The text functions turn a code into a label, and putList() or putChoice()
 * place such labels in a combo. copyGroup() and sameGroup() handle one whole group of the record
 * through forGroup(). Three numberings are in use and must not be mixed: day/night is write type
 * 4, table 3 and entry 7 of kGroupKeys.
 */
#include "devconfig/sensor/sensortables.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/fieldbinding.h"
#include "devconfig/sensor/sensorschemewidget.h"

#include <QtGui/QIntValidator>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QWidget>

#include <iterator>
#include <map>

namespace sensortables {

namespace {

// A code without an entry gives an empty label rather than a raw key.
QString keyText(const std::map<int, const char *> &keys, int code)
{
    const auto it = keys.find(code);
    return it == keys.end() ? QString() : AppLanguageTr::translate(it->second);
}

// min, max and value are names: the two record fields that hold the limits, and the line edit tied
// to the slider. The infrared strength is the one row that passes false for validate.
FieldRow slider(const char *widget, const char *field, const char *min, const char *max, const char *value,
                bool validate = true)
{
    return FieldRow(widget, field, FieldKind::Slider).range(min, max, validate).buddy(value);
}

using SensorRecord = TelvarGetSensorParamResponseMessage;

// Calls visit with the record member that a write of paramType carries;
// false for the mode-only write (0) and unknown types.
template<class Visit>
bool forGroup(int paramType, Visit visit)
{
    // Each case hands over a pointer to a different member, so visit has to accept differing
    // types. The types skip from 8 to 10, and 9 ends in the default.
    switch (paramType) {
    case 1: visit(&SensorRecord::timeSegmentParam); return true;
    case 2: visit(&SensorRecord::imageParam); return true;
    case 3: visit(&SensorRecord::sceneParam); return true;
    case 4: visit(&SensorRecord::dayNightParam); return true;
    case 5: visit(&SensorRecord::enhanceImageParam); return true;
    case 6: visit(&SensorRecord::exposureParam); return true;
    case 7: visit(&SensorRecord::noiseReductionParam); return true;
    case 8: visit(&SensorRecord::whiteBalanceParam); return true;
    case 10: visit(&SensorRecord::nodeColorModeParam); return true;
    case 11: visit(&SensorRecord::ffcControlParam); return true;
    default: return false;
    }
}

} // namespace

// Has an order of its own: entry 3 is pseudo colour, which is table 8 and write type 10.
const char *const kGroupKeys[kGroupCount] = {"TK_TimeSegment", "TK_Image",        "TK_Scene",      "TK_PseudoColor",
                                  "TK_FFCControl",  "TK_Exposure",     "TK_WhiteBalance", "TK_DayNight",
                                  "TK_NoiseReduction", "TK_ImageEnhance"};

// Change the list and kPaletteCount together: too many keys do not compile, and too few leave null
// pointers at the end.
const char *const kPaletteKeys[kPaletteCount] = {
    "TK_WhiteHotThermal", "TK_BlackHotThermal", "TK_RainbowThermal", "TK_IronbowThermal", "TK_HSVThermal",
    "TK_BoneThermal",     "TK_CoolThermal",     "TK_CopperThermal",  "TK_FireHotThermal", "TK_PinkThermal",
    "TK_SpringThermal",   "TK_SummerThermal",   "TK_AutumnThermal",  "TK_WinterThermal",  "TK_JetThermal",
    "TK_FlameThermal",    "TK_RosebengalThermal"};

// shutterText() takes the code as the position: 0 is 1/1, 9 is 1/50 and 25 is 1/200000. An entry
// inserted in the middle would shift the meaning of every later code.
const char *const kShutters[kShutterCount] = {"1/1",   "1/2",   "1/5",    "1/10",    "1/12.5",  "1/15",   "1/20",
                                 "1/25",  "1/30",  "1/50",   "1/60",    "1/100",   "1/120",  "1/125",
                                 "1/150", "1/200", "1/250",  "1/500",   "1/1000",  "1/2000", "1/5000",
                                 "1/10000", "1/20000", "1/50000", "1/100000", "1/200000"};

QString sceneText(int v)
{
    return keyText({{0, "TK_Indoor"}, {1, "TK_Outdoor"}}, v);
}

// 3 is both directions at once, horizontal 1 plus vertical 2. It has no key of its own, so the
// label is joined from two translated words.
QString mirrorText(int v)
{
    if (v == 3)
        return AppLanguageTr::translate("TK_Horizontal") + QLatin1Char('+') + AppLanguageTr::translate("TK_Vertical");
    return keyText({{0, "TK_Normal"}, {1, "TK_Horizontal"}, {2, "TK_Vertical"}}, v);
}

QString dayNightText(int v)
{
    return keyText({{0, "TK_Auto"}, {1, "TK_DayMode"}, {2, "TK_NightMode"}, {3, "TK_Timing"}}, v);
}

// The codes start at 1, so in a combo holding both, auto is at index 0 and manual at index 1.
QString autoManualText(int v)
{
    return keyText({{1, "TK_Auto"}, {2, "TK_Manual"}}, v);
}

// The codes have a gap: in a list of 0, 1 and 4 the last one lands at index 2, which is why the
// meteringMode row maps 2 to 4.
QString meteringText(int v)
{
    return keyText({{0, "TK_CenterPoint"}, {1, "TK_CenterArea"}, {4, "TK_OverallSituation"}}, v);
}

QString exposureText(int v)
{
    return keyText({{0, "TK_Auto"}, {1, "TK_Manual"}, {2, "TK_ShutterPriority"}}, v);
}

QString irisText(int v)
{
    return keyText({{0, "TK_AllOpen"}, {1, "TK_Auto"}}, v);
}

// Codes 5 to 8 have no label. In a full list manual, 9, follows 4 and so takes index 5, as the
// wbMode row expects.
QString wbText(int v)
{
    return keyText({{0, "TK_Auto"}, {1, "TK_TungstenLamp"}, {2, "TK_FluorescentLamp"}, {3, "TK_Daylight"},
                    {4, "TK_Shadow"}, {9, "TK_Manual"}},
                   v);
}

// Stops at 23, whereas SensorSchemeWidget::hourText() also accepts 24.
QString hourText(int v)
{
    return v >= 0 && v <= 23 ? QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')) : QString();
}

// The fractions are shown untranslated; a code outside the table gives an empty string.
QString shutterText(int v)
{
    return v >= 0 && v < int(std::size(kShutters)) ? QString::fromLatin1(kShutters[v]) : QString();
}

// The values of a list, each at position value (past the end: appended);
// the group's table selects the record's.
void putList(QComboBox *combo, const std::vector<int> &list, TextOf text)
{
    // insertItem() limits the position to the current count, so codes 1 and 2 land at 0 and 1, and
    // codes 0, 1 and 4 at 0, 1 and 2. The index maps in tableRows() count on lists in such
    // ascending order.
    combo->clear();
    for (const int v : list)
        combo->insertItem(v, text(v));
}

// select is a position in the list, not a code, and -1 leaves nothing selected. Filling an empty
// combo already makes its first entry current, so a connected slot can hear of that entry before
// the final choice.
void putChoice(QComboBox *combo, const std::vector<int> &list, TextOf text, int select)
{
    putList(combo, list, text);
    combo->setCurrentIndex(select);
}

void putRange(QSlider *slider, QLineEdit *edit, int value, int min, int max)
{
    // The range goes first because setValue() clamps to the range in force: with an old maximum of
    // 100, a value of 200 meant for 0 to 255 would end up as 100.
    slider->setRange(min, max);
    slider->setValue(value);
    edit->setText(QString::number(value));
    const QValidator *old = edit->validator();
    // setValidator() does not delete the validator it replaces, so without the delete below each
    // call would leave one more behind until the edit is destroyed. Setting the new one first
    // means the edit is not left without a validator in between.
    edit->setValidator(new QIntValidator(min, max, edit));
    delete old;
}

// Minute lists hold 00 to 50 in steps of 10; a minute off the steps shows 00.
FieldMap minutes()
{
    // The first function goes from field to widget, the second back: 30 shows index 3, and index 3
    // is written as 30. With nothing selected the index is -1, and 0 is written.
    return FieldMap([](const QVariant &v) { return QVariant(SensorSchemeWidget::minuteIndex(v.toInt())); },
                    [](const QVariant &v) {
                        const int index = v.toInt();
                        return QVariant(index >= 0 && index <= 5 ? index * 10 : 0);
                    });
}

// A check box kept as its check state (0 off, 2 on); -1, a control the
// camera lacks, leaves the box as it is.
FieldMap checkState()
{
    // Any value but 0 and -1 counts as on, so a field of 1 checks the box, yet a checked box is
    // written as 2. The empty QVariant stands for no change.
    return FieldMap([](const QVariant &v) { return v.toInt() == -1 ? QVariant() : QVariant(v.toInt() != 0); },
                    [](const QVariant &v) { return QVariant(v.toBool() ? 2 : 0); });
}

// One table per group of the record, the fields its write carries. The
// exposure's shutter and gain are the page's own: which fields they show
// depends on the exposure mode.
std::vector<FieldRow> tableRows(int table)
{
    // Shared by the five check boxes of the enhancement table.
    const FieldMap onOff = FieldMap::flagUnlessOff(1, 0);
    switch (table) {
    case 0: // time segment
        // Hours need no map, since an hour equals its index as long as the list starts at 00.
        return {FieldRow("TimeUse", "enable", FieldKind::CheckBox, FieldMap::flag(1, 0)),
                FieldRow("StartHour", "startHour", FieldKind::ComboIndex),
                FieldRow("StartMinute", "startMinute", FieldKind::ComboIndex, minutes()),
                FieldRow("EndHour", "endHour", FieldKind::ComboIndex),
                FieldRow("EndMinute", "endMinute", FieldKind::ComboIndex, minutes())};
    case 1: // image
        return {slider("BrightnessSlider", "brightness", "brightnessMin", "brightnessMax", "BrightnessValue"),
                slider("SharpnessSlider", "sharpness", "sharpnessMin", "sharpnessMax", "SharpnessValue"),
                slider("SaturationSlider", "saturation", "saturationMin", "saturationMax", "SaturationValue"),
                slider("ContrastSlider", "contrast", "contrastMin", "contrastMax", "ContrastValue")};
    case 2: // scene
        return {FieldRow("SceneComboBox", "scene", FieldKind::ComboIndex),
                FieldRow("MirrorComboBox", "mirror", FieldKind::ComboIndex),
                // -1: the camera has no corridor mode; the box stays as it is.
                FieldRow("AisleModeEnable", "corridorMode", FieldKind::CheckBox,
                         FieldMap::only({{false, 0}, {true, 1}}))};
    case 3: // day/night
        return {FieldRow("DNSetComboBox", "dayNightMode", FieldKind::ComboIndex),
                slider("TransiDNSlider", "transiDN", "transiDNMin", "transiDNMax", "TransiDNValue"),
                slider("TransiNDSlider", "transiND", "transiNDMin", "transiNDMax", "TransiNDValue"),
                slider("DelaySlider", "delay", "delayMin", "delayMax", "DelayValue"),
                FieldRow("IRLedCheckBox", "irLedEnable", FieldKind::CheckBox, checkState()),
                // 1 auto, 2 manual at positions 0 and 1
                FieldRow("IRLEDComboBox", "irLedMode", FieldKind::ComboIndex, FieldMap::offset(1)),
                slider("StrengthSlider", "irLedStrength", "irLedStrengthMin", "irLedStrengthMax", "StrengthValue",
                       false),
                FieldRow("DNTimeHour", "dnHour", FieldKind::ComboIndex),
                FieldRow("DNTimeMinute", "dnMinute", FieldKind::ComboIndex, minutes()),
                FieldRow("NDTimeHour", "ndHour", FieldKind::ComboIndex),
                FieldRow("NDTimeMinute", "ndMinute", FieldKind::ComboIndex, minutes())};
    case 4: // enhancement
        return {FieldRow("WDRCheckBox", "wdrEnable", FieldKind::CheckBox, onOff),
                FieldRow("HLCCheckBox", "hlcEnable", FieldKind::CheckBox, onOff),
                FieldRow("BLCCheckBox", "blcEnable", FieldKind::CheckBox, onOff),
                FieldRow("DeFogCheckBox", "defogEnable", FieldKind::CheckBox, onOff),
                FieldRow("AntiCheckBox", "antiShakeEnable", FieldKind::CheckBox, onOff),
                slider("WDRSlider", "wdrLevel", "wdrLevelMin", "wdrLevelMax", "WDRValue"),
                slider("HLCSlider", "hlcLevel", "hlcLevelMin", "hlcLevelMax", "HLCValue"),
                slider("BLCSlider", "blcLevel", "blcLevelMin", "blcLevelMax", "BLCValue"),
                slider("DeFogSlider", "defogLevel", "defogLevelMin", "defogLevelMax", "DeFogValue")};
    case 5: // exposure
        return {FieldRow("ExposureComboBox", "exposureMode", FieldKind::ComboIndex),
                // metering 4 (the whole picture) is the third entry
                FieldRow("MererComboBox", "meteringMode", FieldKind::ComboIndex, FieldMap::pairs({{2, 4}})),
                FieldRow("IrisComboBox", "irisMode", FieldKind::ComboIndex),
                slider("IrisSpeedSlider", "irisSpeed", "irisSpeedMin", "irisSpeedMax", "IrisSpeedValue")};
    case 6: // noise reduction
        // The enable fields are coded with 2 and 0 here, not with the 1 and 0 of the enhancement
        // table.
        return {FieldRow("TwoDCheckBox", "nr2dEnable", FieldKind::CheckBox, FieldMap::flagUnlessOff(2, 0)),
                FieldRow("TwoDComboBox", "nr2dMode", FieldKind::ComboIndex, FieldMap::offset(1)),
                slider("TwoDMaxStrengthSlider", "nr2dMaxStrength", "nr2dMaxStrengthMin", "nr2dMaxStrengthMax",
                       "TwoDMaxStrengthValue"),
                slider("TwoDManStrengthSlider", "nr2dManStrength", "nr2dManStrengthMin", "nr2dManStrengthMax",
                       "TwoDManStrengthValue"),
                FieldRow("ThreeDCheckBox", "nr3dEnable", FieldKind::CheckBox, FieldMap::flagUnlessOff(2, 0)),
                FieldRow("ThreeDComboBox", "nr3dMode", FieldKind::ComboIndex, FieldMap::offset(1)),
                slider("ThreeDMaxStrengthSlider", "nr3dMaxStrength", "nr3dMaxStrengthMin", "nr3dMaxStrengthMax",
                       "ThreeDMaxStrengthValue"),
                slider("ThreeDManStrengthSlider", "nr3dManStrength", "nr3dManStrengthMin", "nr3dManStrengthMax",
                       "ThreeDManStrengthValue")};
    case 7: // white balance
        return {// manual (9) is the sixth entry
                FieldRow("WBModeComboBox", "wbMode", FieldKind::ComboIndex, FieldMap::pairs({{5, 9}})),
                slider("RedGainSlider", "redGain", "redGainMin", "redGainMax", "RedGainValue"),
                slider("BlueGainSlider", "blueGain", "blueGainMin", "blueGainMax", "BlueGainValue")};
    case 8: // pseudo colour
        // This combo and the flat-field one are ComboData rows without a map; the combos of the
        // other tables are ComboIndex rows, for which the order of entries matters. The switch is
        // coded with 1 and 2, not 1 and 0.
        return {FieldRow("PseudoColorModeComboBox", "colorMode", FieldKind::ComboData),
                FieldRow("TempShowSwitch", "tempShow", FieldKind::Switch, FieldMap::flag(1, 2))};
    case 9: // flat-field correction: the values show beside the sliders, a release writes
        // The two sliders are spelled out because slider() has no way to pass FieldBuddy::Shows.
        return {FieldRow("ControlComboBox", "controlMode", FieldKind::ComboData),
                FieldRow("FFCIntervalTimeSlider", "intervalTime", FieldKind::Slider)
                        .range("intervalTimeMin", "intervalTimeMax")
                        .buddy("FFCIntervalTimeValue", FieldBuddy::Shows),
                FieldRow("FFCIntervalTempSlider", "intervalTemp", FieldKind::Slider)
                        .range("intervalTempMin", "intervalTempMax")
                        .buddy("FFCIntervalTempValue", FieldBuddy::Shows)};
    // An unknown table has no rows, so a loop over the result does nothing.
    default:
        return {};
    }
}

// One member pointer is applied to both records, so the same group is read and written. A type
// without a group, such as 0 or 9, leaves the target unchanged.
void copyGroup(int paramType, const SensorRecord &from, SensorRecord &to)
{
    forGroup(paramType, [&](auto member) { to.*member = from.*member; });
}

// A type without a group keeps the initial true and so counts as equal. The comparison is phrased
// through operator!=, so that is the operator a group's struct must offer.
bool sameGroup(int paramType, const SensorRecord &a, const SensorRecord &b)
{
    bool same = true;
    forGroup(paramType, [&](auto member) { same = !(a.*member != b.*member); });
    return same;
}

// Every pointer must be valid. A widget shown under a hidden parent appears only once the parent
// is shown too.
void setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        w->setVisible(shown);
}

// Enabling a widget under a disabled parent takes effect only when the parent is enabled as well.
void setEnabledAll(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

} // namespace sensortables
