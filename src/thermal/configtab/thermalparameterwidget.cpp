/*
 * Runs the thermal parameter form: it fills the combos, loads a received record, keeps numbers and
 * range texts in the chosen temperature unit, checks the input and writes it back to a record. The
 * ability should arrive before the record, because loading selects items by value in lists that
 * the ability fills. m_received keeps the last record, whose unit is also the unit of the
 * ability's range bounds, and range conversions start from it. On the way out checkParam judges
 * the fields first, then getThermalBaseParam collects them. Which rows are visible matters to the
 * checks, as hidden fields are spared most of them.
 */
#include "thermal/configtab/thermalparameterwidget.h"
#include "thermal/configtab/thermalparameterform.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/fieldbinding.h"
#include "message/thermalmessages.h"

#include <QtGui/QColor>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <cmath>

namespace {

// One decimal on both sides, such as "-40.0~150.0". doVerifyLineEditText splits this text at the
// '~' to get the bounds back, so the separator and the plain number format must stay as they are;
// a dash would clash with minus signs.
QString rangeText(float min, float max)
{
    return QStringLiteral("%1~%2").arg(double(min), 0, 'f', 1).arg(double(max), 0, 'f', 1);
}

void setShown(std::initializer_list<QWidget *> widgets, bool shown)
{
    for (QWidget *w : widgets)
        w->setVisible(shown);
}

// Selects by item data, not by position. A value that isn't in the list gives -1, which clears the
// selection, and the caller gets that -1 back to test.
int selectData(QComboBox *box, int value)
{
    const int index = box->findData(value);
    box->setCurrentIndex(index);
    return index;
}

} // namespace

// The order matters: the widgets have to exist before the binding is used on them and before
// initForm fills and connects them.
ThermalParameterWidget::ThermalParameterWidget(QWidget *parent) : BaseWidget(parent), f(new ThermalParameterForm)
{
    f->build(this);
    m_binding = ThermalParameterForm::bindBaseParam(this);
    initForm();
}

// Frees the struct of pointers and its hash. The widgets it points at are children of this widget
// and go with it.
ThermalParameterWidget::~ThermalParameterWidget()
{
    delete f;
}

// The fixed palette offered by all four colour combos. A colour outside it can't be picked, and
// selectColour finds no item for it.
const QVector<QColor> &ThermalParameterWidget::colours()
{
    static const QVector<QColor> list{{255, 255, 255}, {0, 0, 0},     {255, 0, 0},   {255, 100, 0}, {255, 255, 0},
                                      {0, 255, 0},     {0, 255, 255}, {0, 0, 255},   {255, 0, 255}};
    return list;
}

// Unit 0 is Celsius and any other number counts as Fahrenheit. Going from 0 to 1, 25 becomes 25 *
// 1.8 + 32 = 77, and back again (77 - 32) / 1.8 = 25. Equal units return the value untouched.
double ThermalParameterWidget::toUnit(double value, int fromUnit, int toUnit)
{
    if (fromUnit == 0 && toUnit != 0)
        return value * 1.8 + 32.0;
    if (fromUnit != 0 && toUnit == 0)
        return (value - 32.0) / 1.8;
    return value;
}

// initCombos comes before retranslateUi because the latter sets item texts by index and needs the
// items to be there.
void ThermalParameterWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(f->line, 14);
    AppStyleHelper::updateWidgetStyle(f->AdvancePushButton, 1);
    initCombos();
    retranslateUi();
    // The advanced panel starts collapsed, which also keeps its fields out of the range checks
    // until it is opened.
    f->widget_Advance->hide();
}

