// The thermal tab's forms without a server: the base-parameter form (the
// unit switch, the field checks, what it hands back for a write) and the
// area section (what the table's rows come to on apply, the table itself).

#include "clientlib/i18n/applanguagetr.h"
#include "thermal/configtab/thermalareaconfigurewiget.h"
#include "thermal/configtab/thermalparameterwidget.h"
#include "thermal/configtab/thermalvideowin.h"
#include "thermal/configtab/znthermaltableview.h"
#include "message/thermalmessages.h"
#include "tests/thermal/thermaltesthelpers.h"
#include "tests/support/testenvironment.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtTest/QtTest>

using thermaltest::area;

namespace {

// Measure ranges are keyed 1 and 2 while the range combo counts from 0, so unitSwitch turns a
// combo index into a record value by adding one.
TelvarThermalAbility ability()
{
    TelvarThermalAbility a;
    for (const auto &[key, min, max] : std::vector<std::tuple<int, float, float>>{{1, -20.0f, 150.0f}, {2, 0.0f, 550.0f}}) {
        TelvarThermalMeasureRange r;
        r.key = key;
        r.min = min;
        r.max = max;
        a.measure_ranges.push_back(r);
    }
    // These lists hold more than the form offers: loadShowsTheAnswer expects three of the four
    // dimming modes and two of the three mix stream modes, so 3 and 4 here test the filtering.
    a.dimming_modes = {0, 1, 2, 3};
    a.raw_data_upload_intervals = {5, 10};
    a.mix_stream_modes = {0, 1, 4};
    return a;
}

// The values fit together on purpose: less 10 lies below the section 30 to 37, which lies below
// greater 38, and the manual range runs from 20 to 40, within -20 to 150. fieldChecks needs this
// record to pass untouched before it spoils one field, so a changed number here can upset its
// rows.
TelvarGetThermalBaseParamResponseMessage answer(int unit = 0)
{
    TelvarGetThermalBaseParamResponseMessage resp;
    TelvarThermalBaseParam &p = resp.param;
    p.enable = true;
    p.measure_mode = 0;
    // Alarm output, emissivity, distance, dimming sensitivity and isotherm get real values
    // although the form does not show them. Otherwise writeLeavesUnshownFieldsUnset could not tell
    // a field left unset from one copied out of the answer.
    p.alarm_output = 1;
    p.temperature_measure = 2;
    p.correction_factor = 0.5f;
    p.ambient_temperature = 25.0f;
    p.internal_temperature = 31.5f;
    p.display_mode = 3;
    // Only the unit varies and the numbers stay: with unit 1 the ambient 25 means 25 °F, which is
    // why that row of unitSwitch expects -3.89 after the switch.
    p.temperature_unit = unit;
    p.emissivity = 0.9f;
    p.distance = 4.0f;
    p.region_alarm_interval = 30.0f;
    p.temperature_range = 1;
    p.font_color.red = 255;
    p.font_color.green = 100;
    p.font_color.blue = 0;
    // Mode 2 is the one that shows the manual range fields; loadShowsTheAnswer loads mode 1 later
    // to see them hidden.
    p.dimming_mode = 2;
    p.dimming_sensitivity = 5;
    p.manual_range_min = 20.0f;
    p.manual_range_max = 40.0f;
    p.isotherm = true;
    p.greater_highlight = true;
    p.greater_value = 38.0f;
    p.section_highlight = true;
    p.section_min = 30.0f;
    p.section_max = 37.0f;
    p.less_highlight = true;
    p.less_value = 10.0f;
    p.mix_stream_mode = 1;
    p.raw_data_upload_interval = 10;
    return resp;
}

// Finds a widget inside the form by object name, at any depth, and the type must match as well.
// The callers use the pointer at once, so the warning is what names the culprit when an object
// name in a form changes and the string here does not.
template<class T>
T *child(QWidget *w, const char *name)
{
    T *found = w->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning() << "no" << name;
    return found;
}

QString text(QWidget *w, const char *name)
{
    return child<QLineEdit>(w, name)->text();
}

// Wraps the areas in a single parameter set, the shape in which setAreaInfo takes a camera's
// answer. The default preset -1 stands for none chosen, which matters only once mode is 1: that
// pair is refused with -5.
TelvarGetThermalAreaInfoResponseMessage areaAnswer(std::vector<TelvarThermalArea> areas, int mode = 0, int preset = -1)
{
    TelvarThermalTemperatureParam set;
    set.mode = mode;
    set.preset = preset;
    set.areas = std::move(areas);
    TelvarGetThermalAreaInfoResponseMessage resp;
    resp.thermal_temperature_params = {set};
    return resp;
}

// What the area case changes in the table before apply.
struct AreaCase
{
    // Loaded through setAreaInfo before anything is selected, drawn or typed.
    std::vector<TelvarThermalArea> areas;
    // The row selected before apply. The drawing on the video belongs to this row, so the check
    // for a missing drawing concerns it and not the others.
    int current = -1;
    // Drawn on the video for the current row (empty: nothing drawn).
    std::vector<QPointF> drawn;
    // Cell texts typed: row, column, text.
    std::vector<std::tuple<int, int, QString>> typed;
    int mode = 0;
    int preset = -1;
    // What getAreaInfo must return: 0 for success, -1 nothing drawn for the current row, -2
    // warning equal to alarm, -3 emissivity out of range, -4 wrong number of points for the shape,
    // -5 preset mode without a preset, -6 a cell that holds no number.
    int result = 0;
};

} // namespace

