#include "access/permissions/accesscontrolpermissionswidget.h"
#include "access/accessforms.h"
#include "common/sunkenline.h"

#include "access/accesslogkinds.h"
#include "access/permissions/permissionrows.h"
#include "access/permissions/accesscontrolgrouppermissionmanagementdialog.h"
#include "access/permissions/doorperiods.h"
#include "access/permissions/pagedtable.h"
#include "access/permissions/querypermissionsbydoor.h"
#include "access/permissions/querypermissionsbyperson.h"
#include "access/uploadprogressdialog.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/accessrecords.h"
#include "message/accessgroupmessages.h"

#include <QtCore/QDebug>
#include <QtGui/QIcon>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

using accessform::tr_;
using accessform::named;

namespace {

// The program has no drawn disabled pictures: the icon greys itself.
QPushButton *button(QWidget *parent, const char *name, const QString &icon, int style)
{
    auto *b = named(new QPushButton(parent), name);
    b->setIcon(QIcon(icon));
    AppStyleHelper::updateWidgetStyle(b, style);
    return b;
}

} // namespace

AccessControlPermissionsWidget::AccessControlPermissionsWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AccessControlPermissionsWidget"));
    resize(1028, 621);
    auto *page = named(new QHBoxLayout(this), "horizontalLayout_2");
    page->setSpacing(30);
    page->setContentsMargins(2, 2, 2, 2);
    auto *left = named(new QWidget(this), "widget");
    auto *leftLayout = named(new QVBoxLayout(left), "verticalLayout");
    leftLayout->setSpacing(0);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    m_leftTitle = named(new QLabel(left), "labelLeftTitle");
    m_leftTitle->setFixedHeight(40);
    m_leftTitle->setIndent(12);
    m_assignLabel = named(new QLabel(left), "labelAssignPermissions");
    m_assignLabel->setMinimumHeight(40);
    m_assignLabel->setIndent(12);
    m_assign = named(new QListWidget(left), "listWidgetAssignPermissions");
    m_assign->setMaximumHeight(40);
    m_assign->setAutoScroll(false);
    m_queryLabel = named(new QLabel(left), "labelQueryPermissions");
    m_queryLabel->setMinimumHeight(40);
    m_queryLabel->setIndent(12);
    m_query = named(new QListWidget(left), "listWidgetQueryPermissions");
    leftLayout->addWidget(m_leftTitle);
    leftLayout->addWidget(m_assignLabel);
    leftLayout->addWidget(m_assign);
    leftLayout->addWidget(m_queryLabel);
    leftLayout->addWidget(m_query, 1);
    page->addWidget(left, 1);

    m_stack = named(new QStackedWidget(this), "stackedWidget");
    auto *groupsPage = named(new QWidget(m_stack), "pageCreatPermission");
    auto *groupsLayout = named(new QVBoxLayout(groupsPage), "verticalLayout_2");
    groupsLayout->setContentsMargins(0, 6, 20, 0);
    groupsLayout->setSpacing(6);
    auto *buttons = named(new QHBoxLayout, "horizontalLayout");
    buttons->setSpacing(12);
    buttons->setContentsMargins(10, 0, 0, 0);
    m_add = button(groupsPage, "pushButtonAdd", QStringLiteral(":/images/home/common/common_16/add_16.png"), 2);
    m_delete = button(groupsPage, "pushButtonDelete", QStringLiteral(":/images/home/common/common_16/delete_16.png"), 1);
    m_uploadButton = button(groupsPage, "pushButtonUpload", QStringLiteral(":/images/home/common/common_16/export_16.png"), 1);
    m_holiday = button(groupsPage, "pushButtonHolidaySetting", QStringLiteral(":/images/home/common/common_16/set_16.png"), 1);
    buttons->addWidget(m_add);
    buttons->addWidget(m_delete);
    buttons->addWidget(m_uploadButton);
    buttons->addWidget(m_holiday);
    buttons->addStretch(1);
    groupsLayout->addLayout(buttons);
    groupsLayout->addWidget(sunkenLine(groupsPage, "line"));
    m_groups = new PagedTable(groupsPage, groupsLayout, "widgetTable", "widgetPageTool",
                              [this](int pageNum, int pageSize) { slotGoToPage(pageNum, pageSize); });
    m_stack->addWidget(groupsPage);
    auto *personPage = named(new QWidget(m_stack), "pageQueryByPerson");
    auto *personLayout = named(new QVBoxLayout(personPage), "verticalLayout_5");
    personLayout->setContentsMargins(0, 0, 0, 0);
    m_byPerson = named(new QueryPermissionsByPerson(personPage), "widget_3");
    personLayout->addWidget(m_byPerson);
    m_stack->addWidget(personPage);
    auto *doorPage = named(new QWidget(m_stack), "pageQueryByDoor");
    auto *doorLayout = named(new QVBoxLayout(doorPage), "verticalLayout_6");
    doorLayout->setContentsMargins(0, 0, 0, 0);
    m_byDoor = named(new QueryPermissionsByDoor(doorPage), "widget_4");
    doorLayout->addWidget(m_byDoor);
    m_stack->addWidget(doorPage);
    page->addWidget(m_stack, 5);

    connect(m_add, &QPushButton::clicked, this, &AccessControlPermissionsWidget::on_pushButtonAdd_clicked);
    connect(m_delete, &QPushButton::clicked, this, &AccessControlPermissionsWidget::on_pushButtonDelete_clicked);
    connect(m_uploadButton, &QPushButton::clicked, this, &AccessControlPermissionsWidget::on_pushButtonUpload_clicked);
    connect(m_holiday, &QPushButton::clicked, this,
            &AccessControlPermissionsWidget::on_pushButtonHolidaySetting_clicked);
    initForm();
}

