/*
 * Lets the operator list, edit, add, delete and switch alarm-linkage strategies kept on the
 * server. Each row carries its working record under kRecordRole, m_saved holds the records as the
 * server last confirmed them, and one set of editors serves all rows. Choosing a row fills the
 * editors through showRow; saving gathers them with collect and sends them with saveStrategy,
 * whose answer updates m_saved and the row. m_rowChangeGuard is lowered around changes of the
 * current row that must not count as the operator's choice. A record may be gathered only once
 * both editors report ready.
 */
#include "devconfig/linkage/alarmlinkagemanage.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "devconfig/devconfiglogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/scheduletime.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "common/nvrscheduletime.h"
#include "devconfig/linkage/linkageeventwidget.h"
#include "devconfig/linkage/linkageitemwidget.h"
#include "devconfig/linkage/linkagerules.h"
#include "devconfig/linkage/triggerconditionwidget.h"
#include "message/linkagemessages.h"

#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

const QString kLinkageLogModule = QStringLiteral("TK_AlarmEventLinkageManage");

LinkageItemWidget *linkageRowWidget(QListWidget *list, QListWidgetItem *item)
{
    return item ? qobject_cast<LinkageItemWidget *>(list->itemWidget(item)) : nullptr;
}

} // namespace

AlarmLinkageManage::AlarmLinkageManage(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AlarmLinkageManage"));
    resize(1046, 531);
    m_ui = buildAlarmLinkageForm(this);
    initForm();
}

void AlarmLinkageManage::initForm()
{
    m_ui.config->hide();
    m_dialog = new ZNMessageDialog(this);
    m_cover = new ZNLoaddingWidget(this);
    AppStyleHelper::updateWidgetStyle(m_ui.config->findChild<QFrame *>(QStringLiteral("line")), 14);
    AppStyleHelper::updateWidgetStyle(m_ui.title, 7);
    AppStyleHelper::updateWidgetStyle(m_ui.remove, 4);
    for (QPushButton *b : {m_ui.last, m_ui.next, m_ui.allOn, m_ui.allOff, m_ui.saveName})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(m_ui.enable, 19);
    // The cover over a shown row until its editors hold their lists.
    const auto uncover = [this] {
        // Either signal may come first, so each one checks both editors and the later one stops
        // the cover.
        if (m_ui.trigger->isReady() && m_ui.actions->isReady())
            m_cover->stop();
    };
    connect(m_ui.trigger, &TriggerConditionWidget::ready, this, uncover);
    connect(m_ui.actions, &LinkageEventWidget::ready, this, uncover);
    retranslateUi();
    connect(m_ui.list, &QListWidget::currentItemChanged, this, &AlarmLinkageManage::slot_currentAlarmLinkageItemChanged);
    connect(m_ui.trigger, &TriggerConditionWidget::sendAlarmLinkageTriggerType, m_ui.actions,
            &LinkageEventWidget::slot_switchAlarmLinkageTriggerType);
    connect(m_ui.trigger, &TriggerConditionWidget::sendAlarmLinkageTriggerEvent, m_ui.actions,
            &LinkageEventWidget::slot_switchAlarmLinkageTriggerEvent);
    connect(m_ui.add, &QPushButton::clicked, this, &AlarmLinkageManage::on_pushButtonAddStrategy_clicked);
    connect(m_ui.saveName, &QPushButton::clicked, this, &AlarmLinkageManage::on_pushButtonSaveName_clicked);
    connect(m_ui.next, &QPushButton::clicked, this, &AlarmLinkageManage::on_pushButtonNextStep_clicked);
    connect(m_ui.last, &QPushButton::clicked, this, &AlarmLinkageManage::on_pushButtonLastStep_clicked);
    connect(m_ui.remove, &QPushButton::clicked, this, &AlarmLinkageManage::on_pushButtonDelete_clicked);
    connect(m_ui.allOn, &QPushButton::clicked, this, &AlarmLinkageManage::on_pushButtonAllOpen_clicked);
    connect(m_ui.allOff, &QPushButton::clicked, this, &AlarmLinkageManage::on_pushButtonAllColse_clicked);
    connect(m_ui.tabs, &QTabWidget::currentChanged, this, &AlarmLinkageManage::on_tabWidget_currentChanged);
    on_tabWidget_currentChanged(0);
}

