/*
 * Builds, fills and reads back the controls that the strategy forms share. A form calls
 * startLayout, adds its own rows and ends with finishLayout, because the later steps place widgets
 * the first one creates. A stored strategy enters through loadShared and leaves through
 * finishRead; in between, the widgets hold the state together with the duration table and the
 * schedule. Port count and mail strategies may arrive before or after the strategy, since their
 * setters consult the kept copy of it. The tree differs: loadShared only notes the library ids,
 * and the caller rebuilds.
 */
#include "ai/strategy/comparestrategytab.h"
#include "common/scheduleperiods.h"

#include "ai/strategy/cellwidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/scheduletimewidget.h"
#include "common/zntreeviewsimplify.h"
#include "dm/linkagerecords.h"

#include <QtGui/QIntValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>

#include <algorithm>

namespace {
// Port n is cell n - 1 and bit n - 1 of the port mask, so this count also bounds the mask bits the
// form reads and writes: 0 to 15.
constexpr int kCells = 16;
constexpr int kDefaultDurationMs = 5000;
constexpr int kMaxDurationMs = 999999;
} // namespace

CompareStrategyTab::CompareStrategyTab(const Names &names, QWidget *parent)
    : BaseWidget(parent)
    , m_names(names)
{
}

CompareStrategyTab::~CompareStrategyTab() = default;

QVBoxLayout *CompareStrategyTab::startLayout(int width, int height)
{
    setWindowTitle(QStringLiteral("Form"));
    resize(width, height);
    // Has to come first: the label, tree and tip placed below are null until it has run.
    buildShared();
    auto *top = new QVBoxLayout(this);
    top->setSpacing(12);
    auto *libraries = new QHBoxLayout;
    libraries->addWidget(m_libraryLabel, 0, Qt::AlignTop);
    libraries->addWidget(m_tree, 1);
    top->addLayout(libraries, 1);
    auto *tip = new QHBoxLayout;
    tip->setContentsMargins(170, 0, 0, 0);
    tip->addWidget(m_labelTip);
    top->addLayout(tip);
    return top;
}

// Takes three grid rows, so the caller's next free row is row + 3. With row 2 the cells go to rows
// 2 and 3 and the duration controls to row 4. The empty column 4 takes the spare width and keeps
// the duration controls together at the left.
void CompareStrategyTab::addPortRows(QGridLayout *grid, int row)
{
    grid->addWidget(m_ioBox, row, 0);
    grid->addWidget(m_cellRow1, row, 1, 1, 4);
    grid->addWidget(m_cellRow2, row + 1, 1, 1, 4);
    grid->addWidget(m_labelDuration, row + 2, 0);
    grid->addWidget(m_durationCombo, row + 2, 1);
    grid->addWidget(m_durationEdit, row + 2, 2);
    grid->addWidget(m_labelMillisecond, row + 2, 3);
    grid->setColumnStretch(4, 1);
}

void CompareStrategyTab::finishLayout(QVBoxLayout *top)
{
    auto *defence = new QHBoxLayout;
    defence->addWidget(m_labelDefenceTime);
    defence->addWidget(m_defenceButton);
    defence->addStretch(1);
    top->addLayout(defence);
    // Connects on_pushButtonDefenceTime_clicked by matching its name to the button's object name,
    // so the button must exist and be named by now. Renaming either one breaks the link without a
    // compile error, and a second call would make the slot run twice per click.
    QMetaObject::connectSlotsByName(this);
}

