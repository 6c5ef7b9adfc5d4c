/*
 * Turns a stored linkage record into check boxes, a mail box and action rows, and back again.
 * setLinkageEvent keeps the record in m_shown and fills the controls; getLinkageEvent reads the
 * controls, and editedRecord lays the result over m_shown. Rows of a kind share one target list,
 * m_ptzList or m_ioList; reloadTargetLists rebuilds both, after which the rows must be given their
 * actions again. Mail strategies, host children and preset probes answer later through callbacks
 * and update the controls as they come. LinkageReload times the rebuild after device changes.
 */
#include "devconfig/linkage/linkageeventwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "devconfig/linkage/linkagereload.h"
#include "devconfig/linkage/linkagerules.h"
#include "dm/devicerecords.h"
#include "message/deviceparammessages.h"
#include "message/linkagemessages.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kAppPushAlarm = 2031;

} // namespace

LinkageEventWidget::LinkageEventWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("LinkageEventWidget"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 9, 0, 9);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scroll->setWidget(content);
    outer->addWidget(scroll);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(15);
    column->setContentsMargins(9, 20, 9, 9);
    m_ptzGrid = new QGridLayout;
    m_ioGrid = new QGridLayout;
    for (QGridLayout *g : {m_ptzGrid, m_ioGrid}) {
        g->setHorizontalSpacing(20);
        g->setVerticalSpacing(15);
        g->setColumnMinimumWidth(0, 180);
    }
    column->addLayout(m_ptzGrid);
    column->addLayout(m_ioGrid);
    column->addStretch(1);

    m_clientAlarm = new QCheckBox(content);
    m_clientAlarm->setObjectName(QStringLiteral("checkBoxCilentAlarm"));
    m_appPush = new QCheckBox(content);
    m_appPush->setObjectName(QStringLiteral("checkBoxThermal"));
    m_mail = new QCheckBox(content);
    m_mail->setObjectName(QStringLiteral("checkBoxMail"));
    m_mailBox = new QComboBox(content);
    m_mailBox->setObjectName(QStringLiteral("comboBoxMail"));
    m_mailBox->setFixedSize(200, 25);
    m_ptz = new QCheckBox(content);
    m_ptz->setObjectName(QStringLiteral("checkBoxPtz"));
    m_io = new QCheckBox(content);
    m_io->setObjectName(QStringLiteral("checkBoxIO"));
    m_ptzGrid->addWidget(m_clientAlarm, 0, 0);
    m_ptzGrid->addWidget(m_appPush, 1, 0);
    m_ptzGrid->addWidget(m_mail, 2, 0);
    m_ptzGrid->addWidget(m_mailBox, 2, 1);
    m_ptzGrid->addWidget(m_ptz, 3, 0);
    m_ioGrid->addWidget(m_io, 0, 0);
    m_ptzGrid->setColumnStretch(4, 1);
    m_ioGrid->setColumnStretch(5, 1);

    // These must exist before initForm, which fills both models, hands the lists to the rows and
    // calls done() on m_reload.
    m_reload = new LinkageReload(this, &LinkageEventWidget::slot_reloadWidget);
    m_ptzList.model = new QStandardItemModel(this);
    m_ioList.model = new QStandardItemModel(this);
    initForm();
}

// The rows are deleted here, while the widgets they work on still exist, since Qt deletes child
// widgets only after this body has run.
LinkageEventWidget::~LinkageEventWidget()
{
    qDeleteAll(m_ptzRows);
    qDeleteAll(m_ioRows);
}

