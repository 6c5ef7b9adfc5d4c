/*
 * Creates the form's widgets in two grids, the main one and the advanced panel's, and then ties
 * them by object name to fields of the base parameter record. Local helpers put a label and its
 * field on the next grid row and wrap a line edit together with a hidden refusal label. The
 * binding comes last and pairs a widget with a field through a map of two functions, one from
 * record to widget and one back. An empty QVariant from the way back means that the form has no
 * value for that field.
 */
#include "thermal/configtab/thermalparameterwidget.h"
#include "thermal/configtab/thermalparameterwidget_p.h"

// The thermal parameter tab's form, built in code, and its bindings to the
// base parameter record.

namespace {

// Creates a child of parent and names it. The name is more than a debugging aid: the binding rows
// at the end of buildForm refer to widgets by it.
template<class T>
T *make(QWidget *parent, const char *name)
{
    // The parent owns the widget from here on, so callers keep plain pointers and never delete
    // them.
    auto *w = new T(parent);
    w->setObjectName(QLatin1String(name));
    return w;
}

// Passing parent to the constructor installs the grid as that widget's layout, so call this once
// for a widget.
QGridLayout *formGrid(QWidget *parent)
{
    auto *grid = new QGridLayout(parent);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(18);
    grid->setContentsMargins(20, 0, 0, 0);
    // The main grid and the advanced panel's line up.
    grid->setColumnMinimumWidth(0, 180);
    // With the left margin of 20 and the spacing of 10, column 1 starts at 20 + 180 + 10 = 210
    // pixels in both grids. A label wider than 180 moves the fields of its own grid only.
    grid->setColumnMinimumWidth(1, 180);
    return grid;
}

// A float field of the record in a line edit with so many decimals; a
// text that is no number is no value (checkParam refuses it first).
FieldMap decimals(int places)
{
    // Fixed notation hides float noise: 98.6 stored as a float is about 98.599998 and shows as
    // 98.60 with two places. It also rounds, so 20.126 shows as 20.13 and that is what reading the
    // edit gives back. places is captured by value because the function outlives this call.
    return FieldMap([places](const QVariant &v) { return QVariant(QString::number(v.toDouble(), 'f', places)); },
                    [](const QVariant &v) {
                        bool ok = false;
                        // toFloat reads the C locale whatever the user's language: 36.5 is a
                        // number, 36,5 and an empty text are not. The trim lets surrounding blanks
                        // pass.
                        const float f = v.toString().trimmed().toFloat(&ok);
                        return ok ? QVariant(f) : QVariant();
                    });
}

// The region alarm interval: whole seconds kept as a float.
FieldMap wholeSeconds()
{
    // The g format drops trailing zeros, so 30.0 shows as 30, which toInt below can read again;
    // the fixed format would give 30.00, which it can't. Six significant digits cover whole values
    // up to 999999.
    return FieldMap([](const QVariant &v) { return QVariant(QString::number(v.toDouble(), 'g', 6)); },
                    [](const QVariant &v) {
                        bool ok = false;
                        // A fraction such as 2.5 fails here and gives no value; it is not rounded.
                        const int seconds = v.toString().trimmed().toInt(&ok);
                        return ok ? QVariant(float(seconds)) : QVariant();
                    });
}

// A combo box's current item's value; no value without a current item.
FieldMap itemValue()
{
    // The value goes into the box unchanged. On the way back only an invalid or null QVariant
    // counts as missing, so an item whose data is 0 still yields 0.
    return FieldMap([](const QVariant &v) { return v; },
                    [](const QVariant &v) { return v.isValid() && !v.isNull() ? v : QVariant(); });
}
} // namespace