// The tab numbers are put in front of the translated titles here. The last call is needed because
// the text of the Next button depends on the current tab and is set only there.
void AlarmLinkageManage::retranslateUi()
{
    m_ui.listTitle->setText(AppLanguageTr::translate("TK_AlarmLinkageStrategy"));
    m_ui.allOn->setText(AppLanguageTr::translate("TK_AllEnable"));
    m_ui.allOff->setText(AppLanguageTr::translate("TK_AllDisable"));
    m_ui.remove->setText(AppLanguageTr::translate("TK_Delete"));
    m_ui.useLabel->setText(AppLanguageTr::translate("TK_Use"));
    m_ui.nameLabel->setText(AppLanguageTr::translate("TK_StrategyName"));
    m_ui.saveName->setText(AppLanguageTr::translate("TK_SaveName"));
    m_ui.last->setText(AppLanguageTr::translate("TK_LastStep"));
    m_ui.tabs->setTabText(0, QStringLiteral("1.") + AppLanguageTr::translate("TK_TriggerCondition"));
    m_ui.tabs->setTabText(1, QStringLiteral("2.") + AppLanguageTr::translate("TK_LinkageEvent"));
    m_ui.tabs->setTabText(2, QStringLiteral("3.") + AppLanguageTr::translate("TK_DefenceTime"));
    on_tabWidget_currentChanged(m_ui.tabs->currentIndex());
}

// Adds up the requests still open in the page and its two editors; the action editor counts its
// own. One save of the page and two reads there give 1 + 0 + 2 = 3.
int AlarmLinkageManage::pendingRequests() const
{
    return ClientRequest::pendingCount(this) + ClientRequest::pendingCount(m_ui.trigger) + m_ui.actions->pendingReads();
}

ST_MSGAlarmLinkageStrategy AlarmLinkageManage::recordOf(const QListWidgetItem *item)
{
    return item ? item->data(kRecordRole).value<ST_MSGAlarmLinkageStrategy>() : ST_MSGAlarmLinkageStrategy();
}

void AlarmLinkageManage::doAfterWidgetShow()
{
    if (!m_shownOnce) {
        m_shownOnce = true;
        loadStrategies();
        return;
    }
    // Showing the page again reads the server's strategies; what the
    // operator has not saved is not dropped without asking.
    if (hasUnsavedChanges())
        askThen(QStringLiteral("TK_LinkageReloadDiscards"), [this] { loadStrategies(); }, [] {});
    else
        loadStrategies();
}

// Looks at the rows for one that was never sent, then at the current row in two steps: the editors
// against the row's record, and that record against m_saved. The second step catches a current row
// whose save failed, as its record then already equals the editors and only m_saved still differs.
bool AlarmLinkageManage::hasUnsavedChanges()
{
    for (int i = 0; i < m_ui.list->count(); ++i) {
        if (recordOf(m_ui.list->item(i)).get_id() == linkage::kUnset)
            return true;
    }
    QListWidgetItem *current = m_ui.list->currentItem();
    if (!current)
        return false;
    const ST_MSGAlarmLinkageStrategy working = recordOf(current);
    const auto saved = m_saved.constFind(working.get_id());
    return isStrategyModified(working) || saved == m_saved.constEnd()
           || saved->toCbor() != working.toCbor();
}

