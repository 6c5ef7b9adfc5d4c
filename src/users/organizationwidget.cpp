/*
 * Shows the organisation tree, the fields of the selected organisation and the lists of its users
 * and devices, and sends additions, changes and deletions to the server. A selection sets
 * m_currentId and goes through showOrgaInfo, which copies the record into m_edited and emits
 * signalCurOrgaChanged for both lists. Saves from the page and from the add dialog meet in
 * addOrUpdateOrga, which updates the session's organisations once the server has agreed. The tree
 * follows the session's notices in slotOrgaInfoChanged. Deletion is a chain of requests in
 * checkThenDelete, held to one at a time by m_deleting.
 */
#include "users/organizationwidget.h"

#include "common/named.h"
#include "users/userslogkinds.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntreeview.h"

#include <QtGui/QStandardItemModel>
#include "common/daxclientorgamanager.h"
#include "message/devicepagemessages.h"
#include "message/orgamessages.h"
#include "message/usermanagemessages.h"
#include "users/organizationaddwidget.h"
#include "users/orgafieldrules.h"
#include "users/orgamemberlists.h"

#include <QtCore/QDebug>
#include <QtCore/QPointer>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {

// The organisation with this id gets neither a delete button nor a delete entry in the context
// menu.
constexpr int kRootId = 1;

QPushButton *button(QWidget *parent, const char *name, const char *icon)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(QIcon(QLatin1String(icon)));
    AppStyleHelper::updateWidgetStyle(b, 4);
    return b;
}

QLineEdit *field(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaximumWidth(200);
    AppStyleHelper::updateWidgetStyle(e, 12);
    return e;
}

} // namespace

