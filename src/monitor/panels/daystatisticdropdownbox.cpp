/*
 * Builds the pop-up's widgets by hand, connects the buttons' toggled signals to its slots by
 * object name, and passes them on as the box's own signals. The checked states live in the buttons
 * alone; the two text keys are kept so that a language change can translate them again. popUp
 * places the box by its right edge and fits its size to the texts of the moment.
 */
#include "monitor/panels/daystatisticdropdownbox.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

// The 10 px spacer stands in for the column's side margins, which are set to 0 so that the line
// between the choices can run the full width. The row comes back without a parent; the caller's
// addLayout takes it over.
QHBoxLayout *indentedRow(QWidget *item, const char *name)
{
    auto *row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->addSpacerItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    row->addWidget(item);
    return row;
}

// The box's own size, and the least it pops up at.
constexpr QSize kBoxSize(150, 120);

} // namespace

DayStatisticDropDownBox::DayStatisticDropDownBox(QWidget *parent) : BaseWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("DayStatisticDropDownBox"));
    resize(kBoxSize);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_StyledBackground);
    auto *root = new QVBoxLayout(this);
    root->setObjectName(QStringLiteral("verticalLayout"));
    root->setSpacing(0);
    root->setContentsMargins(0, 0, 0, 0);
    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    // The scroll area takes the focus and the buttons refuse it, so a click on a choice does not
    // pull the focus away and make the owner close the box.
    m_scrollArea->setFocusPolicy(Qt::ClickFocus);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 148, 118);
    contents->setFocusPolicy(Qt::NoFocus);
    auto *column = new QVBoxLayout(contents);
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    int top = 0;
    int bottom = 0;
    column->getContentsMargins(nullptr, &top, nullptr, &bottom);
    column->setContentsMargins(0, top, 0, bottom);
    m_alarm = new QRadioButton(contents);
    m_alarm->setObjectName(QStringLiteral("radioButtonAlarm"));
    m_alarm->setFocusPolicy(Qt::NoFocus);
    // Checked before the slots are connected, so the starting choice is not reported.
    m_alarm->setChecked(true);
    // Sharing a parent with the first radio button is what makes the two exclusive.
    m_personCar = new QRadioButton(contents);
    m_personCar->setObjectName(QStringLiteral("radioButtonPersonCar"));
    m_personCar->setFocusPolicy(Qt::NoFocus);
    auto *line = new QFrame(contents);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    m_autoSwitch = new QCheckBox(contents);
    m_autoSwitch->setObjectName(QStringLiteral("checkBoxAutoSwitch"));
    m_autoSwitch->setFocusPolicy(Qt::NoFocus);
    m_autoSwitch->setChecked(true);
    column->addLayout(indentedRow(m_alarm, "horizontalLayout"));
    column->addLayout(indentedRow(m_personCar, "horizontalLayout_2"));
    column->addWidget(line);
    column->addLayout(indentedRow(m_autoSwitch, "horizontalLayout_3"));
    m_scrollArea->setWidget(contents);
    root->addWidget(m_scrollArea);
    // Matches slots to senders by object name, so the buttons must exist and carry their names by
    // now; a renamed button no longer reaches its slot.
    QMetaObject::connectSlotsByName(this);

    retranslateUi();
    m_autoSwitch->setChecked(true);
}

void DayStatisticDropDownBox::setItemTextKeys(const QString &alarmKey, const QString &personCarKey)
{
    m_alarmKey = alarmKey;
    m_personCarKey = personCarKey;
    retranslateUi();
}

// Passing false does nothing while this choice is the checked one, since an exclusive group keeps
// one button checked; check the other choice instead.
void DayStatisticDropDownBox::setAlarmChecked(bool checked)
{
    m_alarm->setChecked(checked);
}

void DayStatisticDropDownBox::setPersonCarChecked(bool checked)
{
    m_personCar->setChecked(checked);
}

void DayStatisticDropDownBox::setAutoSwitchChecked(bool checked)
{
    m_autoSwitch->setChecked(checked);
}

void DayStatisticDropDownBox::popUp(int right, int top)
{
    // The English texts ("Over-temperature snapshots") are wider than the
    // box's usual 150 px, where a scroll bar would hide their ends; the box
    // takes the room they need up to its right edge's distance from the
    // owner's left. The rows count in the layout only once shown, so the
    // box is measured after.
    show();
    raise();
    QWidget *contents = m_scrollArea->widget();
    contents->layout()->invalidate();
    const QSize needed = contents->minimumSizeHint();
    // With 210 px needed and right at 180 the width is 180 and the box starts at x 0; with right
    // at 400 it is 210 wide and starts at 190.
    const int width = qMax(kBoxSize.width(), qMin(needed.width(), right));
    setGeometry(right - width, top, width, qMax(kBoxSize.height(), needed.height()));
}

void DayStatisticDropDownBox::retranslateUi()
{
    m_alarm->setText(m_alarmKey.isEmpty() ? QString() : AppLanguageTr::translate(m_alarmKey));
    m_personCar->setText(m_personCarKey.isEmpty() ? QString() : AppLanguageTr::translate(m_personCarKey));
    m_autoSwitch->setText(AppLanguageTr::translate(QStringLiteral("TK_AutoSwitch")));
}

// If auto switch was off, turning it on here also emits sig_checkBoxAutoSwitchClicked(true).
void DayStatisticDropDownBox::initForm()
{
    retranslateUi();
    m_autoSwitch->setChecked(true);
}

// A change of choice toggles both radio buttons; passing over the unchecked one gives the owner
// one signal, not two.
void DayStatisticDropDownBox::on_radioButtonAlarm_toggled(bool checked)
{
    if (checked)
        Q_EMIT sig_radioButtonAlarmClicked();
}

void DayStatisticDropDownBox::on_radioButtonPersonCar_toggled(bool checked)
{
    if (checked)
        Q_EMIT sig_radioButtonPersonCarClicked();
}

void DayStatisticDropDownBox::on_checkBoxAutoSwitch_toggled(bool checked)
{
    Q_EMIT sig_checkBoxAutoSwitchClicked(checked);
}
