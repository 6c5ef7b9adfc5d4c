#include "ai/update/faceupdatemanagerdlg.h"

#include "ai/update/faceupdatetaskadddlg.h"
#include "ai/update/faceupdatetaskitemwidget.h"
#include "clientlib/ai/daxclientphotoupdatemanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "dm/userrecords.h"
#include "message/aimessages.h"

#include <QtCore/QDebug>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kRowHeight = 70;
constexpr int kFailedRowHeight = 101;

int currentUserId()
{
    TelvarUser user;
    ClientSession::getCurUserInfo(user);
    return user.get_id();
}

// Whether the libraries hold at least one person: one person asked for,
// the answer's total read.
TelvarGetArchiveRequestMessage onePersonOf(const TelvarArchiveGroupIDList &ids)
{
    TelvarGetArchiveRequestMessage request;
    request.setListGroupID(ids);
    request.set_page_no(1);
    request.set_page_size(1);
    request.set_include_sub(0);
    request.set_with_faces(0);
    request.set_with_access(0);
    request.set_user_id(currentUserId());
    return request;
}

QVector<ST_MSGArchiveGroupUpdateResult> toVector(const std::vector<ST_MSGArchiveGroupUpdateResult> &results)
{
    return QVector<ST_MSGArchiveGroupUpdateResult>(results.begin(), results.end());
}
} // namespace

FaceUpdateManagerDlg::FaceUpdateManagerDlg(QWidget *parent)
    : ZNDialog(parent), m_icon(new QLabel(this)), m_title(new QLabel(this)), m_close(new QPushButton(this)),
      m_addTask(new QPushButton(this)), m_list(new QListWidget(this)), m_taskTotal(new QLabel(this)),
      m_taskFinished(new QLabel(this)), m_clear(new QPushButton(this))
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setObjectName(QStringLiteral("FaceUpdateManagerDlg"));
    resize(380, 561);
    m_icon->setObjectName(QStringLiteral("label"));
    m_icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/syn_16.png")));
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    m_close->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_close->setFlat(true);
    m_addTask->setObjectName(QStringLiteral("pushButtonAddTask"));
    m_addTask->setFixedWidth(110);
    m_list->setObjectName(QStringLiteral("listWidgetTask"));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_taskTotal->setObjectName(QStringLiteral("labelTaskTotal"));
    m_taskFinished->setObjectName(QStringLiteral("labelTaskFinished"));
    m_clear->setObjectName(QStringLiteral("pushButtonClearTask"));
    m_clear->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/clean_16.png")));

    auto *titleRow = new QHBoxLayout;
    titleRow->addWidget(m_icon);
    titleRow->addWidget(m_title);
    titleRow->addStretch();
    titleRow->addWidget(m_close);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    auto *line2 = new QFrame(this);
    line2->setObjectName(QStringLiteral("line_2"));
    line2->setFrameShape(QFrame::HLine);
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(m_taskTotal);
    bottomRow->addWidget(m_taskFinished);
    bottomRow->addStretch();
    bottomRow->addWidget(m_clear);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->addLayout(titleRow);
    layout->addWidget(line);
    layout->addWidget(m_addTask);
    layout->addWidget(m_list, 1);
    layout->addWidget(line2);
    layout->addLayout(bottomRow);
    QMetaObject::connectSlotsByName(this);
    initForm();
}

void FaceUpdateManagerDlg::initForm()
{
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line")), 14);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line_2")), 14);
    AppStyleHelper::updateWidgetStyle(m_addTask, 1);
    AppStyleHelper::updateWidgetStyle(m_clear, 4);
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    connect(DAXClientPhotoUpdateManager::instance(), &DAXClientPhotoUpdateManager::signalArchiveGroupUpdateStateNotify, this,
            &FaceUpdateManagerDlg::slotArchiveGroupUpdateStateNotify, Qt::UniqueConnection);
    m_list->setStyleSheet(QStringLiteral(
            "QListWidget{background-color:transparent;padding:0px 0px 0px 0px;} "
            "QListWidget::item{padding-top:1px;padding-bottom:1px;padding-left:1px;padding-right:1px;} "
            "QListWidget::item:hover{background-color:rgb(34,34,34)}"));
    retranslateUi();
}

