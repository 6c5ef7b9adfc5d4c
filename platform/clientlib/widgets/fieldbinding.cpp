/*
 * Binds form widgets to record fields through a table of rows, so values can be copied both ways
 * without per-field code. Resolving the table finds each widget and checks its class. A load then
 * reads a field by name, converts it with the row's map and writes it to the widget, and a store
 * runs the same path backwards. Each row keeps the widget value seen right after its last load,
 * and change detection and reset both work from that snapshot. Edits arrive through widget
 * signals, which refresh the line edit beside the widget before listeners are told. Rows that
 * could not be resolved keep a null widget, and the copying methods skip them.
 */
#include "clientlib/widgets/fieldbinding.h"

#include "clientlib/widgets/znswitchcontrol.h"
#include "dm/telvarcbor.h"
#include "dm/telvardata.h"

#include <QtCore/QCborValue>
#include <QtCore/QDateTime>
#include <QtCore/QDebug>
#include <QtCore/QTime>
#include <QtGui/QIntValidator>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractSlider>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <cmath>
#include <cstring>

// ---- value maps ----

FieldMap::FieldMap(Convert toWidget, Convert toRecord)
    : m_toWidget(std::move(toWidget)), m_toRecord(std::move(toRecord))
{
}

// With no converter set, the value passes through untouched, which is how a default-constructed
// map behaves in both directions.
QVariant FieldMap::toWidget(const QVariant &recordValue) const
{
    return m_toWidget ? m_toWidget(recordValue) : recordValue;
}

QVariant FieldMap::toRecord(const QVariant &widgetValue) const
{
    return m_toRecord ? m_toRecord(widgetValue) : widgetValue;
}

namespace {

using Pairs = std::vector<std::pair<QVariant, QVariant>>;

// QVariant's own == compares numbers across types (an int field read back
// as a long long) and texts as texts; an invalid value matches nothing.
QVariant lookUp(const Pairs &pairs, const QVariant &v, bool fromWidget, bool passThrough)
{
    if (!v.isValid())
        return QVariant();
    // The first match wins, so the order matters when a value is listed twice. With {0, 0} and {0,
    // 2}, record 2 shows as widget 0, but widget 0 is written back as record 0.
    for (const auto &[widget, record] : pairs) {
        if ((fromWidget ? widget : record) == v)
            return fromWidget ? record : widget;
    }
    return passThrough ? v : QVariant();
}

} // namespace

// With {{5, 9}}, record 9 shows as index 5 and index 5 is written as 9, while an unlisted 3 stays
// 3 in both directions.
FieldMap FieldMap::pairs(std::vector<std::pair<QVariant, QVariant>> widgetRecord)
{
    // Both converters share one immutable list, so copying the map, as happens when rows are
    // copied, does not copy the pairs.
    auto shared = std::make_shared<const Pairs>(std::move(widgetRecord));
    return FieldMap([shared](const QVariant &v) { return lookUp(*shared, v, false, true); },
                    [shared](const QVariant &v) { return lookUp(*shared, v, true, true); });
}

// Differs from pairs() only in the last argument of lookUp(): an unlisted value becomes invalid,
// so the receiving side is left as it was.
FieldMap FieldMap::only(std::vector<std::pair<QVariant, QVariant>> widgetRecord)
{
    auto shared = std::make_shared<const Pairs>(std::move(widgetRecord));
    return FieldMap([shared](const QVariant &v) { return lookUp(*shared, v, false, false); },
                    [shared](const QVariant &v) { return lookUp(*shared, v, true, false); });
}

// With add = 1, record code 3 shows as index 2, and index 2 is written as 3. An invalid value
// stays invalid rather than turning into a number.
FieldMap FieldMap::offset(int add)
{
    return FieldMap([add](const QVariant &v) { return v.isValid() ? QVariant(v.toInt() - add) : QVariant(); },
                    [add](const QVariant &v) { return v.isValid() ? QVariant(v.toInt() + add) : QVariant(); });
}