// Replaces the rows and m_saved by the server's list, so edits are gone afterwards; callers ask
// first where needed. On failure both stay as they were and m_loading is released, which lets the
// next show try again.
void AlarmLinkageManage::loadStrategies()
{
    if (m_loading)
        return;
    m_loading = true;
    TelvarGetAlarmLinkageStrategyRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    ClientRequest::send<TelvarGetAlarmLinkageStrategyResponseMessage>(
            request, this,
            [this](TelvarGetAlarmLinkageStrategyResponseMessage &answer) {
                m_loading = false;
                m_saved.clear();
                for (const ST_MSGAlarmLinkageStrategy &s : answer.get_strategies())
                    m_saved.insert(s.get_id(), s);
                // A change of the current row that comes from clearing must not reach the slot,
                // which could ask about a strategy that is just being replaced.
                m_rowChangeGuard = false;
                m_ui.list->clear();
                m_rowChangeGuard = true;
                for (const ST_MSGAlarmLinkageStrategy &s : qAsConst(m_saved))
                    appendRow(s, false);
                m_rowChangeGuard = false;
                // With the guard down this only moves the selection, and showRow below fills the
                // editors once. The -1 leaves an empty list without a current row.
                m_ui.list->setCurrentRow(m_ui.list->count() ? 0 : -1);
                m_rowChangeGuard = true;
                showRow(m_ui.list->currentItem());
                m_ui.config->setVisible(m_ui.list->count() > 0);
                emit strategiesLoaded();
                emit requestFinished();
            },
            [this](const ClientRequestError &error) {
                m_loading = false;
                setTips(AppLanguageTr::translate("TK_LoadAlarmLinkageStrategyFailed") + error.text(), 2);
                emit requestFinished();
            });
}

// The asterisk of an unsaved row goes only into the row widget; the record keeps the plain name,
// so the mark is neither sent nor shown in the name field.
QListWidgetItem *AlarmLinkageManage::appendRow(const ST_MSGAlarmLinkageStrategy &record, bool unsaved)
{
    auto *rowWidgetNew = new LinkageItemWidget(this);
    const QString name = QString::fromStdString(record.get_strategy_name());
    rowWidgetNew->setStrategyName(unsaved ? name + QLatin1Char('*') : name);
    rowWidgetNew->setEnableState(record.get_enable_strategy() == linkage::kOn);
    auto *item = new QListWidgetItem;
    item->setSizeHint(QSize(m_ui.list->width(), 40));
    item->setData(kRecordRole, QVariant::fromValue(record));
    // The item must be in the list before setItemWidget, which looks up its place in the view.
    m_ui.list->addItem(item);
    m_ui.list->setItemWidget(item, rowWidgetNew);
    return item;
}

// Answers look up their row by id, as rows can be added or removed while a request is open. The
// first match wins: several unsaved rows share kUnset, so this suits only ids given by the server.
QListWidgetItem *AlarmLinkageManage::rowOfId(int id) const
{
    for (int i = 0; i < m_ui.list->count(); ++i) {
        if (recordOf(m_ui.list->item(i)).get_id() == id)
            return m_ui.list->item(i);
    }
    return nullptr;
}

void AlarmLinkageManage::slot_switchAlarmLinkage(QListWidgetItem *item)
{
    showRow(item);
}

// Fills the title and the editors from the row's record, without a request of its own for the
// strategy. The cover goes up first, because an editor may still be loading its lists, and comes
// down here or, later, through the ready signals. What the editors held before is overwritten, so
// edits must be gathered before this call.
void AlarmLinkageManage::showRow(QListWidgetItem *item)
{
    if (!item)
        return;
    if (m_cover)
        m_cover->start(0);
    const ST_MSGAlarmLinkageStrategy record = recordOf(item);
    const QString name = QString::fromStdString(record.get_strategy_name());
    m_ui.title->setText(name);
    m_ui.name->setText(name);
    m_ui.enable->setToggle(record.get_enable_strategy() == linkage::kOn);
    m_ui.trigger->setTriggerCondition(record);
    m_ui.actions->setLinkageEvent(record);
    m_ui.schedule->setScheduleTimeParam(linkage::scheduleOf(record.get_defence_times()));
    // If both lists were there already, no ready signal has to follow, so the cover is stopped
    // here as well.
    if (m_cover && m_ui.trigger->isReady() && m_ui.actions->isReady())
        m_cover->stop();
}