void FaceUpdateManagerDlg::retranslateUi()
{
    setWindowTitle(AppLanguageTr::translate("TK_UpdatePhoto"));
    m_title->setText(AppLanguageTr::translate("TK_UpdatePhoto"));
    m_addTask->setText(AppLanguageTr::translate("TK_AddTask"));
    m_clear->setText(AppLanguageTr::translate("TK_ClearList"));
    m_close->setToolTip(AppLanguageTr::translate("TK_Close"));
    m_taskTotal->setText(AppLanguageTr::translate("TK_TaskNumber") + QStringLiteral(": ") + QString::number(m_taskCount));
    m_taskFinished->setText(AppLanguageTr::translate("TK_Finished") + QStringLiteral(": ")
                            + QString::number(m_finishedCount));
    for (FaceUpdateTaskItemWidget *row : qAsConst(m_taskItems)) {
        const QVector<int> ids = row->getGroupIds();
        row->setDescription(taskDescription(std::vector<int>(ids.begin(), ids.end()), row->personCount()));
    }
}

void FaceUpdateManagerDlg::showTaskList()
{
    show();
    raise();
    activateWindow();
    if (!m_firstShow)
        return;
    m_firstShow = false;
    m_busyGroupIds.clear();
    loadTasks();
}

void FaceUpdateManagerDlg::loadTasks()
{
    TelvarGetArchiveGroupUpdateTaskRequestMessage request;
    request.set_user_id(currentUserId());
    ClientRequest::send<TelvarGetArchiveGroupUpdateTaskResponseMessage>(
            request, this,
            [this](TelvarGetArchiveGroupUpdateTaskResponseMessage &answer) { addTaskRows(answer.get_tasks()); },
            [this](const ClientRequestError &) { setTips(AppLanguageTr::translate("TK_GetFailed"), 2); });
}

void FaceUpdateManagerDlg::addTaskRows(const std::vector<ST_MSGArchiveGroupUpdateTask> &tasks)
{
    for (const ST_MSGArchiveGroupUpdateTask &t : tasks) {
        for (int id : t.get_group_ids())
            m_busyGroupIds.append(id);
        addTaskRow(taskDescription(t.get_group_ids(), t.get_person_count()), t.get_person_count(), t.get_group_ids(),
                   t.get_progress(), t.get_task_id(), t.get_state(), t.get_failed_results());
    }
}

QString FaceUpdateManagerDlg::taskDescription(const std::vector<int> &groupIds, int personCount)
{
    QStringList names;
    for (size_t i = 0; i < groupIds.size() && i < 2; ++i) {
        const TelvarPersonGroup *g = DAXClientPersonLibManager::instance()->getPersonGroupByID(groupIds[i]);
        names << AppTranslationHelper::getStringAfterTranslation(g ? g->get_group_name() : std::string());
    }
    QString text = names.join(QLatin1Char(','));
    if (groupIds.size() > 2)
        text += AppLanguageTr::translate("TK_Etc");
    return text + AppLanguageTr::translate("TK_TotalSize") + QString::number(personCount)
           + AppLanguageTr::translate("TK_Person");
}

void FaceUpdateManagerDlg::addTaskRow(const QString &description, int personCount, const std::vector<int> &groupIds,
                                      int progress, int taskId, int state,
                                      const std::vector<ST_MSGArchiveGroupUpdateResult> &failed)
{
    auto *item = new QListWidgetItem;
    auto *row = new FaceUpdateTaskItemWidget;
    item->setSizeHint(QSize(m_list->width() - 15, kRowHeight));
    m_list->addItem(item);
    m_list->setItemWidget(item, row);
    const int number = m_list->count();
    connect(row, &FaceUpdateTaskItemWidget::taskDeleted, this, &FaceUpdateManagerDlg::slotTaskDeleted);
    connect(row, &FaceUpdateTaskItemWidget::taskFinished, this, &FaceUpdateManagerDlg::slotTaskFinished);
    connect(row, &FaceUpdateTaskItemWidget::taskUpdateAgain, this, &FaceUpdateManagerDlg::slotTaskUpdateAgain);
    updateTaskCount(true);
    row->setTaskInfo(number, description, personCount, QVector<int>(groupIds.begin(), groupIds.end()), progress,
                     taskId, state, toVector(failed));
    m_taskItems.insert(taskId, row);
}