AccessControlPermissionsWidget::~AccessControlPermissionsWidget() = default;

ZNTableView *AccessControlPermissionsWidget::table() const
{
    return m_groups->table();
}

ZNPageToolView *AccessControlPermissionsWidget::pageTool() const
{
    return m_groups->bar();
}

void AccessControlPermissionsWidget::initForm()
{
    m_groups->table()->initTableView(permissionrows::groupColumns(), true, ZNOperatorEdit | ZNOperatorDelete, true);
    retranslateUi();
    m_confirm = new ZNMessageDialog(this);
    m_confirm->hide();
    m_editor = new AccessControlGroupPermissionManagementDialog(this);
    connect(m_editor, &AccessControlGroupPermissionManagementDialog::sig_uploadPermission, this,
            &AccessControlPermissionsWidget::saveAndUploadGroup);
    connect(m_editor, &AccessControlGroupPermissionManagementDialog::sig_savePermission, this,
            [this] { slotGoToPage(m_groups->currentPage(), m_groups->currentSize()); });
    m_upload = new UploadProgressDialog(m_editor);
    connect(m_upload, &UploadProgressDialog::sig_closeDialog, this, [this] { slotGoToPage(1, 50); });
    connect(m_groups->table(), &ZNTableView::signalOperatorButtonClicked, this,
            &AccessControlPermissionsWidget::slotOperatorButtonClicked);
}

void AccessControlPermissionsWidget::fillNavigation()
{
    QFont font = this->font();
    font.setPointSize(10);
    const QIcon dot(QStringLiteral(":/images/home/charts/tree_dot.png"));
    const auto item = [&](QListWidget *list, const char *key, int page) {
        auto *i = new QListWidgetItem(dot, tr_(key), list);
        i->setFont(font);
        i->setSizeHint(QSize(40, 40));
        i->setData(Qt::UserRole, page);
    };
    m_assign->clear();
    item(m_assign, "TK_AssignByAccessControlGroup", 0);
    m_query->clear();
    item(m_query, "TK_QueryFromPerson", 1);
    item(m_query, "TK_QueryFromDoor", 2);
}

void AccessControlPermissionsWidget::retranslateUi()
{
    m_assign->disconnect(this);
    m_query->disconnect(this);
    QFont font = m_leftTitle->font();
    font.setPointSize(10);
    m_leftTitle->setFont(font);
    m_leftTitle->setText(tr_("TK_AccessControlPermissions"));
    m_assignLabel->setText(tr_("TK_AssignPermissions"));
    m_queryLabel->setText(tr_("TK_QueryPermissions"));
    m_add->setText(tr_("TK_Add"));
    m_delete->setText(tr_("TK_Delete"));
    m_uploadButton->setText(tr_("TK_UploadToDevice"));
    m_holiday->setText(tr_("TK_HolidaySetting"));
    m_groups->bar()->translatePageTool();
    fillNavigation();
    connect(m_assign, &QListWidget::currentItemChanged, this, &AccessControlPermissionsWidget::slot_listWidgetItemChanged);
    connect(m_query, &QListWidget::currentItemChanged, this, &AccessControlPermissionsWidget::slot_listWidgetItemChanged);
    m_assign->setCurrentRow(0);
    if (!m_firstShowPending) {
        m_groups->table()->updateTableHeader(permissionrows::groupColumns(), false);
        // The rows carry translated texts ("no limit"): the page shown again.
        slotGoToPage(m_groups->currentPage(), m_groups->currentSize());
    }
}