OrganizationWidget::OrganizationWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("OrganizationWidget"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(2, 5, 0, 0);
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widgetOrgaTree"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setSpacing(0);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto *header = new QWidget(left);
    header->setObjectName(QStringLiteral("widget_2"));
    header->setFixedHeight(36);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(8, 0, 0, 0);
    // The labels are not kept in members. retranslateUi finds them by object name, so a name
    // changed here has to change there too.
    auto *orgaLabel = namedChild<QLabel>(header, "labelOrga");
    AppStyleHelper::updateWidgetStyle(orgaLabel, 9);
    m_add = button(header, "pushButtonAdd", ":/images/home/common/common_16/add_16.png");
    m_add->setFocusPolicy(Qt::NoFocus);
    headerLayout->addWidget(orgaLabel);
    headerLayout->addStretch(1);
    headerLayout->addWidget(m_add);
    m_tree = new ZNTreeView(left);
    m_tree->setObjectName(QStringLiteral("treeViewOrga"));
    leftLayout->addWidget(header);
    leftLayout->addWidget(m_tree, 1);
    layout->addWidget(left, 1);

    auto *right = new QVBoxLayout;
    right->setObjectName(QStringLiteral("verticalLayout"));
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("widgetOrgaContent"));
    auto *contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    auto *titleRow = new QHBoxLayout;
    auto *info = namedChild<QLabel>(content, "labelOrgaInfo");
    AppStyleHelper::updateWidgetStyle(info, 7);
    m_edit = button(content, "pushButtonEdit", ":/images/home/common/common_16/edit_16.png");
    m_save = button(content, "pushButtonSave", ":/images/home/common/checkbox_checked.png");
    m_cancel = button(content, "pushButtonCancel", ":/images/login/close.png");
    m_delete = button(content, "pushButtonDelete", ":/images/home/common/common_16/delete_16.png");
    m_cancel->setFocusPolicy(Qt::NoFocus);
    m_delete->setFocusPolicy(Qt::NoFocus);
    titleRow->addWidget(info);
    titleRow->addStretch(1);
    for (QPushButton *b : {m_edit, m_save, m_cancel, m_delete})
        titleRow->addWidget(b);
    contentLayout->addLayout(titleRow);
    auto *forms = new QHBoxLayout;
    auto *form1 = new QFormLayout;
    form1->setObjectName(QStringLiteral("formLayout"));
    m_name = field(content, "lineEditName");
    m_contact = field(content, "lineEditContact");
    m_contact->setMinimumWidth(150);
    m_address = field(content, "lineEditAddress");
    form1->addRow(namedChild<QLabel>(content, "labelName"), m_name);
    form1->addRow(namedChild<QLabel>(content, "labelContact"), m_contact);
    form1->addRow(namedChild<QLabel>(content, "labelAddress"), m_address);
    auto *form2 = new QFormLayout;
    form2->setObjectName(QStringLiteral("formLayout_2"));
    m_parentCombo = new QComboBox(content);
    m_parentCombo->setObjectName(QStringLiteral("comboBoxOrag"));
    m_parentCombo->setMaximumWidth(200);
    m_parentCombo->setFocusPolicy(Qt::NoFocus);
    AppStyleHelper::updateWidgetStyle(m_parentCombo, 13);
    m_phone = field(content, "lineEditPhone");
    form2->addRow(namedChild<QLabel>(content, "labelParentOrg"), m_parentCombo);
    form2->addRow(namedChild<QLabel>(content, "labelPhone"), m_phone);
    forms->addLayout(form1);
    forms->addStretch(1);
    forms->addLayout(form2);
    forms->addStretch(1);
    contentLayout->addLayout(forms);
    right->addWidget(content);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    // Both lists are created without a parent; addTab below makes the tab widget their owner.
    m_users = new UserInOrgaWidget;
    m_users->setObjectName(QStringLiteral("tabUser"));
    m_devices = new DeviceInOrgaWidget;
    m_devices->setObjectName(QStringLiteral("tabDevice"));
    // The order matters: index 0 is the users and index 1 the devices in retranslateUi,
    // slotTabWidgetChanged and slotCheckBoxShowSubOrgChanged.
    m_tabs->addTab(m_users, QString());
    m_tabs->addTab(m_devices, QString());
    right->addWidget(m_tabs, 1);
    layout->addLayout(right, 5);
    // The check box is in no layout. It floats over the tab widget, resizeEvent places it, and
    // adjustSize has to fit it to its text.
    m_showSub = new QCheckBox(this);
    m_showSub->setObjectName(QStringLiteral("checkBoxShowSubOrg"));

    connect(m_add, &QPushButton::clicked, this, &OrganizationWidget::on_pushButtonAdd_clicked);
    connect(m_edit, &QPushButton::clicked, this, &OrganizationWidget::on_pushButtonEdit_clicked);
    connect(m_save, &QPushButton::clicked, this, &OrganizationWidget::on_pushButtonSave_clicked);
    connect(m_cancel, &QPushButton::clicked, this, &OrganizationWidget::on_pushButtonCancel_clicked);
    connect(m_delete, &QPushButton::clicked, this, &OrganizationWidget::on_pushButtonDelete_clicked);
    initForm();
}

OrganizationWidget::~OrganizationWidget() = default;

