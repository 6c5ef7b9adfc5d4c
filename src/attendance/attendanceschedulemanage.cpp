/*
 * Lists the attendance groups, shows the persons of the chosen group page by page, and opens the
 * dialogs for shifts, day schedules and one person's schedule. A showing refills the manager's
 * group, shift and rule caches, and the last refill to call back rebuilds the group list and asks
 * for the first page. Group clicks, page changes, schedule changes and a language switch also end
 * in queryAttendancePersons, which takes the group from the list's current item and puts the
 * answer into the model. All queries share one request handle and one loading widget, so a new
 * query cancels the earlier one.
 */
#include "attendance/attendanceschedulemanage.h"

#include "attendance/classessettwidget.h"
#include "attendance/dailyschedulingwidget.h"
#include "attendance/personschedulewidget.h"
#include "attendance/models/attendancepersonmodel.h"
#include "attendance/attendanceforms.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "message/aimessages.h"
#include "message/attendancemessages.h"

#include "ui_attendanceschedulemanage.h"

#include <algorithm>
#include <map>

namespace {

// A group item carries its id under this role and, one role higher, its name as stored, which
// tells a translated name from one shown as it is.
constexpr int kGroupIdRole = Qt::UserRole + 1;
// Also replaces a page size below 10 in slot_goToPage.
constexpr int kFirstPageSize = 50;
constexpr int kRowHeight = 36; // the table's own

DAXClientAttendanceManager *manager()
{
    return DAXClientAttendanceManager::instance();
}

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

AttendanceScheduleManage::AttendanceScheduleManage(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::AttendanceScheduleManage)
{
    ui->setupUi(this);
    initForm();
}

AttendanceScheduleManage::~AttendanceScheduleManage() = default;

// The model must exist before initPersonTable hands it to the table. The group list is still empty
// when retranslateUi runs here, so that call sets texts and asks for no persons.
void AttendanceScheduleManage::initForm()
{
    m_model = new AttendancePersonModel(this);
    m_loading = new ZNLoaddingWidget(this, false);
    initPersonTable();
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(ui->line, 14);
    AppStyleHelper::updateWidgetStyle(ui->listWidget, 19);
    AppStyleHelper::updateWidgetStyle(ui->attendanceNameLabel, 7);
    AppStyleHelper::updateWidgetStyle(ui->groupName, 9);
    initConnect();
}

void AttendanceScheduleManage::initPersonTable()
{
    ui->tableView->setTableModel(m_model);
    // The row's scheduling button opens the person's schedule.
    ui->tableView->initTableView(AttendancePersonModel::tableColumns(), false, ZNOperatorEdit, true);
    ui->tableView->setHoverEventSelectRowEnable(false);
    fitRowHeight();
    ui->tableView->installEventFilter(this);
}

void AttendanceScheduleManage::fitRowHeight()
{
    // A name or a library path wider than its column wraps onto a second
    // line, as it does in English; the CJK font's lines are taller, and in
    // the table's own rows a second one had no room, so it was cut.
    const int twoLines = 2 * ui->tableView->fontMetrics().lineSpacing() + 4;
    // With a line spacing of 14 two lines need 32, and the rows keep their 36; with 20 they need
    // 44, and the rows grow.
    ui->tableView->setVertical(std::max(kRowHeight, twoLines));
}

// The event is passed on in either case, so the table still handles its own font change.
bool AttendanceScheduleManage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->tableView && event->type() == QEvent::FontChange)
        fitRowHeight();
    return BaseWidget::eventFilter(watched, event);
}

