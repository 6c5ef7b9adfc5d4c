// The binding table of parameter forms: every widget kind loaded from a
// record, changed by the operator, stored and reset; value maps; slider
// ranges and value edits; records of (key, text) pairs; rows that cannot
// work reported by name.

#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "dm/telvardata.h"
#include "dm/telvarregister.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

// A record with a field for every kind of widget.
class TstFormRecord : public TelvarData
{
    // The field names double as text keys: the rows in TestForm and the maps handed to recordWith
    // name them as strings, so renaming a field here means changing those strings too.
    TELVAR_RECORD(TstFormRecord, TelvarData)
    TELVAR_FIELD(int, count, 0)
    TELVAR_FIELD(double, ratio, 0.0)
    TELVAR_FIELD(int, level, 0)
    TELVAR_FIELD(int, levelMin, 0)
    TELVAR_FIELD(int, levelMax, 100)
    // 0, 1 or 4 (shown at positions 0, 1, 2)
    TELVAR_FIELD(int, metering, 0)
    TELVAR_FIELD(int, codec, 0)
    TELVAR_FIELD(std::string, unit)
    // 0 off, 2 on (a check box's check state)
    TELVAR_FIELD(int, infrared, 0)
    TELVAR_FIELD(bool, sync, false)
    TELVAR_FIELD(std::string, name)
    TELVAR_FIELD(int, startMinute, 0)
    TELVAR_FIELD(std::string, until)
    TELVAR_FIELD(std::string, title)
    TELVAR_FIELD(int, notBound, 0)
};

TELVAR_REGISTER_RECORDS(TstFormRecord)

namespace {

// The form of every kind, with the object names the rows give.
class TestForm : public QWidget
{
public:
    // Builds the widgets that rows() refers to. The binding is given no pointers, just this form
    // and the object names, so a name changed here must change in rows() as well.
    TestForm()
    {
        // unusableRowsAreReported expects problem lines to start with "TestForm: ", which is this
        // object name.
        setObjectName(QStringLiteral("TestForm"));
        auto *layout = new QVBoxLayout(this);
        // Names the widget and puts it in the layout, which makes the form its parent; that is
        // what lets findChild reach it and what deletes it with the form. The result is a plain
        // QWidget pointer, hence the casts back to the type just created.
        auto add = [&](QWidget *w, const char *name) {
            w->setObjectName(QLatin1String(name));
            layout->addWidget(w);
            return w;
        };
        auto *count = static_cast<QSpinBox *>(add(new QSpinBox, "countSpin"));
        count->setRange(0, 100);
        auto *ratio = static_cast<QDoubleSpinBox *>(add(new QDoubleSpinBox, "ratioSpin"));
        // 0.25, 0.5 and 0.75, the values the tests use, fit both this range and the spin box's
        // default two decimals, so they come back unrounded.
        ratio->setRange(0, 1);
        ratio->setSingleStep(0.05);
        // No range is set here. The row takes it from levelMin and levelMax, so a default record
        // widens Qt's default 0 to 99 to 0 to 100.
        add(new QSlider(Qt::Horizontal), "levelSlider");
        add(new QLineEdit, "levelValue");
        auto *metering = static_cast<QComboBox *>(add(new QComboBox, "meteringBox"));
        metering->addItems({QStringLiteral("centre point"), QStringLiteral("centre area"), QStringLiteral("whole")});
        auto *codec = static_cast<QComboBox *>(add(new QComboBox, "codecBox"));
        // The item data differ from the positions, so a mix-up of the two shows: data 20 is
        // position 1, and position 2 is data 30.
        codec->addItem(QStringLiteral("H.264"), 10);
        codec->addItem(QStringLiteral("H.265"), 20);
        codec->addItem(QStringLiteral("MJPEG"), 30);
        auto *unit = static_cast<QComboBox *>(add(new QComboBox, "unitBox"));
        unit->addItems({QStringLiteral("cm"), QStringLiteral("m"), QStringLiteral("km")});
        add(new QCheckBox, "infraredCheck");
        add(new ZNSwitchControl, "syncSwitch");
        add(new QLineEdit, "nameEdit");
        add(new QTimeEdit, "startTime");
        add(new QDateTimeEdit, "untilEdit");
        add(new QLabel, "titleLabel");
    }