// With factor 0.5, widget value 5 is written as 2.5. Record 2.6 gives 5.2, which an integer slider
// shows as 5, so a later store writes 2.5.
FieldMap FieldMap::scale(double factor)
{
    return FieldMap(
            [factor](const QVariant &v) {
                // A zero factor cannot be divided out, so the record value counts as not showable
                // and the widget keeps what it has.
                if (!v.isValid() || factor == 0)
                    return QVariant();
                return QVariant(v.toDouble() / factor);
            },
            [factor](const QVariant &v) { return v.isValid() ? QVariant(v.toDouble() * factor) : QVariant(); });
}

// Compares with the on value, so a record value that is neither on nor off shows as off. With on =
// 2 and off = 0, record 1 leaves the box unchecked.
FieldMap FieldMap::flag(const QVariant &on, const QVariant &off)
{
    return FieldMap([on](const QVariant &v) { return v.isValid() ? QVariant(v == on) : QVariant(); },
                    [on, off](const QVariant &v) { return v.isValid() ? (v.toBool() ? on : off) : QVariant(); });
}

// Compares with the off value instead. With on = 2 and off = 0, record 1 shows as checked, and a
// store then writes 2, because the bool does not remember which value was there.
FieldMap FieldMap::flagUnlessOff(const QVariant &on, const QVariant &off)
{
    return FieldMap([off](const QVariant &v) { return v.isValid() ? QVariant(v != off) : QVariant(); },
                    [on, off](const QVariant &v) { return v.isValid() ? (v.toBool() ? on : off) : QVariant(); });
}

// Neither direction answers an invalid value: a missing record value shows as "0", and text such
// as "12.5" or an empty line is written as 0.
FieldMap FieldMap::integerText()
{
    return FieldMap([](const QVariant &v) { return QVariant(QString::number(v.toInt())); },
                    [](const QVariant &v) { return QVariant(v.toString().toInt()); });
}

// 605 minutes shows as 10:05, since 605 / 60 is 10 and the remainder is 5. Going back, 10 * 60 + 5
// gives 605, with any seconds dropped.
FieldMap FieldMap::minutesOfDay()
{
    return FieldMap(
            [](const QVariant &v) {
                bool ok = false;
                const int minutes = v.toInt(&ok);
                // Valid values run from 0 to 1439. A value of 1440 is not wrapped to midnight but
                // rejected, as is one that does not convert to a number, and the widget then keeps
                // its time.
                if (!ok || minutes < 0 || minutes >= 24 * 60)
                    return QVariant();
                return QVariant(QTime(minutes / 60, minutes % 60));
            },
            [](const QVariant &v) {
                const QTime t = v.toTime();
                return t.isValid() ? QVariant(t.hour() * 60 + t.minute()) : QVariant();
            });
}

// Text that does not parse in the format gives no value, so the widget keeps its time. Parts the
// format leaves out are lost on writing: with "HH:mm", 08:30:45 becomes "08:30".
FieldMap FieldMap::timeText(const QString &format)
{
    return FieldMap(
            [format](const QVariant &v) {
                const QTime t = QTime::fromString(v.toString(), format);
                return t.isValid() ? QVariant(t) : QVariant();
            },
            [format](const QVariant &v) {
                const QTime t = v.toTime();
                return t.isValid() ? QVariant(t.toString(format)) : QVariant();
            });
}

// ---- rows ----

FieldRow::FieldRow(const char *widget, const char *field, FieldKind kind, FieldMap map)
    : m_widget(widget), m_field(field), m_kind(kind), m_map(std::move(map))
{
}

// Returns the row itself so that calls can be chained inside a table initialiser. Only the pointer
// to the name is kept, so the text must outlive the row; string literals do.
FieldRow &FieldRow::buddy(const char *lineEdit, FieldBuddy mode)
{
    m_buddy = lineEdit;
    m_buddyMode = mode;
    return *this;
}