// Meant to run once, at the end of the constructor, when the widgets it uses exist. A second run
// would connect the slots again, so that one click would act twice, and would create a second add
// dialog.
void OrganizationWidget::initForm()
{
    // The parent is shown but cannot be changed here. setEditing leaves this box alone, and a save
    // sends the parent id held in m_edited.
    m_parentCombo->setEnabled(false);
    m_add->setToolTip(AppLanguageTr::translate("TK_Add"));
    m_delete->hide();
    m_cancel->hide();
    m_save->hide();
    m_showSub->hide();
    m_showSub->adjustSize();
    connect(m_showSub, &QCheckBox::stateChanged, this, &OrganizationWidget::slotCheckBoxShowSubOrgChanged);
    m_tabs->setCurrentIndex(0);
    connect(m_tabs, &QTabWidget::currentChanged, this, &OrganizationWidget::slotTabWidgetChanged);
    connect(m_tree, &ZNTreeView::signalNodeClicked, this, &OrganizationWidget::slotOrgaTreeItemClicked);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalOrgaInfoChanged, this,
            &OrganizationWidget::slotOrgaInfoChanged);
    connect(this, &OrganizationWidget::signalCurOrgaChanged, m_users, &UserInOrgaWidget::slotCurOrgaChanged);
    connect(this, &OrganizationWidget::signalCurOrgaChanged, m_devices, &DeviceInOrgaWidget::slotCurOrgaChanged);
    setEditing(false);
    m_addDialog = new OrganizationAddWidget(this);
    connect(m_addDialog, &OrganizationAddWidget::orgEditFinished, this, [this](const TelvarGroup &record) {
        // The server's answer can come long after this slot has returned. The QPointer turns null
        // if the dialog has been destroyed by then, and the answer is dropped.
        QPointer<OrganizationAddWidget> dialog = m_addDialog;
        addOrUpdateOrga(record, [dialog](bool saved, const TelvarGroup &stored) {
            if (dialog)
                dialog->finishOrga(saved, stored);
        });
    });
    m_confirm = new ZNMessageDialog(this);
    m_confirm->setObjectName(QStringLiteral("orgaConfirmDialog"));
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &OrganizationWidget::slotConfirmDeleteOrg);
    m_actionAdd = new QAction(this);
    m_actionDelete = new QAction(this);
    m_actionEdit = new QAction(this);
    connect(m_actionAdd, &QAction::triggered, this, &OrganizationWidget::on_pushButtonAdd_clicked);
    connect(m_actionDelete, &QAction::triggered, this, &OrganizationWidget::on_pushButtonDelete_clicked);
    connect(m_actionEdit, &QAction::triggered, this, &OrganizationWidget::on_pushButtonEdit_clicked);
    // Comes last, because it sets texts on the actions created just above and would otherwise use
    // pointers not yet set.
    retranslateUi();
}

