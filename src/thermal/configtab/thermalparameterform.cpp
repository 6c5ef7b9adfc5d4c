/*
 * Builds the thermal parameter tab's widget tree by hand and describes how its fields map to the
 * base parameter record. build creates the field widgets under the host with fixed object names
 * and keeps their pointers in the struct; bindBaseParam refers to the same widgets by name, so
 * build has to run before the binding is put to use. The small field maps at the top convert
 * between a record value and what a line edit or combo box holds, and yield an invalid QVariant
 * where the input gives no value. Combo items, translated texts and the hiding of optional rows
 * are left to the form's user.
 */
#include "thermal/configtab/thermalparameterform.h"

#include "common/named.h"
#include "clientlib/widgets/fieldbinding.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QVBoxLayout>

namespace thermalparameterform {

// Passing parent to the constructor installs the grid as that widget's layout, so parent must not
// have a layout yet. The left margin of 20 indents the rows against the enable check box and the
// advanced button, which sit in rows of the host's own layout.
QGridLayout *formGrid(QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(18);
    grid->setContentsMargins(20, 0, 0, 0);
    // The main grid and the advanced panel's line up.
    grid->setColumnMinimumWidth(0, 180);
    grid->setColumnMinimumWidth(1, 180);
    return grid;
}

// A float field of the record in a line edit with so many decimals; a
// text that is no number is no value (checkParam refuses it first).
FieldMap decimals(int places)
{
    // Fixed decimals hide the float's binary tail: 36.6 held as a float is about 36.599998 as a
    // double, yet decimals(2) shows "36.60".
    return FieldMap([places](const QVariant &v) { return QVariant(QString::number(v.toDouble(), 'f', places)); },
                    [](const QVariant &v) {
                        bool ok = false;
                        // toFloat returns 0 on failure, so without ok an empty or mistyped field
                        // would pass for a real 0.
                        const float f = v.toString().trimmed().toFloat(&ok);
                        return ok ? QVariant(f) : QVariant();
                    });
}

// The region alarm interval: whole seconds kept as a float.
FieldMap wholeSeconds()
{
    // The 'g' format drops trailing zeros, so 30.0 shows as "30", a text that toInt below can read
    // back. With fixed decimals it would be "30.00", which toInt refuses. Six significant digits
    // are enough for the longest interval the tab accepts, 1800.
    return FieldMap([](const QVariant &v) { return QVariant(QString::number(v.toDouble(), 'g', 6)); },
                    [](const QVariant &v) {
                        bool ok = false;
                        // A fraction such as "2.5" fails here and gives no value, it is not
                        // rounded.
                        const int seconds = v.toString().trimmed().toInt(&ok);
                        return ok ? QVariant(float(seconds)) : QVariant();
                    });
}

// A combo box's current item's value; no value without a current item.
FieldMap itemValue()
{
    // The value is the item's data, not its index, and passes through unchanged on loading. On the
    // way back a null variant is turned into an invalid one, so that both kinds of missing data
    // look the same to the binding.
    return FieldMap([](const QVariant &v) { return v; },
                    [](const QVariant &v) { return v.isValid() && !v.isNull() ? v : QVariant(); });
}

} // namespace thermalparameterform