// The names are only stored here; load() looks them up in the record. Both must be set for the
// range to be applied.
FieldRow &FieldRow::range(const char *minField, const char *maxField, bool validateBuddy)
{
    m_min = minField;
    m_max = maxField;
    m_validateBuddy = validateBuddy;
    return *this;
}

// ---- widgets by kind ----

namespace {

// Gives the class name for the mismatch message only. It has to name the same class that fits()
// tests for, so a new kind needs an entry in both, as well as in readWidget(), writeWidget() and
// watch().
const char *className(FieldKind kind)
{
    switch (kind) {
    case FieldKind::SpinBox: return "QSpinBox";
    case FieldKind::DoubleSpinBox: return "QDoubleSpinBox";
    case FieldKind::Slider: return "QAbstractSlider";
    case FieldKind::ComboIndex:
    case FieldKind::ComboData:
    case FieldKind::ComboText: return "QComboBox";
    case FieldKind::CheckBox: return "QAbstractButton";
    case FieldKind::Switch: return "ZNSwitchControl";
    case FieldKind::LineEdit: return "QLineEdit";
    case FieldKind::TimeEdit:
    case FieldKind::DateTimeEdit: return "QDateTimeEdit";
    case FieldKind::Label: return "QLabel";
    }
    return "QWidget";
}

// This is the check that the static casts in readWidget(), writeWidget() and watch() rely on:
// resolve() sets a row's widget only after it has passed. Subclasses pass too, so a QTimeEdit fits
// both time kinds. A null widget does not fit.
bool fits(FieldKind kind, QWidget *w)
{
    switch (kind) {
    case FieldKind::SpinBox: return qobject_cast<QSpinBox *>(w);
    case FieldKind::DoubleSpinBox: return qobject_cast<QDoubleSpinBox *>(w);
    case FieldKind::Slider: return qobject_cast<QAbstractSlider *>(w);
    case FieldKind::ComboIndex:
    case FieldKind::ComboData:
    case FieldKind::ComboText: return qobject_cast<QComboBox *>(w);
    case FieldKind::CheckBox: return qobject_cast<QAbstractButton *>(w);
    case FieldKind::Switch: return qobject_cast<ZNSwitchControl *>(w);
    case FieldKind::LineEdit: return qobject_cast<QLineEdit *>(w);
    case FieldKind::TimeEdit:
    case FieldKind::DateTimeEdit: return qobject_cast<QDateTimeEdit *>(w);
    case FieldKind::Label: return qobject_cast<QLabel *>(w);
    }
    return false;
}

// Returns the value in the widget's own terms, before any map. The same form is used for the
// loaded snapshot, so the two can be compared directly.
QVariant readWidget(FieldKind kind, QWidget *w)
{
    switch (kind) {
    case FieldKind::SpinBox: return static_cast<QSpinBox *>(w)->value();
    case FieldKind::DoubleSpinBox: return static_cast<QDoubleSpinBox *>(w)->value();
    case FieldKind::Slider: return static_cast<QAbstractSlider *>(w)->value();
    case FieldKind::ComboIndex: return static_cast<QComboBox *>(w)->currentIndex();
    case FieldKind::ComboData: return static_cast<QComboBox *>(w)->currentData();
    case FieldKind::ComboText: return static_cast<QComboBox *>(w)->currentText();
    case FieldKind::CheckBox: return static_cast<QAbstractButton *>(w)->isChecked();
    case FieldKind::Switch: return static_cast<ZNSwitchControl *>(w)->isToggled();
    case FieldKind::LineEdit: return static_cast<QLineEdit *>(w)->text();
    case FieldKind::TimeEdit: return static_cast<QDateTimeEdit *>(w)->time();
    case FieldKind::DateTimeEdit: return static_cast<QDateTimeEdit *>(w)->dateTime();
    case FieldKind::Label: return static_cast<QLabel *>(w)->text();
    }
    return QVariant();
}

int roundedInt(const QVariant &v)
{
    if (v.type() == QVariant::Double)
        return int(std::lround(v.toDouble()));
    return v.toInt();
}

// Takes a value already mapped to the widget's terms. It does not block signals itself: callers
// that load or reset do so first, while buddyEdited() deliberately lets them through.
void writeWidget(FieldKind kind, QWidget *w, const QVariant &v)
{
    switch (kind) {
    case FieldKind::SpinBox: static_cast<QSpinBox *>(w)->setValue(roundedInt(v)); break;
    case FieldKind::DoubleSpinBox: static_cast<QDoubleSpinBox *>(w)->setValue(v.toDouble()); break;
    case FieldKind::Slider: static_cast<QAbstractSlider *>(w)->setValue(roundedInt(v)); break;
    case FieldKind::ComboIndex: static_cast<QComboBox *>(w)->setCurrentIndex(v.toInt()); break;
    case FieldKind::ComboData: {
        auto *box = static_cast<QComboBox *>(w);
        const int index = box->findData(v);
        // Without this test, an unknown value would select index -1 and empty the combo box.
        if (index >= 0)
            box->setCurrentIndex(index);
        break;
    }
    case FieldKind::ComboText: {
        auto *box = static_cast<QComboBox *>(w);
        const int index = box->findText(v.toString());
        if (index >= 0)
            box->setCurrentIndex(index);
        break;
    }
    case FieldKind::CheckBox: static_cast<QAbstractButton *>(w)->setChecked(v.toBool()); break;
    case FieldKind::Switch: static_cast<ZNSwitchControl *>(w)->setToggle(v.toBool()); break;
    case FieldKind::LineEdit: static_cast<QLineEdit *>(w)->setText(v.toString()); break;
    case FieldKind::TimeEdit: static_cast<QDateTimeEdit *>(w)->setTime(v.toTime()); break;
    case FieldKind::DateTimeEdit: static_cast<QDateTimeEdit *>(w)->setDateTime(v.toDateTime()); break;
    case FieldKind::Label: static_cast<QLabel *>(w)->setText(v.toString()); break;
    }
}

// ---- records through their field table ----

const telvar::FieldInfo *fieldOf(const TelvarData &record, const char *name)
{
    const telvar::FieldTable &table = record.fieldTable();
    const int index = table.indexOf(name, qsizetype(std::strlen(name)));
    return index < 0 ? nullptr : table.fields()[size_t(index)];
}

// The field's value as the wire carries it: integers as long long, texts as
// QString, nested records as maps.
QVariant readField(const TelvarData &record, const telvar::FieldInfo &field)
{
    // The field writes itself as CBOR and Qt parses the bytes into a variant. One path therefore
    // serves every field type, without a switch over types here.
    QByteArray bytes;
    telvar::cbor::Writer writer(bytes);
    field.write(record, writer);
    return QCborValue::fromCbor(bytes).toVariant();
}

// The reverse of readField(): the value is encoded as CBOR and the field reads it from there. The
// result is the field's own answer on whether it took the value.
bool writeField(TelvarData &record, const telvar::FieldInfo &field, const QVariant &value)
{
    QVariant v = value;
    // Times and dates travel as text; their maps decide the format.
    if (v.type() == QVariant::Time)
        v = v.toTime().toString(Qt::ISODate);
    else if (v.type() == QVariant::DateTime)
        v = v.toDateTime().toString(Qt::ISODate);
    const QByteArray bytes = QCborValue::fromVariant(v).toCbor();
    telvar::cbor::Reader reader(bytes);
    return field.read(record, reader);
}

} // namespace