    // One row for each bound field, notBound being left out on purpose for the tests that check
    // unbound fields. The pair {2, 4} reads widget position first, record value second.
    std::vector<FieldRow> rows() const
    {
        return {
                FieldRow("countSpin", "count", FieldKind::SpinBox),
                FieldRow("ratioSpin", "ratio", FieldKind::DoubleSpinBox),
                FieldRow("levelSlider", "level", FieldKind::Slider).range("levelMin", "levelMax").buddy("levelValue"),
                FieldRow("meteringBox", "metering", FieldKind::ComboIndex, FieldMap::pairs({{2, 4}})),
                FieldRow("codecBox", "codec", FieldKind::ComboData),
                FieldRow("unitBox", "unit", FieldKind::ComboText),
                FieldRow("infraredCheck", "infrared", FieldKind::CheckBox, FieldMap::flag(2, 0)),
                FieldRow("syncSwitch", "sync", FieldKind::Switch),
                FieldRow("nameEdit", "name", FieldKind::LineEdit),
                FieldRow("startTime", "startMinute", FieldKind::TimeEdit, FieldMap::minutesOfDay()),
                FieldRow("untilEdit", "until", FieldKind::DateTimeEdit,
                         FieldMap(
                                 [](const QVariant &v) {
                                     // The record holds text and the widget a date and time.
                                     // Qt::ISODate writes whole seconds, so a value with
                                     // milliseconds would not survive the way to the record and
                                     // back.
                                     return QVariant(QDateTime::fromString(v.toString(), Qt::ISODate));
                                 },
                                 [](const QVariant &v) { return QVariant(v.toDateTime().toString(Qt::ISODate)); })),
                FieldRow("titleLabel", "title", FieldKind::Label),
        };
    }
};

// A record with some fields set as the wire would carry them.
TstFormRecord recordWith(const QVariantMap &fields)
{
    // Starting from an encoded default record gives the map its full set of keys; insert then
    // replaces the named ones. A test thus states the fields it cares about, and the others keep
    // their declared defaults, such as levelMax 100.
    QCborMap map = QCborValue::fromCbor(TstFormRecord().toCbor()).toMap();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        map.insert(it.key(), QCborValue::fromVariant(it.value()));
    TstFormRecord record;
    record.fromCbor(map.toCborValue().toCbor());
    return record;
}

// Reads a field by its name through the encoded form, so the data-driven tests need no typed
// getter. Integers come back as 64-bit values, and a name the record lacks gives an invalid
// QVariant.
QVariant fieldOf(const TstFormRecord &record, const QString &field)
{
    return QCborValue::fromCbor(record.toCbor()).toMap().value(field).toVariant();
}

// What the widget shows, in the kind's own terms.
QVariant shown(QWidget *w)
{
    // Classes are tried until one fits. Combo boxes answer with their position whatever their
    // kind, so the expected value for codec 20 is 1, not 20.
    if (auto *s = qobject_cast<QDoubleSpinBox *>(w))
        return s->value();
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return s->value();
    if (auto *s = qobject_cast<QSlider *>(w))
        return s->value();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentIndex();
    if (auto *c = qobject_cast<QCheckBox *>(w))
        return c->isChecked();
    if (auto *s = qobject_cast<ZNSwitchControl *>(w))
        return s->isToggled();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    // QTimeEdit derives from QDateTimeEdit and must be tried first; otherwise a time edit would
    // answer with a full date and time and never equal the expected QTime.
    if (auto *t = qobject_cast<QTimeEdit *>(w))
        return t->time();
    if (auto *d = qobject_cast<QDateTimeEdit *>(w))
        return d->dateTime();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    // A null pointer or a class not listed ends here, and the invalid value then fails the
    // comparison in the test.
    return QVariant();
}

// The operator's change: through the widget, signals on.
void operate(QWidget *w, const QVariant &v)
{
    // Setters signal when the value really changes, so the new value must differ from the one
    // shown. Check box and switch ignore v and flip, so their rows must expect the opposite of
    // what was loaded. For a line edit, setText raises textChanged but neither textEdited nor
    // editingFinished.
    if (auto *s = qobject_cast<QDoubleSpinBox *>(w))
        s->setValue(v.toDouble());
    else if (auto *s = qobject_cast<QSpinBox *>(w))
        s->setValue(v.toInt());
    else if (auto *s = qobject_cast<QSlider *>(w))
        s->setValue(v.toInt());
    else if (auto *c = qobject_cast<QComboBox *>(w))
        c->setCurrentIndex(v.toInt());
    else if (auto *c = qobject_cast<QCheckBox *>(w))
        c->click();
    else if (auto *s = qobject_cast<ZNSwitchControl *>(w))
        QTest::mouseClick(s, Qt::LeftButton);
    else if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(v.toString());
    else if (auto *t = qobject_cast<QTimeEdit *>(w))
        t->setTime(v.toTime());
    else if (auto *d = qobject_cast<QDateTimeEdit *>(w))
        d->setDateTime(v.toDateTime());
}

} // namespace

