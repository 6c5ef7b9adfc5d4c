#include "attendance/attendancegroupmanage.h"

#include "attendance/attendanceforms.h"
#include "attendance/attendancegroupsetwidget.h"
#include "attendance/attendancelistmanagewidget.h"
#include "attendance/attendancelogkinds.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/attendancerecords.h"
#include "message/attendancemessages.h"

#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <map>


namespace {

const QString kModule = QStringLiteral("TK_AttendanceConfig");
constexpr int kIdRole = Qt::UserRole + 1;
constexpr int kFirstPageSize = 50;

QPushButton *button(QWidget *parent, const char *name, const char *icon)
{
    auto *b = namedChild<QPushButton>(parent, name);
    b->setMinimumSize(80, 30);
    b->setIcon(QIcon(QString::fromLatin1(icon)));
    return b;
}

} // namespace

AttendanceGroupManage::AttendanceGroupManage(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AttendanceGroupManage"));
    auto *root = new QHBoxLayout(this);
    root->setSpacing(10);
    root->setContentsMargins(9, 9, 9, 9);
    auto *left = namedChild<QWidget>(this, "widget");
    left->setFixedWidth(265);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setSpacing(0);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *head = new QHBoxLayout;
    groupName = namedChild<QLabel>(left, "groupName");
    groupName->setFixedHeight(36);
    addGroupButton = namedChild<QPushButton>(left, "addGroupButton");
    addGroupButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    head->addWidget(groupName);
    head->addStretch();
    head->addWidget(addGroupButton);
    leftLayout->addLayout(head, 1);
    listWidget = namedChild<QListWidget>(left, "listWidget");
    leftLayout->addWidget(listWidget, 12);
    root->addWidget(left, 1);

    auto *right = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    attendanceNameLabel = namedChild<QLabel>(this, "attendanceNameLabel");
    attendanceNameLabel->setMinimumSize(100, 35);
    deleteGroupButton = button(this, "deleteGroupButton", ":/images/home/common/common_16/delete_16.png");
    editLibButton = button(this, "editLibButton", ":/images/home/common/common_16/edit_16.png");
    top->addWidget(attendanceNameLabel);
    top->addStretch();
    top->addWidget(deleteGroupButton);
    top->addWidget(editLibButton);
    right->addLayout(top);
    right->addWidget(attendanceform::sunkenLine(this, "line"));
    auto *tools = new QHBoxLayout;
    listManageButton = button(this, "listManageButton", ":/images/home/common/common_16/attendance_list_16.png");
    tools->addWidget(listManageButton);
    tools->addStretch();
    right->addLayout(tools);
    tableView = namedChild<ZNTableView>(this, "tableView");
    right->addWidget(tableView, 10);
    pageToolView = namedChild<ZNPageToolView>(this, "pageToolView");
    right->addWidget(pageToolView);
    root->addLayout(right, 12);

    connect(addGroupButton, &QPushButton::clicked, this, &AttendanceGroupManage::on_addGroupButton_clicked);
    connect(editLibButton, &QPushButton::clicked, this, &AttendanceGroupManage::on_editLibButton_clicked);
    connect(deleteGroupButton, &QPushButton::clicked, this, &AttendanceGroupManage::on_deleteGroupButton_clicked);
    connect(listManageButton, &QPushButton::clicked, this, &AttendanceGroupManage::on_listManageButton_clicked);
    initForm();
}

AttendanceGroupManage::~AttendanceGroupManage() = default;

QVector<ZNTableColumn> AttendanceGroupManage::columns()
{
    const auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    return {{tr("TK_Id"), 0.1, ZNCompareNumber},
            {tr("TK_Name"), 0.2, ZNCompareText},
            {tr("TK_Gender"), 0.2, ZNCompareText},
            {tr("TK_IDcard"), 0.2, ZNCompareText},
            {tr("TK_FaceLib"), 0.3, ZNCompareText}};
}

void AttendanceGroupManage::initForm()
{
    listWidget->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    m_add = m_menu->addAction(QString());
    m_edit = m_menu->addAction(QString());
    m_delete = m_menu->addAction(QString());
    if (!m_groupDialog) {
        m_groupDialog = new AttendanceGroupSetWidget(this);
        m_groupDialog->hide();
    }
    m_confirm = new ZNMessageDialog(this);
    m_confirm->hide();
    AppStyleHelper::updateWidgetStyle(groupName, 9);
    AppStyleHelper::updateWidgetStyle(listWidget, 19);
    AppStyleHelper::updateWidgetStyle(attendanceNameLabel, 7);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line")), 14);
    connect(listWidget, &QWidget::customContextMenuRequested, this, &AttendanceGroupManage::slot_listWidgetMenu);
    connect(listWidget, &QListWidget::clicked, this, [this] { slot_clickedlistWidget(); });
    connect(m_menu, &QMenu::triggered, this, [this](QAction *action) {
        if (action == m_add)
            on_addGroupButton_clicked();
        else if (action == m_edit)
            on_editLibButton_clicked();
        else if (action == m_delete)
            on_deleteGroupButton_clicked();
    });
    connect(m_groupDialog, &AttendanceGroupSetWidget::sendSetAttendanceGroup, this,
            &AttendanceGroupManage::slot_setAttendanceGroup);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this,
            [this] { slot_confirmToDeleteAttendanceGroup(m_confirm->userData().toInt()); });
    connect(pageToolView, &ZNPageToolView::signalGoToPage, this, &AttendanceGroupManage::slot_goToPage);
    tableView->initTableView(columns(), false, 0, true);
    retranslateUi();
}