// ---- the binding ----

struct FieldBinding::Row
{
    explicit Row(FieldRow r) : spec(std::move(r)) {}

    FieldRow spec;
    // Stays null when the row could not be resolved, and that null is what the other methods test.
    // Neither this pointer nor the buddy is owned by the row.
    QWidget *widget = nullptr;
    QLineEdit *buddy = nullptr;
    // What the widget showed right after the last load: the value the form
    // counts changes from (a widget that cannot show the record's value
    // exactly does not count as changed). Before the first load there is
    // none, and nothing counts as changed.
    QVariant loaded;
    bool hasLoaded = false;
    // Kept per row so that report() can tell a repeated problem from a new one.
    QStringList problems;
};

// The form name has to be set before resolve() runs, because its messages use it. With a null
// form, each row is reported as having no widget and the binding still constructs.
FieldBinding::FieldBinding(QWidget *form, std::vector<FieldRow> rows, QObject *parent)
    : QObject(parent ? parent : form)
{
    m_formName = form ? (form->objectName().isEmpty() ? QString::fromLatin1(form->metaObject()->className())
                                                      : form->objectName())
                      : QStringLiteral("(no form)");
    m_rows.reserve(rows.size());
    for (FieldRow &r : rows)
        m_rows.push_back(std::make_unique<Row>(std::move(r)));
    resolve(form);
}