void CompareStrategyTab::buildShared()
{
    m_libraryLabel = new QLabel(this);
    m_libraryLabel->setObjectName(QLatin1String(m_names.libraryLabel));
    m_tree = new ZNTreeViewSimplify(this);
    m_tree->setObjectName(QLatin1String(m_names.tree));
    m_tree->setMinimumHeight(140);
    m_labelTip = new QLabel(this);
    m_labelTip->setObjectName(QStringLiteral("labelTip"));
    m_labelTip->setEnabled(false);

    m_mailBox = new QCheckBox(this);
    m_mailBox->setObjectName(QLatin1String(m_names.mailBox));
    m_mailCombo = new QComboBox(this);
    m_mailCombo->setObjectName(QLatin1String(m_names.mailCombo));
    m_mailCombo->setMinimumWidth(160);
    m_mailCombo->setMaximumHeight(28);
    // Stays disabled until setMailStrategies brings at least one strategy to choose.
    m_mailBox->setEnabled(false);

    m_ioBox = new QCheckBox(this);
    m_ioBox->setObjectName(QLatin1String(m_names.ioBox));
    m_cellRow1 = new QWidget(this);
    m_cellRow1->setObjectName(QStringLiteral("widget"));
    m_cellRow2 = new QWidget(this);
    m_cellRow2->setObjectName(QStringLiteral("widget_2"));
    auto *row1 = new QHBoxLayout(m_cellRow1);
    auto *row2 = new QHBoxLayout(m_cellRow2);
    for (auto *row : {row1, row2}) {
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(6);
    }
    for (int i = 0; i < kCells; ++i) {
        auto *cell = new CellWidget(i < 8 ? m_cellRow1 : m_cellRow2);
        cell->setObjectName(QLatin1String(m_names.cellPrefix) + QString::number(i + 1));
        cell->setText(QString::number(i + 1));
        // An explicit hide marks a port the camera does not offer. applyPortMask and writeShared
        // test isHidden, not isVisible, because a cell in a tab that is not in front is invisible
        // without being hidden.
        cell->hide();
        (i < 8 ? row1 : row2)->addWidget(cell);
        m_cells.append(cell);
    }
    row1->addStretch(1);
    // Owned by the row's layout once added; the member is kept so that setIoPortCount can resize
    // it.
    m_rowSpacer = new QSpacerItem(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    row2->addItem(m_rowSpacer);
    row2->addStretch(1);

    m_labelDuration = new QLabel(this);
    m_labelDuration->setObjectName(QStringLiteral("labelDuration"));
    m_labelDuration->setAlignment(Qt::AlignCenter);
    m_durationCombo = new QComboBox(this);
    m_durationCombo->setObjectName(QStringLiteral("comboBoxDuration"));
    m_durationCombo->setMaximumHeight(28);
    m_durationEdit = new QLineEdit(this);
    m_durationEdit->setObjectName(QStringLiteral("lineEditDuration"));
    m_durationEdit->setMaximumHeight(28);
    // An empty field or a 0 still counts as unfinished input that can stay in the field, so
    // durationAcceptable tests the range again. editingFinished is not sent for such text, and the
    // table keeps the port's last acceptable time.
    m_durationEdit->setValidator(new QIntValidator(1, kMaxDurationMs, m_durationEdit));
    m_labelMillisecond = new QLabel(this);
    m_labelMillisecond->setObjectName(QStringLiteral("labelMillisecond"));
    for (QWidget *w : {static_cast<QWidget *>(m_labelDuration), static_cast<QWidget *>(m_durationCombo),
                       static_cast<QWidget *>(m_durationEdit), static_cast<QWidget *>(m_labelMillisecond)})
        w->hide();
    connect(m_durationCombo, QOverload<const QString &>::of(&QComboBox::currentIndexChanged), this,
            &CompareStrategyTab::slot_ioDurationComboxChanged);
    connect(m_durationEdit, &QLineEdit::editingFinished, this, &CompareStrategyTab::slot_ioDurationLineEditFinished);

    m_labelDefenceTime = new QLabel(this);
    m_labelDefenceTime->setObjectName(QStringLiteral("labelDefenceTime"));
    m_defenceButton = new QPushButton(this);
    m_defenceButton->setObjectName(QStringLiteral("pushButtonDefenceTime"));
    m_defenceButton->setMinimumSize(90, 28);
    AppStyleHelper::updateWidgetStyle(m_defenceButton, AppStyleHelper::StyleButtonNormal);

    // The whole week until a stored strategy says otherwise.
    QVector<ScheduleTime> week;
    for (int day = 0; day < 7; ++day)
        week.append(ScheduleTime(day, 0, 86400));
    m_schedule.setScheduleTimeList(week);
    m_scheduleWidget = new ScheduleTimeWidget(this);
    m_scheduleWidget->setObjectName(QStringLiteral("scheduleTimeWidget"));
    m_scheduleWidget->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_scheduleWidget->hide();
    // m_schedule is kept as a Sunday week, and the widget gets a converted copy. Whatever passes
    // between the two must be converted, here and in loadShared on the way in, in slot_SaveTime on
    // the way back.
    m_scheduleWidget->setScheduleTime(ScheduleTimeWidget::fromSundayWeek(m_schedule));
    connect(m_scheduleWidget, &ScheduleTimeWidget::signal_SaveTime, this, &CompareStrategyTab::slot_SaveTime);
}

// Measures all captions before setting any. With least 130, hints of 96 and 152 give both captions
// 152, while 96 and 110 give both 130.
void CompareStrategyTab::fitCaptions(std::initializer_list<QLabel *> captions, int least)
{
    int width = least;
    for (QLabel *caption : captions)
        width = std::max(width, caption->sizeHint().width());
    for (QLabel *caption : captions)
        caption->setFixedWidth(width);
}

void CompareStrategyTab::retranslateShared(const char *libraryKey)
{
    m_libraryLabel->setText(AppLanguageTr::translate(libraryKey));
    m_labelTip->setText(AppLanguageTr::translate("TK_RightClickMultiple"));
    m_mailBox->setText(AppLanguageTr::translate("TK_SendMail"));
    m_ioBox->setText(AppLanguageTr::translate("TK_IOOutput"));
    m_labelDuration->setText(AppLanguageTr::translate("TK_Duration"));
    m_labelMillisecond->setText(AppLanguageTr::translate("TK_Millisecond"));
    m_labelDefenceTime->setText(AppLanguageTr::translate("TK_DefenceTime"));
    m_defenceButton->setText(AppLanguageTr::translate("TK_DefenceTime"));
    // Must follow the setText calls, as the widths come from the texts of the current language.
    fitCaptions({m_libraryLabel, m_labelDefenceTime}, 130);
    m_durationEdit->setPlaceholderText(AppLanguageTr::translate("TK_InvalidTime"));
}

// From here on finishRead reports the strategy as not new and writes this id into the result.
void CompareStrategyTab::markStored(int id)
{
    m_new = false;
    m_id = id;
    m_strategy.id = id;
}

void CompareStrategyTab::setLibraries(const QVector<NODE> &nodes)
{
    m_libraries = nodes;
    rebuildTree(m_expandAll);
}

// Works out the ticks from m_new and m_libraryIds, not from the old tree, so ticks the user made
// since are lost. A new strategy starts with every library ticked. A stored one with ids 3 and 7
// gets those two ticked and library 5 unticked.
void CompareStrategyTab::rebuildTree(bool expandAll)
{
    m_expandAll = expandAll;
    m_tree->clearItemData();
    m_tree->showToolTip(true);
    m_tree->setCheckable(true);
    // Works on a copy, so that m_libraries keeps the enabled flags as they were handed in for the
    // next rebuild.
    QVector<NODE> nodes = m_libraries;
    for (NODE &n : nodes) {
        if (m_new) {
            n.checked = true;
            n.enabled = true;
        } else if (std::find(m_libraryIds.begin(), m_libraryIds.end(), n.id) != m_libraryIds.end()) {
            n.checked = true;
            n.enabled = true;
        } else {
            // The enabled flag stays as the editor gave it; only the tick is decided here.
            n.checked = false;
        }
        // Comes after the tick rules and overrides their enabled flag: a stranger form starts with
        // all nodes fixed, and updateLibStates frees those not in use.
        if (m_stranger)
            n.enabled = false;
    }
    if (!nodes.isEmpty()) {
        m_tree->appendItemData(nodes, false);
        if (expandAll)
            m_tree->expandAll();
        else
            m_tree->expandTopLevel();
    }
    m_tree->setDropFlag(true);
    m_tree->setSelectedRowsFlag(false);
}

void CompareStrategyTab::setIoPortCount(int count)
{
    // A count outside 0 to 16 is ignored whole, and the earlier count and cells stay.
    if (count > kCells || count < 0)
        return;
    m_ioCount = count;
    const QList<QWidget *> durationRow{m_labelDuration, m_durationCombo, m_durationEdit, m_labelMillisecond};
    if (count == 0) {
        for (CellWidget *c : qAsConst(m_cells))
            c->hide();
        for (QWidget *w : durationRow)
            w->hide();
    } else {
        // With count 4, ports 1 to 4 show and 5 to 16 hide. A hidden cell keeps its tick, but
        // writeShared skips it.
        for (int i = 0; i < kCells; ++i)
            m_cells[i]->setVisible(i < count);
        for (QWidget *w : durationRow)
            w->setVisible(!m_ioHidden);
        // Must be read before addMissingPorts, which fills the table. When the table already had
        // entries, the chosen port and the text in the field are left alone.
        const bool first = m_durations.isEmpty();
        addMissingPorts();
        if (first) {
            const QSignalBlocker block(m_durationCombo);
            m_durationCombo->setCurrentIndex(0);
            m_durationEdit->setText(m_durations.value(1));
        }
    }
    if (count > 8)
        m_rowSpacer->changeSize(20, 20, QSizePolicy::Expanding, QSizePolicy::Fixed);
    else
        m_rowSpacer->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A spacer already in a layout takes its new size only after the layout is invalidated.
    m_cellRow2->layout()->invalidate();
    // Repeated here because loadShared may have run while these cells were still hidden, and
    // hidden cells are passed over.
    applyPortMask();
}

void CompareStrategyTab::addMissingPorts()
{
    // Not only while the table is empty: a camera chosen after one with
    // fewer outputs, or a strategy stored with fewer ports than its camera
    // has now, shows ports the table lacks; they could not be picked to set
    // their time and would go out as 0 ms, which OK and the server refuse.
    const QSignalBlocker block(m_durationCombo);
    for (int port = 1; port <= m_ioCount; ++port) {
        if (m_durations.contains(port))
            continue;
        m_durations.insert(port, QString::number(kDefaultDurationMs));
        int at = 0;
        // Compares as numbers, since as text 10 would come before 2. For a list of 1, 2, 4 and
        // missing port 3, the scan stops at index 2, in front of the 4.
        while (at < m_durationCombo->count() && m_durationCombo->itemText(at).toInt() < port)
            ++at;
        m_durationCombo->insertItem(at, QString::number(port));
    }
}

// Ticks the shown cells whose bit is set: mask 5 is binary 101 and ticks ports 1 and 3. A clear
// bit leaves its cell as it is. An unset mask is left out, because its bits would not stand for
// ports.
void CompareStrategyTab::applyPortMask()
{
    const int mask = m_strategy.get_io_port();
    if (mask == telvar::kUnsetInt)
        return;
    for (int i = 0; i < kCells; ++i)
        if (!m_cells[i]->isHidden() && (mask & (1 << i)))
            m_cells[i]->setChecked(true);
}

void CompareStrategyTab::setMailStrategies(const std::vector<ST_MSGMailStrategy> &strategies)
{
    m_mailCombo->clear();
    int selected = 0;
    for (const ST_MSGMailStrategy &m : strategies) {
        const TelvarMailStrategy &s = m.get_strategy();
        // The count before the item is added is the index it will get. If no id matches, index 0
        // stays selected.
        if (s.get_id() == m_strategy.get_mail_id())
            selected = m_mailCombo->count();
        // Names are the server's text, shown as plain text.
        m_mailCombo->addItem(QString::fromStdString(s.get_strategy_name()), s.get_id());
    }
    if (m_mailCombo->count() > 0)
        m_mailCombo->setCurrentIndex(selected);
    m_mailBox->setEnabled(m_mailCombo->count() > 0);
}

// Appends to ids without clearing it, so the caller passes an empty vector unless it wants to
// collect from several tabs.
void CompareStrategyTab::getCheckedLibIds(std::vector<int> &ids)
{
    QVector<NODE> nodes;
    m_tree->getItemDataChecked(nodes);
    for (const NODE &n : qAsConst(nodes))
        ids.push_back(n.id);
}

void CompareStrategyTab::getUncheckedLibIds(QVector<int> &ids)
{
    QVector<NODE> nodes;
    m_tree->getAllItemData(nodes);
    // Fixed nodes are left out: the user could not have ticked them here, so they do not count as
    // left free.
    for (const NODE &n : qAsConst(nodes))
        if (n.enabled && !n.checked)
            ids.append(n.id);
}

void CompareStrategyTab::getAllLibNodes(QVector<NODE> &nodes)
{
    m_tree->getAllItemData(nodes);
}

// Edits the copies it was given and hands them to the tree in one update. In a form that is not
// the stranger's, a filled selectable list takes precedence and used is ignored: with selectable 2
// and 5 and used 3, nodes 2 and 5 become free and node 3 stays as it was.
void CompareStrategyTab::updateLibStates(QVector<NODE> nodes, QVector<int> used, QVector<int> selectable)
{
    for (NODE &n : nodes) {
        if (m_stranger) {
            if (used.contains(n.id)) {
                n.checked = true;
                n.enabled = false;
            } else {
                n.enabled = true;
            }
        } else if (!selectable.isEmpty()) {
            if (selectable.contains(n.id))
                n.enabled = true;
        } else if (used.contains(n.id)) {
            n.checked = false;
            n.enabled = false;
        }
    }
    m_tree->updateNode(nodes);
}

bool CompareStrategyTab::isDurationEditVisible() const
{
    return m_durationEdit->isVisible();
}

bool CompareStrategyTab::durationAcceptable() const
{
    // isHidden rather than isVisible, so a tab that is not in front is checked too. Without a
    // duration row there is nothing to refuse.
    if (m_durationEdit->isHidden())
        return true;
    bool ok = false;
    const int value = m_durationEdit->text().toInt(&ok);
    return ok && value >= 1 && value <= kMaxDurationMs;
}

// libraryAlarm is a pointer to the member to set, so each form names its own alarm field. Only the
// fields of the matching kind are written; the other kind's keep what strategy already held.
void CompareStrategyTab::writeOutcome(TelvarAiCompareStrategy &strategy, bool show, bool alarm,
                                      int TelvarAiCompareStrategy::*libraryAlarm) const
{
    if (m_stranger) {
        strategy.show_stranger_info = show ? 1 : 0;
        strategy.trigger_stranger_alarm = alarm ? 1 : 0;
        strategy.recognition_type = 2;
    } else {
        strategy.show_compare_info = show ? 1 : 0;
        strategy.*libraryAlarm = alarm ? 1 : 0;
        strategy.recognition_type = 1;
    }
}

bool CompareStrategyTab::finishRead(const TelvarAiCompareStrategy &strategy, TelvarArchiveCompareParam &param,
                                    bool &isNew) const
{
    // Assigns the base part alone and leaves the fields that param adds. It has to precede the id
    // and writeShared, because the base also carries the id and the port mask and would overwrite
    // them.
    static_cast<TelvarAiCompareStrategy &>(param) = strategy;
    if (!m_new)
        param.id = m_id;
    writeShared(param);
    isNew = m_new;
    return true;
}

// Lists each shown port, ticked or not, and lets enable carry the tick. With ports 1 to 4 shown
// and 1 and 3 ticked, the mask is 5 and the list has four items with enable 1, 0, 1, 0.
void CompareStrategyTab::writeShared(TelvarArchiveCompareParam &param) const
{
    int mask = 0;
    std::vector<CompareIOOutputItem> outputs;
    for (int i = 0; i < kCells; ++i) {
        const CellWidget *c = m_cells[i];
        if (c->isHidden())
            continue;
        // A port the camera no longer shows switches nothing.
        if (c->isChecked())
            mask |= 1 << i;
        CompareIOOutputItem item;
        item.port = i + 1;
        item.duration = m_durations.isEmpty() ? telvar::kUnsetInt : m_durations.value(i + 1).toInt();
        item.enable = c->isChecked() ? 1 : 0;
        outputs.push_back(item);
    }
    param.io_port = mask;
    param.io_output_list = outputs;
    param.trigger_io_alarm = m_ioBox->isChecked() ? 1 : 0;
    // The box can be ticked by loadShared while no mail strategy is in the list, so the tick alone
    // is not enough; without a choice both fields go out as 0.
    if (m_mailBox->isChecked() && m_mailCombo->count() > 0) {
        param.trigger_mail_alarm = 1;
        param.mail_id = m_mailCombo->currentData().toInt();
    } else {
        param.trigger_mail_alarm = 0;
        param.mail_id = 0;
    }
    param.schedule_list = scheduleperiods::segmentsOf(m_schedule.getScheduleTimeList(), &CompareScheduleItem::week_day,
                                                      &CompareScheduleItem::start_time, &CompareScheduleItem::end_time);
}

void CompareStrategyTab::loadShared(const TelvarArchiveCompareParam &param)
{
    m_new = false;
    m_id = param.get_id();
    // Kept for the setters that may run later: setIoPortCount reads the port mask from it and
    // setMailStrategies the mail id.
    m_strategy = param;
    m_ioBox->setChecked(param.get_trigger_io_alarm() == 1);
    m_mailBox->setChecked(param.get_trigger_mail_alarm() == 1);
    // Gives -1 when the list has not arrived or lacks the id. The selection then stays, and
    // setMailStrategies looks for the id again when it fills the list.
    const int mail = m_mailCombo->findData(param.get_mail_id());
    if (mail >= 0)
        m_mailCombo->setCurrentIndex(mail);
    applyPortMask();
    // A strategy stored without outputs leaves the durations already in the form.
    if (!param.get_io_output_list().empty()) {
        const QSignalBlocker block(m_durationCombo);
        m_durationCombo->clear();
        m_durations.clear();
        for (const CompareIOOutputItem &io : param.get_io_output_list()) {
            m_durationCombo->addItem(QString::number(io.get_port()));
            // A stored time of 0 or less becomes 5000, since the field accepts nothing below 1.
            m_durations.insert(io.get_port(), QString::number(io.get_duration() > 0 ? io.get_duration()
                                                                                    : kDefaultDurationMs));
        }
        if (m_durationCombo->count() > 0) {
            m_durationCombo->setCurrentIndex(0);
            m_durationEdit->setText(m_durations.value(m_durationCombo->currentText().toInt()));
        }
        // With ports 1 and 2 stored and an output count of 4, ports 3 and 4 join at 5000 ms. While
        // the count is still 0 this adds nothing, and setIoPortCount does it later.
        addMissingPorts();
    }
    m_schedule = scheduleperiods::scheduleOf(param.get_schedule_list(), &CompareScheduleItem::week_day,
                                             &CompareScheduleItem::start_time, &CompareScheduleItem::end_time);
    m_scheduleWidget->setScheduleTime(ScheduleTimeWidget::fromSundayWeek(m_schedule));
    // Flattens the ids of all groups into one list, as rebuildTree ticks by id alone.
    m_libraryIds.clear();
    for (const auto &c : param.get_group_map())
        m_libraryIds.insert(m_libraryIds.end(), c.second.begin(), c.second.end());
}

void CompareStrategyTab::on_pushButtonDefenceTime_clicked()
{
    if (m_scheduleWidget->isHidden())
        m_scheduleWidget->showZNDialog();
}

void CompareStrategyTab::slot_SaveTime(ScheduleTimeParam param)
{
    if (!m_scheduleWidget->isHidden())
        m_scheduleWidget->hide();
    m_schedule = ScheduleTimeWidget::toSundayWeek(param);
}

// Shows the chosen port's time from the table. Text that was not acceptable never reached the
// table, so choosing another port drops it.
void CompareStrategyTab::slot_ioDurationComboxChanged(const QString &port)
{
    if (!m_durations.isEmpty())
        m_durationEdit->setText(m_durations.value(port.toInt()));
}

void CompareStrategyTab::slot_ioDurationLineEditFinished()
{
    // With no port in the list the current text is empty and would read as port 0, an entry that
    // belongs to no cell.
    if (m_durationCombo->count() > 0)
        m_durations.insert(m_durationCombo->currentText().toInt(), m_durationEdit->text());
}