// Items are added with empty texts and the record's value as data; retranslateUi supplies the
// words. Signals are connected after the matching combo is filled, since adding the first item to
// an empty combo already changes its index.
void ThermalParameterWidget::initCombos()
{
    f->TemperatureUintBox->addItem(QString(), 0);
    f->TemperatureUintBox->addItem(QString(), 1);
    for (int mode = 0; mode <= 4; ++mode)
        f->TemperatureDisplayModeBox->addItem(QString(), mode);
    // Index and data differ here: indexes 0, 1 and 2 carry the values 0, 2 and 5. retranslateUi
    // names them by index, the binding works with the data.
    for (int measure : {0, 2, 5})
        f->TempratureMeasureBox->addItem(QString(), measure);
    f->MeasureModeBox->addItem(QString(), 0);
    // Without focus the internal temperature can't be typed in, though it is still loaded,
    // converted and stored like the other fields.
    f->IntraTemperatureEdit->setFocusPolicy(Qt::NoFocus);
    connect(f->TemperatureUintBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ThermalParameterWidget::slot_SwitchemperatureUint);
    for (QComboBox *box : {f->WordColorComboBox, f->ColorBox, f->ColorBox2, f->ColorBox3}) {
        // An editable combo has a line edit, whose background slot_changeComboBoxStyle can paint;
        // read-only keeps the user from typing into it.
        box->setEditable(true);
        box->lineEdit()->setReadOnly(true);
        for (const QColor &c : colours()) {
            box->addItem(QString(), c);
            // The background role paints the entry in the drop-down list, while the item data set
            // just before is what selectColour and colourOf read.
            box->setItemData(box->count() - 1, c, Qt::BackgroundRole);
        }
        // Adding the first colour selected it, so the selection is cleared before the slot is
        // connected.
        box->setCurrentIndex(-1);
        connect(box, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &ThermalParameterWidget::slot_changeComboBoxStyle);
    }
    // toggled also fires when code changes the check box, but not when the state stays the same.
    connect(f->CustomWordColorBox, &QCheckBox::toggled, this, &ThermalParameterWidget::slot_switchCustomWord);
    connect(f->GreaterProminentBox, &QCheckBox::toggled, this, &ThermalParameterWidget::slot_switchGreaterProminent);
    connect(f->SectionProminentBox, &QCheckBox::toggled, this, &ThermalParameterWidget::slot_switchSectionProminent);
    connect(f->LessProminentBox, &QCheckBox::toggled, this, &ThermalParameterWidget::slot_switchLessProminent);
    connect(f->AdvancePushButton, &QPushButton::clicked, this, &ThermalParameterWidget::slot_showAdvanceSetting);
    // activated fires for the user's choice alone, so setThermalBaseParam has to set the
    // visibility of the manual range row itself.
    connect(f->DimmingModeBox, QOverload<int>::of(&QComboBox::activated), this,
            &ThermalParameterWidget::slot_switchDimmingModeBox);
}

namespace {

// Dimming modes 0 to 2 and mixed-stream modes 0 to 3, as the combos name them.
QString dimmingName(int mode)
{
    // The bounds test below guards the array; a mode outside 0 to 2 gets an empty name.
    static const char *const kDimming[] = {"TK_Close", "TK_Auto", "TK_Manual"};
    return mode >= 0 && mode <= 2 ? AppLanguageTr::translate(kDimming[mode]) : QString();
}

QString mixStreamName(int mode)
{
    // Mode 0 is named closed; mode 2, for example, is the translated "TK_Mode" with a 2 after it.
    return mode == 0 ? AppLanguageTr::translate("TK_Close") : AppLanguageTr::translate("TK_Mode") + QString::number(mode);
}

} // namespace