// QFETCH and addColumn carry the struct in a QVariant, which needs this declaration. It
// specialises a Qt template and so has to stand at global scope, after the unnamed namespace is
// closed.
Q_DECLARE_METATYPE(AreaCase)

class tst_ThermalForms : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these slots by name: initTestCase runs once before the tests, and a slot
    // ending in _data supplies the rows for the slot of the same name without the ending. Renaming
    // one of a pair alone cuts the test off from its rows.
    void initTestCase();
    void unitSwitch_data();
    void unitSwitch();
    void fieldChecks_data();
    void fieldChecks();
    void writeLeavesUnshownFieldsUnset();
    void loadShowsTheAnswer();
    void presetModeOfferedOnce();
    void abilityItemsFollowTheLanguage();
    void areaResults_data();
    void areaResults();
    void applySendsIntegerVertices();
    void alarmTypeSwitchesEditableColumns();
    void languageChangeKeepsEdits();
    void tableRoundTrip();
    void columnWidths_data();
    void columnWidths();
};

void tst_ThermalForms::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_ThermalForms::unitSwitch_data()
{
    QTest::addColumn<int>("recordUnit");
    QTest::addColumn<int>("rangeIndex");
    QTest::addColumn<QString>("rangeBefore");
    QTest::addColumn<QString>("rangeAfter");
    QTest::addColumn<QString>("ambientAfter");
    QTest::addColumn<QString>("greaterAfter");
    // The form converts what it shows, one decimal: 3.3 goes back as 37.9.
    QTest::addColumn<QString>("greaterBack");
    // Worked through: -20 * 9 / 5 + 32 = -4, 150 gives 302, ambient 25 gives 77 and the greater
    // value 38 gives 100.4. That last one is exact at one decimal, so it returns as 38.0.
    QTest::newRow("Celsius to Fahrenheit") << 0 << 0 << "-20.0~150.0" << "-4.0~302.0" << "77.00" << "100.4" << "38.0";
    QTest::newRow("the wide range's ends") << 0 << 1 << "0.0~550.0" << "32.0~1022.0" << "77.00" << "100.4" << "38.0";
    // A record in Fahrenheit: its ranges are Fahrenheit too.
    QTest::newRow("Fahrenheit to Celsius") << 1 << 0 << "-20.0~150.0" << "-28.9~65.6" << "-3.89" << "3.3" << "37.9";
}

