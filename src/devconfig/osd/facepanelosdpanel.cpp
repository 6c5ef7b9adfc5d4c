/*
 * Moves the face-panel items between their records and the controls, through one binding table per
 * item. load and store both ask item for the table that belongs to a type and position, so the
 * mapping is kept in one place. The format boxes get their entries in retranslateUi, not in the
 * constructor, so that must run before load. The name and date boxes also enable or disable the
 * controls that depend on them.
 */
#include "devconfig/osd/facepanelosdpanel.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/fieldbinding.h"
#include "message/deviceparammessages.h"

#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace facepanelosd {

// The row order that m_cornerChecks, m_cornerEdits and the tables from Corner on all follow. It
// differs from the order of the position numbers; item translates between the two.
const char *const kCorners[][2] = {{"checkBoxFPLeftTop", "lineEditFPLeftTop"},
                                   {"checkBoxFPLeftBottom", "lineEditFPLeftBottom"},
                                   {"checkBoxFPRightTop", "lineEditFPRightTop"},
                                   {"checkBoxFPRightBottom", "lineEditFPRightBottom"}};

// Returns the pointer with its own type, so a control can be created, named and stored in one
// expression. The binding tables refer to these names.
template<class W>
W *named(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// A combo box of entry values by position: a value no entry has selects
// none, and no entry selected reads as 0.
FieldMap entryOf(QComboBox *box)
{
    // Both lambdas look into the box when called, so they see entries that retranslateUi has
    // rebuilt; the box must outlive the map. With the date entries, value 3 selects index 2, and
    // index 2 reads as 3.
    return FieldMap([box](const QVariant &v) { return QVariant(box->findData(v)); },
                    [box](const QVariant &v) {
                        const int index = v.toInt();
                        return index >= 0 ? QVariant(box->itemData(index).toInt()) : QVariant(0);
                    });
}

} // namespace facepanelosd