FieldBinding::~FieldBinding() = default;

// Loads and stores run repeatedly and would meet the same missing field each time, so a text
// already recorded for the row is neither stored nor logged again.
void FieldBinding::report(Row &row, const QString &problem)
{
    if (row.problems.contains(problem))
        return;
    row.problems << problem;
    qWarning().noquote() << "FieldBinding:" << problem;
}

// Runs once, from the constructor, so widgets added to the form later are not picked up.
void FieldBinding::resolve(QWidget *form)
{
    for (int i = 0; i < int(m_rows.size()); ++i) {
        Row &row = *m_rows[size_t(i)];
        const FieldKind kind = row.spec.kind();
        const QString name = QString::fromLatin1(row.spec.widget());
        // Searches for any widget of that name rather than the needed class, so that a missing
        // widget and one of the wrong class get different messages.
        QWidget *w = form ? form->findChild<QWidget *>(name) : nullptr;
        if (!w) {
            report(row, QStringLiteral("%1: no widget \"%2\" for field \"%3\"")
                                .arg(m_formName, name, QLatin1String(row.spec.field())));
            continue;
        }
        if (!fits(kind, w)) {
            report(row, QStringLiteral("%1: \"%2\" for field \"%3\" is a %4, not a %5")
                                .arg(m_formName, name, QLatin1String(row.spec.field()),
                                     QLatin1String(w->metaObject()->className()), QLatin1String(className(kind))));
            continue;
        }
        if (row.spec.buddyName()) {
            const QString buddyName = QString::fromLatin1(row.spec.buddyName());
            row.buddy = form->findChild<QLineEdit *>(buddyName);
            if (!row.buddy) {
                report(row, QStringLiteral("%1: no line edit \"%2\" beside \"%3\"").arg(m_formName, buddyName, name));
                // A missing buddy disables the whole row, not just the buddy, because the widget
                // has not been assigned yet.
                continue;
            }
        }
        // Assigned only after all checks have passed, and before watch(), which reads it to make
        // the connection.
        row.widget = w;
        watch(row, i);
        if (row.buddy && row.spec.buddyMode() == FieldBuddy::Typed)
            connect(row.buddy, &QLineEdit::editingFinished, this, [this, i] { buddyEdited(i); });
    }
}

