/*
 * Edits one voice-broadcast strategy: the person groups it covers, what is spoken and the weekly
 * times. The full record is held in m_held; setStrategy spreads it over the widgets, and
 * getStrategy copies it back and overwrites the parts the widgets show, so fields without a widget
 * survive the round trip. The same form serves strangers and registered persons with different
 * rows visible. Set the stranger mode first, then the group nodes, then the other tabs' groups and
 * last the strategy, because each step reads what the earlier ones left.
 */
#include "ai/live/speechconfigwidget.h"
#include "common/scheduleperiods.h"

#include "clientlib/ailive/livespeech.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/scheduletime.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "common/zntreeviewsimplify.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <algorithm>

namespace {

// Records store switches as 2 and 1, not as a bool. Any other value, such as 0, loads as unchecked
// and is written back as 1.
constexpr int kOn = 2;
constexpr int kOff = 1;
// The order is tied to the item data set in initForm: the entry at index 0 stands for type 1, the
// one at index 2 for type 3.
const char *const kTempItems[] = {"TK_AllTempSpeech", "TK_OverTempSpeech", "TK_AbnormalTemp"};

int onOff(const QCheckBox *box)
{
    return box->isChecked() ? kOn : kOff;
}

bool contains(const std::vector<int> &ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

SpeechConfigWidget::SpeechConfigWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("SpeechConfigWidget"));
    resize(638, 484);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(15, 20, 15, 0);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(20);
    grid->setContentsMargins(30, 0, 30, 0);
    outer->addLayout(grid, 0, 0);
    outer->setRowStretch(1, 1);

    const auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    const auto check = [this](const char *name) {
        auto *c = new QCheckBox(this);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    m_faceLabel = label("personFaceLabel");
    m_tree = new ZNTreeViewSimplify(this);
    m_tree->setObjectName(QStringLiteral("treeViewPersonGroup"));
    m_tree->setMinimumHeight(180);
    grid->addWidget(m_faceLabel, 0, 0, Qt::AlignTop);
    grid->addWidget(m_tree, 0, 1, 1, 3);
    m_speechLabel = label("speechLabel");
    m_name = check("nameCheckBox");
    m_time = check("timeCheckBox");
    m_temp = check("tempCheckBox");
    m_tempBox = new QComboBox(this);
    m_tempBox->setObjectName(QStringLiteral("tempComboBox"));
    m_tempBox->setMinimumSize(80, 30);
    auto *tempRow = new QHBoxLayout;
    tempRow->addWidget(m_temp);
    tempRow->addWidget(m_tempBox);
    grid->addWidget(m_speechLabel, 1, 0);
    grid->addWidget(m_name, 1, 1);
    grid->addWidget(m_time, 1, 2);
    grid->addLayout(tempRow, 1, 3);
    m_speechLabel2 = label("speechLabel_2");
    m_temp2 = check("tempCheckBox_2");
    m_tempBox2 = new QComboBox(this);
    m_tempBox2->setObjectName(QStringLiteral("tempComboBox_2"));
    m_tempBox2->setMinimumSize(150, 30);
    m_content = check("contentCheckBox");
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("lineEdit"));
    m_text->setMinimumSize(150, 30);
    m_text->setMaximumWidth(180);
    auto *row2 = new QHBoxLayout;
    row2->addWidget(m_temp2);
    row2->addWidget(m_tempBox2);
    row2->addWidget(m_content);
    row2->addWidget(m_text);
    row2->addStretch();
    grid->addWidget(m_speechLabel2, 2, 0);
    grid->addLayout(row2, 2, 1, 1, 3);
    m_timeLabel = label("speechTimeLabel");
    m_timeButton = new QPushButton(this);
    m_timeButton->setObjectName(QStringLiteral("timePushButton"));
    m_timeButton->setMinimumSize(130, 30);
    m_timeButton->setMaximumWidth(150);
    grid->addWidget(m_timeLabel, 3, 0);
    grid->addWidget(m_timeButton, 3, 1);
    connect(m_timeButton, &QPushButton::clicked, this, &SpeechConfigWidget::on_timePushButton_clicked);
    // Has to come last, since it works on widgets created above.
    initForm();
}

void SpeechConfigWidget::initForm()
{
    for (QComboBox *box : {m_tempBox, m_tempBox2}) {
        box->clear();
        // Items are added without text but with their type value; retranslateUi, called at the
        // end, fills in the texts and so needs the items to exist.
        for (int i = 0; i < 3; ++i)
            box->addItem(QString(), i + 1);
    }
    // The second row belongs to strangers, so the form starts out as a registered-person form.
    m_temp2->hide();
    m_tempBox2->hide();
    m_speechLabel2->hide();
    retranslateUi();
}