// Needs f to point to a Form already, and is meant to run once per widget: a QWidget takes a
// single top-level layout, and a second run would overwrite the pointers in f while the first set
// of widgets stayed on as children.
void ThermalParameterWidget::buildForm()
{
    // A name given by the creator is kept; the default fills in only when there is none.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ThermalParameterWidget"));
    resize(378, 1847);
    setWindowTitle(QStringLiteral("Form"));
    auto *outer = new QVBoxLayout(this);
    outer->setSpacing(20);

    auto *enableRow = new QHBoxLayout;
    f->enableCheckBox = make<QCheckBox>(this, "enableCheckBox");
    enableRow->addWidget(f->enableCheckBox);
    enableRow->addStretch();
    outer->addLayout(enableRow);
    f->line = make<QFrame>(this, "line");
    f->line->setFrameShape(QFrame::HLine);
    f->line->setFrameShadow(QFrame::Sunken);
    f->line->setMaximumHeight(1);
    outer->addWidget(f->line);

    // Not kept in f, as nothing needs it later; this owns it as its parent.
    auto *mainWidget = new QWidget(this);
    QGridLayout *grid = formGrid(mainWidget);
    grid->setObjectName(QStringLiteral("gridLayout"));
    int row = 0;
    // Takes the next row of whichever grid is passed. row is captured by reference and shared by
    // both grids, so it has to be reset before the second one is filled. A null field leaves
    // column 1 empty, which suits check boxes standing in the label column.
    auto addRow = [&](QGridLayout *g, QWidget *label, QWidget *field) {
        g->addWidget(label, row, 0);
        if (field)
            g->addWidget(field, row, 1);
        // The expanding spacer in column 2 is there to soak up spare width, which would otherwise
        // stretch the labels and fields.
        g->addItem(new QSpacerItem(10, 10, QSizePolicy::Expanding, QSizePolicy::Minimum), row, 2);
        ++row;
    };
    // A field with its refusal line under it, for the line edits it holds.
    auto refusable = [this](QWidget *field, std::initializer_list<QLineEdit *> edits) -> QWidget * {
        // The box starts out under the field's present parent and takes the field's place in the
        // grid.
        auto *box = new QWidget(field->parentWidget());
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        // Adding the field to the column reparents it to box. Its object name stays, but it is now
        // one level deeper, so a search for it by name has to be recursive.
        column->addWidget(field);
        // The name derives from the field, for example AmbientTemperatureEditRefusal, so the field
        // must be named before it is wrapped.
        auto *refusal = make<QLabel>(box, qPrintable(field->objectName() + QStringLiteral("Refusal")));
        refusal->setProperty("error", true);
        // A long message grows downwards and does not widen the field column.
        refusal->setWordWrap(true);
        // An explicit hide keeps the label hidden when its parents are shown later; without it the
        // empty line would appear with the form.
        refusal->hide();
        column->addWidget(refusal);
        for (QLineEdit *edit : edits) {
            // For the manual range the loop runs twice and stores the same label under both edits,
            // so typing in either end hides the shared message.
            f->refusals.insert(edit, refusal);
            // textEdited fires for the user's typing but not for setText, so a text set by code,
            // such as a converted temperature, leaves a shown refusal in place.
            connect(edit, &QLineEdit::textEdited, refusal, &QWidget::hide);
        }
        return box;
    };
    // w is the parent for the rows that follow; it switches to the advanced panel further down.
    QWidget *w = mainWidget;
    f->TemperatureUintText = make<QLabel>(w, "TemperatureUintText");
    f->TemperatureUintBox = make<QComboBox>(w, "TemperatureUintBox");
    addRow(grid, f->TemperatureUintText, f->TemperatureUintBox);
    f->AmbientTemperatureText = make<QLabel>(w, "AmbientTemperatureText");
    f->AmbientTemperatureEdit = make<QLineEdit>(w, "AmbientTemperatureEdit");
    addRow(grid, f->AmbientTemperatureText, refusable(f->AmbientTemperatureEdit, {f->AmbientTemperatureEdit}));
    f->IntraTemperatureText = make<QLabel>(w, "IntraTemperatureText");
    f->IntraTemperatureEdit = make<QLineEdit>(w, "IntraTemperatureEdit");
    addRow(grid, f->IntraTemperatureText, refusable(f->IntraTemperatureEdit, {f->IntraTemperatureEdit}));
    f->ConrrectionFactorText = make<QLabel>(w, "ConrrectionFactorText");
    f->ConrrectionFactorEdit = make<QLineEdit>(w, "ConrrectionFactorEdit");
    addRow(grid, f->ConrrectionFactorText, refusable(f->ConrrectionFactorEdit, {f->ConrrectionFactorEdit}));
    f->TemperatureDisplayModeText = make<QLabel>(w, "TemperatureDisplayModeText");
    f->TemperatureDisplayModeBox = make<QComboBox>(w, "TemperatureDisplayModeBox");
    addRow(grid, f->TemperatureDisplayModeText, f->TemperatureDisplayModeBox);
    f->WordBorderBox = make<QCheckBox>(w, "WordBorderBox");
    addRow(grid, f->WordBorderBox, nullptr);
    f->CustomWordColorBox = make<QCheckBox>(w, "CustomWordColorBox");
    addRow(grid, f->CustomWordColorBox, nullptr);
    f->WordColorText = make<QLabel>(w, "WordColorText");
    f->WordColorComboBox = make<QComboBox>(w, "WordColorComboBox");
    addRow(grid, f->WordColorText, f->WordColorComboBox);
    f->TemperatureMeasureText = make<QLabel>(w, "TemperatureMeasureText");
    f->TempratureMeasureBox = make<QComboBox>(w, "TempratureMeasureBox");
    addRow(grid, f->TemperatureMeasureText, f->TempratureMeasureBox);
    f->MeasureModeText = make<QLabel>(w, "MeasureModeText");
    f->MeasureModeBox = make<QComboBox>(w, "MeasureModeBox");
    addRow(grid, f->MeasureModeText, f->MeasureModeBox);
    f->DisplayAlarmBox = make<QCheckBox>(w, "DisplayAlarmBox");
    addRow(grid, f->DisplayAlarmBox, nullptr);
    f->RegionAlarmIntervalText = make<QLabel>(w, "RegionAlarmIntervalText");
    f->RegionAlarmIntervalEdit = make<QLineEdit>(w, "RegionAlarmIntervalEdit");
    addRow(grid, f->RegionAlarmIntervalText, refusable(f->RegionAlarmIntervalEdit, {f->RegionAlarmIntervalEdit}));
    f->TempRangeText = make<QLabel>(w, "TempRangeText");
    f->TempRangeComboBox = make<QComboBox>(w, "TempRangeComboBox");
    addRow(grid, f->TempRangeText, f->TempRangeComboBox);
    outer->addWidget(mainWidget);

    auto *advanceRow = new QHBoxLayout;
    advanceRow->setContentsMargins(10, 0, 0, 0);
    f->AdvancePushButton = make<QPushButton>(this, "AdvancePushButton");
    // A minimum and not a fixed size, so a longer translated caption can still widen the button.
    f->AdvancePushButton->setMinimumSize(100, 30);
    advanceRow->addWidget(f->AdvancePushButton);
    advanceRow->addStretch();
    outer->addLayout(advanceRow);

    // The advanced rows share this one parent, so hiding it removes them all, and the layout then
    // gives their space away.
    f->widget_Advance = make<QWidget>(this, "widget_Advance");
    w = f->widget_Advance;
    QGridLayout *grid2 = formGrid(w);
    grid2->setObjectName(QStringLiteral("gridLayout_2"));
    // Starts the shared counter again for the second grid; going on from the main grid's count
    // would place these rows far down in it.
    row = 0;
    f->DimmingModeText = make<QLabel>(w, "DimmingModeText");
    f->DimmingModeBox = make<QComboBox>(w, "DimmingModeBox");
    // The dimming label and box are placed by hand and span grid rows 0 and 1, which addRow can't
    // do.
    grid2->addWidget(f->DimmingModeText, 0, 0, 2, 1);
    grid2->addWidget(f->DimmingModeBox, 0, 1, 2, 1);
    // Skips the two rows just taken, so the manual range lands in row 2 and not on top of the
    // dimming box.
    row = 2;
    f->TempRange1Text = make<QLabel>(w, "TempRange1Text");
    f->widget_TempRange1 = make<QWidget>(w, "widget_TempRange1");
    // Both ends of the manual range sit side by side in one widget, which then counts as a single
    // field for addRow and refusable.
    auto *rangeRow = new QHBoxLayout(f->widget_TempRange1);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    f->MinTemperatureEdit = make<QLineEdit>(f->widget_TempRange1, "MinTemperatureEdit");
    f->MinTemperatureEdit->setMaximumWidth(60);
    // The object name is label, unlike the member's name, so a lookup or style rule by name has to
    // use that.
    f->rangeDash = make<QLabel>(f->widget_TempRange1, "label");
    f->rangeDash->setText(QStringLiteral("-"));
    f->rangeDash->setMaximumWidth(10);
    f->MaxTemperatureEdit = make<QLineEdit>(f->widget_TempRange1, "MaxTemperatureEdit");
    f->MaxTemperatureEdit->setMaximumWidth(60);
    rangeRow->addWidget(f->MinTemperatureEdit);
    rangeRow->addWidget(f->rangeDash);
    rangeRow->addWidget(f->MaxTemperatureEdit);
    addRow(grid2, f->TempRange1Text, refusable(f->widget_TempRange1, {f->MinTemperatureEdit, f->MaxTemperatureEdit}));
    f->GreaterProminentBox = make<QCheckBox>(w, "GreaterProminentBox");
    addRow(grid2, f->GreaterProminentBox, nullptr);
    f->TempValueText = make<QLabel>(w, "TempValueText");
    f->TempValueEdit = make<QLineEdit>(w, "TempValueEdit");
    addRow(grid2, f->TempValueText, refusable(f->TempValueEdit, {f->TempValueEdit}));
    f->ColorText = make<QLabel>(w, "ColorText");
    f->ColorBox = make<QComboBox>(w, "ColorBox");
    addRow(grid2, f->ColorText, f->ColorBox);
    f->SectionProminentBox = make<QCheckBox>(w, "SectionProminentBox");
    addRow(grid2, f->SectionProminentBox, nullptr);
    f->TemperatureMinText = make<QLabel>(w, "TemperatureMinText");
    // Unlike the manual range, the section's bounds have a row each and so a refusal label each.
    f->TemperatureMinEdit = make<QLineEdit>(w, "TemperatureMinEdit");
    addRow(grid2, f->TemperatureMinText, refusable(f->TemperatureMinEdit, {f->TemperatureMinEdit}));
    f->TemperatureMaxText = make<QLabel>(w, "TemperatureMaxText");
    f->TemperatureMaxEdit = make<QLineEdit>(w, "TemperatureMaxEdit");
    addRow(grid2, f->TemperatureMaxText, refusable(f->TemperatureMaxEdit, {f->TemperatureMaxEdit}));
    f->ColorText2 = make<QLabel>(w, "ColorText2");
    f->ColorBox2 = make<QComboBox>(w, "ColorBox2");
    addRow(grid2, f->ColorText2, f->ColorBox2);
    f->LessProminentBox = make<QCheckBox>(w, "LessProminentBox");
    addRow(grid2, f->LessProminentBox, nullptr);
    f->TempValueText2 = make<QLabel>(w, "TempValueText2");
    // The suffixes don't run in step: the less highlight pairs TempValueEdit2 with ColorBox3,
    // while ColorBox2 belongs to the section highlight.
    f->TempValueEdit2 = make<QLineEdit>(w, "TempValueEdit2");
    addRow(grid2, f->TempValueText2, refusable(f->TempValueEdit2, {f->TempValueEdit2}));
    f->ColorText3 = make<QLabel>(w, "ColorText3");
    f->ColorBox3 = make<QComboBox>(w, "ColorBox3");
    addRow(grid2, f->ColorText3, f->ColorBox3);
    f->RawDataUploadIntervalText = make<QLabel>(w, "RawDataUploadIntervalText");
    f->RawDataUploadIntervalBox = make<QComboBox>(w, "RawDataUploadIntervalBox");
    addRow(grid2, f->RawDataUploadIntervalText, f->RawDataUploadIntervalBox);
    f->MixStreamModeText = make<QLabel>(w, "MixStreamModeText");
    f->MixStreamModeBox = make<QComboBox>(w, "MixStreamModeBox");
    addRow(grid2, f->MixStreamModeText, f->MixStreamModeBox);
    outer->addWidget(f->widget_Advance);
    // Takes the spare height at the bottom, so the rows stay at the top when the advanced panel is
    // hidden.
    outer->addItem(new QSpacerItem(20, 48, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // In a row the first string is the object name given above and the second the record's field,
    // so renaming either means changing it here too. The word colour box and the three highlight
    // colour boxes have no row; their colours need handling outside this binding. The ambient and
    // internal temperatures and the correction factor keep two decimals, while the manual range
    // and the highlight temperatures keep one.
    m_binding = new FieldBinding(
            this,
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