void FaceUpdateManagerDlg::updateTaskCount(bool increase)
{
    m_taskCount = increase ? m_taskCount + 1 : qMax(0, m_taskCount - 1);
    m_taskTotal->setText(AppLanguageTr::translate("TK_TaskNumber") + QStringLiteral(": ") + QString::number(m_taskCount));
}

void FaceUpdateManagerDlg::updateFinishedCount(bool increase)
{
    if (increase) {
        if (m_finishedCount < m_taskCount)
            ++m_finishedCount;
    } else {
        m_finishedCount = qMax(0, m_finishedCount - 1);
    }
    m_taskFinished->setText(AppLanguageTr::translate("TK_Finished") + QStringLiteral(": ")
                            + QString::number(m_finishedCount));
}

QListWidgetItem *FaceUpdateManagerDlg::findListItem(const QWidget *row) const
{
    if (!row)
        return nullptr;
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->itemWidget(m_list->item(i)) == row)
            return m_list->item(i);
    }
    return nullptr;
}

void FaceUpdateManagerDlg::releaseBusyGroups(const QVector<int> &ids)
{
    QVector<int> kept;
    for (int id : qAsConst(m_busyGroupIds))
        if (!ids.contains(id))
            kept.append(id);
    m_busyGroupIds = kept;
}

void FaceUpdateManagerDlg::on_pushButtonAddTask_clicked()
{
    if (!m_addDlg) {
        m_addDlg = new FaceUpdateTaskAddDlg(this);
        connect(m_addDlg, &FaceUpdateTaskAddDlg::addTask, this, &FaceUpdateManagerDlg::slotAddTaskFinished);
    }
    m_addDlg->showGroups(m_busyGroupIds);
    m_addDlg->move(m_addDlg->x() - 150, m_addDlg->y());
}

void FaceUpdateManagerDlg::slotAddTaskFinished(TelvarArchiveGroupIDList groupIdList, bool skipWeek)
{
    // One task added at a time: a choice while one is on its way sends nothing.
    if (m_adding)
        return;
    if (groupIdList.empty()) {
        setTips(AppLanguageTr::translate("TK_PersonsEmpty"), 2);
        return;
    }
    setAdding(true);
    // Two answers in a row: whether the libraries hold anyone, then the task.
    ClientRequest::send<TelvarGetArchiveResponseMessage>(
            onePersonOf(groupIdList), this,
            [this, groupIdList, skipWeek](TelvarGetArchiveResponseMessage &answer) {
                if (answer.get_total_count() <= 0) {
                    setAdding(false);
                    setTips(AppLanguageTr::translate("TK_PersonsEmpty"), 2);
                    return;
                }
                addTask(groupIdList, skipWeek);
            },
            [this](const ClientRequestError &) {
                setAdding(false);
                setTips(AppLanguageTr::translate("TK_PersonsEmpty"), 2);
            });
}

void FaceUpdateManagerDlg::addTask(const TelvarArchiveGroupIDList &groupIdList, bool skipWeek)
{
    TelvarAddArchiveGroupUpdateTaskRequestMessage request;
    request.set_user_id(currentUserId());
    request.set_skip_option(skipWeek ? 2 : 1);
    request.setGroupIDList(groupIdList);
    ClientRequest::send<TelvarAddArchiveGroupUpdateTaskResponseMessage>(
            request, this,
            [this, groupIdList](TelvarAddArchiveGroupUpdateTaskResponseMessage &answer) {
                setAdding(false);
                for (int id : groupIdList)
                    m_busyGroupIds.append(id);
                addTaskRow(taskDescription(groupIdList, answer.get_person_count()), answer.get_person_count(),
                           groupIdList, 0, answer.get_task_id(), 1, {});
            },
            [this](const ClientRequestError &error) {
                setAdding(false);
                setTips(AppLanguageTr::translate("TK_AddFailed") + error.text(), 2);
            });
}