// Compares the editors with the record given, which must be that of the row the editors show. It
// stops at the first difference: name, switch, trigger, actions, then schedule.
bool AlarmLinkageManage::isStrategyModified(const ST_MSGAlarmLinkageStrategy &stored)
{
    // Until the editors' lists are built, what they give back is not the operator's.
    if (!m_ui.trigger->isReady() || !m_ui.actions->isReady())
        return false;
    if (m_ui.name->text() != QString::fromStdString(stored.get_strategy_name()))
        return true;
    if (m_ui.enable->isToggled() != (stored.get_enable_strategy() == linkage::kOn))
        return true;
    if (!linkage::sameTrigger(m_ui.trigger->getTriggerCondition(), stored))
        return true;
    if (!linkage::sameActions(m_ui.actions->getLinkageEvent(), stored))
        return true;
    ScheduleTimeParam param;
    m_ui.schedule->getScheduleTimeParam(param, -1);
    return !linkage::sameDefence(linkage::defenceTimesOf(param), stored.get_defence_times());
}

// Shares one dialog among the page's questions. Handlers left from an earlier question are cut
// first, or an answer would run the old action as well as the new. disconnect(this) takes every
// connection from the dialog to this page, so a lasting one would not survive a question.
void AlarmLinkageManage::askThen(const QString &key, std::function<void()> confirmed, std::function<void()> cancelled)
{
    m_dialog->disconnect(this);
    // Each answer runs once; closing the page takes the dialog along.
    connect(m_dialog, &ZNMessageDialog::signalConfirmed, this, [this, confirmed] {
        // Cut before the action runs, since an action that calls askThen again would otherwise
        // lose its new handlers.
        m_dialog->disconnect(this);
        confirmed();
    });
    connect(m_dialog, &ZNMessageDialog::signalCanceled, this, [this, cancelled] {
        m_dialog->disconnect(this);
        cancelled();
    });
    m_dialog->showDialog(AppLanguageTr::translate("TK_AlarmEventLinkageManage"), AppLanguageTr::translate(key), 1);
}

// Shows the chosen row, after a question if the row left behind has edits. The answer comes later,
// so until then the list is disabled and the guard is down, and finish restores both. Confirming
// shows the new row and saves the old one; cancelling shows the new row and sends nothing.
void AlarmLinkageManage::slot_currentAlarmLinkageItemChanged(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (!m_rowChangeGuard)
        return;
    if (!current || !previous || !isStrategyModified(recordOf(previous))) {
        showRow(current);
        return;
    }
    // The editors still show the previous strategy: what a save would send
    // is taken now, before the question.
    const std::optional<ST_MSGAlarmLinkageStrategy> edited = collect(previous);
    m_rowChangeGuard = false;
    m_ui.list->setEnabled(false);
    const auto finish = [this](QListWidgetItem *show) {
        m_ui.list->setEnabled(true);
        m_rowChangeGuard = true;
        if (show)
            showRow(show);
    };
    // Items could be deleted before the answer, so persistent indexes are held in place of
    // pointers. If a row is gone, row() is -1 and item(-1) is null, and showing or saving it is
    // skipped.
    const QPersistentModelIndex currentIndex = m_ui.list->model()->index(m_ui.list->row(current), 0);
    const QPersistentModelIndex previousIndex = m_ui.list->model()->index(m_ui.list->row(previous), 0);
    askThen(QStringLiteral("TK_IsSaveSensorConfiguration"),
            [this, edited, currentIndex, previousIndex, finish] {
                QListWidgetItem *now = m_ui.list->item(currentIndex.row());
                QListWidgetItem *before = m_ui.list->item(previousIndex.row());
                finish(now);
                if (edited && before)
                    saveStrategy(before, *edited, false);
            },
            [this, currentIndex, finish] { finish(m_ui.list->item(currentIndex.row())); });
}