class tst_FieldBinding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    // Qt Test pairs a slot with the one of the same name ending in _data: that one fills the table
    // first, then the test runs once for each row.
    void everyKind_data();
    void everyKind();
    void labelIsShownOnly();
    void loadHoldsSignalsBackAndSetsTheBaseline();
    void valueMaps_data();
    void valueMaps();
    void sliderRangeAndValueEdit();
    void keyValueRecord();
    void unusableRowsAreReported_data();
    void unusableRowsAreReported();
    void differsComparesBoundFieldsOnly();
};

// "loaded" and "stored" are values of the record, "shows" and "operated" values of the widget. A
// row therefore checks both directions of a conversion, with different values for each.
void tst_FieldBinding::everyKind_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QVariant>("loaded");   // the record's value
    QTest::addColumn<QVariant>("shows");    // what the widget shows then
    QTest::addColumn<QVariant>("operated"); // the operator's new value
    QTest::addColumn<QVariant>("stored");   // the record's value after store
    QTest::newRow("spin box") << "count" << "countSpin" << QVariant(7) << QVariant(7) << QVariant(9) << QVariant(9);
    QTest::newRow("double spin box") << "ratio" << "ratioSpin" << QVariant(0.25) << QVariant(0.25) << QVariant(0.5)
                                     << QVariant(0.5);
    QTest::newRow("slider") << "level" << "levelSlider" << QVariant(40) << QVariant(40) << QVariant(45)
                            << QVariant(45);
    // Record value 4 is paired with position 2 and shows there. Position 1 has no pair, so it is
    // stored as 1 unchanged.
    QTest::newRow("combo index, enumeration 4 at 2")
            << "metering" << "meteringBox" << QVariant(4) << QVariant(2) << QVariant(1) << QVariant(1);
    // The same pair in the other direction: the operator picks position 2 and the record receives
    // 4.
    QTest::newRow("combo index to 4") << "metering" << "meteringBox" << QVariant(1) << QVariant(1) << QVariant(2)
                                      << QVariant(4);
    // Looked up by item data: 20 is found at position 1, and choosing position 2 stores its data,
    // 30.
    QTest::newRow("combo data") << "codec" << "codecBox" << QVariant(20) << QVariant(1) << QVariant(2)
                                << QVariant(30);
    QTest::newRow("combo text") << "unit" << "unitBox" << QVariant("km") << QVariant(2) << QVariant(0)
                                << QVariant("cm");
    // The record's "on" is 2, not 1. The click takes the box from checked to unchecked, which is
    // stored as 0; the next row goes the other way.
    QTest::newRow("check box on a code") << "infrared" << "infraredCheck" << QVariant(2) << QVariant(true)
                                         << QVariant(false) << QVariant(0);
    QTest::newRow("check box off") << "infrared" << "infraredCheck" << QVariant(0) << QVariant(false)
                                   << QVariant(true) << QVariant(2);
    QTest::newRow("switch") << "sync" << "syncSwitch" << QVariant(true) << QVariant(true) << QVariant(false)
                            << QVariant(false);
    QTest::newRow("line edit") << "name" << "nameEdit" << QVariant("Gate") << QVariant("Gate") << QVariant("Door")
                               << QVariant("Door");
    // Minutes since midnight: 510 is 8 * 60 + 30, so 8:30, and 9:15 gives 9 * 60 + 15 = 555.
    QTest::newRow("time edit in minutes") << "startMinute" << "startTime" << QVariant(510) << QVariant(QTime(8, 30))
                                          << QVariant(QTime(9, 15)) << QVariant(555);
    // Whole seconds, because the text form in the record carries no milliseconds and the
    // comparison is exact.
    const QDateTime from(QDate(2026, 12, 17), QTime(8, 0));
    const QDateTime to(QDate(2027, 1, 2), QTime(18, 30));
    QTest::newRow("date-time edit") << "until" << "untilEdit" << QVariant(from.toString(Qt::ISODate))
                                    << QVariant(from) << QVariant(to) << QVariant(to.toString(Qt::ISODate));
}