// Connects the one signal that tells of a change for the row's kind. Using this object as the
// context ends the connections when the binding is destroyed.
void FieldBinding::watch(Row &row, int index)
{
    auto changed = [this, index] { widgetChanged(index); };
    QWidget *w = row.widget;
    switch (row.spec.kind()) {
    case FieldKind::SpinBox:
        connect(static_cast<QSpinBox *>(w), QOverload<int>::of(&QSpinBox::valueChanged), this, changed);
        break;
    case FieldKind::DoubleSpinBox:
        connect(static_cast<QDoubleSpinBox *>(w), QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                changed);
        break;
    case FieldKind::Slider:
        connect(static_cast<QAbstractSlider *>(w), &QAbstractSlider::valueChanged, this, changed);
        break;
    case FieldKind::ComboIndex:
    case FieldKind::ComboData:
    case FieldKind::ComboText:
        connect(static_cast<QComboBox *>(w), QOverload<int>::of(&QComboBox::currentIndexChanged), this, changed);
        break;
    case FieldKind::CheckBox:
        connect(static_cast<QAbstractButton *>(w), &QAbstractButton::toggled, this, changed);
        break;
    case FieldKind::Switch:
        connect(static_cast<ZNSwitchControl *>(w), &ZNSwitchControl::toggled, this, changed);
        break;
    case FieldKind::LineEdit:
        connect(static_cast<QLineEdit *>(w), &QLineEdit::textChanged, this, changed);
        break;
    case FieldKind::TimeEdit:
    case FieldKind::DateTimeEdit:
        // This signal also fires when only the time part changes, so it serves both kinds.
        connect(static_cast<QDateTimeEdit *>(w), &QDateTimeEdit::dateTimeChanged, this, changed);
        break;
    case FieldKind::Label:
        break;
    }
}

QStringList FieldBinding::problems() const
{
    QStringList all;
    for (const auto &row : m_rows)
        all << row->problems;
    return all;
}

// Finds the first row for a field. When several rows bind the same field, value(), setValue() and
// widget() act on that first one only, while isChanged() looks at all of them.
int FieldBinding::indexOf(const char *field) const
{
    for (int i = 0; i < int(m_rows.size()); ++i) {
        if (std::strcmp(m_rows[size_t(i)]->spec.field(), field) == 0)
            return i;
    }
    return -1;
}

QStringList FieldBinding::fields() const
{
    QStringList names;
    for (const auto &row : m_rows)
        names << QString::fromLatin1(row->spec.field());
    return names;
}

QWidget *FieldBinding::widget(const char *field) const
{
    const int i = indexOf(field);
    return i < 0 ? nullptr : m_rows[size_t(i)]->widget;
}

// Takes the text from the widget rather than from the value that was written, so it shows what the
// widget accepted. If 300 was written to a slider ending at 255, the buddy reads 255. A widget
// value with no record value clears the text.
void FieldBinding::showBuddy(const Row &row)
{
    if (!row.buddy)
        return;
    const QVariant v = row.spec.map().toRecord(readWidget(row.spec.kind(), row.widget));
    const QSignalBlocker quiet(row.buddy);
    row.buddy->setText(v.isValid() ? v.toString() : QString());
}

// Shared by both loads and setValue(). The row must have a widget.
void FieldBinding::showValue(Row &row, const QVariant &recordValue)
{
    const QVariant shown = row.spec.map().toWidget(recordValue);
    {
        const QSignalBlocker quiet(row.widget);
        if (shown.isValid())
            writeWidget(row.spec.kind(), row.widget, shown);
    }
    // Needed because the blocked widget does not trigger widgetChanged(), which otherwise
    // refreshes the buddy.
    showBuddy(row);
}