// Can run again at any time, as changing an item's text keeps the selection and the data. The
// fixed combos are named by index, those that depend on the ability or the preset mode by their
// data, so their loops do nothing while the lists are empty.
void ThermalParameterWidget::retranslateUi()
{
    auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    f->enableCheckBox->setText(tr("TK_OpenThermometry"));
    f->TemperatureUintText->setText(tr("TK_TemperatureUint"));
    f->AmbientTemperatureText->setText(tr("TK_AmbientTemperature"));
    f->IntraTemperatureText->setText(tr("TK_IntraTemperature"));
    f->ConrrectionFactorText->setText(tr("TK_ConrrectionFactor"));
    f->TemperatureDisplayModeText->setText(tr("TK_TemperatureDisplayMode"));
    f->WordBorderBox->setText(tr("TK_FontBorder"));
    f->CustomWordColorBox->setText(tr("TK_CustomColors"));
    f->WordColorText->setText(tr("TK_FontColor"));
    f->TemperatureMeasureText->setText(tr("TK_TemperatureMeasure"));
    f->MeasureModeText->setText(tr("TK_MeasureMode"));
    f->DisplayAlarmBox->setText(tr("TK_DisplayAlarm"));
    f->RegionAlarmIntervalText->setText(tr("TK_RegionAlarmInterval"));
    f->TempRangeText->setText(tr("TK_TmpRange"));
    f->AdvancePushButton->setText(tr("TK_AdvancedSetting"));
    f->DimmingModeText->setText(tr("TK_DimmingMode"));
    showRangeText();
    f->GreaterProminentBox->setText(tr("TK_GreaterProminent"));
    f->TempValueText->setText(tr("TK_TemperatureValue"));
    f->ColorText->setText(tr("TK_Color"));
    f->SectionProminentBox->setText(tr("TK_SectionProminent"));
    f->TemperatureMinText->setText(tr("TK_TemperatureMin"));
    f->TemperatureMaxText->setText(tr("TK_TemperatureMax"));
    f->ColorText2->setText(tr("TK_Color"));
    f->LessProminentBox->setText(tr("TK_LessProminent"));
    f->TempValueText2->setText(tr("TK_TemperatureValue"));
    f->ColorText3->setText(tr("TK_Color"));
    f->RawDataUploadIntervalText->setText(tr("TK_RawDataUploadInterval"));
    f->MixStreamModeText->setText(tr("TK_MixStreamMode"));
    f->TemperatureUintBox->setItemText(0, tr("TK_Centigrade"));
    f->TemperatureUintBox->setItemText(1, tr("TK_Fahrenheit"));
    static const char *const kDisplayModes[] = {"TK_HiddenAreaAndTemp", "TK_LowLeft", "TK_LowRight",
                                                "TK_UpperRight", "TK_DisplayAreaOnly"};
    // The names stand in the order of the data values 0 to 4 that initCombos added.
    for (int i = 0; i < 5; ++i)
        f->TemperatureDisplayModeBox->setItemText(i, tr(kDisplayModes[i]));
    const QString highest = tr("TK_HighestTemp");
    const QString lowest = tr("TK_LowestTemp");
    f->TempratureMeasureBox->setItemText(0, highest);
    f->TempratureMeasureBox->setItemText(1, highest + QStringLiteral(" & ") + lowest);
    f->TempratureMeasureBox->setItemText(2, highest + QStringLiteral(" & ") + lowest + QStringLiteral(" & ")
                                                    + tr("TK_AverageTemp"));
    f->MeasureModeBox->setItemText(0, tr("TK_General"));
    // The items made from the camera's ability and the preset mode follow too.
    for (int i = 0; i < f->MeasureModeBox->count(); ++i) {
        if (f->MeasureModeBox->itemData(i).toInt() == 1)
            f->MeasureModeBox->setItemText(i, tr("TK_Preset"));
    }
    for (int i = 0; i < f->DimmingModeBox->count(); ++i)
        f->DimmingModeBox->setItemText(i, dimmingName(f->DimmingModeBox->itemData(i).toInt()));
    for (int i = 0; i < f->MixStreamModeBox->count(); ++i)
        f->MixStreamModeBox->setItemText(i, mixStreamName(f->MixStreamModeBox->itemData(i).toInt()));
    showRangeText();
}

// The count test keeps a repeated call from adding the item twice. A call with false changes
// nothing.
void ThermalParameterWidget::setPresetSupported(bool supported)
{
    if (supported && f->MeasureModeBox->count() <= 1)
        f->MeasureModeBox->insertItem(1, AppLanguageTr::translate("TK_Preset"), 1);
}

// Rebuilds the range texts in the given unit while the data stays the range's key. Bounds of -40
// and 150 in Celsius become "-40.0~302.0" in Fahrenheit. Clearing loses the selection, so callers
// that need it save the index first and set it again.
void ThermalParameterWidget::fillRangeCombo(int unit)
{
    const QSignalBlocker quiet(f->TempRangeComboBox);
    f->TempRangeComboBox->clear();
    for (const TelvarThermalMeasureRange &r : m_ability.get_measure_ranges()) {
        const float min = float(toUnit(r.get_min(), m_received.get_temperature_unit() == 0 ? 0 : 1, unit));
        const float max = float(toUnit(r.get_max(), m_received.get_temperature_unit() == 0 ? 0 : 1, unit));
        f->TempRangeComboBox->addItem(rangeText(min, max), r.get_key());
    }
}

// Puts the selected range in brackets behind the manual range label; without a selection the label
// keeps its text. It has to be called again whenever the selection, the unit or the language
// changes.
void ThermalParameterWidget::showRangeText()
{
    if (f->TempRangeComboBox->currentIndex() < 0)
        return;
    f->TempRange1Text->setText(AppLanguageTr::translate("TK_TmpRange") + QLatin1Char('(')
                               + f->TempRangeComboBox->currentText() + QLatin1Char(')'));
}