// Loads a record, switches to the other unit and back, and compares the shown texts each time. The
// texts matter because the form converts from them, so rounding on display carries over into the
// next conversion.
void tst_ThermalForms::unitSwitch()
{
    QFETCH(int, recordUnit);
    QFETCH(int, rangeIndex);
    QFETCH(QString, rangeBefore);
    QFETCH(QString, rangeAfter);
    QFETCH(QString, ambientAfter);
    QFETCH(QString, greaterAfter);
    QFETCH(QString, greaterBack);
    ThermalParameterWidget form;
    form.setThermalAbility(ability());
    TelvarGetThermalBaseParamResponseMessage resp = answer(recordUnit);
    // The record holds the range's key, not its place in the combo: index 0 is key 1, index 1 is
    // key 2.
    resp.param.temperature_range = rangeIndex + 1;
    form.setThermalBaseParam(resp);
    auto *range = child<QComboBox>(&form, "TempRangeComboBox");
    QCOMPARE(range->currentText(), rangeBefore);
    auto *unit = child<QComboBox>(&form, "TemperatureUintBox");
    unit->setCurrentIndex(recordUnit == 0 ? 1 : 0);
    // The switch rewrites the item texts but must not move the selection, or the write would carry
    // another range than the one loaded.
    QCOMPARE(range->currentIndex(), rangeIndex);
    QCOMPARE(range->currentText(), rangeAfter);
    QCOMPARE(text(&form, "AmbientTemperatureEdit"), ambientAfter);
    QCOMPARE(text(&form, "TempValueEdit"), greaterAfter);
    // And back: the first values again, within the two decimals shown.
    unit->setCurrentIndex(recordUnit);
    QCOMPARE(range->currentText(), rangeBefore);
    // Two decimals are enough here: 25 °F is shown as -3.89 °C, which converts back to 24.998 and
    // shows as 25.00. The greater value has one decimal and does lose a tenth.
    QCOMPARE(text(&form, "AmbientTemperatureEdit"), QStringLiteral("25.00"));
    QCOMPARE(text(&form, "TempValueEdit"), greaterBack);
}

// Each row spoils or keeps one field of the record from answer(); the other fields stay valid, so
// limits that depend on a neighbour are those of that record.
void tst_ThermalForms::fieldChecks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::newRow("ambient 25.5") << "AmbientTemperatureEdit" << "25.5" << true;
    QTest::newRow("ambient 10001") << "AmbientTemperatureEdit" << "10001" << false;
    QTest::newRow("ambient -273.15, seven characters") << "AmbientTemperatureEdit" << "-273.15" << false;
    QTest::newRow("ambient not a number") << "AmbientTemperatureEdit" << "abc" << false;
    QTest::newRow("ambient empty") << "AmbientTemperatureEdit" << "" << false;
    // A comma is not taken as a decimal separator, so 1,5 counts as no number.
    QTest::newRow("correction not a number") << "ConrrectionFactorEdit" << "1,5" << false;
    QTest::newRow("interval 0") << "RegionAlarmIntervalEdit" << "0" << false;
    QTest::newRow("interval 1801") << "RegionAlarmIntervalEdit" << "1801" << false;
    QTest::newRow("interval 1800") << "RegionAlarmIntervalEdit" << "1800" << true;
    // By value this is the 1800 accepted in the row above; the text is refused for its length.
    QTest::newRow("interval 01800, five characters") << "RegionAlarmIntervalEdit" << "01800" << false;
    QTest::newRow("interval of a fraction") << "RegionAlarmIntervalEdit" << "30.5" << false;
    // The limit is the selected range's upper end: the record picks key 1, which ends at 150.
    QTest::newRow("greater above the range") << "TempValueEdit" << "151" << false;
    QTest::newRow("greater not a number") << "TempValueEdit" << "hot" << false;
    // Compared with the greater value 38 of the loaded record. The next two rows work the same
    // way: 50 against the manual maximum 40, and 5 against the less value 10.
    QTest::newRow("less above the greater value") << "TempValueEdit2" << "39" << false;
    QTest::newRow("manual minimum above its maximum") << "MinTemperatureEdit" << "50" << false;
    QTest::newRow("section below the less value") << "TemperatureMinEdit" << "5" << false;
}

void tst_ThermalForms::fieldChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    ThermalParameterWidget form;
    form.resize(400, 1800);
    form.show();
    form.setThermalAbility(ability());
    form.setThermalBaseParam(answer());
    child<QPushButton>(&form, "AdvancePushButton")->click();
    // The untouched record has to pass first; only then does a refusal after the next line come
    // from the typed text.
    QVERIFY(form.checkParam());
    // setText does not run a validator, so texts that a keyboard might not get into the field
    // still reach checkParam.
    child<QLineEdit>(&form, field.toLatin1().constData())->setText(typed);
    QCOMPARE(form.checkParam(), ok);
}