void AttendanceGroupManage::retranslateUi()
{
    m_add->setText(AppLanguageTr::translate("TK_AddAttendanceGroup"));
    m_edit->setText(AppLanguageTr::translate("TK_EditAttendanceGroup"));
    m_delete->setText(AppLanguageTr::translate("TK_DeleteAttendanceGroup"));
    deleteGroupButton->setText(AppLanguageTr::translate("TK_DeleteAttendanceGroup"));
    editLibButton->setText(AppLanguageTr::translate("TK_EditAttendanceGroup"));
    listManageButton->setText(AppLanguageTr::translate("TK_PersonListManage"));
    groupName->setText(AppLanguageTr::translate("TK_AttendanceGroup"));
    tableView->updateTableHeader(columns(), false);
    pageToolView->translatePageTool();
}

void AttendanceGroupManage::doAfterWidgetShow()
{
    attendanceform::askLibraryPaths(this, [this](const QMap<int, QString> &paths) {
        m_libraryPaths = paths;
        slot_updateAttendanceGroupList();
    });
}

void AttendanceGroupManage::slot_updateAttendanceGroupList()
{
    auto *manager = DAXClientAttendanceManager::instance();
    manager->initAttendanceGroup(this, [this, manager] {
        listWidget->clear();
        std::map<int, TelvarAttendanceGroup> byId;
        for (const TelvarAttendanceGroup &g : manager->getAttendanceGroupList())
            byId[g.get_id()] = g;
        for (const auto &entry : byId) {
            auto *item = new QListWidgetItem(attendanceform::groupName(entry.second), listWidget);
            item->setData(kIdRole, entry.first);
        }
        if (listWidget->count())
            listWidget->setCurrentRow(0);
        Q_EMIT groupsLoaded();
        slot_clickedlistWidget();
    });
}

void AttendanceGroupManage::slot_clickedlistWidget()
{
    if (QListWidgetItem *item = listWidget->currentItem())
        attendanceNameLabel->setText(item->text());
    queryGroupMembers(1, kFirstPageSize);
}

void AttendanceGroupManage::slot_updateAttendancePerson()
{
    queryGroupMembers(1, kFirstPageSize);
}

void AttendanceGroupManage::slot_goToPage(int page, int size)
{
    const int p = page >= 1 ? page : 1;
    int s = page >= 1 ? size : kFirstPageSize;
    if (s < 10)
        s = kFirstPageSize;
    queryGroupMembers(p, s);
}

void AttendanceGroupManage::queryGroupMembers(int page, int size)
{
    QListWidgetItem *item = listWidget->currentItem();
    if (!item)
        return;
    const int query = ++m_query;
    QPointer<ZNLoaddingWidget> loading = new ZNLoaddingWidget(this);
    loading->start(0);
    TelvarGetAttendanceArchiveRequestMessage request;
    request.set_page_no(page);
    request.set_page_size(size);
    request.set_user_id(ClientSession::getCurUserId());
    request.set_attendance_group_id(item->data(kIdRole).toInt());
    const auto show = [this, loading, page, size](const QVector<ZNTableRow> &rows, int pageCount, int total) {
        delete loading.data();
        tableView->cleanDatas();
        tableView->updateDatas(rows);
        pageToolView->setPageInfo(pageCount, page, size, total);
        Q_EMIT membersLoaded();
    };
    DAXClientAttendanceManager::instance()->getAttendanceArchive(
            request, this,
            [this, query, show, page, size](TelvarGetAttendanceArchiveResponseMessage &answer) {
                if (query != m_query)
                    return;
                QVector<ZNTableRow> rows;
                int n = (page - 1) * size;
                for (const ST_MSGAttendanceArchive &a : answer.get_archives()) {
                    ZNTableRow row(5);
                    row[0].isKey = true;
                    row[0].text = QString::number(++n);
                    row[0].key = QString::number(a.get_archive_id());
                    row[1].text = attendanceform::utf8(a.get_archive_name());
                    row[2].text = AppLanguageTr::translate(a.get_gender() == 1 ? "TK_Male" : "TK_female");
                    row[3].text = attendanceform::utf8(a.get_id_card());
                    row[4].text = m_libraryPaths.value(a.get_archive_group_id());
                    rows.push_back(row);
                }
                show(rows, answer.get_page_count(), answer.get_total_count());
            },
            [this, query, show](const ClientRequestError &error) {
                if (query != m_query)
                    return;
                setTips(AppLanguageTr::translate("TK_GetAttendancePersonInfoFailed") + error.text(), 2);
                show({}, 0, 0);
            });
}