void OrganizationWidget::retranslateUi()
{
    const QString colon = AppLanguageTr::translate("TK_SpaceColon");
    const char *labels[] = {"labelName", "labelContact", "labelAddress", "labelParentOrg", "labelPhone"};
    const char *keys[] = {"TK_OrgaName", "TK_Contact", "TK_Address", "TK_ParaentOrga", "TK_Phone"};
    for (int i = 0; i < 5; ++i) {
        if (auto *l = findChild<QLabel *>(QLatin1String(labels[i])))
            l->setText(AppLanguageTr::translate(keys[i]) + colon);
    }
    if (auto *l = findChild<QLabel *>(QStringLiteral("labelOrga")))
        l->setText(AppLanguageTr::translate("TK_Organization"));
    if (auto *l = findChild<QLabel *>(QStringLiteral("labelOrgaInfo")))
        l->setText(AppLanguageTr::translate("TK_OrgaInfo"));
    m_edit->setText(AppLanguageTr::translate("TK_Edit"));
    m_save->setText(AppLanguageTr::translate("TK_Save"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    m_delete->setText(AppLanguageTr::translate("TK_Delete"));
    m_showSub->setText(AppLanguageTr::translate("TK_ShowSubOrg"));
    m_showSub->adjustSize();
    m_tabs->setTabText(0, AppLanguageTr::translate("TK_User"));
    m_tabs->setTabText(1, AppLanguageTr::translate("TK_Device"));
    m_actionAdd->setText(AppLanguageTr::translate("TK_Add"));
    m_actionDelete->setText(AppLanguageTr::translate("TK_Delete"));
    m_actionEdit->setText(AppLanguageTr::translate("TK_Edit"));
    setWindowTitle(AppLanguageTr::translate("TK_Organization"));
    // The name is translated again only while its field is locked; during editing this would
    // overwrite what the operator has typed.
    if (m_edited.get_id() != telvar::kUnsetInt && !m_name->isEnabled())
        m_name->setText(AppTranslationHelper::getStringAfterTranslation(m_edited.get_group_name()));
    updateParentOrgaCombo();
    std::vector<NODE> nodes;
    DeviceTreeNodes::getOrgaNodeList(nodes);
    m_tree->updateNode(QVector<NODE>(nodes.begin(), nodes.end()));
}

void OrganizationWidget::fillTree()
{
    std::vector<NODE> nodes;
    DeviceTreeNodes::getOrgaNodeList(nodes);
    m_tree->clearItemData();
    m_tree->appendItemData(nodes, true);
    m_tree->expandAll();
}

// The tree has to be filled before the root is selected, as selectRootOrga reads the first row of
// the model. Whatever was selected before, the page starts at the root again.
void OrganizationWidget::doAfterWidgetShow()
{
    fillTree();
    selectRootOrga();
}

// Takes the first top-level row as the root, without comparing its id. With an empty tree the
// index is invalid and the node has no object, so the error is logged and the current organisation
// stays as it was.
void OrganizationWidget::selectRootOrga()
{
    const QModelIndex root = m_tree->itemModel()->index(0, 0);
    const NODE node = root.data(ZNTreeView::NodeRole).value<NODE>();
    if (!root.isValid() || !node.object) {
        qCritical() << "get current orga failed!";
        return;
    }
    m_tree->setCurrentIndex(root);
    m_currentId = node.id;
    showOrgaInfo(*static_cast<const TelvarGroup *>(node.object));
}

// Selects an organisation by id; an id the session does not know changes nothing. The tree looks
// nodes up by uid, which for an organisation is its group code. setEditing comes after
// showOrgaInfo because it reads the id in m_edited to decide whether the edit button shows.
void OrganizationWidget::selectOrga(int id)
{
    const TelvarGroup *g = SessionDevices::getOrgaInfoById(id);
    if (!g)
        return;
    m_tree->setCurrentItemTo(QString::fromStdString(g->get_group_code()));
    m_currentId = id;
    showOrgaInfo(*g);
    setEditing(false);
}

void OrganizationWidget::showOrgaInfo(const TelvarGroup &record)
{
    // Copied first, since updateParentOrgaCombo below reads the parent id from m_edited. As a copy
    // it also stays intact when the session's own record changes or goes.
    m_edited = record;
    m_name->setText(AppTranslationHelper::getStringAfterTranslation(record.get_group_name()));
    m_contact->setText(QString::fromStdString(record.get_contact_name()));
    m_phone->setText(QString::fromStdString(record.get_contact_phone()));
    m_address->setText(QString::fromStdString(record.get_address()));
    showFieldStarts();
    updateParentOrgaCombo();
    const int id = record.get_id();
    m_edit->setVisible(id >= 1);
    // Delete needs an id of 2 or more and a parent other than itself. Id 5 under parent 1 can be
    // edited and deleted, id 1 can only be edited, and id 7 with parent 7 gets no delete button.
    // An id of 0 would show save and cancel instead.
    m_delete->setVisible(id >= 2 && id != kRootId && record.get_parent_id() != id);
    m_save->setVisible(id <= 0);
    m_cancel->setVisible(id <= 0);
    Q_EMIT signalCurOrgaChanged(id);
}

void OrganizationWidget::showFieldStarts()
{
    // setText and typing leave the cursor at the end, which scrolls a long
    // text to its tail; the start reads better, and the tip shows the whole text.
    for (QLineEdit *e : {m_name, m_contact, m_phone, m_address}) {
        e->setCursorPosition(0);
        e->setToolTip(e->text());
    }
}

// Fills the box with the known organisations and selects the parent of the one shown. For nodes
// with the ids 1, 4 and 9 and parent 4, the match comes when the box holds two entries, so select
// becomes 1. A parent that is not in the list leaves -1, and the box shows no entry.
void OrganizationWidget::updateParentOrgaCombo()
{
    m_parentCombo->clear();
    std::vector<NODE> nodes;
    DeviceTreeNodes::getOrgaNodeList(nodes);
    int select = -1;
    for (const NODE &n : nodes) {
        m_parentCombo->addItem(n.name, n.id);
        if (select < 0 && n.id == m_edited.get_parent_id())
            select = m_parentCombo->count() - 1;
    }
    m_parentCombo->setCurrentIndex(select);
}

// Switches the fields and the buttons between reading and editing. The edit button returns only
// for a record with an id of at least 1, so m_edited has to be up to date before the call. The
// delete button is left to showOrgaInfo.
void OrganizationWidget::setEditing(bool editing)
{
    for (QLineEdit *e : {m_name, m_contact, m_address, m_phone})
        e->setEnabled(editing);
    m_save->setVisible(editing);
    m_cancel->setVisible(editing);
    m_edit->setVisible(!editing && m_edited.get_id() >= 1);
}

// Serves clicks and the context menu alike. Text typed but not saved is lost here, because
// showOrgaInfo fills the fields anew and editing ends.
void OrganizationWidget::slotOrgaTreeItemClicked(const NODE &node)
{
    if (!node.object)
        return;
    m_currentId = node.id;
    showOrgaInfo(*static_cast<const TelvarGroup *>(node.object));
    setEditing(false);
}

void OrganizationWidget::contextMenuEvent(QContextMenuEvent *event)
{
    // The event belongs to the whole page, so its position is mapped into the tree's viewport. A
    // click outside the tree or on its empty area opens no menu.
    const QPoint at = m_tree->viewport()->mapFromGlobal(event->globalPos());
    const QModelIndex index = m_tree->indexAt(at);
    const NODE node = index.data(ZNTreeView::NodeRole).value<NODE>();
    if (!m_tree->viewport()->rect().contains(at) || !index.isValid() || !node.object)
        return;
    // The clicked organisation becomes current before the menu opens, because the add and delete
    // actions work on m_currentId and editing works on m_edited.
    m_tree->setCurrentItemTo(node.uid);
    slotOrgaTreeItemClicked(node);
    QMenu menu(this);
    menu.addAction(m_actionAdd);
    menu.addAction(m_actionEdit);
    if (node.id != kRootId)
        menu.addAction(m_actionDelete);
    menu.exec(event->globalPos());
}

// The new record carries just its parent, the current organisation. Without a current one there is
// nothing to put it under, and the dialog stays closed.
void OrganizationWidget::on_pushButtonAdd_clicked()
{
    if (m_currentId <= 0)
        return;
    TelvarGroup record;
    record.set_parent_id(m_currentId);
    m_addDialog->showAddOrgaDialog(record);
}

void OrganizationWidget::on_pushButtonEdit_clicked()
{
    setEditing(true);
}

// Puts back the values the session holds for the current organisation. If it is no longer known
// there, the typed text stays in the fields, but they are locked.
void OrganizationWidget::on_pushButtonCancel_clicked()
{
    if (const TelvarGroup *g = SessionDevices::getOrgaInfoById(m_currentId))
        showOrgaInfo(*g);
    setEditing(false);
}

bool OrganizationWidget::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    // The add dialog hands its own four fields to the same rules, so an organisation is held to
    // the same checks in both places.
    return orgafieldrules::Edits{m_name, m_contact, m_phone, m_address}.verify(edit, errorText);
}

bool OrganizationWidget::verifyOrgaInfo()
{
    // Each call stands before && so that it runs even when ok is already false, and a single
    // attempt checks all four fields.
    bool ok = verifyLineEditText(m_name);
    ok = verifyLineEditText(m_contact) && ok;
    ok = verifyLineEditText(m_phone) && ok;
    ok = verifyLineEditText(m_address) && ok;
    return ok;
}

void OrganizationWidget::on_pushButtonSave_clicked()
{
    if (m_saving || !verifyOrgaInfo())
        return;
    // Starting from m_edited keeps the id, the parent, the code and whatever else the form does
    // not offer; a fresh record would lose them.
    TelvarGroup record = m_edited;
    record.set_address(m_address->text().toStdString());
    record.set_contact_name(m_contact->text().toStdString());
    record.set_contact_phone(m_phone->text().toStdString());
    // A stored text key stays the key while the field shows its translation.
    const QString shown = m_name->text();
    // If the stored name is a key whose translation reads "Head office", an untouched field still
    // shows "Head office" and the key is sent back. Only a text that differs from the translation
    // replaces it.
    if (shown != AppTranslationHelper::getStringAfterTranslation(m_edited.get_group_name()))
        record.set_group_name(shown.toStdString());
    // Set before the call, since a repeated name is answered inside addOrUpdateOrga. Set
    // afterwards, the flag would stay on and no later save would start.
    m_saving = true;
    m_save->setEnabled(false);
    m_cancel->setEnabled(false);
    addOrUpdateOrga(record, [this](bool saved, const TelvarGroup &stored) {
        m_saving = false;
        m_save->setEnabled(true);
        m_cancel->setEnabled(true);
        // Another organisation may be shown by the time the answer comes, and its editing state
        // must not be touched. After a failure the fields stay open with the typed text, so the
        // operator can correct it and save again.
        if (saved && stored.get_id() == m_edited.get_id()) {
            setEditing(false);
            showFieldStarts();
        }
    });
}

// Adds a record whose id is zero or less and changes an existing one otherwise. The callers wait
// for done: the page keeps its save buttons disabled and the dialog stays busy until it is called.
// So a new way out of this method has to call done exactly once, as the present ones do.
void OrganizationWidget::addOrUpdateOrga(const TelvarGroup &given, OrgaStored done)
{
    TelvarGroup record = given;
    for (const TelvarGroup &g : SessionDevices::getOrgaList()) {
        // Names have to differ among organisations with the same parent. With "Sales" as id 15
        // under parent 3, a record with id 12 and that name is refused under 3 but accepted under
        // 4. The record itself is passed over, so it can be saved with its name unchanged, and so
        // is an organisation that is its own parent.
        if (g.get_parent_id() == record.get_parent_id() && g.get_id() != record.get_id() && g.get_id() != g.get_parent_id()
            && g.get_group_name() == record.get_group_name()) {
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_RepeatName"), this, 2, 0);
            done(false, record);
            return;
        }
    }
    // Captures copies, because the server's answer comes when the locals of this method are gone.
    auto failed = [this, done, record](const ClientRequestError &error) {
        ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 3, 0);
        done(false, record);
    };
    if (record.get_id() <= 0) {
        // The code is chosen here from the parent before sending; an empty result means that no
        // code is left.
        const QString code = DaxClientOrgaManager::instance()->makeChildOrgaCode(record.get_parent_id());
        if (code.isEmpty()) {
            // Every three-digit child code below the parent is taken.
            ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SubOrgaFull"), this, 3, 0);
            done(false, record);
            return;
        }
        record.set_group_code(code.toStdString());
        TelvarAddOrgaRequestMessage request;
        request.setOrga(record);
        ClientRequest::send<TelvarAddOrgaResponseMessage>(
                request, this,
                [this, record, done, failed](TelvarAddOrgaResponseMessage &answer) mutable {
                    // The server answers a refusal it explains with a negative id.
                    if (answer.get_id() < 0) {
                        failed(ClientRequestError(answer.get_id()));
                        return;
                    }
                    // The server's id and code replace the local ones before the record goes to
                    // the session, the log and done. So the add dialog gets the organisation as it
                    // was stored, not with its temporary id.
                    record.set_id(answer.get_id());
                    record.set_group_code(answer.get_group_code());
                    SessionDevices::addOrgaToCurUser(record);
                    orgaStored(record, true);
                    done(true, record);
                },
                failed);
        return;
    }
    TelvarModifyOrgaRequestMessage request;
    request.setOrga(record);
    ClientRequest::send<TelvarModifyOrgaResponseMessage>(
            request, this,
            [this, record, done](TelvarModifyOrgaResponseMessage &) {
                // The session is updated first, because orgaStored reads the record back from it
                // to renew m_edited.
                SessionDevices::updateOrgaOfCurUser(record);
                orgaStored(record, false);
                done(true, record);
            },
            failed);
}