// Loads a full record and reads it back twice: fields on the form return their values, fields that
// are not on it return the unset marks, and a combo without a selection counts as unset too.
void tst_ThermalForms::writeLeavesUnshownFieldsUnset()
{
    ThermalParameterWidget form;
    form.setThermalAbility(ability());
    form.setThermalBaseParam(answer());
    TelvarThermalBaseParam out;
    form.getThermalBaseParam(out);
    QCOMPARE(out.get_ambient_temperature(), 25.0f);
    QCOMPARE(out.get_region_alarm_interval(), 30.0f);
    QCOMPARE(out.get_temperature_range(), 1);
    QCOMPARE(out.get_font_color().get_green(), 100);
    // Never shown: unset whatever the answer held.
    QCOMPARE(out.get_alarm_output(), telvar::kUnsetInt);
    QCOMPARE(out.get_emissivity(), kThermalUnsetFloat);
    QCOMPARE(out.get_distance(), kThermalUnsetFloat);
    QCOMPARE(out.get_dimming_sensitivity(), telvar::kUnsetInt);
    // A bool has no unset mark, so false is expected here although the loaded record said true.
    QCOMPARE(out.get_isotherm(), false);
    // A value the ability does not offer leaves its combo empty: nothing is
    // sent for it, so the camera keeps its value (never an unoffered 0).
    TelvarGetThermalBaseParamResponseMessage odd = answer();
    // The ability lists 0, 1 and 4, so 3 has no item to select.
    odd.param.mix_stream_mode = 3;
    form.setThermalBaseParam(odd);
    QCOMPARE(child<QComboBox>(&form, "MixStreamModeBox")->currentIndex(), -1);
    // A fresh record, so the mode checked below cannot be a leftover of the first call.
    TelvarThermalBaseParam second;
    form.getThermalBaseParam(second);
    QCOMPARE(second.get_mix_stream_mode(), telvar::kUnsetInt);
}

// The ability is set before the record, because it fills the combos in which the record's values
// are then looked up.
void tst_ThermalForms::loadShowsTheAnswer()
{
    ThermalParameterWidget form;
    form.setThermalAbility(ability());
    auto *dimming = child<QComboBox>(&form, "DimmingModeBox");
    QCOMPARE(dimming->count(), 3); // mode 3 is not offered
    QCOMPARE(child<QComboBox>(&form, "MixStreamModeBox")->count(), 2);
    form.setThermalBaseParam(answer());
    QCOMPARE(text(&form, "AmbientTemperatureEdit"), QStringLiteral("25.00"));
    QCOMPARE(text(&form, "RegionAlarmIntervalEdit"), QStringLiteral("30"));
    QCOMPARE(text(&form, "MinTemperatureEdit"), QStringLiteral("20.0"));
    QCOMPARE(child<QWidget>(&form, "widget_TempRange1")->isHidden(), false);
    auto *colour = child<QComboBox>(&form, "WordColorComboBox");
    QCOMPARE(colour->currentIndex(), 3); // orange
    // The colour is shown through the style sheet of the combo's line edit, so the combo has to
    // stay editable: lineEdit() is null otherwise.
    QVERIFY(colour->lineEdit()->styleSheet().contains(QStringLiteral("rgb(255, 100, 0)")));
    TelvarGetThermalBaseParamResponseMessage unknown = answer();
    unknown.param.font_color.red = 1;
    unknown.param.font_color.green = 2;
    unknown.param.font_color.blue = 3;
    unknown.param.dimming_mode = 1;
    form.setThermalBaseParam(unknown);
    // A colour that matches no item leaves the selection alone, so this is still the orange of the
    // first load. The check therefore depends on that load having come before.
    QCOMPARE(colour->currentIndex(), 3);
    QCOMPARE(child<QWidget>(&form, "widget_TempRange1")->isHidden(), true);
}

