/*
 * Shows the open-door periods as a list beside a form of name and week grid, and adds, changes and
 * deletes them through the access-control manager. m_cache holds the periods as the server last
 * confirmed them; picking a row fills the form from it, and it changes only after a request
 * succeeded. Add puts one pending row, marked by a star, into the list, and until that is saved or
 * dropped no other row can be opened. m_busy keeps Save and Delete from starting a second request,
 * and m_generation, raised by each load, lets answers to earlier requests be discarded.
 */
#include "access/settings/opendoortimequantum.h"
#include "access/accessforms.h"
#include "common/sunkenline.h"

#include "access/accesslogkinds.h"
#include "access/settings/accessrules.h"
#include "access/settings/opendoortimeform.h"
#include "common/nvrscheduletime.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "message/accessmessages.h"

#include <QtCore/QEvent>

#include <algorithm>
#include <QtGui/QIcon>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using accessform::pointFont;
using accessform::tr_;

namespace {

int userId()
{
    return ClientSession::getCurUserId();
}

} // namespace

OpenDoorTimeQuantum::OpenDoorTimeQuantum(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("OpenDoorTimeQuantum"));
    setWindowTitle(QStringLiteral("Form"));
    resize(1005, 679);
    auto *outer = new QHBoxLayout(this);

    auto *left = new QVBoxLayout;
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("widget"));
    m_bar->setFixedHeight(40);
    auto *bar = new QHBoxLayout(m_bar);
    bar->setContentsMargins(8, 0, 8, 0);
    m_listTitle = new QLabel(m_bar);
    m_listTitle->setObjectName(QStringLiteral("labelTimeQuantum"));
    m_listTitle->setFont(pointFont(10));
    bar->addWidget(m_listTitle, 1);
    m_add = new QPushButton(m_bar);
    m_add->setObjectName(QStringLiteral("pushButtonAdd"));
    m_add->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    bar->addWidget(m_add);
    left->addWidget(m_bar);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    left->addWidget(m_list, 1);
    outer->addLayout(left, 1);

    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("widgetContent"));
    auto *content = new QVBoxLayout(m_content);
    auto *head = new QHBoxLayout;
    m_title = new QLabel(m_content);
    m_title->setObjectName(QStringLiteral("labelTimeQuantumNameTitle"));
    m_title->setMinimumHeight(40);
    head->addWidget(m_title, 1);
    m_delete = new QPushButton(m_content);
    m_delete->setObjectName(QStringLiteral("pushButtonDelete"));
    m_delete->setMinimumWidth(100);
    m_delete->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    head->addWidget(m_delete);
    content->addLayout(head);
    content->addWidget(sunkenLine(m_content, "line"));
    auto *nameRow = new QHBoxLayout;
    m_nameLabel = new QLabel(m_content);
    m_nameLabel->setObjectName(QStringLiteral("labelTimeQuantumName"));
    nameRow->addWidget(m_nameLabel);
    m_name = new QLineEdit(m_content);
    m_name->setObjectName(QStringLiteral("lineEditTimeQuantumNameValue"));
    m_name->setMinimumWidth(260);
    nameRow->addWidget(m_name);
    nameRow->addStretch(1);
    content->addLayout(nameRow);
    m_weekLabel = new QLabel(m_content);
    m_weekLabel->setObjectName(QStringLiteral("labelOpenDoorTime"));
    content->addWidget(m_weekLabel);
    m_grid = new NVRScheduleTime(m_content);
    m_grid->setObjectName(QStringLiteral("widgetTimeSet"));
    m_grid->setFixedSize(844, 225);
    // The tab's one question is whether to save a pending period: the grid's
    // clear buttons clear at once, as the Save still has to store it.
    m_grid->setClearQuestionTitle(QString());
    content->addWidget(m_grid);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    m_save = new QPushButton(m_content);
    m_save->setObjectName(QStringLiteral("pushButtonSave"));
    m_save->setFixedWidth(100);
    saveRow->addWidget(m_save);
    content->addLayout(saveRow);
    content->addStretch(1);
    outer->addWidget(m_content, 5);
    // The list keeps its sixth of the width while nothing is shown beside it.
    QSizePolicy keep = m_content->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_content->setSizePolicy(keep);
    // Must come last, as initForm styles, binds and connects the widgets made above.
    initForm();
}