// Builds a whole record from the editors, or gives nullopt when the name, the actions or the
// schedule are refused. The trigger editor's record is the base; the id comes from the row and the
// action fields from the other editor. The editors must be ready and still show the row of item.
std::optional<ST_MSGAlarmLinkageStrategy> AlarmLinkageManage::collect(QListWidgetItem *item)
{
    if (!verifyLineEditText(m_ui.name))
        return std::nullopt;
    ST_MSGAlarmLinkageStrategy r = m_ui.trigger->getTriggerCondition();
    const ST_MSGAlarmLinkageStrategy working = recordOf(item);
    r.id = item ? working.get_id() : linkage::kUnset;
    r.strategy_name = m_ui.name->text().toStdString();
    r.enable_strategy = m_ui.enable->isToggled() ? linkage::kOn : linkage::kOff;
    // Only the action fields are taken from this record; assigning it whole would overwrite the
    // trigger, name and id set above.
    const ST_MSGAlarmLinkageStrategy a = m_ui.actions->getLinkageEvent();
    r.enable_trigger_alarm = a.get_enable_trigger_alarm();
    r.enable_app_push_strategy = a.get_enable_app_push_strategy();
    r.enable_email_strategy = a.get_enable_email_strategy();
    r.email_strategy_id = a.get_email_strategy_id();
    r.enable_io_action = a.get_enable_io_action();
    r.enable_ptz_action = a.get_enable_ptz_action();
    if (linkage::hasRepeatedActions(a.get_ptz_actions())) {
        setTips(QStringLiteral("Ptz") + AppLanguageTr::translate("TK_ActionRepeatedCheck"), 2);
        return std::nullopt;
    }
    if (linkage::hasRepeatedActions(a.get_io_actions())) {
        setTips(QStringLiteral("IO") + AppLanguageTr::translate("TK_ActionRepeatedCheck"), 2);
        return std::nullopt;
    }
    r.ptz_actions = a.get_ptz_actions();
    r.io_actions = a.get_io_actions();
    ScheduleTimeParam param;
    if (!m_ui.schedule->getScheduleTimeParam(param, -1)) {
        setTips(AppLanguageTr::translate("TK_LinkageTooManyRanges"), 2);
        return std::nullopt;
    }
    r.defence_times = linkage::defenceTimesOf(param);
    return r;
}