// The three buttons are not connected here: their handlers have the on_object_signal names that
// Qt's setupUi binds by itself, so renaming a button or a handler alone would cut its click off.
void AttendanceScheduleManage::initConnect()
{
    connect(ui->tableView, &ZNTableView::signalOperatorButtonClicked, this,
            &AttendanceScheduleManage::slot_operatorButtonClicked);
    connect(ui->tableView, &ZNTableView::signalItemClicked, this, &AttendanceScheduleManage::slot_treeViewItemClicked);
    // This signal comes from the mouse alone. Choosing an item in code does not raise it, which is
    // why slot_updateAttendanceGroupList sets the label and asks for the persons itself.
    connect(ui->listWidget, &QListWidget::clicked, this, &AttendanceScheduleManage::slot_clickedlistWidget);
    connect(ui->pageToolView, &ZNPageToolView::signalGoToPage, this, &AttendanceScheduleManage::slot_goToPage);
    connect(manager(), &DAXClientAttendanceManager::updateAttendancePerson, this,
            &AttendanceScheduleManage::slot_updateAttendanceArchiveDetail);
    connect(manager(), &DAXClientAttendanceManager::updateAttendanceGroup, this,
            &AttendanceScheduleManage::slot_updateAttendanceGroup);
}

void AttendanceScheduleManage::retranslateUi()
{
    ui->orderSetButton->setText(tk("TK_ShiftsSet"));
    ui->groupDaysOrderButton->setText(tk("TK_AttendanceDaysShift"));
    ui->addTempOrderButton->setText(tk("TK_AddTempSchedule"));
    ui->groupName->setText(tk("TK_AttendanceGroup"));
    ui->tableView->updateTableHeader(AttendancePersonModel::tableColumns(), false);
    ui->pageToolView->translatePageTool();
    if (ui->listWidget->count() > 0) {
        // Group names that are keys and the rows' texts follow the language.
        for (int i = 0; i < ui->listWidget->count(); ++i) {
            QListWidgetItem *item = ui->listWidget->item(i);
            if (item->data(Qt::UserRole + 2).toString() == QLatin1String("TK_DefaultGroup"))
                item->setText(tk("TK_DefaultGroup"));
        }
        if (QListWidgetItem *current = ui->listWidget->currentItem())
            ui->attendanceNameLabel->setText(current->text());
        // The rows were given the group name as text when they were filled, so a language switch
        // needs a new query, which starts at page 1.
        slot_updateAttendanceArchiveDetail();
    }
}

void AttendanceScheduleManage::doAfterWidgetShow()
{
    // The shift and rule caches feed the rows and the dialogs; the list is
    // built from the group cache once every refill has called back.
    m_refills = 3;
    // Counts 3, 2, 1 and builds the list at 0. The start value must equal the number of calls
    // below that take this callback: with a higher one the list would not be built, with a lower
    // one it would be built before the last cache is there.
    const auto refilled = [this] {
        if (--m_refills == 0)
            slot_updateAttendanceGroupList();
    };
    manager()->initAttendanceGroup(this, refilled);
    manager()->initAttendanceShift(this, refilled);
    manager()->initAttendanceTimeRule(this, refilled);
    askLibraryPaths();
}

// The paths go into m_libraryPaths, which every answered query hands to the model. Without persons
// there is nothing to repeat, since the next query brings the paths along.
void AttendanceScheduleManage::askLibraryPaths()
{
    attendanceform::askLibraryPaths(this, &m_libraryPaths, [this] {
        // Rows shown before the paths came get them now.
        if (!m_model->persons().empty())
            slot_updateAttendanceArchiveDetail();
    });
}

// Group changes only raise the flag, so several of them cost one rebuild at the next showing.
void AttendanceScheduleManage::showEvent(QShowEvent *event)
{
    if (m_groupListChanged) {
        m_groupListChanged = false;
        slot_updateAttendanceGroupList();
    }
    BaseWidget::showEvent(event);
}