void OpenDoorTimeQuantum::initForm()
{
    // The two strings tie the line edit's object name, set in the constructor, to the form's
    // field; renaming either one means changing it here too.
    m_binding = new FieldBinding(this, {FieldRow("lineEditTimeQuantumNameValue", "name", FieldKind::LineEdit)});
    m_content->hide();
    for (QPushButton *b : {m_add, m_delete, m_save})
        AppStyleHelper::updateWidgetStyle(b, 1);
    AppStyleHelper::updateWidgetStyle(m_list, 17);
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    m_confirm = new ZNMessageDialog(this);
    m_loading = new ZNLoaddingWidget(this, true);
    retranslateUi();
    // An item view gets its mouse events on the viewport, so a filter on the list itself would not
    // see the presses.
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QListWidget::currentItemChanged, this, &OpenDoorTimeQuantum::slotListWidgetCurrentItemChanged);
    connect(m_add, &QPushButton::clicked, this, &OpenDoorTimeQuantum::on_pushButtonAdd_clicked);
    connect(m_delete, &QPushButton::clicked, this, &OpenDoorTimeQuantum::on_pushButtonDelete_clicked);
    connect(m_save, &QPushButton::clicked, this, &OpenDoorTimeQuantum::on_pushButtonSave_clicked);
    // textEdited comes from typing only, not from setText. Loading a form therefore leaves the
    // title alone, and a new period's title keeps its star until the user types.
    connect(m_name, &QLineEdit::textEdited, this, &OpenDoorTimeQuantum::on_lineEditTimeQuantumNameValue_textEdited);
}

// m_title is left out because it shows a period's name and not a translated text.
void OpenDoorTimeQuantum::retranslateUi()
{
    m_listTitle->setText(tr_("TK_OpenDoorTime"));
    m_delete->setText(tr_("TK_Delete"));
    m_nameLabel->setText(tr_("TK_TimeQuantumName"));
    m_weekLabel->setText(tr_("TK_OpenDoorTimeQuantum"));
    m_save->setText(tr_("TK_Save"));
}

void OpenDoorTimeQuantum::doAfterWidgetShow()
{
    // Raising the number makes answers still on their way stale. If the tab is shown twice
    // quickly, the first load carries 1 and the second 2; the first answer finds 1 != 2 and
    // returns before setBusy(false), so the buttons stay off until the second answer arrives.
    const int generation = ++m_generation;
    setBusy(true);
    TelvarGetAccessControlOpenDoorTimeRequestMessage request;
    request.setUserId(userId());
    DAXClientAccessControlManager::instance()->getAccessControlOpenDoorTime(
            request, this, [this, generation](int code, const TelvarGetAccessControlOpenDoorTimeResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                setBusy(false);
                // A failed load leaves the list, the cache and a pending period as they were.
                if (code != 0) {
                    warn("TK_GetFailed", code);
                    Q_EMIT periodsLoaded(code);
                    return;
                }
                {
                    // Clearing deletes the items, the pending one included. With the signals
                    // blocked, no slot runs while m_pendingItem still points at a deleted item; it
                    // is reset just below.
                    const QSignalBlocker block(m_list);
                    m_list->clear();
                }
                m_pending = false;
                m_pendingItem = nullptr;
                m_cache = answer.get_openDoorTimeList();
                // Blocked so that filling the list opens no period; the list ends up with no
                // current row.
                const QSignalBlocker block(m_list);
                for (const ST_MSGACOpenDoorTime &p : m_cache)
                    m_list->addItem(makeItem(QString::fromStdString(p.get_name()), p.get_id()));
                m_list->setCurrentRow(-1);
                Q_EMIT periodsLoaded(0);
            });
}