void OrganizationWidget::orgaStored(const TelvarGroup &record, bool added)
{
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(added ? "TK_AddSuccess" : "TK_ModifySuccess"), this,
                                            1, 0);
    CuDAXClientLogManager::instance()->addLog(added ? LogKind::AddOrganisation : LogKind::ModifyOrganisation,
                                              QString::fromStdString(record.get_group_name()),
                                              QStringLiteral("TK_Organization"));
    // A new organisation does not become the current one, so the fields and both lists still match
    // what is shown.
    if (added)
        return;
    // The operator may have gone on to another organisation meanwhile.
    const TelvarGroup *g = SessionDevices::getOrgaInfoById(record.get_id());
    // With m_edited renewed, the next save starts from the stored values and compares the name
    // field with the new name rather than the former one.
    if (g && record.get_id() == m_edited.get_id())
        m_edited = *g;
    m_users->refresh();
    m_devices->refresh();
}

void OrganizationWidget::on_pushButtonDelete_clicked()
{
    // Only asks the question. The deletion starts in slotConfirmDeleteOrg, which reads m_currentId
    // once the operator has confirmed.
    m_confirm->showDialog(windowTitle(), AppLanguageTr::translate("TK_OrgDeleteConfim"), 1, QVariant());
}

void OrganizationWidget::slotConfirmDeleteOrg()
{
    const TelvarGroup *current = SessionDevices::getOrgaInfoById(m_currentId);
    if (!current)
        return;
    // A copy, because the deletion spans several server answers and the session's record may
    // change or go in the meantime.
    const TelvarGroup orga = *current;
    std::vector<TelvarGroup> subs;
    SessionDevices::getSubOrgaList(orga.get_group_code(), subs);
    // The list holds the organisation itself.
    const bool hasSub = std::any_of(subs.begin(), subs.end(),
                                    [&](const TelvarGroup &g) { return g.get_id() != orga.get_id(); });
    if (hasSub) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SubOrgaExist"), this, 3, 0);
        return;
    }
    // Until the running deletion ends, a second confirmation does nothing. Both ways to start one,
    // the button and the menu action, are disabled as well.
    if (m_deleting)
        return;
    m_deleting = true;
    m_delete->setEnabled(false);
    m_actionDelete->setEnabled(false);
    checkThenDelete(orga, DeleteStep::Users);
}