void FaceUpdateManagerDlg::setAdding(bool adding)
{
    m_adding = adding;
    m_addTask->setEnabled(!adding);
}

bool FaceUpdateManagerDlg::isWaiting() const
{
    if (ClientRequest::pendingCount(this) > 0 || m_clearing)
        return true;
    for (FaceUpdateTaskItemWidget *row : m_taskItems)
        if (row->isWaiting())
            return true;
    return false;
}

void FaceUpdateManagerDlg::slotArchiveGroupUpdateStateNotify(TelvarArchiveGroupUpdateStateNotifyMessage notify)
{
    FaceUpdateTaskItemWidget *row = m_taskItems.value(notify.get_task_id());
    if (!row)
        return;
    if (notify.get_kind() == 1)
        row->setTaskState(notify.get_state());
    else
        row->updateResults(toVector(notify.get_results()), notify.get_completion());
}

void FaceUpdateManagerDlg::slotTaskFinished(bool success)
{
    auto *row = qobject_cast<FaceUpdateTaskItemWidget *>(sender());
    QListWidgetItem *item = findListItem(row);
    if (!item)
        return;
    if (success)
        releaseBusyGroups(row->getGroupIds());
    else
        item->setSizeHint(QSize(item->sizeHint().width(), kFailedRowHeight));
    updateFinishedCount(true);
}

void FaceUpdateManagerDlg::slotTaskUpdateAgain()
{
    QListWidgetItem *item = findListItem(qobject_cast<QWidget *>(sender()));
    if (!item)
        return;
    item->setSizeHint(QSize(item->sizeHint().width(), kRowHeight));
    updateFinishedCount(false);
}

void FaceUpdateManagerDlg::slotTaskDeleted(int taskid, bool finished)
{
    FaceUpdateTaskItemWidget *row = m_taskItems.value(taskid);
    QListWidgetItem *item = findListItem(qobject_cast<QWidget *>(sender()));
    if (!row || !item)
        return;
    releaseBusyGroups(row->getGroupIds());
    m_taskItems.remove(taskid);
    // The row is still inside its own signal: it goes once control is back
    // in the event loop.
    m_list->removeItemWidget(item);
    delete m_list->takeItem(m_list->row(item));
    row->hide();
    row->deleteLater();
    if (finished)
        updateFinishedCount(false);
    updateTaskCount(false);
}

void FaceUpdateManagerDlg::on_pushButtonClearTask_clicked()
{
    if (m_clearing)
        return;
    m_clearing = true;
    m_clear->setEnabled(false);
    // One deletion at a time, in task order, the next from the answer before;
    // each success removes its row (slotTaskDeleted).
    clearFrom(m_taskItems.keys(), 0, false);
}

void FaceUpdateManagerDlg::clearFrom(const QList<int> &taskIds, int index, bool failed)
{
    while (index < taskIds.size() && !m_taskItems.contains(taskIds.at(index)))
        ++index;
    if (index >= taskIds.size()) {
        m_clearing = false;
        m_clear->setEnabled(true);
        if (failed)
            setTips(AppLanguageTr::translate("TK_DeleteFailed"), 2);
        return;
    }
    // The row is the request's context: a row gone with the dialog answers nothing.
    m_taskItems.value(taskIds.at(index))->deleteTask([this, taskIds, index, failed](bool ok) {
        clearFrom(taskIds, index + 1, failed || !ok);
    });
}

void FaceUpdateManagerDlg::on_pushButtonClose_clicked()
{
    close();
    Q_EMIT faceUpdateFinished();
}