void ThermalParameterWidget::setThermalAbility(const TelvarThermalAbility &ability)
{
    m_ability = ability;
    // The bounds as received: the received record's unit is the ability's.
    const int unit = m_received.get_temperature_unit() == 0 ? 0 : 1;
    fillRangeCombo(m_received.get_temperature_unit() == telvar::kUnsetInt ? 0 : unit);
    // Each list is cleared first, so a new ability replaces the old one instead of adding to it.
    f->DimmingModeBox->clear();
    for (int mode : ability.get_dimming_modes()) {
        // A mode without a name in dimmingName is left out of the list, so it can't be selected
        // when a record carries it.
        if (mode >= 0 && mode <= 2)
            f->DimmingModeBox->addItem(dimmingName(mode), mode);
    }
    f->RawDataUploadIntervalBox->clear();
    for (int interval : ability.get_raw_data_upload_intervals())
        f->RawDataUploadIntervalBox->addItem(QString::number(interval), interval);
    f->MixStreamModeBox->clear();
    for (int mode : ability.get_mix_stream_modes()) {
        if (mode >= 0 && mode <= 3)
            f->MixStreamModeBox->addItem(mixStreamName(mode), mode);
    }
}

// The selection stays as it is when the red part is negative or no item has exactly this colour.
void ThermalParameterWidget::selectColour(QComboBox *box, const TelvarThermalColor &colour)
{
    const QColor wanted(colour.get_red(), colour.get_green(), colour.get_blue());
    for (int i = 0; i < box->count(); ++i) {
        if (colour.get_red() >= 0 && box->itemData(i).value<QColor>() == wanted) {
            box->setCurrentIndex(i);
            return;
        }
    }
}

// A combo without a selection reads as black.
TelvarThermalColor ThermalParameterWidget::colourOf(const QComboBox *box)
{
    TelvarThermalColor c;
    const QColor colour = box->currentIndex() < 0 ? QColor(0, 0, 0) : box->currentData().value<QColor>();
    c.red = colour.red();
    c.green = colour.green();
    c.blue = colour.blue();
    return c;
}

void ThermalParameterWidget::setThermalBaseParam(const TelvarGetThermalBaseParamResponseMessage &answer)
{
    const TelvarThermalBaseParam &r = answer.get_param();
    // Must be set before fillRangeCombo, which takes the unit of the ability's bounds from it.
    // Source and target unit are then the same and the bounds appear unconverted.
    m_received = r;
    // The ability's bounds are in the received record's unit.
    const int rangeIndex = f->TempRangeComboBox->currentIndex();
    fillRangeCombo(r.get_temperature_unit() == 0 ? 0 : 1);
    f->TempRangeComboBox->setCurrentIndex(rangeIndex);
    {
        // The record's numbers are already in the record's unit. If the unit combo signalled its
        // change, slot_SwitchemperatureUint would convert the fields' texts as if the user had
        // switched.
        const QSignalBlocker quiet(f->TemperatureUintBox);
        m_binding->load(r);
    }
    // Values the ability's lists lack leave those combos without a current item.
    selectData(f->TempRangeComboBox, r.get_temperature_range());
    const int dimming = selectData(f->DimmingModeBox, r.get_dimming_mode());
    selectData(f->RawDataUploadIntervalBox, r.get_raw_data_upload_interval());
    selectData(f->MixStreamModeBox, r.get_mix_stream_mode());
    showRangeText();
    selectColour(f->WordColorComboBox, r.get_font_color());
    selectColour(f->ColorBox, r.get_greater_color());
    selectColour(f->ColorBox2, r.get_section_color());
    selectColour(f->ColorBox3, r.get_less_color());
    // Called directly because toggled stays silent when the loaded state equals the one already
    // shown, and the rows must match the record either way.
    slot_switchCustomWord(r.get_custom_color());
    slot_switchGreaterProminent(r.get_greater_highlight());
    slot_switchSectionProminent(r.get_section_highlight());
    slot_switchLessProminent(r.get_less_highlight());
    // An index of -1 means the ability doesn't list the record's dimming mode; the manual range is
    // then hidden, as it is for any mode but 2.
    setShown({f->TempRange1Text, f->widget_TempRange1}, dimming >= 0 && f->DimmingModeBox->itemData(dimming).toInt() == 2);
}