// Sends record as a new strategy or as a change, by its id. On success m_saved and the row take
// the record; on failure only the row takes it, with an asterisk, and m_saved keeps what the
// server last confirmed. nameOnly changes just the tips: the whole record is sent either way.
void AlarmLinkageManage::saveStrategy(QListWidgetItem *item, ST_MSGAlarmLinkageStrategy record, bool nameOnly)
{
    if (!item)
        return;
    // Follows the row when one above it is removed: row 3 becomes 2. If this row itself is
    // deleted, the index turns invalid and the answer leaves the list alone.
    const QPersistentModelIndex where = m_ui.list->model()->index(m_ui.list->row(item), 0);
    // The answer finds its row by position at send time; the row's widget
    // takes the record when it is still there.
    const auto stored = [this, where, nameOnly](const ST_MSGAlarmLinkageStrategy &r, const char *successKey) {
        m_saved.insert(r.get_id(), r);
        if (QListWidgetItem *row = where.isValid() ? m_ui.list->item(where.row()) : nullptr) {
            row->setData(kRecordRole, QVariant::fromValue(r));
            if (LinkageItemWidget *w = linkageRowWidget(m_ui.list, row)) {
                w->setStrategyName(QString::fromStdString(r.get_strategy_name()));
                w->setEnableState(r.get_enable_strategy() == linkage::kOn);
            }
            // Another row may have been chosen while the answer was open; its title must stay.
            if (row == m_ui.list->currentItem())
                m_ui.title->setText(QString::fromStdString(r.get_strategy_name()));
        }
        setTips(AppLanguageTr::translate(nameOnly ? "TK_ModifyAlarmLinkageStrategyNameSuccess" : successKey), 1);
        emit requestFinished();
    };
    const auto failed = [this, where, record, nameOnly](const ClientRequestError &error, const char *failKey) {
        // The edits stay in the row, marked unsaved.
        if (QListWidgetItem *row = where.isValid() ? m_ui.list->item(where.row()) : nullptr) {
            row->setData(kRecordRole, QVariant::fromValue(record));
            if (LinkageItemWidget *w = linkageRowWidget(m_ui.list, row))
                w->setStrategyName(QString::fromStdString(record.get_strategy_name()) + QLatin1Char('*'));
        }
        setTips(AppLanguageTr::translate(nameOnly ? "TK_ModifyAlarmLinkageStrategyNameFailed" : failKey)
                        + error.text(),
                2);
        emit requestFinished();
    };
    if (record.get_id() == linkage::kUnset) {
        TelvarAddAlarmLinkageStrategyRequestMessage request;
        request.setUserId(ClientSession::getCurUserId());
        request.setAlarmLinkageStrategy(record);
        ClientRequest::send<TelvarAddAlarmLinkageStrategyResponseMessage>(
                request, this,
                [record, stored](TelvarAddAlarmLinkageStrategyResponseMessage &answer) {
                    ST_MSGAlarmLinkageStrategy r = record;
                    // The server's id replaces kUnset, so the next save of this row is sent as a
                    // change and not added again.
                    r.id = answer.get_id();
                    CuDAXClientLogManager::instance()->addLog(LogKind::AddLinkageStrategy,
                                                              QString::fromStdString(r.get_strategy_name()), kLinkageLogModule);
                    stored(r, "TK_AddAlarmLinkageStrategySuccess");
                },
                [failed](const ClientRequestError &error) { failed(error, "TK_AddAlarmLinkageStrategyFailed"); });
        return;
    }
    TelvarModifyAlarmLinkageStrategyRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setAlarmLinkageStrategy(record);
    ClientRequest::send<TelvarModifyAlarmLinkageStrategyResponseMessage>(
            request, this,
            [record, stored](TelvarModifyAlarmLinkageStrategyResponseMessage &) {
                stored(record, "TK_ModifyAlarmLinkageStrategySuccess");
            },
            [failed](const ClientRequestError &error) { failed(error, "TK_ModifyAlarmLinkageStrategyFailed"); });
}

// The number is the row count before adding: with three rows the name ends in 3, unless it is cut.
// The cut is at kMaxNameChars, the same limit the name check uses.
void AlarmLinkageManage::on_pushButtonAddStrategy_clicked()
{
    const QString name = AppLanguageTr::translate("TK_AlarmLinkageStrategy") + QString::number(m_ui.list->count());
    QListWidgetItem *item = appendRow(linkage::newStrategy(name.left(linkage::kMaxNameChars)), true);
    // This runs the row-change slot with the guard up, so edits in the row left behind are asked
    // about first.
    m_ui.list->setCurrentItem(item);
    // A new strategy begins at its first step, whichever step the last one showed.
    m_ui.tabs->setCurrentIndex(0);
    m_ui.config->setVisible(true);
}

// Gate for both save buttons: it gives the current row only when both editors are ready, since a
// record gathered earlier could lack what their lists do not hold yet.
QListWidgetItem *AlarmLinkageManage::itemToSave()
{
    QListWidgetItem *item = m_ui.list->currentItem();
    if (!item)
        return nullptr;
    if (!m_ui.trigger->isReady() || !m_ui.actions->isReady()) {
        setTips(AppLanguageTr::translate("TK_LinkageStillLoading"), 2);
        return nullptr;
    }
    return item;
}