void LinkageEventWidget::initForm()
{
    // The client alarm and the app push are the server's to decide; the
    // record's values pass through.
    m_clientAlarm->hide();
    m_appPush->hide();
    reloadTargetLists();
    // The first row of each kind is fixed: removeRow refuses it, and its button adds a row where
    // the buttons of later rows remove theirs.
    LinkageActionRow *ptz = addRow(true, true);
    ptz->button()->setObjectName(QStringLiteral("pushButtonAddPtz"));
    ptz->target()->setObjectName(QStringLiteral("comboBoxPtz"));
    ptz->presets()->setObjectName(QStringLiteral("comboBoxPtzAction"));
    LinkageActionRow *io = addRow(false, true);
    io->button()->setObjectName(QStringLiteral("pushButtonAddIO"));
    io->target()->setObjectName(QStringLiteral("comboBoxIO"));
    io->ports()->setObjectName(QStringLiteral("comboBoxIOSite"));
    io->interval()->setObjectName(QStringLiteral("lineEditIOTime"));
    connect(ptz->button(), &QPushButton::clicked, this, &LinkageEventWidget::on_pushButtonAddPtz_clicked);
    connect(io->button(), &QPushButton::clicked, this, &LinkageEventWidget::on_pushButtonAddIO_clicked);
    retranslateUi();
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &LinkageEventWidget::slot_deviceInfoChanged);
    loadMail();
    // Clears the stale flag set at construction. The lists have just been built, so the first show
    // starts no timer unless a device changed in between.
    m_reload->done();
}

void LinkageEventWidget::retranslateUi()
{
    m_clientAlarm->setText(AppLanguageTr::translate("TK_ClientAlarm"));
    m_appPush->setText(AppLanguageTr::translate("TK_ThermalApplyAppPush"));
    m_mail->setText(AppLanguageTr::translate("TK_SendMail"));
    m_ptz->setText(QStringLiteral("PTZ"));
    m_io->setText(AppLanguageTr::translate("TK_IOOutput"));
    for (QStandardItemModel *model : {m_ptzList.model, m_ioList.model}) {
        if (QStandardItem *placeholder = model->item(0))
            placeholder->setText(AppLanguageTr::translate("TK_PleaseSelectChannel"));
    }
    // The alarm source is the one entry of the lists named by the program.
    const QString source = AppLanguageTr::translate("TK_AlarmSourceDeivce");
    // Target and item are renamed together so that list and model agree. Entry i is model row i +
    // 1, and the indent is put back because setText replaces the whole text.
    for (LinkageTargetList *list : {&m_ptzList, &m_ioList}) {
        QVector<LinkageTarget> &targets = list->targets;
        for (int i = 0; i < targets.size(); ++i) {
            if (targets[i].uid != linkage::oneself())
                continue;
            targets[i].name = source;
            if (QStandardItem *item = list->model->item(i + 1))
                item->setText(QString(targets[i].depth * 2, QLatin1Char(' ')) + source);
        }
    }
    for (QLabel *label : m_mailBox->parentWidget()->findChildren<QLabel *>()) {
        const QByteArray key = label->property("linkageText").toByteArray();
        if (!key.isEmpty())
            label->setText(AppLanguageTr::translate(key.constData()));
    }
}

// Appends to the list of its kind, whose order is the order actions are saved in. Only removable
// rows are connected here; initForm connects the fixed ones.
LinkageActionRow *LinkageEventWidget::addRow(bool ptz, bool fixed)
{
    auto *row = new LinkageActionRow(ptz, fixed, ptz ? &m_ptzList : &m_ioList, m_mailBox->parentWidget(),
                                     ptz ? m_ptzGrid : m_ioGrid, this);
    (ptz ? m_ptzRows : m_ioRows).append(row);
    if (!fixed)
        connect(row->button(), &QPushButton::clicked, this, [this, row] { removeRow(row); });
    return row;
}

void LinkageEventWidget::removeRow(LinkageActionRow *row)
{
    // The fixed row must stay: it carries the add button, and showRows counts on one row of each
    // kind being left.
    if (row->isFixed())
        return;
    (row->isPtz() ? m_ptzRows : m_ioRows).removeOne(row);
    row->discardWidgets();
    // Its reads' answers go with it.
    delete row;
}

void LinkageEventWidget::on_pushButtonAddPtz_clicked()
{
    if (m_ptzRows.size() < linkage::kMaxRows)
        addRow(true, false);
}

void LinkageEventWidget::on_pushButtonAddIO_clicked()
{
    if (m_ioRows.size() < linkage::kMaxRows)
        addRow(false, false);
}