FacePanelOsdPanel::FacePanelOsdPanel(QWidget *parent) : QWidget(parent)
{
    using facepanelosd::kCorners;
    using facepanelosd::named;
    setObjectName(QStringLiteral("widget_3"));
    auto *panel = new QVBoxLayout(this);
    panel->setSpacing(12);
    auto *show = new QHBoxLayout;
    m_labels[0] = named(new QLabel(this), "labelFPShowSetting");
    m_showName = named(new QCheckBox(this), "checkBoxFPShowName");
    m_showDate = named(new QCheckBox(this), "checkBoxFPShowDate");
    m_showWeek = named(new QCheckBox(this), "checkBoxFPShowWeek");
    show->addWidget(m_labels[0]);
    for (QCheckBox *b : {m_showName, m_showDate, m_showWeek}) {
        // Ticked before the signals are connected, so the follow methods do not run here; the
        // controls they switch start out enabled anyway.
        b->setChecked(true);
        b->setMinimumHeight(30);
        show->addWidget(b);
    }
    panel->addLayout(show);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(12);
    m_labels[1] = named(new QLabel(this), "labelFPChannelName");
    m_name = named(new QLineEdit(this), "lineEditPChannelName");
    m_labels[2] = named(new QLabel(this), "labelFPTimeFormat");
    m_timeFormat = named(new QComboBox(this), "comboBoxFPTimeFormat");
    m_labels[3] = named(new QLabel(this), "labelFPDateFormat");
    m_dateFormat = named(new QComboBox(this), "comboBoxFPDateFormat");
    m_labels[4] = named(new QLabel(this), "labelFPCharSuperposition");
    grid->addWidget(m_labels[1], 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(m_labels[2], 1, 0);
    grid->addWidget(m_timeFormat, 1, 1);
    grid->addWidget(m_labels[3], 2, 0);
    grid->addWidget(m_dateFormat, 2, 1);
    grid->addWidget(m_labels[4], 3, 0);
    for (int i = 0; i < 4; ++i) {
        m_cornerChecks[i] = named(new QCheckBox(this), kCorners[i][0]);
        m_cornerEdits[i] = named(new QLineEdit(this), kCorners[i][1]);
        grid->addWidget(m_cornerChecks[i], 4 + i, 0);
        grid->addWidget(m_cornerEdits[i], 4 + i, 1);
    }
    panel->addLayout(grid);
    connect(m_showName, &QCheckBox::toggled, this, &FacePanelOsdPanel::followShowName);
    connect(m_showDate, &QCheckBox::toggled, this, &FacePanelOsdPanel::followShowDate);

    // Each item needs a table of its own because the items share field names: enable and plainText
    // mean another control for each record.
    m_items[Name] = new FieldBinding(this, {FieldRow("checkBoxFPShowName", "enable", FieldKind::CheckBox),
                                            FieldRow("lineEditPChannelName", "plainText", FieldKind::LineEdit)});
    m_items[Date] = new FieldBinding(
            this, {FieldRow("checkBoxFPShowDate", "enable", FieldKind::CheckBox),
                   FieldRow("comboBoxFPDateFormat", "dateFormat", FieldKind::ComboIndex,
                            facepanelosd::entryOf(m_dateFormat)),
                   FieldRow("comboBoxFPTimeFormat", "timeFormat", FieldKind::ComboIndex,
                            facepanelosd::entryOf(m_timeFormat))});
    m_items[Week] = new FieldBinding(this, {FieldRow("checkBoxFPShowWeek", "enable", FieldKind::CheckBox)});
    for (int c = 0; c < 4; ++c) {
        m_items[Corner + c] = new FieldBinding(this, {FieldRow(kCorners[c][0], "enable", FieldKind::CheckBox),
                                                      FieldRow(kCorners[c][1], "plainText", FieldKind::LineEdit)});
    }

    // One validator serves all five edits and is owned by the panel, as setValidator takes no
    // ownership. It limits what is typed, not text set by code, and an empty edit counts as
    // unfinished rather than wrong, so a text can still be deleted.
    auto *validator = new QRegularExpressionValidator(QRegularExpression(pattern()), this);
    for (QLineEdit *e : {m_name, m_cornerEdits[0], m_cornerEdits[1], m_cornerEdits[2], m_cornerEdits[3]}) {
        // Keeps text composed by an input method out of these edits.
        e->setAttribute(Qt::WA_InputMethodEnabled, false);
        e->setValidator(validator);
    }
}

FacePanelOsdPanel::~FacePanelOsdPanel() = default;

// "_", "-" and "+" stand as literals, so no range of signs slips in.
const QString &FacePanelOsdPanel::pattern()
{
    // Backslashes are doubled for the C++ literal, so the four before the slash stand for one
    // literal backslash. "Gate-1" matches; "Gate 1" does not, because the space is not in the set.
    static const QString pattern = QStringLiteral("^[A-Za-z0-9`~!@#$%^&*()_\\-\\+=<>,.\\\\/]+$");
    return pattern;
}

void FacePanelOsdPanel::retranslateUi()
{
    auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    const char *const labelKeys[] = {"TK_DisplaySet", "TK_ChannelName", "TK_TimeFormat", "TK_DateFormat",
                                     "TK_CharSuperposition"};
    for (int i = 0; i < 5; ++i)
        m_labels[i]->setText(tr(labelKeys[i]));
    m_showName->setText(tr("TK_ShowName"));
    m_showDate->setText(tr("TK_ShowDate"));
    m_showWeek->setText(tr("TK_ShowWeek"));
    // In the order of kCorners, as the index is the corner's row and not its position number.
    const char *const cornerKeys[] = {"TK_ShowLeftTop", "TK_LowLeft", "TK_UpperRight", "TK_LowRight"};
    for (int i = 0; i < 4; ++i)
        m_cornerChecks[i]->setText(tr(cornerKeys[i]));
    const QString y = tr("TK_Year"), m = tr("TK_Month"), d = tr("TK_Day1");
    const QString dates[] = {
        "XXXX-XX-XX(" + y + m + d + ")", "XX-XX-XXXX(" + m + d + y + ")", "XX-XX-XXXX(" + d + m + y + ")",
        "XXXX(" + y + ")XX(" + m + ")XX(" + d + ")", "XX(" + m + ")XX(" + d + ")XXXX(" + y + ")",
        "XX(" + d + ")XX(" + m + ")XXXX(" + y + ")", "XXXX/XX/XX(" + y + m + d + ")", "XX/XX/XXXX(" + m + d + y + ")",
        "XX/XX/XXXX(" + d + m + y + ")",
    };
    // Clearing the box loses the selection, so the chosen value is kept and looked up among the
    // new entries. On the first run there is none: addItem selects the first entry by itself, and
    // the index of -1 from findData undoes that.
    const QVariant dateData = m_dateFormat->currentData();
    m_dateFormat->clear();
    // An entry's value is its index plus one: the first pattern is 1, and XXXX/XX/XX at index 6 is
    // 7.
    for (int i = 0; i < 9; ++i)
        m_dateFormat->addItem(dates[i], i + 1);
    m_dateFormat->setCurrentIndex(m_dateFormat->findData(dateData));
    const QVariant timeData = m_timeFormat->currentData();
    m_timeFormat->clear();
    m_timeFormat->addItem(tr("TK_12HourFormat"), 1);
    m_timeFormat->addItem(tr("TK_24HourFormat"), 2);
    m_timeFormat->setCurrentIndex(m_timeFormat->findData(timeData));
}

void FacePanelOsdPanel::load(const std::vector<TelvarOSD> &items)
{
    for (const TelvarOSD &o : items) {
        // An unknown type or corner position gives null and is skipped. An item missing from the
        // list leaves its controls as they were.
        if (FieldBinding *binding = item(o.get_type(), o.get_position()))
            binding->load(o);
    }
    // toggled fires only when a tick changes, so a load that leaves the boxes as they were would
    // not update the dependent controls without these calls.
    followShowName(m_showName->isChecked());
    followShowDate(m_showDate->isChecked());
}

// position 0 left-top, 1 right-top, 2 left-bottom, 3 right-bottom; the
// corner rows are left-top, left-bottom, right-top, right-bottom.
FieldBinding *FacePanelOsdPanel::item(int type, int position) const
{
    // Position 1, right-top, gives row 2 and so m_items[Corner + 2], the table built from
    // kCorners[2].
    static const int cornerOf[] = {0, 2, 1, 3};
    switch (type) {
    case 1:
        return m_items[Name];
    case 4:
        return m_items[Date];
    case 8:
        return m_items[Week];
    case 5:
        return position >= 0 && position <= 3 ? m_items[Corner + cornerOf[position]] : nullptr;
    default:
        return nullptr;
    }
}

// The seven items in the panel's order: name, time and date, week at
// position 4, then the four corners. Each item starts from the one before
// (the panel ignores the fields an item's type does not use).
void FacePanelOsdPanel::store(std::vector<TelvarOSD> *out) const
{
    TelvarOSD o;
    o.set_position(4);
    for (const int type : {1, 4, 8}) {
        o.set_type(type);
        // The result needs no null check: types 1, 4 and 8 have a table whatever the position, and
        // type 5 below has one for each position from 0 to 3.
        item(type, 4)->store(o);
        out->push_back(o);
    }
    o.set_type(5);
    // Counts positions, not rows, so right-top is written before left-bottom.
    for (int position = 0; position < 4; ++position) {
        o.set_position(position);
        item(5, position)->store(o);
        out->push_back(o);
    }
}

void FacePanelOsdPanel::followShowName(bool checked)
{
    m_name->setEnabled(checked);
}

// The week depends on the date box too. It is only disabled, so its tick is still there when the
// date is switched on again.
void FacePanelOsdPanel::followShowDate(bool checked)
{
    m_showWeek->setEnabled(checked);
    m_dateFormat->setEnabled(checked);
    m_timeFormat->setEnabled(checked);
}