// The binding stores the bound fields, then the colours follow by hand. Numbers go out in the unit
// chosen in the form, which is stored with them. Call it after checkParam has accepted the input,
// since a text that is no number yields no value.
void ThermalParameterWidget::getThermalBaseParam(TelvarThermalBaseParam &out) const
{
    m_binding->store(out);
    out.font_color = colourOf(f->WordColorComboBox);
    out.greater_color = colourOf(f->ColorBox);
    out.section_color = colourOf(f->ColorBox2);
    out.less_color = colourOf(f->ColorBox3);
}

// Without a selection the data converts to 0, so the unit counts as Celsius.
int ThermalParameterWidget::chosenUnit() const
{
    return f->TemperatureUintBox->currentData().toInt() == 0 ? 0 : 1;
}

// With just two units and a signal that fires on a change, the old unit is taken to be the other
// one. The index of the range is saved and restored because refilling keeps the order, so the same
// index is the same range. The correction factor is not among the converted fields.
void ThermalParameterWidget::slot_SwitchemperatureUint(int index)
{
    const int unit = f->TemperatureUintBox->itemData(index).toInt() == 0 ? 0 : 1;
    const int from = unit == 0 ? 1 : 0;
    const int rangeIndex = f->TempRangeComboBox->currentIndex();
    fillRangeCombo(unit);
    if (!m_ability.get_measure_ranges().empty()) {
        f->TempRangeComboBox->setCurrentIndex(rangeIndex);
        showRangeText();
    }
    auto convert = [&](QLineEdit *edit, int places) {
        bool ok = false;
        // A text that is no number stays as typed, so checkParam can refuse it later.
        const double value = edit->text().trimmed().toDouble(&ok);
        // Double precision, kept as a float like the record.
        if (ok)
            edit->setText(QString::number(double(float(toUnit(value, from, unit))), 'f', places));
    };
    convert(f->IntraTemperatureEdit, 2);
    convert(f->AmbientTemperatureEdit, 2);
    for (QLineEdit *edit : {f->MinTemperatureEdit, f->MaxTemperatureEdit, f->TemperatureMinEdit,
                            f->TemperatureMaxEdit, f->TempValueEdit, f->TempValueEdit2})
        convert(edit, 1);
}

// One slot serves four combos, so sender() tells which one changed; called outside a signal it
// finds none and does nothing. An index of -1 leaves the last colour showing.
void ThermalParameterWidget::slot_changeComboBoxStyle(int index)
{
    auto *box = qobject_cast<QComboBox *>(sender());
    if (!box || index < 0 || !box->lineEdit())
        return;
    const QColor c = box->itemData(index).value<QColor>();
    box->lineEdit()->setStyleSheet(
            QStringLiteral("QLineEdit:hover{border:0px;}QLineEdit{border:0px;background-color:rgb(%1, %2, %3)}")
                    .arg(c.red())
                    .arg(c.green())
                    .arg(c.blue()));
}

void ThermalParameterWidget::slot_switchCustomWord(bool on)
{
    setShown({f->WordColorText, f->WordColorComboBox}, on);
}

// Hiding these rows also takes the greater value out of the checks of the section maximum and of
// the less value.
void ThermalParameterWidget::slot_switchGreaterProminent(bool on)
{
    setShown({f->TempValueText, f->TempValueEdit, f->ColorText, f->ColorBox}, on);
}

void ThermalParameterWidget::slot_switchSectionProminent(bool on)
{
    setShown({f->TemperatureMaxText, f->TemperatureMaxEdit, f->TemperatureMinText, f->TemperatureMinEdit,
              f->ColorText2, f->ColorBox2},
             on);
}

void ThermalParameterWidget::slot_switchLessProminent(bool on)
{
    setShown({f->TempValueText2, f->TempValueEdit2, f->ColorText3, f->ColorBox3}, on);
}

void ThermalParameterWidget::slot_showAdvanceSetting(bool)
{
    // isHidden looks at the panel's own state. isVisible would also be false while the tab itself
    // is off screen, and a click could not be told from that.
    f->widget_Advance->setVisible(f->widget_Advance->isHidden());
}