void AccessControlPermissionsWidget::slot_listWidgetItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    if (m_assign->count() != 1 || m_query->count() != 2 || !current)
        return;
    // The two lists act as one: choosing in one clears the other.
    QListWidget *other = current->listWidget() == m_assign ? m_query : m_assign;
    const QSignalBlocker blocker(other);
    other->setCurrentRow(-1);
    m_stack->setCurrentIndex(current->data(Qt::UserRole).toInt());
}

void AccessControlPermissionsWidget::doAfterWidgetShow()
{
    m_firstShowPending = false;
    slotGoToPage(1, 50);
}

void AccessControlPermissionsWidget::showFailure(const char *key, int code)
{
    ZNMessageBoxFlowDownWidget::showMessage(tr_(key) + QStringLiteral("(%1)").arg(code), this, 2, 0);
}

void AccessControlPermissionsWidget::slotGoToPage(int pageNum, int pageSize)
{
    pageNum = PagedTable::clampPage(pageNum);
    pageSize = PagedTable::clampSize(pageSize);
    qDebug().nospace() << "AccessControlPermissionsWidget::slotGoToPage slotGoToPage req: pageNum " << pageNum
                       << " pageSize " << pageSize;
    const int asked = m_groups->ask();
    auto *manager = DAXClientAccessControlManager::instance();
    // The cache first, then the page: the editor and the upload dialog read it.
    manager->reloadAccessControlGroupSummaries(this, [this, asked, pageNum, pageSize, manager](int) {
        if (!m_groups->isLatest(asked))
            return;
        doorperiods::whenKnown(this, [this, asked, pageNum, pageSize, manager](const std::vector<doorperiods::Period> &) {
            if (!m_groups->isLatest(asked))
                return;
            TelvarGetAccessControlGroupSummaryRequestMessage request;
            request.setPageNum(pageNum);
            request.setPageSize(pageSize);
            request.setUserId(ClientSession::getCurUserId());
            manager->getAccessControlGroupSummary(
                    request, this, [this, asked](int code, const TelvarGetAccessControlGroupSummaryResponseMessage &a) {
                        if (!m_groups->isLatest(asked))
                            return;
                        if (code != 0) {
                            showFailure("TK_GetFailed", code);
                            Q_EMIT pageLoaded(code);
                            return;
                        }
                        m_groups->show(permissionrows::groupRows(a, doorperiods::nameOf), a.get_page_count(),
                                       a.get_page_no(), a.get_page_size(), a.get_total_count());
                        Q_EMIT pageLoaded(0);
                    });
        });
    });
}

void AccessControlPermissionsWidget::slotOperatorButtonClicked(ZNOperatorType type, const QString &id)
{
    if (type == ZNOperatorEdit) {
        m_editor->openGroup(id.toInt());
    } else if (type == ZNOperatorDelete) {
        m_pendingIds = {id.toInt()};
        const int row = m_groups->table()->getRowIndexByUUID(id);
        m_pendingNames = QStringList{row >= 0 ? m_groups->table()->tableModel()->cell(row, 1).text : QString()};
        askToDelete("TK_ItemDeleteConfim");
    }
}

void AccessControlPermissionsWidget::on_pushButtonDelete_clicked()
{
    m_pendingIds.clear();
    m_pendingNames = m_groups->table()->getNamesSelected();
    for (const QString &id : m_groups->table()->getIdsSelected())
        m_pendingIds.push_back(id.toInt());
    if (m_pendingIds.empty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_SeletePersonfaceToDelete"), this, 2, 0);
        return;
    }
    askToDelete("TK_DevDeleteConfim");
}