// Without a current group nothing is asked and the table stays as it is. Page numbers count from
// 1. The group's name and the first row number are captured with the question, so the rows are
// labelled by what was asked, whatever the list shows when the answer comes.
void AttendanceScheduleManage::queryAttendancePersons(int pageNum, int pageSize)
{
    QListWidgetItem *current = ui->listWidget->currentItem();
    if (!current)
        return;
    // The earlier answer would belong to a group or page no longer wanted. Both callbacks set the
    // handle back to 0, so 0 means that no query is running.
    ClientRequest::cancel(m_query);
    m_loading->start(0);
    TelvarGetAttendanceArchiveDetailRequestMessage request;
    request.set_user_id(manager()->getCurUserId());
    request.set_page_no(pageNum);
    request.set_page_size(pageSize);
    request.set_attendance_group_id(current->data(kGroupIdRole).toInt());
    const QString groupName = current->text();
    // The running number of the page's first row: page 3 with 50 rows a page starts at 101.
    const int first = (pageNum - 1) * pageSize + 1;
    m_query = manager()->getAttendanceArchiveDetail(
            request, this,
            [this, groupName, first](TelvarGetAttendanceArchiveDetailResponseMessage &answer) {
                m_query = 0;
                // Built anew from the shift cache for each answer, so a renamed shift shows its
                // new name with the next query.
                QHash<int, QString> shiftNames;
                for (const ST_MSGAttendanceShift &s : manager()->getAttendanceShiftList())
                    shiftNames.insert(s.get_attendance_class().get_id(),
                                      QString::fromStdString(s.get_attendance_class().get_attendance_class_name()));
                m_model->setShiftNames(shiftNames);
                m_model->setLibraryPaths(m_libraryPaths);
                m_model->setPersons(answer.get_archives(), first, groupName);
                m_loading->stop();
                updatePageTool();
                Q_EMIT personsLoaded();
            },
            [this](const ClientRequestError &error) {
                m_query = 0;
                setTips(tk("TK_GetAttendancePersonInfoFailed") + error.text(), 2);
                // The table empties; the kept persons stay as they were.
                ui->tableView->cleanDatas();
                m_loading->stop();
                updatePageTool();
                Q_EMIT personsLoaded();
            });
}

// The numbers come from the manager's page info and not from the answer, and are set after a
// failure as well.
void AttendanceScheduleManage::updatePageTool()
{
    const DAXClientAttendanceManager::PageInfo page = manager()->getPageInfo();
    ui->pageToolView->setPageInfo(page.pageCount, page.pageNo, page.pageSize, page.totalCount);
}

// A page below 1 means the first page at the standard size, whatever size came with it: 0 and 20
// become 1 and 50. A size below 10 is replaced too, so 3 and 5 become 3 and 50, while 2 and 20
// pass unchanged.
void AttendanceScheduleManage::slot_goToPage(int pageNum, int pageSize)
{
    const int page = pageNum >= 1 ? pageNum : 1;
    int size = pageNum >= 1 ? pageSize : kFirstPageSize;
    if (size < 10)
        size = kFirstPageSize;
    queryAttendancePersons(page, size);
}

void AttendanceScheduleManage::slot_updateAttendanceGroupList()
{
    // A refill (a showing, a language switch, a changed group) keeps the
    // group the operator chose while it is there.
    const QListWidgetItem *chosen = ui->listWidget->currentItem();
    // The id is copied out now because clear() deletes the items, and the chosen one with them.
    const QVariant chosenId = chosen ? chosen->data(kGroupIdRole) : QVariant();
    ui->listWidget->clear();
    // By id; of two groups with one id the later wins.
    std::map<int, TelvarAttendanceGroup> groups;
    for (const TelvarAttendanceGroup &g : manager()->getAttendanceGroupList())
        groups[g.get_id()] = g;
    // The map gives the groups in ascending order of id, whatever their order in the cache.
    for (const auto &entry : groups) {
        const QString stored = QString::fromStdString(entry.second.get_attendance_group_name());
        auto *item = new QListWidgetItem(stored == QLatin1String("TK_DefaultGroup") ? tk("TK_DefaultGroup") : stored);
        item->setData(kGroupIdRole, entry.first);
        item->setData(Qt::UserRole + 2, stored);
        ui->listWidget->addItem(item);
        if (chosenId.isValid() && chosenId.toInt() == entry.first)
            ui->listWidget->setCurrentItem(item);
    }
    // The chosen group is gone or none was chosen, so the first one is taken. With no groups at
    // all there is still no current item, and the query below returns at once.
    if (!ui->listWidget->currentItem())
        ui->listWidget->setCurrentRow(0);
    if (QListWidgetItem *current = ui->listWidget->currentItem())
        ui->attendanceNameLabel->setText(current->text());
    queryAttendancePersons(1, kFirstPageSize);
}