// Takes one field through a full cycle: load quietly, store unchanged, operate, store the new
// value, reset quietly. A new form and binding are made for each row, so no state passes between
// kinds.
void tst_FieldBinding::everyKind()
{
    QFETCH(QString, field);
    QFETCH(QString, widget);
    QFETCH(QVariant, loaded);
    QFETCH(QVariant, shows);
    QFETCH(QVariant, operated);
    QFETCH(QVariant, stored);
    TestForm form;
    FieldBinding binding(&form, form.rows());
    // Checked for the whole form, not just the field under test, and the lines are joined so that
    // a failure prints them together.
    QVERIFY2(binding.problems().isEmpty(), qPrintable(binding.problems().join(QLatin1Char('\n'))));
    QWidget *w = form.findChild<QWidget *>(widget);
    // The array made by toLatin1 is a temporary that lives until the end of the full expression,
    // so the pointer is good for the call but must not be kept in a variable.
    QCOMPARE(binding.widget(field.toLatin1().constData()), w);
    // The spy is in place before the load, so the count of 0 below shows that loading raises no
    // fieldChanged.
    QSignalSpy changed(&binding, &FieldBinding::fieldChanged);
    const TstFormRecord record = recordWith({{field, loaded}});

    binding.load(record);
    QCOMPARE(shown(w), shows);
    QCOMPARE(changed.count(), 0);
    QVERIFY(!binding.isChanged());
    // Stored straight back, the record is unchanged.
    TstFormRecord same = record;
    // Catches a conversion whose two directions do not match: metering 4 becomes position 2 and
    // must be 4 again.
    binding.store(same);
    QCOMPARE(fieldOf(same, field), fieldOf(record, field));

    operate(w, operated);
    // The number of signals for one operation is left open. At least one must come, and the latest
    // must name the field.
    QVERIFY(changed.count() >= 1);
    QCOMPARE(changed.last().at(0).toString(), field);
    QVERIFY(binding.isChanged());
    QVERIFY(binding.isChanged(field.toLatin1().constData()));
    QCOMPARE(binding.changedFields(), QStringList{field});
    // value() answers in the record's terms, so a codec box at position 2 gives 30. Text is
    // compared because the number types on the two sides may differ.
    QCOMPARE(binding.value(field.toLatin1().constData()).toString(), stored.toString());
    TstFormRecord out = record;
    binding.store(out);
    QCOMPARE(fieldOf(out, field).toString(), stored.toString());
    // Storing fills in the bound fields of an existing record and must leave the others as they
    // were.
    QCOMPARE(out.get_notBound(), record.get_notBound());

    // Operating has already raised signals, so the reset is judged by the count not growing.
    const int signalsBefore = changed.count();
    binding.reset();
    QCOMPARE(shown(w), shows);
    QVERIFY(!binding.isChanged());
    QCOMPARE(changed.count(), signalsBefore);
}

void tst_FieldBinding::labelIsShownOnly()
{
    // The two records carry different titles, so a label written back would show up as "Main gate"
    // in place of "kept".
    TestForm form;
    FieldBinding binding(&form, form.rows());
    binding.load(recordWith({{QStringLiteral("title"), QStringLiteral("Main gate")}}));
    QCOMPARE(form.findChild<QLabel *>(QStringLiteral("titleLabel"))->text(), QStringLiteral("Main gate"));
    TstFormRecord out = recordWith({{QStringLiteral("title"), QStringLiteral("kept")}});
    binding.store(out);
    QCOMPARE(out.get_title(), std::string("kept"));
}