void ThermalParameterWidget::slot_switchDimmingModeBox(int index)
{
    // Mode 2 is the manual one, the only mode in which the range edits are shown.
    setShown({f->TempRange1Text, f->widget_TempRange1}, f->DimmingModeBox->itemData(index).toInt() == 2);
}

// Gives the selected range's bounds in the unit chosen in the form. On false min and max are left
// untouched, either because nothing is selected or because the ability has no range with that key.
bool ThermalParameterWidget::currentRange(float &min, float &max) const
{
    const int key = f->TempRangeComboBox->currentData().toInt();
    // Missing data reads as key 0, which could be a real key, so the selection itself has to be
    // tested.
    if (f->TempRangeComboBox->currentIndex() < 0)
        return false;
    const int from = m_received.get_temperature_unit() == 0 ? 0 : 1;
    for (const TelvarThermalMeasureRange &r : m_ability.get_measure_ranges()) {
        if (r.get_key() == key) {
            min = float(toUnit(r.get_min(), from, chosenUnit()));
            max = float(toUnit(r.get_max(), from, chosenUnit()));
            return true;
        }
    }
    return false;
}

bool ThermalParameterWidget::checkNumber(QLineEdit *edit, float &value, QString &errorText) const
{
    bool ok = false;
    value = edit->text().trimmed().toFloat(&ok);
    // toFloat accepts texts such as "nan" and "inf", which would slip through or upset the
    // comparisons that follow, hence the finite test.
    if (ok && std::isfinite(value))
        return true;
    // A text that is no number is refused, never taken for 0.
    errorText += AppLanguageTr::translate("TK_ThermalNotNumber");
    return false;
}

// Judges one field and adds the reason to errorText when it refuses. The field decides the rules:
// fixed limits for ambient temperature, correction factor and alarm interval, the selected range
// for the manual range and the single values, and the neighbouring highlights for the section. Any
// other field passes once it holds text.
bool ThermalParameterWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    const QString text = edit->text().trimmed();
    // Tested before visibility, so a hidden field has to hold text as well.
    if (text.isEmpty()) {
        errorText += AppLanguageTr::translate("TK_Empty");
        return false;
    }
    QString message;
    // The limit is on the text as typed, with sign and decimal point: "-40.25" already uses all
    // six characters.
    auto lengthOk = [&](int max) {
        if (APPTextValidator::isStringLengthValid(text, message, 0, max))
            return true;
        errorText += message;
        return false;
    };
    float value = 0;
    if (edit == f->AmbientTemperatureEdit || edit == f->ConrrectionFactorEdit) {
        if (!checkNumber(edit, value, errorText))
            return false;
        const bool ambient = edit == f->AmbientTemperatureEdit;
        // Ambient temperature gets -273 to 10000, the correction factor -99999 to 999999, whose
        // two ends are six characters long and so just fit the length limit below.
        if (!APPTextValidator::isValueInRand(ambient ? -273.0f : -99999.0f, ambient ? 10000.0f : 999999.0f, value,
                                             message)) {
            errorText += message;
            return false;
        }
        return lengthOk(6);
    }
    if (edit == f->RegionAlarmIntervalEdit) {
        bool ok = false;
        // Read as a whole number to match wholeSeconds; "2.5" is refused here, as the binding
        // would find no value in it.
        const int seconds = text.toInt(&ok);
        if (!ok) {
            errorText += AppLanguageTr::translate("TK_ThermalNotNumber");
            return false;
        }
        if (!APPTextValidator::isNumberInRand(1, 1800, seconds, message)) {
            errorText += message;
            return false;
        }
        return lengthOk(4);
    }
    // The visibility test below uses isVisibleTo(this), which asks whether the field would show if
    // this widget did, so the result is the same while another tab is in front.
    const bool manual = edit == f->MinTemperatureEdit || edit == f->MaxTemperatureEdit;
    const bool single = edit == f->TempValueEdit || edit == f->TempValueEdit2;
    const bool section = edit == f->TemperatureMinEdit || edit == f->TemperatureMaxEdit;
    if (!manual && !single && !section)
        return true;
    // A field of a hidden row or of the collapsed panel is not checked further.
    if (!edit->isVisibleTo(this))
        return true;
    if (!checkNumber(edit, value, errorText))
        return false;
    if (manual || single) {
        float min = 0, max = 0;
        // Without a selected range there are no bounds to hold the value against, and the length
        // test is skipped too.
        if (currentRange(min, max)) {
            if (!APPTextValidator::isValueInRand(min, max, value, message)) {
                errorText += message;
                return false;
            }
            if (!lengthOk(6))
                return false;
        }
        // Equal ends are accepted. The message is assigned, not appended, so it replaces what
        // errorText held.
        if (f->MinTemperatureEdit->text().trimmed().toFloat() > f->MaxTemperatureEdit->text().trimmed().toFloat()) {
            errorText = AppLanguageTr::translate("TK_TempRangeInvalid");
            return false;
        }
        // The less value must also stay below the greater one. With "-40.0~150.0" selected and a
        // greater value of 80 on show the limits are -40 and 80; with the greater row hidden they
        // are -40 and 150. If no range is selected, the text has no '~' and the two defaults stay.
        if (edit == f->TempValueEdit2) {
            float low = -40.0f;
            float high = 150.0f;
            const QStringList bounds = f->TempRangeComboBox->currentText().split(QLatin1Char('~'));
            if (bounds.size() == 2) {
                low = bounds.at(0).toFloat();
                high = f->TempValueEdit->isVisibleTo(this) ? f->TempValueEdit->text().toFloat() : bounds.at(1).toFloat();
            }
            if (!APPTextValidator::isValueInRand(low, high, value, message)) {
                errorText = message;
                return false;
            }
        }
        return true;
    }
    // Section minimum and maximum.
    const bool bandOnly = (edit == f->TemperatureMaxEdit && !f->TempValueEdit->isVisibleTo(this))
            || (edit == f->TemperatureMinEdit && !f->TempValueEdit2->isVisibleTo(this));
    // The section's maximum is held against the other highlights when the greater value is on
    // show, its minimum when the less value is. With less at 20 and greater at 80, 30 lies inside
    // and 90 does not.
    if (!bandOnly) {
        const float less = f->TempValueEdit2->text().trimmed().toFloat();
        const float greater = f->TempValueEdit->text().trimmed().toFloat();
        if (!APPTextValidator::isValueInRand(less, greater, value, message)) {
            errorText += message;
            return false;
        }
        if (!lengthOk(6))
            return false;
    }
    // Runs for either end, so a reversed pair is refused under both fields.
    if (f->TemperatureMinEdit->text().trimmed().toFloat() > f->TemperatureMaxEdit->text().trimmed().toFloat()) {
        errorText = AppLanguageTr::translate("TK_TempRangeInvalid");
        return false;
    }
    return true;
}