void AttendanceScheduleManage::slot_clickedlistWidget(const QModelIndex &)
{
    QListWidgetItem *current = ui->listWidget->currentItem();
    if (!current) {
        setTips(tk("TK_GetAttendancePersonInfoFailed"), 2);
        return;
    }
    ui->attendanceNameLabel->setText(current->text());
    // This value means that no person is selected. The one selected before belongs to the group
    // just left.
    m_selectedPersonId = -99999;
    queryAttendancePersons(1, kFirstPageSize);
}

// The key is the person's id as text; an empty one keeps the earlier selection.
void AttendanceScheduleManage::slot_treeViewItemClicked(const QString &key)
{
    if (!key.isEmpty())
        m_selectedPersonId = key.toInt();
}

// Goes back to the first page, whichever page was open. The manager's person signal and the
// signals of all three dialogs end here.
void AttendanceScheduleManage::slot_updateAttendanceArchiveDetail()
{
    queryAttendancePersons(1, kFirstPageSize);
}

// Does not touch the list; showEvent rebuilds it when the page is next shown.
void AttendanceScheduleManage::slot_updateAttendanceGroup()
{
    m_groupListChanged = true;
}

void AttendanceScheduleManage::on_orderSetButton_clicked()
{
    // The dialog is made at the first click and reused. Its connect belongs inside this branch, as
    // outside it every click would add another and one change would start several queries.
    if (!m_shiftDialog) {
        m_shiftDialog = new ClassesSettWidget(this);
        connect(m_shiftDialog, &ClassesSettWidget::signalUpdateSchedule, this,
                &AttendanceScheduleManage::slot_updateAttendanceArchiveDetail);
    }
    m_shiftDialog->showShiftDialog();
}

DailySchedulingWidget *AttendanceScheduleManage::dayDialog() const
{
    return m_dayDialog;
}

void AttendanceScheduleManage::on_groupDaysOrderButton_clicked()
{
    if (!m_dayDialog) {
        m_dayDialog = new DailySchedulingWidget(this);
        connect(m_dayDialog, &DailySchedulingWidget::signalUpdateSchedule, this,
                &AttendanceScheduleManage::slot_updateAttendanceArchiveDetail);
    }
    // Set at every opening, because the reused dialog may still hold the group of the last one.
    if (QListWidgetItem *group = ui->listWidget->currentItem())
        m_dayDialog->setAttendanceGroup(group->data(kGroupIdRole).toInt());
    m_dayDialog->showZNDialog();
}

void AttendanceScheduleManage::on_addTempOrderButton_clicked()
{
    if (m_selectedPersonId == -99999) {
        setTips(tk("TK_WithoutSelectAttendanceGroupPerson"), 2);
        return;
    }
    // The selection outlives a page change, so the selected person may no longer be among those
    // the model holds; the lookup then gives null and the operator has to select again.
    const AttendanceArchiveDetail *person = m_model->person(m_selectedPersonId);
    if (!person) {
        setTips(tk("TK_WithoutSelectAttendanceGroupPerson"), 2);
        return;
    }
    openPersonSchedule(*person);
    // openPersonSchedule has made the dialog if there was none, so the pointer is set by now.
    m_personDialog->on_addTempSchedulePushButton_clicked();
}

// Serves both the row's button and the temporary schedule button. The person is set before the
// dialog is shown, as the one dialog is reused for everybody.
void AttendanceScheduleManage::openPersonSchedule(const AttendanceArchiveDetail &person)
{
    if (!m_personDialog) {
        m_personDialog = new PersonScheduleWidget(this);
        connect(m_personDialog, &PersonScheduleWidget::updatePersonSchedule, this,
                &AttendanceScheduleManage::slot_updateAttendanceArchiveDetail);
    }
    m_personDialog->setPersonInfo(person);
    m_personDialog->showZNDialog();
}

PersonScheduleWidget *AttendanceScheduleManage::personDialog() const
{
    return m_personDialog;
}

// Only the edit button acts, and only for a person the model still finds under the key.
void AttendanceScheduleManage::slot_operatorButtonClicked(ZNOperatorType type, const QString &key)
{
    const AttendanceArchiveDetail *person = m_model->person(key.toInt());
    if (type != ZNOperatorEdit || !person)
        return;
    openPersonSchedule(*person);
}