// Builds a fresh record from the controls, except for the client alarm flag, which comes from
// m_shown and turns to off unless it is on. A row without an action is left out, so the saved
// actions have no gaps.
ST_MSGAlarmLinkageStrategy LinkageEventWidget::getLinkageEvent()
{
    ST_MSGAlarmLinkageStrategy s;
    const auto flag = [](bool on) { return on ? linkage::kOn : linkage::kOff; };
    // Not shown: the shown record's values pass through.
    s.enable_trigger_alarm = m_shown.get_enable_trigger_alarm() == linkage::kOn ? linkage::kOn : linkage::kOff;
    s.enable_app_push_strategy = flag(m_appPush->isChecked());
    s.enable_email_strategy = flag(m_mail->isChecked());
    s.enable_ptz_action = flag(m_ptz->isChecked());
    s.enable_io_action = flag(m_io->isChecked());
    s.email_strategy_id = m_mailBox->currentIndex() < 0 ? linkage::kUnset : m_mailBox->currentData().toInt();
    for (const LinkageActionRow *row : qAsConst(m_ptzRows)) {
        if (const auto a = row->action())
            s.ptz_actions.push_back(*a);
    }
    for (const LinkageActionRow *row : qAsConst(m_ioRows)) {
        if (const auto a = row->action())
            s.io_actions.push_back(*a);
    }
    return s;
}

void LinkageEventWidget::setLinkageEvent(const ST_MSGAlarmLinkageStrategy &strategy)
{
    // Must come first, because showMailChoice reads the mail id from m_shown and not from the
    // argument.
    m_shown = strategy;
    m_appPush->setChecked(strategy.get_enable_app_push_strategy() == linkage::kOn);
    m_mail->setChecked(strategy.get_enable_email_strategy() == linkage::kOn);
    m_ptz->setChecked(strategy.get_enable_ptz_action() == linkage::kOn);
    m_io->setChecked(strategy.get_enable_io_action() == linkage::kOn);
    showMailChoice();
    showRows(true, strategy.get_ptz_actions());
    showRows(false, strategy.get_io_actions());
    applyAppPushRule();
}

void LinkageEventWidget::showRows(bool ptz, const std::vector<TelvarAlarmLinkageAction> &actions)
{
    QVector<LinkageActionRow *> &rows = ptz ? m_ptzRows : m_ioRows;
    // No actions still give 1 row, 3 actions give 3, and kMaxRows is the ceiling. The lower bound
    // also lets the removing loop end: removeRow leaves the fixed row in place, so the size never
    // falls below 1.
    const int wanted = std::max(1, std::min(int(actions.size()), linkage::kMaxRows));
    while (rows.size() > wanted)
        removeRow(rows.last());
    while (rows.size() < wanted)
        addRow(ptz, false);
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i)->showAction(i < int(actions.size()) ? &actions[size_t(i)] : nullptr, m_hosts.isReading());
}

// Starts from m_shown and replaces just the mail, PTZ and IO parts. Whatever else the record
// holds, the client alarm and app push flags included, goes through exactly as stored.
ST_MSGAlarmLinkageStrategy LinkageEventWidget::editedRecord()
{
    ST_MSGAlarmLinkageStrategy current = m_shown;
    const ST_MSGAlarmLinkageStrategy edited = getLinkageEvent();
    current.enable_email_strategy = edited.get_enable_email_strategy();
    current.email_strategy_id = edited.get_email_strategy_id();
    current.enable_ptz_action = edited.get_enable_ptz_action();
    current.enable_io_action = edited.get_enable_io_action();
    current.ptz_actions = edited.get_ptz_actions();
    current.io_actions = edited.get_io_actions();
    return current;
}