void tst_ThermalForms::presetModeOfferedOnce()
{
    ThermalParameterWidget form;
    auto *mode = child<QComboBox>(&form, "MeasureModeBox");
    form.setPresetSupported(false);
    QCOMPARE(mode->count(), 1);
    form.setPresetSupported(true);
    // The repeated call is the point: it must not append the preset item a second time.
    form.setPresetSupported(true);
    QCOMPARE(mode->count(), 2);
    QCOMPARE(mode->itemData(1).toInt(), 1);
}

// The items made from the camera's ability, the preset mode and the range
// label are named again in the new language.
void tst_ThermalForms::abilityItemsFollowTheLanguage()
{
    ThermalParameterWidget form;
    form.setPresetSupported(true);
    form.setThermalAbility(ability());
    form.setThermalBaseParam(answer());
    // Collects eight texts in a fixed order: three dimming modes, two mix stream modes, two
    // measure modes and the range label. wanted() below has to list its translations in the same
    // order.
    auto texts = [&] {
        QStringList out;
        for (const char *name : {"DimmingModeBox", "MixStreamModeBox", "MeasureModeBox"}) {
            auto *box = child<QComboBox>(&form, name);
            for (int i = 0; i < box->count(); ++i)
                out << box->itemText(i);
        }
        out << child<QLabel>(&form, "TempRange1Text")->text();
        return out;
    };
    // Translates at the moment of the call, so it gives the texts of whichever language is set
    // then. It has to be called before the language is put back.
    auto wanted = [&] {
        const QString range = child<QComboBox>(&form, "TempRangeComboBox")->currentText();
        return QStringList{AppLanguageTr::translate("TK_Close"), AppLanguageTr::translate("TK_Auto"),
                           AppLanguageTr::translate("TK_Manual"), AppLanguageTr::translate("TK_Close"),
                           AppLanguageTr::translate("TK_Mode") + QStringLiteral("1"),
                           AppLanguageTr::translate("TK_General"), AppLanguageTr::translate("TK_Preset"),
                           AppLanguageTr::translate("TK_TmpRange") + QLatin1Char('(') + range + QLatin1Char(')')};
    };
    const QStringList before = texts();
    QCOMPARE(before, wanted());
    const QString was = AppLanguageTr::language();
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QEvent change(QEvent::LanguageChange);
    // sendEvent delivers at once and does not take ownership, so the texts can be read on the next
    // line and the same event on the stack serves again for the way back.
    QCoreApplication::sendEvent(&form, &change);
    const QStringList chinese = texts();
    const QStringList expected = wanted();
    // Put back before the comparisons: a failing QCOMPARE leaves the function at once and would
    // otherwise leave the later tests running in Chinese.
    AppLanguageTr::setLanguage(was);
    QCoreApplication::sendEvent(&form, &change);
    // Guards against an empty success: if both languages gave the same texts, the comparison below
    // would pass without showing that anything was renamed.
    QVERIFY(expected != before);
    QCOMPARE(chinese, expected);
    QCOMPARE(texts(), before);
}