void tst_FieldBinding::loadHoldsSignalsBackAndSetsTheBaseline()
{
    TestForm form;
    auto *slider = form.findChild<QSlider *>(QStringLiteral("levelSlider"));
    auto *codec = form.findChild<QComboBox *>(QStringLiteral("codecBox"));
    FieldBinding binding(&form, form.rows());
    // Before a load there is nothing to have changed, nor to go back to.
    codec->setCurrentIndex(1);
    // The combo box was just moved from 0 to 1, yet without a load there is no baseline to compare
    // with. The reset that follows must leave it at 1 too.
    QVERIFY(!binding.isChanged());
    binding.reset();
    QCOMPARE(codec->currentIndex(), 1);
    // These spies watch the widgets themselves, not the binding, and start after the combo box was
    // moved by hand, so that move is not counted.
    QSignalSpy sliderMoved(slider, &QSlider::valueChanged);
    QSignalSpy codecChosen(codec, QOverload<int>::of(&QComboBox::currentIndexChanged));
    // The two 30s mean different things: a slider value for level, and item data found at position
    // 2 for codec.
    binding.load(recordWith({{QStringLiteral("level"), 30}, {QStringLiteral("codec"), 30}}));
    QCOMPARE(slider->value(), 30);
    QCOMPARE(codec->currentIndex(), 2);
    // The page's own handlers, connected to the widgets, see nothing.
    QCOMPARE(sliderMoved.count(), 0);
    QCOMPARE(codecChosen.count(), 0);

    // A value the widget cannot show: the widget keeps its value, and the
    // form counts no change from it.
    binding.load(recordWith({{QStringLiteral("codec"), 99}, {QStringLiteral("level"), 300}}));
    // No item has data 99, so the box stays at position 2 from the load before.
    QCOMPARE(codec->currentIndex(), 2);
    QCOMPARE(slider->value(), 100); // clamped to the record's range
    // The baseline is what the widgets show after the load, not what the record held. With 300 as
    // the baseline, a slider stopped at 100 would count as changed at once.
    QVERIFY(!binding.isChanged());

    // setValue shows a value quietly without moving the baseline.
    binding.setValue("level", 10);
    QCOMPARE(slider->value(), 10);
    QCOMPARE(sliderMoved.count(), 0);
    // The baseline for level is still 100, so 10 counts as a change although no signal was raised.
    // The reset goes back to 100, not to the 300 of the record.
    QCOMPARE(binding.changedFields(), QStringList{QStringLiteral("level")});
    binding.reset();
    QCOMPARE(slider->value(), 100);
}

// The two halves of a row are independent: "record" is converted to "widget", and "fromWidget" to
// "back". An invalid QVariant as the expected result means the map must give no value.
void tst_FieldBinding::valueMaps_data()
{
    QTest::addColumn<QString>("map");
    QTest::addColumn<QVariant>("record");
    QTest::addColumn<QVariant>("widget");   // toWidget(record); invalid: no value
    QTest::addColumn<QVariant>("fromWidget");
    QTest::addColumn<QVariant>("back");     // toRecord(fromWidget)
    // The pair {5, 9} has the widget's 5 first and the record's 9 second.
    QTest::newRow("pairs listed") << "pairs" << QVariant(9) << QVariant(5) << QVariant(5) << QVariant(9);
    QTest::newRow("pairs pass others") << "pairs" << QVariant(3) << QVariant(3) << QVariant(4) << QVariant(4);
    QTest::newRow("only listed") << "only" << QVariant(9) << QVariant(5) << QVariant(5) << QVariant(9);
    // With the same pair, 3 and 4 are not listed. pairs() lets such values through as they are;
    // only() gives no value in both directions.
    QTest::newRow("only refuses others") << "only" << QVariant(3) << QVariant() << QVariant(4) << QVariant();
    // The record is one ahead of the widget: 2 shows as 1, and 0 is stored as 1.
    QTest::newRow("offset") << "offset" << QVariant(2) << QVariant(1) << QVariant(0) << QVariant(1);
    // The record value is the widget value times 0.1: 0.7 shows as 7, and 3 is stored as 0.3.
    QTest::newRow("scale tenths") << "scale" << QVariant(0.7) << QVariant(7.0) << QVariant(3) << QVariant(0.3);
    QTest::newRow("flag on") << "flag" << QVariant("1") << QVariant(true) << QVariant(false) << QVariant("2");
    // Just the on value counts as on, so "3" reads as off although it is not the off value "2"
    // either.
    QTest::newRow("flag other value is off") << "flag" << QVariant("3") << QVariant(false) << QVariant(true)
                                             << QVariant("1");
    // Here the off value decides: 1 is not 0, so it reads as on. On is written as 2, so an
    // original 1 does not come back as 1.
    QTest::newRow("flag unless off") << "unlessOff" << QVariant(1) << QVariant(true) << QVariant(true)
                                     << QVariant(2);
    QTest::newRow("flag unless off, off") << "unlessOff" << QVariant(0) << QVariant(false) << QVariant(false)
                                          << QVariant(0);
    // 75 is 1 hour 15. 23:59 gives 23 * 60 + 59 = 1439, the last minute of a day.
    QTest::newRow("minutes") << "minutes" << QVariant(75) << QVariant(QTime(1, 15)) << QVariant(QTime(23, 59))
                             << QVariant(1439);
    // 1440 is 24 * 60, the first value past the day, and must not wrap to midnight. An invalid
    // QTime likewise gives no number.
    QTest::newRow("minutes out of a day") << "minutes" << QVariant(1440) << QVariant() << QVariant(QTime())
                                          << QVariant();
    QTest::newRow("time text") << "text" << QVariant("07:05") << QVariant(QTime(7, 5)) << QVariant(QTime(18, 0))
                               << QVariant("18:00");
    QTest::newRow("time text unreadable") << "text" << QVariant("7h") << QVariant() << QVariant() << QVariant();
}