// The organisation goes only when no user, role or device is left in it;
// the checks go one after another, and a check that cannot be made refuses
// too.
void OrganizationWidget::checkThenDelete(const TelvarGroup &orga, DeleteStep step)
{
    // Whichever way the chain ends, it has to pass through endDeletion. Otherwise m_deleting would
    // stay set and no further deletion could start.
    auto refuse = [this](const char *key) {
        endDeletion();
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(key), this, 3, 0);
    };
    // Serves the three checks and the deletion request itself, so an error at any step stops the
    // chain with the same message.
    auto failed = [refuse](const ClientRequestError &error) {
        qDebug() << "OrganizationWidget: deletion check failed" << error.code();
        refuse("TK_DeleteFailed");
    };
    const int id = orga.get_id();
    // A call sends one request and returns. The answer then either refuses or calls this method
    // with the next step, from users to roles to devices to the deletion. The lambdas hold their
    // own copy of orga, as the reference would not outlive the call.
    switch (step) {
    case DeleteStep::Users: {
        TelvarListUserRequestMessage request;
        request.set_kind(3);
        request.set_group_id(id);
        ClientRequest::send<TelvarListUserResponseMessage>(
                request, this,
                [this, orga, refuse](TelvarListUserResponseMessage &answer) {
                    if (!answer.users.empty())
                        refuse("TK_UserExist");
                    else
                        checkThenDelete(orga, DeleteStep::Roles);
                },
                failed);
        break;
    }
    case DeleteStep::Roles: {
        TelvarListRoleRequestMessage request;
        request.set_kind(3);
        request.set_group_id(id);
        ClientRequest::send<TelvarListRoleResponseMessage>(
                request, this,
                [this, orga, refuse](TelvarListRoleResponseMessage &answer) {
                    if (!answer.roles.empty())
                        refuse("TK_RoleExist");
                    else
                        checkThenDelete(orga, DeleteStep::Devices);
                },
                failed);
        break;
    }
    case DeleteStep::Devices: {
        TelvarGetDevicesByOrgRequestMessage request;
        // It only matters whether any device is there, so the first page is enough: one device on
        // it refuses the deletion, however many follow.
        request.set_page_no(1);
        request.set_page_size(10);
        request.set_group_id(id);
        request.set_include_sub(false);
        ClientRequest::send<TelvarGetDevicesByOrgResponseMessage>(
                request, this,
                [this, orga, refuse](TelvarGetDevicesByOrgResponseMessage &answer) {
                    if (!answer.devices.empty())
                        refuse("TK_DeviceExist");
                    else
                        checkThenDelete(orga, DeleteStep::Delete);
                },
                failed);
        break;
    }
    case DeleteStep::Delete: {
        TelvarDelOrgaRequestMessage request;
        request.setListID({id});
        ClientRequest::send<TelvarDelOrgaResponseMessage>(
                request, this,
                [this, orga](TelvarDelOrgaResponseMessage &) {
                    // The deletion state ends first, so the buttons work again before the page
                    // moves to the root. The log takes the name from the copy, which does not
                    // depend on the session still holding the organisation.
                    endDeletion();
                    SessionDevices::deleteOrgaOfCurUser(orga.get_id());
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeleteSuccess"), this, 1, 0);
                    CuDAXClientLogManager::instance()->addLog(LogKind::DeleteOrganisation,
                                                              QString::fromStdString(orga.get_group_name()),
                                                              QStringLiteral("TK_Organization"));
                    selectRootOrga();
                },
                failed);
        break;
    }
    }
}