void tst_ThermalForms::areaResults_data()
{
    QTest::addColumn<AreaCase>("c");
    // Two enabled areas that pass on their own, used as the starting point of most rows, so a
    // refusal comes from the one thing a row changes. The second has shape 2, a line, which needs
    // exactly the two points it has.
    const TelvarThermalArea whole = area(0, 3, 1, {{0, 0}, {1920, 1080}});
    const TelvarThermalArea line = area(1, 2, 1, {{10, 10}, {200, 20}});
    QTest::newRow("valid, row 0 current") << AreaCase{{whole, line}, 0, {}, {}, 0, -1, 0};
    // Row 0 is accepted above with nothing drawn, but an enabled row 1 is not: the first row is
    // exempt from needing a drawing.
    QTest::newRow("current enabled row with nothing drawn") << AreaCase{{whole, line}, 1, {}, {}, 0, -1, -1};
    QTest::newRow("current row drawn") << AreaCase{{whole, line}, 1, {{5, 5}, {50, 60}}, {}, 0, -1, 0};
    QTest::newRow("warning equal to alarm")
            << AreaCase{{whole, line}, 0, {}, {{1, 4, "50.00"}, {1, 5, "50.00"}}, 0, -1, -2};
    // Alarm type 2 works with a section instead of a warning, so the equal values 50 and 50,
    // refused in the row above, pass here.
    QTest::newRow("section alarm ignores the warning")
            << AreaCase{{whole, area(1, 2, 1, {{1, 1}, {2, 2}}, 50, 50, 0.95f, 2)}, 0, {}, {}, 0, -1, 0};
    QTest::newRow("emissivity 0.10") << AreaCase{{whole, line}, 0, {}, {{1, 7, "0.10"}}, 0, -1, 0};
    // Together with the row above this fixes the lower limit: 0.10 is still allowed, 0.09 is not.
    QTest::newRow("emissivity 0.09") << AreaCase{{whole, line}, 0, {}, {{1, 7, "0.09"}}, 0, -1, -3};
    // Emissivity is checked on disabled rows too, unlike the number of points, which the two line
    // rows below show to matter only when the area is enabled.
    QTest::newRow("emissivity 1.00 on a disabled row")
            << AreaCase{{whole, area(1, 2, 0, {{1, 1}, {2, 2}}, 40, 50, 1.0f)}, 0, {}, {}, 0, -1, -3};
    QTest::newRow("enabled line of three points")
            << AreaCase{{whole, area(1, 2, 1, {{1, 1}, {2, 2}, {3, 3}})}, 0, {}, {}, 0, -1, -4};
    QTest::newRow("disabled line of three points")
            << AreaCase{{whole, area(1, 2, 0, {{1, 1}, {2, 2}, {3, 3}})}, 0, {}, {}, 0, -1, 0};
    // Row 0 is current, so the drawing check does not reach this area, and the count of points
    // does not refuse an empty point either.
    QTest::newRow("point without a point") << AreaCase{{whole, area(1, 1, 1, {})}, 0, {}, {}, 0, -1, 0};
    QTest::newRow("preset mode without preset") << AreaCase{{whole, line}, 0, {}, {}, 1, -1, -5};
    QTest::newRow("a temperature that is no number") << AreaCase{{whole, line}, 0, {}, {{1, 5, "abc"}}, 0, -1, -6};
    QTest::newRow("an empty distance") << AreaCase{{whole, line}, 0, {}, {{1, 8, ""}}, 0, -1, -6};
}

// The order follows a user's: load, select a row, draw, type, apply. The drawing must come after
// the selection because it goes to the row that is current.
void tst_ThermalForms::areaResults()
{
    QFETCH(AreaCase, c);
    ThermalVideoWin video;
    video.createDetectionTransparent(1);
    ThermalAreaConfigureWiget widget;
    widget.setVideoWin(&video);
    widget.setAreaInfo(areaAnswer(c.areas, c.mode, c.preset));
    QTableWidget *table = widget.table()->tableWidget();
    QCOMPARE(table->rowCount(), int(c.areas.size()));
    table->selectRow(c.current);
    // Cleared after the selection, so that at apply the video holds only what the case itself
    // draws.
    video.clearDraw(true);
    if (!c.drawn.empty()) {
        std::vector<QPolygonF> outline{QPolygonF(QVector<QPointF>(c.drawn.begin(), c.drawn.end()))};
        video.setTargetArea(outline);
    }
    for (const auto &[row, column, typed] : c.typed)
        table->item(row, column)->setText(typed);
    TelvarThermalTemperatureParam out;
    // A value no case uses. A refused apply must leave the caller's record untouched, which shows
    // as this mode still standing and the areas still empty.
    out.mode = -99999;
    QCOMPARE(widget.getAreaInfo(out), c.result);
    if (c.result != 0) {
        QCOMPARE(out.get_mode(), -99999);
        QVERIFY(out.get_areas().empty());
    } else {
        // Disabled areas are handed back as well, so the count equals the number of loaded rows
        // and not of enabled ones.
        QCOMPARE(out.get_areas().size(), c.areas.size());
    }
}