void FieldBinding::load(const TelvarData &record)
{
    for (auto &r : m_rows) {
        Row &row = *r;
        if (!row.widget)
            continue;
        const telvar::FieldInfo *field = fieldOf(record, row.spec.field());
        if (!field) {
            report(row, QStringLiteral("%1: %2 has no field \"%3\" (widget \"%4\")")
                                .arg(m_formName, record.getClassName(), QLatin1String(row.spec.field()),
                                     QLatin1String(row.spec.widget())));
            continue;
        }
        // The range has to come before the value. If a slider still had 0..100 from an earlier
        // record, a new value of 200 would be cut to 100 before the range grew to 0..255.
        if (row.spec.minField() && row.spec.maxField()) {
            const telvar::FieldInfo *min = fieldOf(record, row.spec.minField());
            const telvar::FieldInfo *max = fieldOf(record, row.spec.maxField());
            auto *slider = qobject_cast<QAbstractSlider *>(row.widget);
            auto *spin = qobject_cast<QSpinBox *>(row.widget);
            // A range problem is reported but does not stop the row: the value is still loaded
            // below, within the range the widget already has.
            if (!min || !max || (!slider && !spin)) {
                report(row, QStringLiteral("%1: no range \"%2\"..\"%3\" for \"%4\"")
                                    .arg(m_formName, QLatin1String(row.spec.minField()),
                                         QLatin1String(row.spec.maxField()), QLatin1String(row.spec.widget())));
            } else {
                const int lo = readField(record, *min).toInt();
                const int hi = readField(record, *max).toInt();
                // A new range can move the current value, and that would otherwise be announced as
                // an edit.
                const QSignalBlocker quiet(row.widget);
                if (slider)
                    slider->setRange(lo, hi);
                else
                    spin->setRange(lo, hi);
                // With a validator set, QLineEdit emits editingFinished only for acceptable input.
                // For 0..255, a typed 300 therefore never reaches buddyEdited().
                if (row.buddy && row.spec.buddyMode() == FieldBuddy::Typed && row.spec.validatesBuddy()) {
                    const QValidator *old = row.buddy->validator();
                    row.buddy->setValidator(new QIntValidator(lo, hi, row.buddy));
                    // The line edit does not delete a validator it is replacing, so without this
                    // each load would leave one more behind.
                    delete old;
                }
            }
        }
        showValue(row, readField(record, *field));
        // Read back from the widget rather than taken from the record. A record value of 300 shown
        // as 255 gives a snapshot of 255, and the row starts out unchanged.
        row.loaded = readWidget(row.spec.kind(), row.widget);
        row.hasLoaded = true;
    }
}

void FieldBinding::load(const std::map<std::string, std::string> &values)
{
    for (auto &r : m_rows) {
        Row &row = *r;
        if (!row.widget)
            continue;
        const auto it = values.find(row.spec.field());
        if (it != values.end())
            showValue(row, QString::fromStdString(it->second));
        else
            showBuddy(row);
        // The snapshot is taken even when the key is absent, so whatever the widget shows at that
        // moment becomes the new unchanged state, including an earlier edit.
        row.loaded = readWidget(row.spec.kind(), row.widget);
        row.hasLoaded = true;
    }
}

// Writes every working row, whether or not it was edited, so a value the widget had cut to its
// range on loading is stored as cut. Labels are left out because they only display.
void FieldBinding::store(TelvarData &record) const
{
    for (const auto &r : m_rows) {
        const Row &row = *r;
        if (!row.widget || row.spec.kind() == FieldKind::Label)
            continue;
        const telvar::FieldInfo *field = fieldOf(record, row.spec.field());
        if (!field) {
            // Recording a problem alters the row's message list, which this const method could not
            // do otherwise. The bound values are not touched.
            const_cast<FieldBinding *>(this)->report(
                    const_cast<Row &>(row), QStringLiteral("%1: %2 has no field \"%3\" (widget \"%4\")")
                                                    .arg(m_formName, record.getClassName(),
                                                         QLatin1String(row.spec.field()),
                                                         QLatin1String(row.spec.widget())));
            continue;
        }
        const QVariant v = row.spec.map().toRecord(readWidget(row.spec.kind(), row.widget));
        // An invalid value means the field is to keep its content, so it is not written and not
        // logged. A field that refuses a value is logged on each attempt but does not appear in
        // problems().
        if (v.isValid() && !writeField(record, *field, v))
            qWarning().noquote() << "FieldBinding:" << m_formName << "cannot store" << v << "in"
                                 << record.getClassName() << row.spec.field();
    }
}

// Values are written as their plain text and keys that are not there yet are added. Keys with no
// row are left alone.
void FieldBinding::store(std::map<std::string, std::string> &values) const
{
    for (const auto &r : m_rows) {
        const Row &row = *r;
        if (!row.widget || row.spec.kind() == FieldKind::Label)
            continue;
        const QVariant v = row.spec.map().toRecord(readWidget(row.spec.kind(), row.widget));
        if (v.isValid())
            values[row.spec.field()] = v.toString().toStdString();
    }
}