void AttendanceGroupManage::on_addGroupButton_clicked()
{
    m_groupDialog->showDialog(0);
}

void AttendanceGroupManage::on_editLibButton_clicked()
{
    QListWidgetItem *item = listWidget->currentItem();
    if (!listWidget->count() || !item)
        return;
    m_groupDialog->setGroupName(item->text());
    m_groupDialog->showDialog(1);
}

void AttendanceGroupManage::on_deleteGroupButton_clicked()
{
    QListWidgetItem *item = listWidget->currentItem();
    if (!listWidget->count() || !item)
        return;
    // The answer deletes the group that was current when asked.
    m_confirm->showDialog(windowTitle(), AppLanguageTr::translate("TK_AttendanceGroupDeleteConfim"), 1,
                          QVariant(item->data(kIdRole).toInt()));
}

void AttendanceGroupManage::slot_listWidgetMenu(const QPoint &pos)
{
    if (listWidget->itemAt(pos))
        m_menu->popup(QCursor::pos());
}

void AttendanceGroupManage::slot_setAttendanceGroup(int mode, QString name)
{
    auto *manager = DAXClientAttendanceManager::instance();
    if (mode == 0) {
        TelvarAddAttendanceGroupRequestMessage request;
        request.setName(name.toStdString());
        manager->addAttendanceGroup(
                request, this,
                [this, name](TelvarAddAttendanceGroupResponseMessage &answer) {
                    auto *item = new QListWidgetItem(name, listWidget);
                    item->setData(kIdRole, answer.get_id());
                    setTips(AppLanguageTr::translate("TK_AddSuccess"), 1);
                    CuDAXClientLogManager::instance()->addLog(LogKind::AddAttendanceGroup, name, kModule);
                },
                [this](const ClientRequestError &error) {
                    setTips(AppLanguageTr::translate("TK_AddFailed") + error.text(), 2);
                });
        return;
    }
    QListWidgetItem *item = listWidget->currentItem();
    if (!item) {
        setTips(AppLanguageTr::translate("TK_ModifyFailed"), 1);
        return;
    }
    const int id = item->data(kIdRole).toInt();
    TelvarAttendanceGroup group;
    group.set_id(id);
    group.set_attendance_group_name(name.toStdString());
    TelvarSetAttendanceGroupRequestMessage request;
    request.setAttendanceGroup(group);
    manager->setAttendanceGroup(
            request, this,
            [this, id, name](TelvarSetAttendanceGroupResponseMessage &) {
                for (int row = 0; row < listWidget->count(); ++row) {
                    QListWidgetItem *it = listWidget->item(row);
                    if (it->data(kIdRole).toInt() == id)
                        it->setText(name);
                }
                if (listWidget->currentItem() && listWidget->currentItem()->data(kIdRole).toInt() == id)
                    attendanceNameLabel->setText(name);
                setTips(AppLanguageTr::translate("TK_ModifySuccess"), 1);
                CuDAXClientLogManager::instance()->addLog(LogKind::RenameAttendanceGroup, name, kModule);
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_ModifyFailed") + error.text(), 2);
            });
}

void AttendanceGroupManage::slot_confirmToDeleteAttendanceGroup(int groupId)
{
    TelvarDelAttendanceGroupRequestMessage request;
    request.addID(groupId);
    DAXClientAttendanceManager::instance()->delAttendanceGroup(
            request, this,
            [this, groupId](TelvarDelAttendanceGroupResponseMessage &) {
                for (int row = 0; row < listWidget->count(); ++row) {
                    if (listWidget->item(row)->data(kIdRole).toInt() != groupId)
                        continue;
                    CuDAXClientLogManager::instance()->addLog(LogKind::DeleteAttendanceGroup,
                                                              listWidget->item(row)->text(), kModule);
                    delete listWidget->takeItem(row);
                    break;
                }
                setTips(AppLanguageTr::translate("TK_DeleteSuccess"), 1);
                tableView->cleanDatas();
                slot_clickedlistWidget();
            },
            [this](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_DeleteFailed") + error.text(), 2);
            });
}

void AttendanceGroupManage::on_listManageButton_clicked()
{
    QListWidgetItem *item = listWidget->currentItem();
    if (!item) {
        setTips(AppLanguageTr::translate("TK_WithoutSelectAttendanceGroup"), 2);
        return;
    }
    if (!m_memberDialog) {
        m_memberDialog = new AttendanceListManageWidget(this);
        connect(m_memberDialog, &AttendanceListManageWidget::sendAttendancePersonChange, this,
                &AttendanceGroupManage::slot_updateAttendancePerson);
    }
    m_memberDialog->setAttendanceGroupInfo(item->text(), item->data(kIdRole).toInt());
    m_memberDialog->showZNDialog();
}