void tst_ThermalForms::applySendsIntegerVertices()
{
    ThermalVideoWin video;
    video.createDetectionTransparent(1);
    ThermalAreaConfigureWiget widget;
    widget.setVideoWin(&video);
    widget.setAreaInfo(areaAnswer({area(0, 3, 1, {}), area(1, 4, 1, {{1, 1}, {2, 2}, {3, 3}}), area(2, 2, 0, {})}));
    QTableWidget *table = widget.table()->tableWidget();
    // A shape changed on a disabled row goes back as it was loaded.
    auto *shape = qobject_cast<QComboBox *>(table->cellWidget(2, ThermalAreaConfigureWiget::ColShape));
    QVERIFY(shape);
    // Index 1 is the item with key 2, as languageChangeKeepsEdits shows, so index 2 is a real
    // change from the loaded shape 2.
    shape->setCurrentIndex(2);
    table->selectRow(1);
    // The fractions tell cutting from rounding: 100.9 must become 100 and 30.99 must become 30.
    // The negative -0.5 tells cutting from rounding down, which would give -1.
    std::vector<QPolygonF> outline{QPolygonF({QPointF(100.9, 20.2), QPointF(400.5, 30.99), QPointF(-0.5, 300.7)})};
    video.setTargetArea(outline);
    TelvarThermalTemperatureParam out;
    QCOMPARE(widget.getAreaInfo(out), 0);
    const auto &points = out.get_areas()[1].get_points();
    QCOMPARE(int(points.size()), 3);
    QCOMPARE(points[0].get_x(), 100);
    QCOMPARE(points[0].get_y(), 20);
    QCOMPARE(points[1].get_y(), 30);
    QCOMPARE(points[2].get_x(), 0); // toward zero
    QCOMPARE(out.get_areas()[2].get_shape(), 2);
    // The loaded list keeps the drawing for the next selection.
    QCOMPARE(widget.loadedAreas()[1].get_points()[1].get_x(), 400);
}

// Follows one row through alarm types 1, 2 and 1 again: the warning column and the maximum column
// take turns in being editable, and going back must restore the first state.
void tst_ThermalForms::alarmTypeSwitchesEditableColumns()
{
    ThermalAreaConfigureWiget widget;
    widget.setAreaInfo(areaAnswer({area(0, 3, 1, {}), area(1, 1, 1, {{1, 1}})}));
    QTableWidget *table = widget.table()->tableWidget();
    // Reads the flags afresh on each call, so the same lambda serves before and after a change of
    // type.
    auto editable = [&](int column) { return bool(table->item(1, column)->flags() & Qt::ItemIsEditable); };
    QVERIFY(editable(ThermalAreaConfigureWiget::ColWarning));
    QVERIFY(!editable(ThermalAreaConfigureWiget::ColMaximum));
    auto *type = qobject_cast<QComboBox *>(table->cellWidget(1, ThermalAreaConfigureWiget::ColAlarmType));
    // Created after the load, so it counts only the change below. The signal is emitted for the
    // alarm type combo too, not just for shapes.
    QSignalSpy shapeSpy(widget.table(), &ZNThermalTableView::sendSelectShapeIndex);
    type->setCurrentIndex(2);
    QCOMPARE(shapeSpy.count(), 1);
    QCOMPARE(shapeSpy.first().at(2).toInt(), 2);
    QVERIFY(!editable(ThermalAreaConfigureWiget::ColWarning));
    QVERIFY(editable(ThermalAreaConfigureWiget::ColMaximum));
    type->setCurrentIndex(1);
    QVERIFY(editable(ThermalAreaConfigureWiget::ColWarning));
    QVERIFY(!editable(ThermalAreaConfigureWiget::ColMaximum));
}