QVariant FieldBinding::value(const char *field) const
{
    const int i = indexOf(field);
    if (i < 0 || !m_rows[size_t(i)]->widget)
        return QVariant();
    const Row &row = *m_rows[size_t(i)];
    return row.spec.map().toRecord(readWidget(row.spec.kind(), row.widget));
}

// Because the snapshot is not updated, a value different from the loaded one counts as a change
// afterwards, although fieldChanged is not emitted. An unknown field is ignored.
void FieldBinding::setValue(const char *field, const QVariant &recordValue)
{
    const int i = indexOf(field);
    if (i >= 0 && m_rows[size_t(i)]->widget)
        showValue(*m_rows[size_t(i)], recordValue);
}

// Compares widget values, not record values, so the map plays no part. The loop goes on past an
// unchanged row because another row may bind the same field.
bool FieldBinding::isChanged(const char *field) const
{
    for (const auto &row : m_rows) {
        if (row->widget && row->hasLoaded && std::strcmp(row->spec.field(), field) == 0
            && readWidget(row->spec.kind(), row->widget) != row->loaded)
            return true;
    }
    return false;
}

bool FieldBinding::isChanged() const
{
    return !changedFields().isEmpty();
}

// Works from current values rather than from past signals, so an edit that is undone by hand drops
// out of the list. A field bound by several rows appears once.
QStringList FieldBinding::changedFields() const
{
    QStringList changed;
    for (const auto &row : m_rows) {
        if (row->widget && row->hasLoaded && readWidget(row->spec.kind(), row->widget) != row->loaded) {
            const QString name = QString::fromLatin1(row->spec.field());
            if (!changed.contains(name))
                changed << name;
        }
    }
    return changed;
}

// The snapshot is already in the widget's terms, so it is written directly and not through
// toWidget(). Only the widget's value is restored, not its range.
void FieldBinding::reset()
{
    for (auto &r : m_rows) {
        Row &row = *r;
        if (!row.widget || !row.hasLoaded)
            continue;
        {
            const QSignalBlocker quiet(row.widget);
            writeWidget(row.spec.kind(), row.widget, row.loaded);
        }
        showBuddy(row);
    }
}

// Reads only the two records, so rows without a working widget are compared as well, and what the
// form shows does not matter.
bool FieldBinding::differs(const TelvarData &a, const TelvarData &b) const
{
    // Each record is expected to return the same table object as others of its class, so different
    // addresses mean different classes, whose fields cannot be compared.
    if (&a.fieldTable() != &b.fieldTable())
        return true;
    for (const auto &row : m_rows) {
        const telvar::FieldInfo *field = fieldOf(a, row->spec.field());
        // A name the table does not hold is passed over and does not count as a difference.
        if (field && !field->equal(a, b))
            return true;
    }
    return false;
}

// The buddy is brought up to date before the signal, so a slot that reads the form sees both
// widgets agree.
void FieldBinding::widgetChanged(int index)
{
    const Row &row = *m_rows[size_t(index)];
    showBuddy(row);
    Q_EMIT fieldChanged(QString::fromLatin1(row.spec.field()));
}

// Emits up to two signals: writing the widget leads through widgetChanged() to fieldChanged if its
// value moves, and fieldEdited follows in either case.
void FieldBinding::buddyEdited(int index)
{
    Row &row = *m_rows[size_t(index)];
    if (!row.widget || !row.buddy)
        return;
    // The typed text is a record value, as the buddy shows them. Set
    // without holding signals back: this is the operator's change.
    const QVariant shown = row.spec.map().toWidget(row.buddy->text());
    if (shown.isValid())
        writeWidget(row.spec.kind(), row.widget, shown);
    // Needed even though widgetChanged() does the same, because a widget that already held the
    // value emits nothing. If the widget is at 0 and "abc" is typed with no validator, it stays at
    // 0 and this line puts "0" back in the buddy.
    showBuddy(row);
    Q_EMIT fieldEdited(QString::fromLatin1(row.spec.field()));
}