// Saves the whole strategy, not the name alone; edits on the three tabs go along. The true handed
// to saveStrategy selects the tips about the name.
void AlarmLinkageManage::on_pushButtonSaveName_clicked()
{
    if (!verifyLineEditText(m_ui.name))
        return;
    QListWidgetItem *item = itemToSave();
    if (!item)
        return;
    const std::optional<ST_MSGAlarmLinkageStrategy> record = collect(item);
    if (!record)
        return;
    m_ui.title->setText(m_ui.name->text());
    saveStrategy(item, *record, true);
}

// Below index 2 it only moves on, for example from 1 to 2; at 2 it saves what all tabs hold,
// whichever of them the operator opened.
void AlarmLinkageManage::on_pushButtonNextStep_clicked()
{
    if (m_ui.tabs->currentIndex() < 2) {
        m_ui.tabs->setCurrentIndex(m_ui.tabs->currentIndex() + 1);
        return;
    }
    QListWidgetItem *item = itemToSave();
    if (!item)
        return;
    if (const std::optional<ST_MSGAlarmLinkageStrategy> record = collect(item))
        saveStrategy(item, *record, false);
}

void AlarmLinkageManage::on_pushButtonLastStep_clicked()
{
    if (m_ui.tabs->currentIndex() > 0)
        m_ui.tabs->setCurrentIndex(m_ui.tabs->currentIndex() - 1);
}

void AlarmLinkageManage::on_tabWidget_currentChanged(int index)
{
    m_ui.last->setVisible(index > 0);
    m_ui.next->setText(AppLanguageTr::translate(index == 2 ? "TK_Apply" : "TK_NextStep"));
}

void AlarmLinkageManage::on_pushButtonDelete_clicked()
{
    askThen(QStringLiteral("TK_AlarmLinkageStrategyDeleteConfim"),
            [this] { slot_confirmToDeleteAlarmLinkageStrategy(); }, [] {});
}

// Takes a row out without asking about its edits, then shows the last row left: after one of four
// rows is removed, that is index 2. An empty list hides the right side instead.
void AlarmLinkageManage::removeRow(QListWidgetItem *item)
{
    m_rowChangeGuard = false;
    // takeItem hands the item over to the caller, so it has to be deleted here; item must not be
    // used after this.
    delete m_ui.list->takeItem(m_ui.list->row(item));
    if (m_ui.list->count() > 0)
        m_ui.list->setCurrentRow(m_ui.list->count() - 1);
    m_rowChangeGuard = true;
    if (m_ui.list->count() > 0)
        showRow(m_ui.list->currentItem());
    else
        m_ui.config->hide();
}

void AlarmLinkageManage::slot_confirmToDeleteAlarmLinkageStrategy()
{
    QListWidgetItem *item = m_ui.list->currentItem();
    if (!item)
        return;
    const ST_MSGAlarmLinkageStrategy record = recordOf(item);
    if (record.get_id() == linkage::kUnset) {
        removeRow(item);
        return;
    }
    TelvarDelAlarmLinkageStrategyRequestMessage request;
    request.addID(record.get_id());
    ClientRequest::send<TelvarDelAlarmLinkageStrategyResponseMessage>(
            request, this,
            [this, record](TelvarDelAlarmLinkageStrategyResponseMessage &) {
                setTips(AppLanguageTr::translate("TK_DeleteAlarmLinkageStrategySuccess"), 1);
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteLinkageStrategy,
                                                          QString::fromStdString(record.get_strategy_name()), kLinkageLogModule);
                // The row goes only after the server agreed. It is looked up by id, since the
                // current row may be another one by now.
                m_saved.remove(record.get_id());
                if (QListWidgetItem *row = rowOfId(record.get_id()))
                    removeRow(row);
                emit requestFinished();
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_DeleteAlarmLinkageStrategyFailed") + error.text(), 2);
                emit requestFinished();
            });
}