bool ThermalParameterWidget::checkParam()
{
    // The last run's reason and lines are cleared first, so a field that has been corrected
    // doesn't keep its old refusal.
    m_refusal.clear();
    for (QLabel *line : f->refusals)
        line->hide();
    // Every field is judged, each refusal shown under its field; the first
    // one is what the tab reports.
    bool ok = true;
    // The two range edits share a label; remembering the labels used keeps the second refusal from
    // overwriting the first.
    QList<QLabel *> told;
    // This order decides which refusal is reported and which field gets the focus, and it isn't
    // quite the order on screen: the less value comes before the section's ends.
    for (QLineEdit *edit : {f->AmbientTemperatureEdit, f->IntraTemperatureEdit, f->ConrrectionFactorEdit,
                            f->RegionAlarmIntervalEdit, f->MinTemperatureEdit, f->MaxTemperatureEdit,
                            f->TempValueEdit, f->TempValueEdit2, f->TemperatureMinEdit, f->TemperatureMaxEdit}) {
        if (verifyLineEditText(edit))
            continue;
        const QString why = edit->property("verifyText").toString();
        QLabel *line = f->refusals.value(edit);
        if (line && !told.contains(line)) {
            told << line;
            line->setText(why);
            // A refused field that is hidden doesn't get its line shown, but it still makes the
            // check fail.
            line->setVisible(edit->isVisibleTo(this));
        }
        if (ok) {
            m_refusal = why;
            edit->setFocus();
        }
        ok = false;
    }
    if (!ok)
        return false;
    // These combos have fixed lists, and a loaded value outside them leaves no current item. The
    // check then fails although every field passed, and m_refusal stays empty.
    return f->TemperatureUintBox->currentIndex() >= 0 && f->TemperatureDisplayModeBox->currentIndex() >= 0
            && f->TempratureMeasureBox->currentIndex() >= 0;
}