void tst_FieldBinding::valueMaps()
{
    QFETCH(QString, map);
    QFETCH(QVariant, record);
    QFETCH(QVariant, widget);
    QFETCH(QVariant, fromWidget);
    QFETCH(QVariant, back);
    const std::map<QString, FieldMap> maps = {
            {QStringLiteral("pairs"), FieldMap::pairs({{5, 9}})},
            {QStringLiteral("only"), FieldMap::only({{5, 9}})},
            {QStringLiteral("offset"), FieldMap::offset(1)},
            {QStringLiteral("scale"), FieldMap::scale(0.1)},
            {QStringLiteral("flag"), FieldMap::flag(QStringLiteral("1"), QStringLiteral("2"))},
            {QStringLiteral("unlessOff"), FieldMap::flagUnlessOff(2, 0)},
            {QStringLiteral("minutes"), FieldMap::minutesOfDay()},
            {QStringLiteral("text"), FieldMap::timeText(QStringLiteral("HH:mm"))},
    };
    // at() throws for a name missing from the table, so a mistyped map name in a data row cannot
    // pass unnoticed.
    const FieldMap &m = maps.at(map);
    const QVariant w = m.toWidget(record);
    // Validity is compared first, since the value checks below are skipped when no value is
    // expected.
    QCOMPARE(w.isValid(), widget.isValid());
    // 0.7 / 0.1 and 3 * 0.1 are not exact in binary, so doubles are compared with a tolerance.
    // qFuzzyCompare does not work against 0; the expected doubles are 7.0 and 0.3.
    if (widget.type() == QVariant::Double)
        QVERIFY(qFuzzyCompare(w.toDouble(), widget.toDouble()));
    else if (widget.isValid())
        QCOMPARE(w, widget);
    const QVariant r = m.toRecord(fromWidget);
    QCOMPARE(r.isValid(), back.isValid());
    if (back.type() == QVariant::Double)
        QVERIFY(qFuzzyCompare(r.toDouble(), back.toDouble()));
    else if (back.isValid())
        QCOMPARE(r, back);
    // No value in must be no value out, for flags as well: a missing field is not the same as
    // "off".
    QVERIFY(!m.toWidget(QVariant()).isValid());
}

// Follows the slider and its line edit through one sequence, so the signal counts add up from step
// to step and depend on the order.
void tst_FieldBinding::sliderRangeAndValueEdit()
{
    TestForm form;
    auto *slider = form.findChild<QSlider *>(QStringLiteral("levelSlider"));
    auto *edit = form.findChild<QLineEdit *>(QStringLiteral("levelValue"));
    FieldBinding binding(&form, form.rows());
    // fieldChanged tells that the value moved, by whichever way; fieldEdited tells that a value
    // was entered in the line edit.
    QSignalSpy changed(&binding, &FieldBinding::fieldChanged);
    QSignalSpy edited(&binding, &FieldBinding::fieldEdited);
    binding.load(recordWith({{QStringLiteral("level"), 12}, {QStringLiteral("levelMin"), 5},
                             {QStringLiteral("levelMax"), 20}}));
    QCOMPARE(slider->minimum(), 5);
    QCOMPARE(slider->maximum(), 20);
    QCOMPARE(edit->text(), QStringLiteral("12"));
    auto *validator = qobject_cast<const QIntValidator *>(edit->validator());
    QVERIFY(validator);
    // The validator's upper limit comes from the record's levelMax as well.
    QCOMPARE(validator->top(), 20);

    // Moving the slider shows the value beside it.
    slider->setValue(15);
    QCOMPARE(edit->text(), QStringLiteral("15"));
    QCOMPARE(changed.count(), 1);
    // Moving the slider rewrites the text beside it, and that must not be taken for typing.
    QCOMPARE(edited.count(), 0);

    // A typed value moves the slider; text that is no number reads as 0,
    // clamped to the range.
    edit->setText(QStringLiteral("18"));
    // setText does not raise editingFinished, so the test raises it to stand for the operator
    // pressing Enter or leaving the edit.
    Q_EMIT edit->editingFinished();
    QCOMPARE(slider->value(), 18);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(edited.count(), 1);
    // An integer validator does not accept "x", so QLineEdit itself would hold editingFinished
    // back. Raising it directly takes the text to the handler all the same.
    edit->setText(QStringLiteral("x"));
    Q_EMIT edit->editingFinished();
    // "x" reads as 0, which is below the minimum, so the slider stops at 5 and the edit is
    // rewritten to match.
    QCOMPARE(slider->value(), 5);
    QCOMPARE(edit->text(), QStringLiteral("5"));
    QCOMPARE(edited.count(), 2);
    // The same value typed again changes nothing but still counts as typed.
    Q_EMIT edit->editingFinished();
    // The value moved three times (15, 18, 5) and was entered three times (18, "x", 5 again).
    QCOMPARE(changed.count(), 3);
    QCOMPARE(edited.count(), 3);

    binding.reset();
    QCOMPARE(slider->value(), 12);
    QCOMPARE(edit->text(), QStringLiteral("12"));
}