// Rebuilds the IO list alone once the hosts' children are read; the PTZ rows and their probes are
// not touched. The actions are taken out before the list changes, since a row's selection is an
// index into the old list.
void LinkageEventWidget::onHostChildrenRead()
{
    // What the IO rows show survives; rows naming a child find it now.
    const std::vector<TelvarAlarmLinkageAction> io = editedRecord().get_io_actions();
    m_ioList.targets = LinkageTargets::build(LinkageTargets::Io, &m_hosts);
    m_ioList.lookup = LinkageTargets::lookup(m_ioList.targets);
    for (LinkageActionRow *row : qAsConst(m_ioRows)) {
        const QSignalBlocker block(row->target());
        row->target()->setCurrentIndex(-1);
    }
    m_ioList.fillModel();
    showRows(false, io);
    emit ready();
}

// m_mailKnown means that a read has ended, well or not, while m_mailListed tells whether the
// latest one brought a list. Only the first answer emits ready() here. The hosts may still be
// reading at that moment, so a listener has to ask isReady().
void LinkageEventWidget::loadMail()
{
    ClientRequest::send<TelvarGetMailStrategyResponseMessage>(
            TelvarGetMailStrategyRequestMessage(), this,
            [this](TelvarGetMailStrategyResponseMessage &answer) {
                m_mailListed = true;
                m_mailStrategies.clear();
                for (const ST_MSGMailStrategy &m : answer.get_strategies())
                    m_mailStrategies.append({QString::fromStdString(m.get_strategy().get_strategy_name()),
                                             m.get_strategy().get_id()});
                showMailChoice();
                const bool first = !m_mailKnown;
                m_mailKnown = true;
                if (first)
                    emit ready();
            },
            [this](const ClientRequestError &) {
                // A failed read still counts as known, so isReady() does not wait for a list that
                // will not come. The box is locked on the stored choice.
                m_mailListed = false;
                m_mailStrategies.clear();
                showMailChoice();
                const bool first = !m_mailKnown;
                m_mailKnown = true;
                if (first)
                    emit ready();
            });
}

// Rebuilds the box and selects the mail id of m_shown. With ids 3 and 5 listed and 7 stored, an
// entry with data 7 is added at index 2 and selected. With kUnset stored and not listed, nothing
// is selected.
void LinkageEventWidget::showMailChoice()
{
    m_mailBox->clear();
    for (const auto &m : qAsConst(m_mailStrategies))
        m_mailBox->addItem(m.first, m.second);
    const int id = m_shown.get_email_strategy_id();
    int at = m_mailBox->findData(id);
    if (at < 0 && id != linkage::kUnset) {
        // A mail strategy the list does not hold (not read, or out of the
        // user's sight) stays the strategy's choice: an untouched strategy
        // reads as stored and a save keeps its mail.
        m_mailBox->addItem(AppLanguageTr::translate("TK_LinkageTargetUnavailable").arg(id), id);
        at = m_mailBox->count() - 1;
    }
    m_mailBox->setCurrentIndex(at);
    m_mailBox->setEnabled(m_mailListed);
}

// Leaves every row without a target, so a caller with actions to keep must read them first and
// show them again afterwards, as slot_reloadWidget does. initForm calls this before there are
// rows.
void LinkageEventWidget::reloadTargetLists()
{
    m_ptzList.targets = LinkageTargets::build(LinkageTargets::Ptz);
    // The hosts' output children join the IO list once read.
    m_hosts.read(this, [this] { onHostChildrenRead(); });
    m_ioList.targets = LinkageTargets::build(LinkageTargets::Io);
    m_ptzList.lookup = LinkageTargets::lookup(m_ptzList.targets);
    m_ioList.lookup = LinkageTargets::lookup(m_ioList.targets);
    for (const auto *rows : {&m_ptzRows, &m_ioRows}) {
        for (LinkageActionRow *row : *rows) {
            const QSignalBlocker block(row->target());
            row->target()->setCurrentIndex(-1);
        }
    }
    m_ptzList.fillModel();
    m_ioList.fillModel();
    // Comes last, because the probes remember entries by their index in the new list and disable
    // items of the refilled model.
    probePtzTargets();
}