void SpeechConfigWidget::retranslateUi()
{
    m_faceLabel->setText(AppLanguageTr::translate("TK_FaceLib"));
    m_speechLabel->setText(AppLanguageTr::translate("TK_Speech"));
    m_speechLabel2->setText(AppLanguageTr::translate("TK_Speech"));
    m_name->setText(AppLanguageTr::translate("TK_Name"));
    m_time->setText(AppLanguageTr::translate("TK_Time"));
    m_timeLabel->setText(AppLanguageTr::translate("TK_SpeechTime"));
    m_timeButton->setText(AppLanguageTr::translate("TK_TimeSet"));
    for (QComboBox *box : {m_tempBox, m_tempBox2})
        for (int i = 0; i < 3; ++i)
            box->setItemText(i, AppLanguageTr::translate(QLatin1String(kTempItems[i])));
    // The speech text is rebuilt from the held record, because what is shown may depend on the
    // language.
    m_text->setText(LiveSpeech::shownSpeech(m_held.get_speech_content()));
}

void SpeechConfigWidget::setStrangerMode(bool stranger)
{
    m_stranger = stranger;
    m_name->setVisible(!stranger);
    m_time->setVisible(!stranger);
    m_speechLabel->setVisible(!stranger);
    m_temp->setVisible(!stranger);
    m_tempBox->setVisible(!stranger);
    m_speechLabel2->setVisible(stranger);
    m_temp2->setVisible(stranger);
    m_tempBox2->setVisible(stranger);
    // Strangers are not tied to a choice of groups, so the tree is display only; its checks are
    // still collected on saving.
    m_tree->setEnabled(!stranger);
}

// Replaces the whole tree. In stranger mode every node starts checked, which is why the mode must
// be set before this call.
void SpeechConfigWidget::setPersonGroupNodes(const QVector<NODE> &nodes)
{
    m_tree->clearItemData();
    m_tree->showToolTip(true);
    m_tree->setCheckable(true);
    QVector<NODE> shown = nodes;
    if (m_stranger)
        for (NODE &n : shown) {
            n.checked = true;
            n.enabled = true;
        }
    if (!shown.isEmpty()) {
        m_tree->appendItemData(shown, true);
        m_tree->expandTopLevel();
    }
    m_tree->setDropFlag(true);
    m_tree->setSelectedRowsFlag(false);
}

// Kept only until the next setStrategy, which uses the ids and then clears them.
void SpeechConfigWidget::setOtherTabGroupIds(const std::vector<int> &ids)
{
    m_otherGroups = ids;
}

// A value without an item, such as an unset one, leaves the current choice as it is.
void SpeechConfigWidget::selectData(QComboBox *box, int value)
{
    const int index = box->findData(value);
    if (index >= 0)
        box->setCurrentIndex(index);
}

void SpeechConfigWidget::setStrategy(const ST_MSGVoiceBroadcastStrategy &s, int mode)
{
    m_name->setChecked(s.get_show_name() == kOn);
    m_time->setChecked(s.get_show_time() == kOn);
    m_content->setChecked(s.get_show_content() == kOn);
    // Both temperature rows are filled whatever the mode; getStrategy later reads the one that
    // belongs to the mode.
    m_temp->setChecked(s.get_show_temperature() == kOn);
    m_temp2->setChecked(s.get_show_temperature() == kOn);
    selectData(m_tempBox, s.get_temperature_type());
    selectData(m_tempBox2, s.get_temperature_type());
    m_text->setText(LiveSpeech::shownSpeech(s.get_speech_content()));
    m_held = s;
    applyGroupChecks(s.get_personGroupIds(), mode);
}

// Works on the nodes already in the tree. Take nodes 3, 5 and 7 on a registered tab. In mode 1
// with own group 3 and group 5 on another tab, 3 is checked, 5 is unchecked and locked, and 7 is
// unchecked but free. In another mode with groups 3 and 5 passed in, both are unchecked and
// locked, and 7 is checked and free.
void SpeechConfigWidget::applyGroupChecks(const std::vector<int> &groups, int mode)
{
    QVector<NODE> nodes;
    m_tree->getAllItemData(nodes);
    for (NODE &n : nodes) {
        const bool own = contains(groups, n.id);
        if (mode == 1) {
            // A stranger strategy with an empty group list counts as covering all groups.
            if (own || (m_stranger && groups.empty())) {
                n.checked = true;
                n.enabled = true;
            } else if (contains(m_otherGroups, n.id)) {
                // A group used by another tab is locked, so that two tabs cannot both claim it.
                n.checked = false;
                n.enabled = false;
            } else {
                n.checked = false;
                n.enabled = true;
            }
        } else if (own) {
            // A new tab is given the other tabs' groups: they are not its own.
            n.checked = m_stranger;
            n.enabled = false;
        } else {
            n.checked = true;
            n.enabled = true;
        }
    }
    m_tree->updateNode(nodes);
    // The ids hold for one load only, so the caller must set them again before the next mode 1
    // load.
    m_otherGroups.clear();
}