// The same binding on a map of texts in place of a typed record. It covers keys that are missing,
// fields that give no value, and keys that belong to no row.
void tst_FieldBinding::keyValueRecord()
{
    QWidget form;
    auto *sync = new ZNSwitchControl(&form);
    sync->setObjectName(QStringLiteral("widgetSync"));
    auto *days = new QLineEdit(&form);
    days->setObjectName(QStringLiteral("lineEditDays"));
    auto *quality = new QSlider(Qt::Horizontal, &form);
    quality->setObjectName(QStringLiteral("sliderQuality"));
    // The row names no range fields, so the range is fixed here: 0 to 10 tenths for 0 to 1 in the
    // record.
    quality->setRange(0, 10);
    auto *qualityText = new QLineEdit(&form);
    qualityText->setObjectName(QStringLiteral("lineEditQuality"));
    // Tenths on the slider, "0.7" in the record; no text for an empty day count.
    const FieldMap tenths([](const QVariant &v) { return QVariant(qRound(v.toString().toDouble() * 10)); },
                          [](const QVariant &v) { return QVariant(QString::number(v.toInt() / 10.0)); });
    // An invalid QVariant tells store to leave the key alone, so an emptied edit never writes an
    // empty text.
    const FieldMap days2([](const QVariant &v) { return v; },
                         [](const QVariant &v) { return v.toString().isEmpty() ? QVariant() : v; });
    // The keys must match those of the map character for character, in the load, the store and the
    // expected result.
    FieldBinding binding(&form, {
            FieldRow("widgetSync", "SyncTimeSwitch", FieldKind::Switch,
                     FieldMap::flag(QStringLiteral("1"), QStringLiteral("2"))),
            FieldRow("lineEditDays", "DataReserve", FieldKind::LineEdit, days2),
            FieldRow("sliderQuality", "FaceQulity", FieldKind::Slider, tenths).buddy("lineEditQuality"),
    });
    QVERIFY(binding.problems().isEmpty());
    // Switched on before the load, so a load that took the missing key for "off" would be noticed.
    sync->setToggle(true);
    binding.load(std::map<std::string, std::string>{{"FaceQulity", "0.7"}, {"DataReserve", "30"}});
    // No "SyncTimeSwitch": the switch keeps its start value.
    QVERIFY(sync->isToggled());
    QCOMPARE(days->text(), QStringLiteral("30"));
    QCOMPARE(quality->value(), 7);
    // The edit beside the slider shows the record's value, "0.7", not the slider's own 7.
    QCOMPARE(qualityText->text(), QStringLiteral("0.7"));
    QVERIFY(!binding.isChanged());

    QTest::mouseClick(sync, Qt::LeftButton);
    days->clear();
    quality->setValue(3);
    QCOMPARE(qualityText->text(), QStringLiteral("0.3"));
    // Fields are expected in the order of the rows, not of the operations or the alphabet. The
    // emptied DataReserve counts as changed although it will store nothing.
    QCOMPARE(binding.changedFields(),
             (QStringList{QStringLiteral("SyncTimeSwitch"), QStringLiteral("DataReserve"),
                          QStringLiteral("FaceQulity")}));
    // Filled beforehand to show what store leaves alone: "kept" survives the empty edit, and
    // "Other" has no row. The switch's key is absent and must be added, with "2" for off.
    std::map<std::string, std::string> out{{"DataReserve", "kept"}, {"Other", "x"}};
    binding.store(out);
    const std::map<std::string, std::string> expected{
            {"DataReserve", "kept"}, {"FaceQulity", "0.3"}, {"Other", "x"}, {"SyncTimeSwitch", "2"}};
    QCOMPARE(out, expected);
}