void LinkageEventWidget::probePtzTargets()
{
    // Deleting the context drops the answers still open, whose indices belong to the previous list
    // and could disable the wrong entries here. On the first call the pointer is null, which
    // delete accepts.
    delete m_ptzProbe;
    m_ptzProbe = new QObject(this);
    m_ptzList.dropped.clear();
    for (int i = 0; i < m_ptzList.targets.size(); ++i) {
        const LinkageTarget &t = m_ptzList.targets.at(i);
        if (!t.choosable || t.uid == linkage::oneself() || t.channelId == linkage::kUnset)
            continue;
        TelvarPTZAbilityRequestMessage ask;
        ask.setChannelUID(t.uid.toStdString());
        ask.device_id = t.deviceId;
        // A camera that cannot be asked stays offered: its presets are
        // asked again when it is chosen.
        ClientRequest::send<TelvarPTZAbilityResponseMessage>(
                ask, m_ptzProbe, [this, i](TelvarPTZAbilityResponseMessage &answer) {
                    // An unset bound or a reversed range means no presets: 1 to 0 drops the entry,
                    // 1 to 1 keeps it.
                    const TelvarPTZAbility &ability = answer.get_ability();
                    if (ability.get_preset_min() == linkage::kUnset || ability.get_preset_max() == linkage::kUnset
                        || ability.get_preset_max() < ability.get_preset_min())
                        dropPtzTarget(i);
                });
    }
}

bool LinkageEventWidget::ptzTargetsProbed() const
{
    return !m_ptzProbe || ClientRequest::pendingCount(m_ptzProbe) == 0;
}

// Takes one target off the offer, then each heading left with nothing under it. Items are
// disabled, not removed, so the indices held by the other probes and by the item data stay valid.
void LinkageEventWidget::dropPtzTarget(int index)
{
    const QVector<LinkageTarget> &targets = m_ptzList.targets;
    QSet<int> &dropped = m_ptzList.dropped;
    if (index < 0 || index >= targets.size())
        return;
    dropped.insert(index);
    // A heading goes once nothing it heads is offered any more: an
    // organisation heads the entries of its code and those below it, a
    // recorder its channels.
    for (int i = 0; i < targets.size(); ++i) {
        const LinkageTarget &head = targets.at(i);
        // Headings are judged by choosable entries alone, never by other headings, so one pass is
        // enough for nested ones in any order.
        if (head.choosable || dropped.contains(i))
            continue;
        // An organisation with code 01 stays while an entry coded 01 or 0102 is offered; a
        // recorder stays while a channel with its device id is.
        const bool organisation = head.type == NodeTypeOrganisation;
        bool offersSome = false;
        for (int j = 0; j < targets.size() && !offersSome; ++j) {
            const LinkageTarget &t = targets.at(j);
            if (!t.choosable || dropped.contains(j) || t.uid == linkage::oneself())
                continue;
            offersSome = organisation ? t.orga.startsWith(head.orga) : t.deviceId == head.deviceId;
        }
        if (!offersSome)
            dropped.insert(i);
    }
    // The list's entry i is the model's row i + 1, after the placeholder.
    for (const int i : qAsConst(dropped)) {
        if (QStandardItem *item = m_ptzList.model->item(i + 1))
            item->setEnabled(false);
    }
    for (LinkageActionRow *row : qAsConst(m_ptzRows))
        row->hideDropped();
}

// Model row 1 is the alarm source, right after the placeholder. Timer strategies have none, so it
// is hidden in each row's view and noted in both lists.
void LinkageEventWidget::slot_switchAlarmLinkageTriggerType(int type)
{
    m_triggerType = type;
    m_ptzList.sourceHidden = m_ioList.sourceHidden = type == linkage::kTimerTrigger;
    for (const auto *rows : {&m_ptzRows, &m_ioRows}) {
        for (LinkageActionRow *row : *rows) {
            if (auto *view = qobject_cast<QListView *>(row->target()->view()))
                view->setRowHidden(1, type == linkage::kTimerTrigger);
        }
    }
    applyAppPushRule();
}

void LinkageEventWidget::slot_switchAlarmLinkageTriggerEvent(TelvarAlarmType alarmType)
{
    m_triggerEvent = alarmType;
    // The rule needs type and event together, so both slots apply it, whichever is called first.
    applyAppPushRule();
}