// While a period is pending, a press on another row is swallowed and answered with the question,
// so the current row does not move. Presses on the pending row or on empty space go through as
// usual.
bool OpenDoorTimeQuantum::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && m_pending
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)) {
        QListWidgetItem *hit = m_list->itemAt(static_cast<QMouseEvent *>(event)->pos());
        if (hit && hit != m_pendingItem) {
            askToSave();
            return true;
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

// A null current, as when the last row is taken out, changes nothing in the form.
void OpenDoorTimeQuantum::slotListWidgetCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    if (!current)
        return;
    // The keyboard moves the current item without a click: the pending
    // period stays current until the question is answered.
    if (m_pending && m_pendingItem && current != m_pendingItem) {
        {
            // Without the block this call would re-enter the slot with the pending item and reach
            // showPeriod. The cache holds no period under its unset id, so an empty form would
            // replace what the user has typed.
            const QSignalBlocker block(m_list);
            m_list->setCurrentItem(m_pendingItem);
        }
        askToSave();
        return;
    }
    showPeriod(current);
}

// The row decides whether the period may be edited, the id stored in the item which period is
// shown. The values come from m_cache, so edits of the previous period that were not saved are
// dropped.
void OpenDoorTimeQuantum::showPeriod(QListWidgetItem *item)
{
    const bool readOnly = opendoortime::isReadOnly(m_list->row(item));
    m_name->setEnabled(!readOnly);
    m_grid->setEnabled(!readOnly);
    m_delete->setVisible(!readOnly);
    m_save->setVisible(!readOnly);
    showForm(opendoortime::shown(opendoortime::find(m_cache, item->data(Qt::UserRole).toInt())));
    m_title->setText(QString::fromStdString(m_form.get_name()));
    m_content->show();
}

void OpenDoorTimeQuantum::on_pushButtonAdd_clicked()
{
    // The count includes a pending row, and the limit is tested first: with a full list the user
    // gets the warning even if a pending period could be asked about.
    if (m_list->count() >= accessrules::kMaxOpenDoorTimes) {
        warn("TK_BeyondMaxNum");
        return;
    }
    if (m_pending) {
        askToSave();
        return;
    }
    m_pending = true;
    // The names come from the rows and not from the cache. No row carries a star here, because a
    // pending period has already led to the return above.
    QStringList listed;
    for (int i = 0; i < m_list->count(); ++i)
        listed << m_list->item(i)->text();
    showForm(opendoortime::added(tr_("TK_OpenDoorTime"), listed));
    const QString name = QString::fromStdString(m_form.get_name());
    // The star belongs to the title and the row only. m_form keeps the plain name, so the star is
    // not sent with the record.
    m_title->setText(name + QLatin1Char('*'));
    m_name->setEnabled(true);
    m_delete->hide();
    m_save->show();
    m_grid->setEnabled(true);
    {
        // As in the selection slot, a signal here would lead to showPeriod, which finds nothing
        // under the unset id and would empty the form just filled.
        const QSignalBlocker block(m_list);
        m_pendingItem = makeItem(name + QLatin1Char('*'), telvar::kUnsetInt);
        m_list->addItem(m_pendingItem);
        m_list->setCurrentItem(m_pendingItem);
    }
    m_content->show();
}

// Save and delete share the one dialog, so the connections of the question before are removed
// first. Otherwise a confirmed save could also run slotConfirmToDelete, or run the save twice
// after two questions.
void OpenDoorTimeQuantum::askToSave()
{
    m_confirm->disconnect(this);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &OpenDoorTimeQuantum::slotConfirmToSave);
    connect(m_confirm, &ZNMessageDialog::signalCanceled, this, &OpenDoorTimeQuantum::slotCancelToSave);
    m_confirm->showDialog(tr_("TK_OpenDoorTime"), tr_("TK_IsSaveCurrentStrategy"), 1, QVariant());
}

void OpenDoorTimeQuantum::slotConfirmToSave()
{
    on_pushButtonSave_clicked();
}

// Drops the pending period. Both members are reset before the row is taken out, because the
// removal makes another row current and calls the selection slot; with them still set, the slot
// would put the current row back on the item being removed and ask again.
void OpenDoorTimeQuantum::slotCancelToSave()
{
    m_pending = false;
    QListWidgetItem *item = m_pendingItem;
    m_pendingItem = nullptr;
    // Null when a load has replaced the list while the question was open.
    if (!item)
        return;
    // Taking the current item out makes another current, shown as selected.
    delete m_list->takeItem(m_list->row(item));
}

