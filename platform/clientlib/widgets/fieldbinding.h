#pragma once

// The binding table of a parameter form: one row per field, naming the
// widget (its object name under the form), the record's field, how the
// widget shows a value and, where the two differ, how a widget value maps
// to a record value. The binding copies record -> widgets (load) and
// widgets -> record (store), tells which fields the operator changed since
// the load, and puts the loaded values back (reset).
//
//   const std::vector<FieldRow> rows = {
//       FieldRow("BrightnessSlider", "brightness", FieldKind::Slider)
//               .range("brightnessMin", "brightnessMax").buddy("BrightnessValue"),
//       FieldRow("WBModeComboBox", "wbMode", FieldKind::ComboIndex, FieldMap::pairs({{5, 9}})),
//       FieldRow("TwoDCheckBox", "nr2dEnable", FieldKind::CheckBox, FieldMap::flagUnlessOff(2, 0)),
//   };
//   m_image = new FieldBinding(this, rows);
//   m_image->load(record.imageParam);        // the widgets' signals held back
//   connect(m_image, &FieldBinding::fieldChanged, this, [this] { ... });
//   m_image->store(request.imageParam);
//
// Records are found by field name through their field table (TELVAR_FIELD),
// so no form writes getters or setters per field; forms whose record is a
// list of (key, text) pairs bind the keys the same way.
//
// A row whose widget is missing or of another class than its kind needs, or
// whose field the record does not declare, is reported once by problems()
// (and the log) and skipped; the other rows work on.

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWidget;
class TelvarData;

enum class FieldKind {
    SpinBox,       // QSpinBox: int
    DoubleSpinBox, // QDoubleSpinBox: double
    Slider,        // QAbstractSlider (slider, dial, scroll bar): int
    ComboIndex,    // QComboBox: the current index (-1 none)
    ComboData,     // QComboBox: the current item's data; a value no item has keeps the selection
    ComboText,     // QComboBox: the current text; a text no item has keeps the selection
    CheckBox,      // QAbstractButton, checkable: bool
    Switch,        // ZNSwitchControl: bool
    LineEdit,      // QLineEdit: text
    TimeEdit,      // QTimeEdit: QTime
    DateTimeEdit,  // QDateTimeEdit: QDateTime
    Label,         // QLabel: text, shown only (never changed by the operator)
};

// Widget value <-> record value. Either direction may answer an invalid
// QVariant, "no value": that side is then left as it is (a record value the
// form cannot show keeps the widget's, a widget value with no record value
// keeps the record's field).
class FieldMap
{
public:
    using Convert = std::function<QVariant(const QVariant &)>;

    // The same value on both sides.
    FieldMap() = default;
    FieldMap(Convert toWidget, Convert toRecord);

    // Listed pairs (widget value, record value); values not listed pass
    // through unchanged, e.g. a combo index <-> a device's enumeration whose
    // codes match the positions but one.
    static FieldMap pairs(std::vector<std::pair<QVariant, QVariant>> widgetRecord);
    // Listed pairs only: a value not listed is no value.
    static FieldMap only(std::vector<std::pair<QVariant, QVariant>> widgetRecord);
    // record = widget + add (a combo index of codes numbered from 1).
    static FieldMap offset(int add);
    // record = widget * factor; the widget's value is rounded for integer widgets.
    static FieldMap scale(double factor);
    // A bool widget: on when the record holds on, written as on or off.
    static FieldMap flag(const QVariant &on, const QVariant &off);
    // A bool widget: off when the record holds off (any other value is on),
    // written as on or off.
    static FieldMap flagUnlessOff(const QVariant &on, const QVariant &off);
    // A whole number shown as text; a text that is no number reads as 0.
    static FieldMap integerText();
    // A time edit over minutes since midnight.
    static FieldMap minutesOfDay();
    // A time edit over text in format (e.g. "HH:mm").
    static FieldMap timeText(const QString &format);

    QVariant toWidget(const QVariant &recordValue) const;
    QVariant toRecord(const QVariant &widgetValue) const;

private:
    Convert m_toWidget;
    Convert m_toRecord;
};