void tst_ThermalForms::languageChangeKeepsEdits()
{
    ThermalAreaConfigureWiget widget;
    widget.setAreaInfo(areaAnswer({area(0, 3, 1, {}), area(1, 4, 1, {{1, 1}, {2, 2}, {3, 3}})}));
    QTableWidget *table = widget.table()->tableWidget();
    // The tags are part of the name: they must come back letter for letter and not be read as rich
    // text.
    table->item(1, ThermalAreaConfigureWiget::ColName)->setText(QStringLiteral("Boiler <b>room</b>"));
    table->item(1, ThermalAreaConfigureWiget::ColUse)->setCheckState(Qt::Unchecked);
    qobject_cast<QComboBox *>(table->cellWidget(1, ThermalAreaConfigureWiget::ColShape))->setCurrentIndex(1);
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&widget, &change);
    QCOMPARE(table->item(1, ThermalAreaConfigureWiget::ColName)->text(), QStringLiteral("Boiler <b>room</b>"));
    QCOMPARE(table->item(1, ThermalAreaConfigureWiget::ColUse)->checkState(), Qt::Unchecked);
    // Fetched again after the event, since renaming the items may replace the cell's widget and an
    // older pointer would then dangle.
    auto *shape = qobject_cast<QComboBox *>(table->cellWidget(1, ThermalAreaConfigureWiget::ColShape));
    // The key shows that the choice survived, the text on the next line that its label was
    // translated again.
    QCOMPARE(shape->currentData().toString(), QStringLiteral("2"));
    QCOMPARE(shape->currentText(), AppLanguageTr::translate("TK_Line"));
    QCOMPARE(table->horizontalHeaderItem(3)->text(), AppLanguageTr::translate("TK_AlarmType"));
}

// One row with a text, a check box and a combo cell goes into the table and is read back, then
// what was read goes in again and must come out equal.
void tst_ThermalForms::tableRoundTrip()
{
    ZNThermalTableView view;
    view.setColumns(QVector<ZNTableColumn>(3), false);
    ZNTableThrmalData text;
    text.text = QStringLiteral("12.50");
    text.editable = true;
    ZNTableThrmalData check;
    check.kind = ZNTableThrmalData::CheckBox;
    check.text = QStringLiteral("3");
    check.checked = true;
    ZNTableThrmalData combo;
    combo.kind = ZNTableThrmalData::ComboBox;
    combo.text = QStringLiteral("7"); // no such key: the first item
    combo.items = {{QStringLiteral("1"), QStringLiteral("one")}, {QStringLiteral("2"), QStringLiteral("two")}};
    // The spy is attached before the data is set, since the emissions it has to rule out would
    // come from filling the combo.
    QSignalSpy changed(&view, &ZNThermalTableView::sendSelectShapeIndex);
    view.setTableData({{text, check, combo}});
    QCOMPARE(changed.count(), 0); // building emits nothing
    QList<ZNThermalRow> rows = view.getTableData();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].size(), 3);
    QCOMPARE(rows[0][2].text, QStringLiteral("1"));
    // The rows read back are used here, not the original ones: the unknown key 7 has become 1 by
    // now, so the first reading differs from the input and only the second can be compared for
    // equality.
    view.setTableData(rows);
    const QList<ZNThermalRow> again = view.getTableData();
    QVERIFY(again == rows);
    // The arguments are row, column and whether the cell may be edited; the text cell began as
    // editable, so the flag has to go.
    view.slot_changeItemEnableStatus(0, 0, false);
    QVERIFY(!(view.tableWidget()->item(0, 0)->flags() & Qt::ItemIsEditable));
    view.slot_changeItemEnableStatus(0, 2, true); // a combo: nothing happens
}

void tst_ThermalForms::columnWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QVector<int>>("widths");
    QTest::newRow("801") << 801 << QVector<int>{80, 80, 80, 120, 56, 56, 80, 80, 104, 63};
    // At 800 the shares come out whole, for example 0.15 * 800 = 120 and 0.07 * 800 = 56, and the
    // ten widths add up to 800.
    QTest::newRow("800") << 800 << QVector<int>{80, 80, 80, 120, 56, 56, 80, 80, 104, 64};
}

void tst_ThermalForms::columnWidths()
{
    QFETCH(int, width);
    QFETCH(QVector<int>, widths);
    QVector<ZNTableColumn> columns;
    // The shares add up to 1.00, so together the columns are meant to fill the given width.
    for (double share : {0.10, 0.10, 0.10, 0.15, 0.07, 0.07, 0.10, 0.10, 0.13, 0.08}) {
        ZNTableColumn c;
        c.widthShare = share;
        columns << c;
    }
    QCOMPARE(ZNThermalTableView::columnWidths(columns, width), widths);
}

// Supplies main() with an application object, which the widgets need before the first of them is
// created. The moc file is included below it because the Q_OBJECT class is defined in this source
// and not in a header.
QTEST_MAIN(tst_ThermalForms)
#include "tst_thermalforms.moc"