// Starts from a copy of m_form and overwrites the name and the week with what the widgets hold.
// m_form itself stays as last loaded, so a refused save changes nothing.
OpenDoorTimeForm OpenDoorTimeQuantum::formShown() const
{
    OpenDoorTimeForm form = m_form;
    m_binding->store(form);
    ScheduleTimeParam schedule;
    m_grid->getScheduleTimeParam(schedule, accessrules::kMaxSegmentsPerDay);
    form.week = accessrules::segmentsOf(schedule);
    return form;
}

// Line edit and grid are filled together from the one form, which keeps them and m_form on the
// same period.
void OpenDoorTimeQuantum::showForm(const OpenDoorTimeForm &form)
{
    m_form = form;
    m_binding->load(m_form);
    m_grid->setScheduleTimeParam(accessrules::scheduleOf(m_form.get_week()));
}

void OpenDoorTimeQuantum::on_pushButtonSave_clicked()
{
    // The confirm dialog calls this slot directly, so the disabled button alone would not hold
    // back a second request.
    if (m_busy)
        return;
    const OpenDoorTimeForm form = formShown();
    const opendoortime::Problem problem = opendoortime::check(form, m_pending, m_cache);
    // With no period current only a new one is saved; its name is checked first.
    const bool saving = m_pending || m_list->currentItem();
    // With neither a pending nor a current period, only an empty name is reported. A name such as
    // "Night" with a week that fails the check gives no warning then; the next test ends the call
    // without a signal.
    if (problem != opendoortime::Problem::None && (saving || problem == opendoortime::Problem::NameEmpty)) {
        warn(opendoortime::problemKey(problem));
        Q_EMIT periodSaved(-1);
        return;
    }
    if (!saving)
        return;
    // Only read here, not raised: the answer counts as long as no load has begun since. After a
    // load the rows are new ones, and the load's own answer turns the buttons on again.
    const int generation = m_generation;
    if (m_pending) {
        // The lambda keeps its own copy of the record, so cache, log and row get what was sent,
        // even if the user has typed on in the meantime.
        const ST_MSGACOpenDoorTime record = opendoortime::periodOf(form, telvar::kUnsetInt);
        TelvarAddAccessControlOpenDoorTimeRequestMessage request;
        request.setUserId(userId());
        request.setACOpenDoorTime(record);
        setBusy(true);
        DAXClientAccessControlManager::instance()->addAccessControlOpenDoorTime(
                request, this,
                [this, record, generation](int code, const TelvarAddAccessControlOpenDoorTimeResponseMessage &answer) {
                    if (generation != m_generation)
                        return;
                    setBusy(false);
                    // On a refusal m_pending stays set, so the starred row remains and can be
                    // saved again.
                    if (code != 0) {
                        warn("TK_AddFailed", code);
                        Q_EMIT periodSaved(code);
                        return;
                    }
                    const QString name = QString::fromStdString(record.get_name());
                    CuDAXClientLogManager::instance()->addLog(LogKind::AddOpenDoorTime, name,
                                                              QStringLiteral("TK_AccessControlSet"));
                    m_cache = opendoortime::withAdded(m_cache, record, answer.get_id());
                    if (m_pendingItem) {
                        // The row swaps the unset id for the server's, the same one the cache
                        // entry got. From now on showPeriod finds the period, and the next save
                        // takes the change path below.
                        m_pendingItem->setData(Qt::UserRole, answer.get_id());
                        m_pendingItem->setText(name);
                    }
                    m_title->setText(name);
                    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_AddSuccess"), this, 1, 0);
                    // Add had hidden the button, since a period not yet stored cannot be deleted
                    // on the server.
                    m_delete->show();
                    m_pending = false;
                    m_pendingItem = nullptr;
                    Q_EMIT periodSaved(0);
                });
        return;
    }
    // currentItem cannot be null here: saving was true and no period is pending.
    const ST_MSGACOpenDoorTime record =
            opendoortime::periodOf(form, m_list->currentItem()->data(Qt::UserRole).toInt());
    TelvarSetAccessControlOpenDoorTimeRequestMessage request;
    request.setUserId(userId());
    request.setACOpenDoorTime(record);
    setBusy(true);
    DAXClientAccessControlManager::instance()->setAccessControlOpenDoorTime(
            request, this, [this, record, generation](int code) {
                if (generation != m_generation)
                    return;
                setBusy(false);
                if (code != 0) {
                    warn("TK_ModifyFailed", code);
                    Q_EMIT periodSaved(code);
                    return;
                }
                const QString name = QString::fromStdString(record.get_name());
                CuDAXClientLogManager::instance()->addLog(LogKind::ModifyOpenDoorTime, name,
                                                          QStringLiteral("TK_AccessControlSet"));
                m_cache = opendoortime::withChanged(m_cache, record);
                // The list stays usable during the request, so another row may be current by now.
                // The changed row is found by its id, and the title is touched only if that period
                // is still the one selected.
                if (QListWidgetItem *changed = itemOf(record.get_id()))
                    changed->setText(name);
                if (m_list->currentItem() && m_list->currentItem()->data(Qt::UserRole).toInt() == record.get_id())
                    m_title->setText(name);
                ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ModifySuccess"), this, 1, 0);
                Q_EMIT periodSaved(0);
            });
}