// A line edit beside a slider or spin box: it shows the row's value and,
// when typed, sets it on editingFinished.
enum class FieldBuddy {
    Shows, // shows the value only
    Typed, // shows it, and a typed value (text that is no number reads as 0) moves the widget
};

class FieldRow
{
public:
    FieldRow(const char *widget, const char *field, FieldKind kind, FieldMap map = {});

    // A line edit that shows the value (of a slider, spin box, dial): the
    // record value's text.
    FieldRow &buddy(const char *lineEdit, FieldBuddy mode = FieldBuddy::Typed);
    // The widget's range from two fields of the same record, set before the
    // value at each load; with a typed buddy, the buddy accepts that range
    // only, unless validateBuddy is false.
    FieldRow &range(const char *minField, const char *maxField, bool validateBuddy = true);

    const char *widget() const { return m_widget; }
    const char *field() const { return m_field; }
    FieldKind kind() const { return m_kind; }
    const FieldMap &map() const { return m_map; }
    const char *buddyName() const { return m_buddy; }
    FieldBuddy buddyMode() const { return m_buddyMode; }
    const char *minField() const { return m_min; }
    const char *maxField() const { return m_max; }
    bool validatesBuddy() const { return m_validateBuddy; }

private:
    const char *m_widget;
    const char *m_field;
    FieldKind m_kind;
    FieldMap m_map;
    const char *m_buddy = nullptr;
    FieldBuddy m_buddyMode = FieldBuddy::Typed;
    const char *m_min = nullptr;
    const char *m_max = nullptr;
    bool m_validateBuddy = true;
};

class FieldBinding : public QObject
{
    Q_OBJECT
public:
    // The widgets are looked up under form now, by object name; the binding
    // is a child of form unless given another parent.
    FieldBinding(QWidget *form, std::vector<FieldRow> rows, QObject *parent = nullptr);
    ~FieldBinding() override;

    // One line per row that does not work: the widget or the buddy missing
    // or of the wrong class, a field the record lacks. Empty when all work.
    QStringList problems() const;

    // Record -> widgets, with the widgets' signals held back; what the
    // widgets then show becomes the loaded state. Fields the record lacks
    // are reported and skipped.
    void load(const TelvarData &record);
    // A record of (key, text) pairs: a key it lacks leaves its widget as it is.
    void load(const std::map<std::string, std::string> &values);
    // Widgets -> record: every bound field (a field whose map answers no
    // value keeps the record's).
    void store(TelvarData &record) const;
    void store(std::map<std::string, std::string> &values) const;

    // The record value the field's widget shows now (invalid: no such row,
    // or no value).
    QVariant value(const char *field) const;
    // Shows a record value in the field's widget, signals held back; the
    // loaded state stays.
    void setValue(const char *field, const QVariant &recordValue);

    // The widgets differ from what the last load put in them (rows not
    // loaded yet count as unchanged).
    bool isChanged() const;
    bool isChanged(const char *field) const;
    QStringList changedFields() const;
    // The loaded values back in the widgets, signals held back (rows not
    // loaded yet stay as they are).
    void reset();

    // Whether two records of the same class differ in a bound field
    // (compared by the field table, as the record's own equality does).
    bool differs(const TelvarData &a, const TelvarData &b) const;
    // The field's widget (null when its row does not work).
    QWidget *widget(const char *field) const;
    QStringList fields() const;

Q_SIGNALS:
    // A bound widget changed outside a load, reset or setValue: the
    // operator's edit (a buddy's typed value included), or the page's own
    // change of the widget; a page rebuilding a list blocks the binding's
    // signals meanwhile.
    void fieldChanged(const QString &field);
    // A typed buddy finished editing: its widget took the value (changed or
    // not), for forms that write a typed value at once.
    void fieldEdited(const QString &field);

private:
    struct Row;
    void resolve(QWidget *form);
    void watch(Row &row, int index);
    void showValue(Row &row, const QVariant &recordValue);
    void showBuddy(const Row &row);
    void widgetChanged(int index);
    void buddyEdited(int index);
    int indexOf(const char *field) const;
    void report(Row &row, const QString &problem);

    std::vector<std::unique_ptr<Row>> m_rows;
    QString m_formName;
};