// Appends to the list without clearing it; getStrategy empties it first.
void SpeechConfigWidget::collectCheckedGroupIds(std::vector<int> &ids) const
{
    QVector<NODE> checked;
    m_tree->getItemDataChecked(checked);
    for (const NODE &n : checked)
        ids.push_back(n.id);
}

bool SpeechConfigWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    // The text matters only while its check box is on, so an empty text passes when the content is
    // not spoken.
    if (edit != m_text || !m_content->isChecked())
        return true;
    const QString text = m_text->text();
    if (text.isEmpty()) {
        errorText += AppLanguageTr::translate("TK_SpeechNotEmpty");
        return false;
    }
    QString message;
    if (APPTextValidator::isStringWithSpecialChar(text, message)) {
        errorText += message;
        return false;
    }
    if (!APPTextValidator::isStringLengthValid(text, message, 0, kMaxSpeechLength)) {
        errorText += message;
        return false;
    }
    return true;
}

// On a failed check it returns false before out is touched, so the caller's record stays as it
// was.
bool SpeechConfigWidget::getStrategy(ST_MSGVoiceBroadcastStrategy &out)
{
    if (!verifyLineEditText(m_text))
        return false;
    out = m_held;
    out.personGroupIds.clear();
    collectCheckedGroupIds(out.personGroupIds);
    // Without an editor the times were never opened, and the segments copied from the held record
    // stand.
    if (m_schedule) {
        ScheduleTimeParam shown;
        m_schedule->getScheduleTime(shown);
        // The editor counts its weekdays differently from the record; this undoes the
        // fromSundayWeek conversion made when the editor is filled.
        const ScheduleTimeParam param = ScheduleTimeWidget::toSundayWeek(shown);
        out.timeSegments = scheduleperiods::segmentsOf(param.getScheduleTimeList(), &StrategyTimeSegment::week_day,
                                                       &StrategyTimeSegment::start_time, &StrategyTimeSegment::end_time);
    }
    // On a stranger tab the name and time boxes are hidden but still hold what setStrategy loaded,
    // so those values are written back.
    out.show_name = onOff(m_name);
    out.show_content = onOff(m_content);
    out.speech_content = m_text->text().toStdString();
    out.show_time = onOff(m_time);
    if (m_stranger) {
        out.show_temperature = onOff(m_temp2);
        out.temperature_type = m_tempBox2->currentData().toInt();
    } else {
        out.show_temperature = onOff(m_temp);
        out.temperature_type = m_tempBox->currentData().toInt();
    }
    return true;
}

// Null until the time button has been pressed for the first time.
ScheduleTimeWidget *SpeechConfigWidget::scheduleEditor() const
{
    return m_schedule.data();
}

// Swaps the held record without touching the widgets. The next getStrategy starts from it, and the
// time button reads its segments.
void SpeechConfigWidget::keepStrategy(const ST_MSGVoiceBroadcastStrategy &strategy)
{
    m_held = strategy;
}

void SpeechConfigWidget::on_timePushButton_clicked()
{
    if (!m_schedule)
        m_schedule = new ScheduleTimeWidget(this);
    QVector<ScheduleTime> list;
    for (const StrategyTimeSegment &seg : m_held.get_timeSegments()) {
        ScheduleTime t;
        t.setWeekDay(seg.get_week_day());
        // A negative conversion result is raised to 0 before the cast, as -1 would otherwise turn
        // into 4294967295.
        t.setStartTime(quint32(std::max(0, ScheduleTime::timeFormatConvert(QString::fromStdString(seg.get_start_time())))));
        t.setEndTime(quint32(std::max(0, ScheduleTime::timeFormatConvert(QString::fromStdString(seg.get_end_time())))));
        list.append(t);
    }
    ScheduleTimeParam param;
    param.setScheduleTimeList(list);
    // The editor is filled from the held record on each press, before it is shown.
    m_schedule->setScheduleTime(ScheduleTimeWidget::fromSundayWeek(param));
    m_schedule->showZNDialog();
}