// An empty buddy means the row has none. The kind travels as an int, which needs no metatype of
// its own, and is cast back in the test.
void tst_FieldBinding::unusableRowsAreReported_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("buddy");
    QTest::addColumn<QString>("problem"); // a part of the line reported
    QTest::newRow("no such widget") << "brightnesSlider" << "level" << int(FieldKind::Slider) << ""
                                    << "no widget \"brightnesSlider\" for field \"level\"";
    QTest::newRow("wrong class") << "nameEdit" << "count" << int(FieldKind::SpinBox) << ""
                                 << "\"nameEdit\" for field \"count\" is a QLineEdit, not a QSpinBox";
    QTest::newRow("no such buddy") << "levelSlider" << "level" << int(FieldKind::Slider) << "levelText"
                                   << "no line edit \"levelText\" beside \"levelSlider\"";
    // The widget exists and fits, so this row fails just when a record is loaded: the constructor
    // sees the form and the rows, not the record's class.
    QTest::newRow("field the record lacks") << "countSpin" << "cnt" << int(FieldKind::SpinBox) << ""
                                            << "TstFormRecord has no field \"cnt\" (widget \"countSpin\")";
}

void tst_FieldBinding::unusableRowsAreReported()
{
    QFETCH(QString, widget);
    QFETCH(QString, field);
    QFETCH(int, kind);
    QFETCH(QString, buddy);
    QFETCH(QString, problem);
    TestForm form;
    // Named arrays keep the character pointers given to the row valid for the rest of the test;
    // temporaries would be gone after the statement.
    const QByteArray widgetName = widget.toLatin1();
    const QByteArray fieldName = field.toLatin1();
    const QByteArray buddyName = buddy.toLatin1();
    FieldRow bad(widgetName.constData(), fieldName.constData(), FieldKind(kind));
    if (!buddy.isEmpty())
        bad.buddy(buddyName.constData());
    // A sound row sits beside the bad one, to show that one failure does not stop the rest of the
    // form.
    std::vector<FieldRow> rows{bad, FieldRow("ratioSpin", "ratio", FieldKind::DoubleSpinBox)};
    // Must come before the binding is made, since the warning may arise there or in the load. The
    // test also fails if it never comes. The text is escaped because it contains brackets, which a
    // pattern would read as a group.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(problem)));
    FieldBinding binding(&form, rows);
    binding.load(recordWith({{QStringLiteral("ratio"), 0.75}}));
    const QStringList problems = binding.problems();
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(problem), qPrintable(problems.first()));
    QVERIFY2(problems.first().startsWith(QLatin1String("TestForm: ")), qPrintable(problems.first()));
    // The row that works works on.
    QCOMPARE(form.findChild<QDoubleSpinBox *>(QStringLiteral("ratioSpin"))->value(), 0.75);
    // Reported once, however often the form loads.
    binding.load(recordWith({}));
    QCOMPARE(binding.problems().size(), 1);
    QVERIFY(!binding.isChanged(fieldName.constData()));
    // "cnt" is excepted because its widget is usable and may still give a value. The others must
    // give none, even the slider that exists but lacks its line edit: a missing buddy puts the
    // whole row out of use.
    QVERIFY(!binding.value(fieldName.constData()).isValid() || field == QLatin1String("cnt"));
}

// differs compares two records through the rows and needs no load first. The last check changes
// notBound from 1 to 2, which no row binds, so the records count as equal.
void tst_FieldBinding::differsComparesBoundFieldsOnly()
{
    TestForm form;
    FieldBinding binding(&form, form.rows());
    const TstFormRecord a = recordWith({{QStringLiteral("level"), 10}, {QStringLiteral("notBound"), 1}});
    QVERIFY(!binding.differs(a, a));
    QVERIFY(binding.differs(a, recordWith({{QStringLiteral("level"), 11}, {QStringLiteral("notBound"), 1}})));
    QVERIFY(binding.differs(a, recordWith({{QStringLiteral("level"), 10}, {QStringLiteral("unit"), "m"},
                                           {QStringLiteral("notBound"), 1}})));
    QVERIFY(!binding.differs(a, recordWith({{QStringLiteral("level"), 10}, {QStringLiteral("notBound"), 2}})));
}

// Since widgets are in use, this main creates a QApplication, which must exist before the first
// widget does.
QTEST_MAIN(tst_FieldBinding)
#include "tst_fieldbinding.moc"