// Meant to run once per host: it installs a layout on the host and overwrites the pointers in this
// struct. Rows are added from top to bottom, which fixes the order on screen. The widgets belong
// to the host's widget tree, the struct merely points at them.
void ThermalParameterForm::build(QWidget *host)
{
    using thermalparameterform::formGrid;
    // A name the caller has already given the host is kept.
    if (host->objectName().isEmpty())
        host->setObjectName(QStringLiteral("ThermalParameterWidget"));
    host->resize(378, 1847);
    host->setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(host);
    outer->setSpacing(20);

    auto *enableRow = new QHBoxLayout;
    enableCheckBox = namedChild<QCheckBox>(host, "enableCheckBox");
    enableRow->addWidget(enableCheckBox);
    enableRow->addStretch();
    outer->addLayout(enableRow);
    line = namedChild<QFrame>(host, "line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setMaximumHeight(1);
    outer->addWidget(line);

    auto *mainWidget = new QWidget(host);
    QGridLayout *grid = formGrid(mainWidget);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // Shared by reference with addRow, which counts it up after each row; it has to be set again
    // before the second grid is filled.
    int row = 0;
    // Puts a label in column 0 and its field in column 1. A check box carries its own text, so it
    // is passed as the label with a null field and column 1 stays empty.
    auto addRow = [&](QGridLayout *g, QWidget *label, QWidget *field) {
        g->addWidget(label, row, 0);
        if (field)
            g->addWidget(field, row, 1);
        // The expanding spacer in column 2 soaks up spare width, so the label and field columns
        // stay together at the left when the tab is widened.
        g->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 2);
        ++row;
    };
    // A field with its refusal line under it, for the line edits it holds.
    auto refusable = [this](QWidget *field, std::initializer_list<QLineEdit *> edits) -> QWidget * {
        // The box takes the field's place in the grid. It is created under the field's present
        // parent, and adding the field to the box's layout then moves the field into the box, so
        // the parent has to be read first.
        auto *box = new QWidget(field->parentWidget());
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(field);
        // The label's name comes from the field's, for example "AmbientTemperatureEditRefusal", or
        // "widget_TempRange1Refusal" for the pair of range edits.
        auto *refusal = namedChild<QLabel>(box, qPrintable(field->objectName() + QStringLiteral("Refusal")));
        refusal->setProperty("error", true);
        refusal->setWordWrap(true);
        refusal->hide();
        column->addWidget(refusal);
        for (QLineEdit *edit : edits) {
            // Several edits may point at one label, so code walking the hash's values can meet the
            // same label twice.
            refusals.insert(edit, refusal);
            // textEdited fires for typing but not for setText, so loading a record or converting
            // units leaves a shown refusal in place until the user edits the field or checkParam
            // runs again.
            QObject::connect(edit, &QLineEdit::textEdited, refusal, &QWidget::hide);
        }
        return box;
    };
    QWidget *w = mainWidget;
    TemperatureUintText = namedChild<QLabel>(w, "TemperatureUintText");
    // The combos are left empty here; ThermalParameterWidget adds their items, some at once in
    // initCombos and some when the camera's ability arrives.
    TemperatureUintBox = namedChild<QComboBox>(w, "TemperatureUintBox");
    addRow(grid, TemperatureUintText, TemperatureUintBox);
    AmbientTemperatureText = namedChild<QLabel>(w, "AmbientTemperatureText");
    AmbientTemperatureEdit = namedChild<QLineEdit>(w, "AmbientTemperatureEdit");
    addRow(grid, AmbientTemperatureText, refusable(AmbientTemperatureEdit, {AmbientTemperatureEdit}));
    IntraTemperatureText = namedChild<QLabel>(w, "IntraTemperatureText");
    IntraTemperatureEdit = namedChild<QLineEdit>(w, "IntraTemperatureEdit");
    addRow(grid, IntraTemperatureText, refusable(IntraTemperatureEdit, {IntraTemperatureEdit}));
    ConrrectionFactorText = namedChild<QLabel>(w, "ConrrectionFactorText");
    ConrrectionFactorEdit = namedChild<QLineEdit>(w, "ConrrectionFactorEdit");
    addRow(grid, ConrrectionFactorText, refusable(ConrrectionFactorEdit, {ConrrectionFactorEdit}));
    TemperatureDisplayModeText = namedChild<QLabel>(w, "TemperatureDisplayModeText");
    TemperatureDisplayModeBox = namedChild<QComboBox>(w, "TemperatureDisplayModeBox");
    addRow(grid, TemperatureDisplayModeText, TemperatureDisplayModeBox);
    WordBorderBox = namedChild<QCheckBox>(w, "WordBorderBox");
    addRow(grid, WordBorderBox, nullptr);
    CustomWordColorBox = namedChild<QCheckBox>(w, "CustomWordColorBox");
    addRow(grid, CustomWordColorBox, nullptr);
    // This label and combo are shown and hidden together by the custom colour check box above
    // them.
    WordColorText = namedChild<QLabel>(w, "WordColorText");
    WordColorComboBox = namedChild<QComboBox>(w, "WordColorComboBox");
    addRow(grid, WordColorText, WordColorComboBox);
    TemperatureMeasureText = namedChild<QLabel>(w, "TemperatureMeasureText");
    TempratureMeasureBox = namedChild<QComboBox>(w, "TempratureMeasureBox");
    addRow(grid, TemperatureMeasureText, TempratureMeasureBox);
    MeasureModeText = namedChild<QLabel>(w, "MeasureModeText");
    MeasureModeBox = namedChild<QComboBox>(w, "MeasureModeBox");
    addRow(grid, MeasureModeText, MeasureModeBox);
    DisplayAlarmBox = namedChild<QCheckBox>(w, "DisplayAlarmBox");
    addRow(grid, DisplayAlarmBox, nullptr);
    // The one line edit bound with wholeSeconds; the others use decimals.
    RegionAlarmIntervalText = namedChild<QLabel>(w, "RegionAlarmIntervalText");
    RegionAlarmIntervalEdit = namedChild<QLineEdit>(w, "RegionAlarmIntervalEdit");
    addRow(grid, RegionAlarmIntervalText, refusable(RegionAlarmIntervalEdit, {RegionAlarmIntervalEdit}));
    TempRangeText = namedChild<QLabel>(w, "TempRangeText");
    TempRangeComboBox = namedChild<QComboBox>(w, "TempRangeComboBox");
    addRow(grid, TempRangeText, TempRangeComboBox);
    outer->addWidget(mainWidget);

    auto *advanceRow = new QHBoxLayout;
    advanceRow->setContentsMargins(10, 0, 0, 0);
    AdvancePushButton = namedChild<QPushButton>(host, "AdvancePushButton");
    AdvancePushButton->setMinimumSize(100, 30);
    advanceRow->addWidget(AdvancePushButton);
    advanceRow->addStretch();
    outer->addLayout(advanceRow);

    // The panel is one widget with a grid of its own, so hiding it collapses the whole advanced
    // section, and isVisibleTo turns false for the fields inside it.
    widget_Advance = namedChild<QWidget>(host, "widget_Advance");
    w = widget_Advance;
    QGridLayout *grid2 = formGrid(w);
    grid2->setObjectName(QStringLiteral("gridLayout_2"));
    row = 0;
    DimmingModeText = namedChild<QLabel>(w, "DimmingModeText");
    DimmingModeBox = namedChild<QComboBox>(w, "DimmingModeBox");
    // The dimming label and combo are placed without addRow because they span two grid rows, 0 and
    // 1.
    grid2->addWidget(DimmingModeText, 0, 0, 2, 1);
    grid2->addWidget(DimmingModeBox, 0, 1, 2, 1);
    // Row 2 is the first one free below the two-row span; a lower number would lay the range row
    // over the dimming combo.
    row = 2;
    TempRange1Text = namedChild<QLabel>(w, "TempRange1Text");
    // Holds both range edits and the dash, so the pair is hidden by hiding this widget, and the
    // edits inside then count as hidden too when they are checked.
    widget_TempRange1 = namedChild<QWidget>(w, "widget_TempRange1");
    auto *rangeRow = new QHBoxLayout(widget_TempRange1);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    MinTemperatureEdit = namedChild<QLineEdit>(widget_TempRange1, "MinTemperatureEdit");
    MinTemperatureEdit->setMaximumWidth(60);
    rangeDash = namedChild<QLabel>(widget_TempRange1, "label");
    rangeDash->setText(QStringLiteral("-"));
    rangeDash->setMaximumWidth(10);
    MaxTemperatureEdit = namedChild<QLineEdit>(widget_TempRange1, "MaxTemperatureEdit");
    MaxTemperatureEdit->setMaximumWidth(60);
    rangeRow->addWidget(MinTemperatureEdit);
    rangeRow->addWidget(rangeDash);
    rangeRow->addWidget(MaxTemperatureEdit);
    // Both edits share one refusal line below the pair. If both are refused, checkParam keeps the
    // reason found first.
    addRow(grid2, TempRange1Text, refusable(widget_TempRange1, {MinTemperatureEdit, MaxTemperatureEdit}));
    // Three highlight groups follow, each a check box that shows or hides the rows under it:
    // greater, section and less. The suffixes are easy to mix up: TempValueEdit and ColorBox
    // belong to greater, ColorBox2 to section, and TempValueEdit2 with ColorBox3 to less.
    GreaterProminentBox = namedChild<QCheckBox>(w, "GreaterProminentBox");
    addRow(grid2, GreaterProminentBox, nullptr);
    TempValueText = namedChild<QLabel>(w, "TempValueText");
    TempValueEdit = namedChild<QLineEdit>(w, "TempValueEdit");
    addRow(grid2, TempValueText, refusable(TempValueEdit, {TempValueEdit}));
    ColorText = namedChild<QLabel>(w, "ColorText");
    ColorBox = namedChild<QComboBox>(w, "ColorBox");
    addRow(grid2, ColorText, ColorBox);
    SectionProminentBox = namedChild<QCheckBox>(w, "SectionProminentBox");
    addRow(grid2, SectionProminentBox, nullptr);
    TemperatureMinText = namedChild<QLabel>(w, "TemperatureMinText");
    TemperatureMinEdit = namedChild<QLineEdit>(w, "TemperatureMinEdit");
    addRow(grid2, TemperatureMinText, refusable(TemperatureMinEdit, {TemperatureMinEdit}));
    TemperatureMaxText = namedChild<QLabel>(w, "TemperatureMaxText");
    TemperatureMaxEdit = namedChild<QLineEdit>(w, "TemperatureMaxEdit");
    addRow(grid2, TemperatureMaxText, refusable(TemperatureMaxEdit, {TemperatureMaxEdit}));
    ColorText2 = namedChild<QLabel>(w, "ColorText2");
    ColorBox2 = namedChild<QComboBox>(w, "ColorBox2");
    addRow(grid2, ColorText2, ColorBox2);
    LessProminentBox = namedChild<QCheckBox>(w, "LessProminentBox");
    addRow(grid2, LessProminentBox, nullptr);
    TempValueText2 = namedChild<QLabel>(w, "TempValueText2");
    TempValueEdit2 = namedChild<QLineEdit>(w, "TempValueEdit2");
    addRow(grid2, TempValueText2, refusable(TempValueEdit2, {TempValueEdit2}));
    ColorText3 = namedChild<QLabel>(w, "ColorText3");
    ColorBox3 = namedChild<QComboBox>(w, "ColorBox3");
    addRow(grid2, ColorText3, ColorBox3);
    RawDataUploadIntervalText = namedChild<QLabel>(w, "RawDataUploadIntervalText");
    RawDataUploadIntervalBox = namedChild<QComboBox>(w, "RawDataUploadIntervalBox");
    addRow(grid2, RawDataUploadIntervalText, RawDataUploadIntervalBox);
    MixStreamModeText = namedChild<QLabel>(w, "MixStreamModeText");
    MixStreamModeBox = namedChild<QComboBox>(w, "MixStreamModeBox");
    addRow(grid2, MixStreamModeText, MixStreamModeBox);
    outer->addWidget(widget_Advance);
    // Takes up the spare height, so the rows stay packed at the top when the advanced panel is
    // collapsed.
    outer->addItem(new QSpacerItem(20, 48, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

// Each row pairs a widget's object name with a record field name, a widget kind and, where a
// conversion is needed, a field map. The names are plain strings the compiler can't check, so
// renaming a widget in build means changing its row here. The four colour combos are absent on
// purpose of their type: ThermalParameterWidget reads and selects their colours itself with
// colourOf and selectColour.
FieldBinding *ThermalParameterForm::bindBaseParam(QWidget *host)
{
    using thermalparameterform::decimals;
    using thermalparameterform::itemValue;
    using thermalparameterform::wholeSeconds;
    return new FieldBinding(
            host,
            {
                    FieldRow("enableCheckBox", "enable", FieldKind::CheckBox),
                    FieldRow("DisplayAlarmBox", "display_alarm", FieldKind::CheckBox),
                    FieldRow("WordBorderBox", "font_border", FieldKind::CheckBox),
                    FieldRow("CustomWordColorBox", "custom_color", FieldKind::CheckBox),
                    FieldRow("GreaterProminentBox", "greater_highlight", FieldKind::CheckBox),
                    FieldRow("SectionProminentBox", "section_highlight", FieldKind::CheckBox),
                    FieldRow("LessProminentBox", "less_highlight", FieldKind::CheckBox),
                    FieldRow("TemperatureUintBox", "temperature_unit", FieldKind::ComboData, itemValue()),
                    FieldRow("TemperatureDisplayModeBox", "display_mode", FieldKind::ComboData, itemValue()),
                    FieldRow("TempratureMeasureBox", "temperature_measure", FieldKind::ComboData, itemValue()),
                    FieldRow("MeasureModeBox", "measure_mode", FieldKind::ComboData, itemValue()),
                    FieldRow("TempRangeComboBox", "temperature_range", FieldKind::ComboData, itemValue()),
                    FieldRow("DimmingModeBox", "dimming_mode", FieldKind::ComboData, itemValue()),
                    FieldRow("RawDataUploadIntervalBox", "raw_data_upload_interval", FieldKind::ComboData,
                             itemValue()),
                    FieldRow("MixStreamModeBox", "mix_stream_mode", FieldKind::ComboData, itemValue()),
                    FieldRow("AmbientTemperatureEdit", "ambient_temperature", FieldKind::LineEdit, decimals(2)),
                    FieldRow("IntraTemperatureEdit", "internal_temperature", FieldKind::LineEdit, decimals(2)),
                    FieldRow("ConrrectionFactorEdit", "correction_factor", FieldKind::LineEdit, decimals(2)),
                    FieldRow("RegionAlarmIntervalEdit", "region_alarm_interval", FieldKind::LineEdit, wholeSeconds()),
                    FieldRow("MinTemperatureEdit", "manual_range_min", FieldKind::LineEdit, decimals(1)),
                    FieldRow("MaxTemperatureEdit", "manual_range_max", FieldKind::LineEdit, decimals(1)),
                    FieldRow("TempValueEdit", "greater_value", FieldKind::LineEdit, decimals(1)),
                    FieldRow("TemperatureMinEdit", "section_min", FieldKind::LineEdit, decimals(1)),
                    FieldRow("TemperatureMaxEdit", "section_max", FieldKind::LineEdit, decimals(1)),
                    FieldRow("TempValueEdit2", "less_value", FieldKind::LineEdit, decimals(1)),
            });
}