void LinkageEventWidget::applyAppPushRule()
{
    // Pushing to the app applies to over-temperature alarms of an event
    // strategy; hidden, the record's value passes through.
    m_appPush->setVisible(m_triggerType != linkage::kTimerTrigger
                          && m_triggerEvent.get_alarm_type_code() == kAppPushAlarm);
}

void LinkageEventWidget::showEvent(QShowEvent *event)
{
    m_reload->shown();
    BaseWidget::showEvent(event);
}

void LinkageEventWidget::slot_deviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType)
{
    Q_UNUSED(device)
    m_reload->deviceChanged(operatorType);
}

void LinkageEventWidget::slot_reloadWidget()
{
    // due() also stops the timer, so a direct call takes the place of a pending timeout. With
    // fresh lists nothing is rebuilt.
    if (!m_reload->due())
        return;
    ZNLoaddingWidget loading(this);
    loading.start(0);
    // What the operator changed survives the reload.
    const ST_MSGAlarmLinkageStrategy current = editedRecord();
    // Both copies are taken before the rebuild: current comes from the rows, whose selections
    // reloadTargetLists clears, and stored is m_shown, which setLinkageEvent overwrites.
    const ST_MSGAlarmLinkageStrategy stored = m_shown;
    reloadTargetLists();
    loadMail();
    setLinkageEvent(current);
    m_shown = stored;
    m_reload->done();
    loading.stop();
}

// A row number outside the list gives null and nothing happens. An empty or unknown uid selects
// box row 0, the placeholder; entry 2 is box row 3. The row is told directly, since
// setCurrentIndex does not emit activated.
void LinkageEventWidget::chooseTarget(bool ptz, int row, const QString &uid, const QString &sub)
{
    LinkageActionRow *r = (ptz ? m_ptzRows : m_ioRows).value(row);
    if (!r)
        return;
    const int index = uid.isEmpty() ? -1 : LinkageTargets::indexOf((ptz ? m_ptzList : m_ioList).targets, uid, sub);
    r->target()->setCurrentIndex(index < 0 ? 0 : r->target()->findData(index));
    r->onTargetChosen();
}

// Adds the reads sent under this widget to those of each row. The PTZ probes have a context of
// their own and are asked about with ptzTargetsProbed.
int LinkageEventWidget::pendingReads() const
{
    int n = ClientRequest::pendingCount(this);
    for (const auto *rows : {&m_ptzRows, &m_ioRows}) {
        for (const LinkageActionRow *row : *rows)
            n += ClientRequest::pendingCount(row);
    }
    return n;
}

// Like the accessors below, this returns null for a row number that is negative or past the end.
QComboBox *LinkageEventWidget::ptzTargetBox(int row) const
{
    return row >= 0 && row < m_ptzRows.size() ? m_ptzRows.at(row)->target() : nullptr;
}

QComboBox *LinkageEventWidget::ptzPresetBox(int row) const
{
    return row >= 0 && row < m_ptzRows.size() ? m_ptzRows.at(row)->presets() : nullptr;
}

QComboBox *LinkageEventWidget::ioTargetBox(int row) const
{
    return row >= 0 && row < m_ioRows.size() ? m_ioRows.at(row)->target() : nullptr;
}

ZNCheckboxComboBox *LinkageEventWidget::ioPortBox(int row) const
{
    return row >= 0 && row < m_ioRows.size() ? m_ioRows.at(row)->ports() : nullptr;
}

QLineEdit *LinkageEventWidget::ioIntervalEdit(int row) const
{
    return row >= 0 && row < m_ioRows.size() ? m_ioRows.at(row)->interval() : nullptr;
}

QPushButton *LinkageEventWidget::removeButton(bool ptz, int row) const
{
    const QVector<LinkageActionRow *> &rows = ptz ? m_ptzRows : m_ioRows;
    return row >= 0 && row < rows.size() ? rows.at(row)->button() : nullptr;
}

#include "moc_linkageeventwidget.cpp"