// Takes back the flag and the two disabled controls that slotConfirmDeleteOrg set, after a
// refusal, a failure or a success.
void OrganizationWidget::endDeletion()
{
    m_deleting = false;
    m_delete->setEnabled(true);
    m_actionDelete->setEnabled(true);
}

// Brings the tree in line with one change in the session's organisations. For an addition or a
// change the nodes are built from the record, provided the session knows its id; if not, the list
// stays empty and no node is touched.
void OrganizationWidget::slotOrgaInfoChanged(const TelvarGroup &record, TelvarOperatorType kind)
{
    std::vector<NODE> nodes;
    if (kind == TelvarOperatorAdd || kind == TelvarOperatorModify) {
        if (SessionDevices::getOrgaInfoById(record.get_id()))
            DeviceTreeNodes::organizeOrgaNodes(nodes, {record});
        else
            qDebug() << "g_DaxClient->getOrgaInfoById " << record.get_id() << " failed!";
    } else {
        // A deleted organisation may no longer be in the session, so a bare node is made with the
        // id, the group code as uid and the type. It serves to find the node to remove and has no
        // object.
        NODE node;
        node.id = record.get_id();
        node.uid = QString::fromStdString(record.get_group_code());
        node.type = NodeTypeOrganisation;
        nodes.push_back(node);
    }
    const QVector<NODE> changed(nodes.begin(), nodes.end());
    if (!changed.isEmpty()) {
        if (kind == TelvarOperatorAdd)
            m_tree->appendItemData(changed, true);
        else if (kind == TelvarOperatorDelete)
            m_tree->removeNode(changed);
        else if (kind == TelvarOperatorModify)
            m_tree->updateNode(changed);
    }
    // Runs after any notice, so branches the operator had folded open again.
    m_tree->expandAll();
    // The current organisation went away: the root becomes current.
    if (kind == TelvarOperatorDelete && record.get_id() == m_currentId)
        selectRootOrga();
}