void OpenDoorTimeQuantum::on_lineEditTimeQuantumNameValue_textEdited(const QString &text)
{
    m_title->setText(text);
}

void OpenDoorTimeQuantum::on_pushButtonDelete_clicked()
{
    if (!m_list->currentItem() || m_busy)
        return;
    m_confirm->disconnect(this);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &OpenDoorTimeQuantum::slotConfirmToDelete);
    m_confirm->showDialog(tr_("TK_OpenDoorTime"), tr_("TK_DevDeleteConfim"), 1, QVariant());
}

// Tests again what the button's slot tested, because a load may have cleared the selection or
// started a request while the question was open. The period deleted is the one current at the
// confirmation.
void OpenDoorTimeQuantum::slotConfirmToDelete()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item || m_busy)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    const QString name = item->text();
    TelvarDelAccessControlOpenDoorTimeRequestMessage request;
    request.setUserId(userId());
    request.setVecOpenTimeIDList({id});
    const int generation = m_generation;
    setBusy(true);
    // Id and name are captured as values, not the item, which may no longer exist when the answer
    // comes.
    DAXClientAccessControlManager::instance()->delAccessControlOpenDoorTime(
            request, this, [this, id, name, generation](int code) {
                if (generation != m_generation)
                    return;
                setBusy(false);
                if (code != 0) {
                    warn("TK_DeleteFailed", code);
                    Q_EMIT periodDeleted(code);
                    return;
                }
                m_cache = opendoortime::withoutPeriod(m_cache, id);
                // takeItem hands the item over to the caller, hence the delete. Removing the
                // current row makes a neighbour current, and the selection slot then shows that
                // one from the cache.
                if (QListWidgetItem *gone = itemOf(id))
                    delete m_list->takeItem(m_list->row(gone));
                ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_DeleteSuccess"), this, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteOpenDoorTime, name,
                                                          QStringLiteral("TK_AccessControlSet"));
                Q_EMIT periodDeleted(0);
            });
}

// The flag covers calls that do not come from a button. Neither the list nor the name field is
// among the widgets passed on, which is why the answers look up their row by id.
void OpenDoorTimeQuantum::setBusy(bool busy)
{
    m_busy = busy;
    accessform::showBusy(busy, {m_add, m_delete, m_save}, m_loading);
}

void OpenDoorTimeQuantum::warn(const char *key, int code)
{
    accessform::warn(this, key, code);
}

// The id under Qt::UserRole is the one link between a row and its cache entry. The item belongs to
// nobody until the caller adds it to the list.
QListWidgetItem *OpenDoorTimeQuantum::makeItem(const QString &text, int id) const
{
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, id);
    item->setFont(pointFont(10));
    item->setSizeHint(QSize(40, 40));
    return item;
}

// Gives null when no row has the id, which callers must test. A pending row carries the unset id
// and so does not match a stored period.
QListWidgetItem *OpenDoorTimeQuantum::itemOf(int id) const
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->data(Qt::UserRole).toInt() == id)
            return m_list->item(i);
    }
    return nullptr;
}