void AlarmLinkageManage::on_pushButtonAllOpen_clicked()
{
    setAllStrategiesEnabled(true);
}

void AlarmLinkageManage::on_pushButtonAllColse_clicked()
{
    setAllStrategiesEnabled(false);
}

// Sends one request per saved row and counts the answers in a shared Tally, so that
// requestFinished goes out once and failures give a single tip with the text of the last one. With
// three rows, one of them unsaved, waiting is 2: the first answer brings it to 1, the second to 0,
// which finishes.
void AlarmLinkageManage::setAllStrategiesEnabled(bool on)
{
    struct Tally
    {
        int waiting = 0;
        int refused = 0;
        QString text;
    };
    auto tally = std::make_shared<Tally>();
    const auto done = [this, tally] {
        if (--tally->waiting > 0)
            return;
        if (tally->refused > 0)
            setTips(AppLanguageTr::translate("TK_SwitchAlarmLinkageStrategyFailed") + tally->text, 2);
        emit requestFinished();
    };
    for (int i = 0; i < m_ui.list->count(); ++i) {
        const int id = recordOf(m_ui.list->item(i)).get_id();
        const auto saved = m_saved.constFind(id);
        // Unsaved rows stay as they are; a saved row sends what the server has.
        if (id == linkage::kUnset || saved == m_saved.constEnd())
            continue;
        ST_MSGAlarmLinkageStrategy record = *saved;
        record.enable_strategy = on ? linkage::kOn : linkage::kOff;
        TelvarModifyAlarmLinkageStrategyRequestMessage request;
        request.setUserId(ClientSession::getCurUserId());
        request.setAlarmLinkageStrategy(record);
        ++tally->waiting;
        ClientRequest::send<TelvarModifyAlarmLinkageStrategyResponseMessage>(
                request, this,
                [this, record, on, done](TelvarModifyAlarmLinkageStrategyResponseMessage &) {
                    CuDAXClientLogManager::instance()->addLog(LogKind::SwitchLinkageStrategy,
                                                              QString::fromStdString(record.get_strategy_name()),
                                                              kLinkageLogModule);
                    m_saved.insert(record.get_id(), record);
                    if (QListWidgetItem *row = rowOfId(record.get_id())) {
                        // The row's own edits stay; only its switch follows.
                        ST_MSGAlarmLinkageStrategy working = recordOf(row);
                        working.enable_strategy = record.get_enable_strategy();
                        row->setData(kRecordRole, QVariant::fromValue(working));
                        if (LinkageItemWidget *w = linkageRowWidget(m_ui.list, row))
                            w->setEnableState(on);
                        // Otherwise the switch in the editors would count as an edit against the
                        // record just stored.
                        if (row == m_ui.list->currentItem())
                            m_ui.enable->setToggle(on);
                    }
                    done();
                },
                [tally, done](const ClientRequestError &error) {
                    ++tally->refused;
                    tally->text = error.text();
                    done();
                });
    }
    // With no saved row no answer will come, so the end is reported here.
    if (tally->waiting == 0)
        emit requestFinished();
}

// Checks only the name field; other edits pass. Empty text is refused first, because the range
// given to the length check starts at 0.
bool AlarmLinkageManage::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    if (edit != m_ui.name)
        return true;
    const QString text = edit->text();
    if (text.isEmpty()) {
        errorText += AppLanguageTr::translate("TK_NameEmpty");
        return false;
    }
    if (APPTextValidator::isStringWithSpecialChar(text, errorText))
        return false;
    return APPTextValidator::isStringLengthValid(text, errorText, 0, linkage::kMaxNameChars);
}

bool AlarmLinkageManage::isCovered() const
{
    return m_cover && m_cover->isRunning();
}