void AccessControlPermissionsWidget::askToDelete(const QString &key)
{
    m_confirm->disconnect(this);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &AccessControlPermissionsWidget::slotConfirmToDelete);
    m_confirm->showDialog(tr_("TK_AccessControlPermissions"), AppLanguageTr::translate(key), 1, QVariant());
}

void AccessControlPermissionsWidget::slotConfirmToDelete()
{
    TelvarDelAccessControlGroupInfoRequestMessage request;
    request.setVecGroupIDList(m_pendingIds);
    const std::vector<int> ids = m_pendingIds;
    const QString names = m_pendingNames.join(QLatin1Char(','));
    m_delete->setEnabled(false);
    DAXClientAccessControlManager::instance()->delAccessControlGroupInfo(request, this, [this, ids, names](int code) {
        m_delete->setEnabled(true);
        if (code != 0) {
            showFailure("TK_DeleteFailed", code);
            return;
        }
        DAXClientAccessControlManager::instance()->delAccessControlGroup(ids);
        CuDAXClientLogManager::instance()->addLog(LogKind::DeleteAccessGroups, names,
                                                  QStringLiteral("TK_AccessControlSet"));
        slotGoToPage(m_groups->currentPage(), m_groups->currentSize());
    });
}

void AccessControlPermissionsWidget::saveAndUploadGroup(const ST_MSGACGroupInfo &info)
{
    auto *manager = DAXClientAccessControlManager::instance();
    const QString name = QString::fromStdString(info.get_groupName());
    const auto done = [this, name](int code, bool added) {
        if (code != 0) {
            ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_SaveFailed") + QStringLiteral("(%1)").arg(code), m_editor,
                                                    2, 0);
            return false;
        }
        m_editor->close();
        CuDAXClientLogManager::instance()->addLog(added ? LogKind::AddAccessGroup : LogKind::ChangeAccessGroup, name,
                                                  QStringLiteral("TK_AccessControlSet"));
        return true;
    };
    if (info.get_groupId() <= 0) {
        auto request = std::make_shared<TelvarAddAccessControlGroupInfoRequestMessage>();
        request->setACGroupInfo(info);
        request->setSaveMode(accessgroup::SaveAndUpload);
        manager->addAccessControlGroupInfo(
                *request, this, [this, done, request](int code, const TelvarAddAccessControlGroupInfoResponseMessage &a) {
                    if (done(code, true))
                        m_upload->openUploadTask(accessupload::TaskGroupAdded, request.get(), &a);
                });
    } else {
        auto request = std::make_shared<TelvarSetAccessControlGroupInfoRequestMessage>();
        request->setAccessControlGroupInfo(info);
        request->setSaveMode(accessgroup::SaveAndUpload);
        manager->setAccessControlGroupInfo(
                *request, this, [this, done, request](int code, const TelvarSetAccessControlGroupInfoResponseMessage &a) {
                    if (done(code, false))
                        m_upload->openUploadTask(accessupload::TaskGroupChanged, request.get(), &a);
                });
    }
}

void AccessControlPermissionsWidget::on_pushButtonUpload_clicked()
{
    std::vector<int> ids;
    for (const QString &id : m_groups->table()->getIdsSelected())
        ids.push_back(id.toInt());
    if (ids.empty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_NoSelectedGroup"), this, 2, 0);
        return;
    }
    auto request = std::make_shared<TelvarSetAccessControlGroupUploadDataRequestMessage>();
    request->setGroupIDList(ids);
    m_uploadButton->setEnabled(false);
    DAXClientAccessControlManager::instance()->setAccessControlGroupUploadData(
            *request, this, [this, request](int code, const TelvarSetAccessControlGroupUploadDataResponseMessage &a) {
                m_uploadButton->setEnabled(true);
                if (code != 0) {
                    showFailure("TK_UploadFailed", code);
                    return;
                }
                m_upload->openUploadTask(accessupload::TaskGroups, request.get(), &a);
            });
}

void AccessControlPermissionsWidget::on_pushButtonAdd_clicked()
{
    m_editor->openGroup(-1);
}

void AccessControlPermissionsWidget::on_pushButtonHolidaySetting_clicked()
{
    ParamMap params;
    params.insert(QStringLiteral("AccessControlPermissionsWidget"), QStringLiteral("HolidaySetting"));
    Q_EMIT gotoFunctionCard(FunctionWidget(FunctionAttendanceConfig), params);
}