// The check box concerns the devices alone and is hidden on the users tab. On the devices tab it
// is raised, as it lies over the tab widget and could be covered, and its state is handed to the
// list again.
void OrganizationWidget::slotTabWidgetChanged(int index)
{
    if (index == 0) {
        m_showSub->hide();
        return;
    }
    m_showSub->show();
    m_showSub->raise();
    m_devices->setShowSubOrg(m_showSub->isChecked());
}

void OrganizationWidget::slotCheckBoxShowSubOrgChanged(int state)
{
    // The state is 0 when unchecked and 2 when checked, so anything but 0 includes the
    // organisations below. With the users tab in front the list is not told; slotTabWidgetChanged
    // passes the state on later.
    if (m_tabs->currentIndex() == 1)
        m_devices->setShowSubOrg(state != 0);
}

void OrganizationWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // Places the check box at the right end of the tab bar, in the coordinates of this page. With
    // the tabs at x 200 and 800 wide and a box 120 wide, x becomes 200 + 800 - 120 - 10 = 870,
    // which leaves 10 pixels free at the right edge.
    const QPoint tabs = m_tabs->mapTo(this, QPoint(0, 0));
    m_showSub->move(tabs.x() + m_tabs->width() - m_showSub->width() - 10, tabs.y() + 6);
}
