#include "access/settings/opendoorpasswordwidget.h"
#include "access/accessforms.h"

#include "access/accesslogkinds.h"
#include "access/settings/opendoorpasswordadddlg.h"
#include "access/settings/passworddoors.h"
#include "access/uploadprogressdialog.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntabledata.h"
#include "common/zncomboboxwithchecktree.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/accessrecords.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/accessmessages.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QIcon>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QWidgetAction>

#include <algorithm>
#include <set>

using accessform::pointFont;
using accessform::tr_;

namespace {

const TelvarChannel *doorOf(const NODE &node)
{
    if (node.type != NodeTypeChannel)
        return nullptr;
    return SessionDevices::getChannelById(node.id);
}

// The doors among nodes, as the tab's state keeps them.
passworddoors::Doors doorsOfNodes(const QVector<NODE> &nodes)
{
    passworddoors::Doors doors;
    for (const NODE &n : nodes) {
        if (const TelvarChannel *door = doorOf(n))
            doors.push_back({door->get_channel_uid(), door->get_device_id(), n.name});
    }
    return doors;
}

QVector<ZNTableColumn> queryColumns()
{
    return {{tr_("TK_Id"), 0.1, 1}, {tr_("TK_Door"), 0.3, 4}, {tr_("TK_DevName"), 0.3, 4},
            {tr_("TK_Password"), 0.3, 4}};
}

QLabel *sectionTitle(QWidget *parent, QVBoxLayout *layout, const char *name, const char *lineName)
{
    auto *title = new QLabel(parent);
    title->setObjectName(QLatin1String(name));
    layout->addWidget(title);
    auto *line = new QFrame(parent);
    line->setObjectName(QLatin1String(lineName));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    return title;
}

} // namespace

OpenDoorPasswordWidget::OpenDoorPasswordWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("OpenDoorPasswordWidget"));
    setWindowTitle(QStringLiteral("Form"));
    resize(853, 579);
    auto *outer = new QVBoxLayout(this);
    m_title = sectionTitle(this, outer, "labelOpenDoorPassWordManageTitle", "line");
    auto *buttons = new QHBoxLayout;
    const auto button = [&](QPushButton *&b, const char *name, const char *icon, QHBoxLayout *row) {
        b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(100);
        if (icon)
            b->setIcon(QIcon(QLatin1String(icon)));
        row->addWidget(b);
    };
    button(m_add, "pushButtonAdd", ":/images/home/common/common_16/add_16.png", buttons);
    button(m_delete, "pushButtonDelete", ":/images/home/common/common_16/delete_16.png", buttons);
    buttons->addStretch(1);
    outer->addLayout(buttons);
    auto *grid = new QGridLayout;
    m_passwordLabel = new QLabel(this);
    m_passwordLabel->setObjectName(QStringLiteral("labelPassWord"));
    grid->addWidget(m_passwordLabel, 0, 0);
    auto *doorHead = new QHBoxLayout;
    const auto label = [&](QLabel *&l, const char *name) {
        l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        doorHead->addWidget(l);
    };
    label(m_doorLabel, "labelDoor");
    doorHead->addStretch(1);
    label(m_canChoose, "labelCanChooseDoor");
    label(m_canChooseValue, "labelCanChooseDoorValue");
    label(m_chosen, "labelChoosedDoor");
    label(m_chosenValue, "labelChoosedDoorValue");
    grid->addLayout(doorHead, 0, 1);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    grid->addWidget(m_list, 1, 0);
    m_tree = new ZNTreeView(this);
    m_tree->setObjectName(QStringLiteral("treeView"));
    grid->addWidget(m_tree, 1, 1);
    grid->setColumnStretch(0, 4);
    grid->setColumnStretch(1, 5);
    outer->addLayout(grid, 1);
    auto *saveRow = new QHBoxLayout;
    saveRow->addStretch(1);
    button(m_upload, "pushButtonUpload", nullptr, saveRow);
    button(m_save, "pushButtonSave", nullptr, saveRow);
    outer->addLayout(saveRow);
    m_queryTitle = sectionTitle(this, outer, "labelQueryPassWordTitle", "line_2");
    auto *queryRow = new QHBoxLayout;
    m_devLabel = new QLabel(this);
    m_devLabel->setObjectName(QStringLiteral("labelDev"));
    m_devLabel->setMinimumWidth(100);
    queryRow->addWidget(m_devLabel);
    m_toolButton = new ZNComBoboxWithCheckTree(this);
    m_toolButton->setObjectName(QStringLiteral("toolButton"));
    m_toolButton->setMinimumWidth(180);
    queryRow->addWidget(m_toolButton);
    button(m_query, "pushButtonQuery", nullptr, queryRow);
    queryRow->addStretch(1);
    outer->addLayout(queryRow);
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("widgetTable"));
    outer->addWidget(m_table, 1);
    initForm();
}

OpenDoorPasswordWidget::~OpenDoorPasswordWidget() = default;

void OpenDoorPasswordWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_title, 7);
    AppStyleHelper::updateWidgetStyle(m_queryTitle, 7);
    for (QPushButton *b : {m_upload, m_save, m_query})
        AppStyleHelper::updateWidgetStyle(b, 1);
    m_tree->hide();
    m_tree->showToolTip(true);
    m_tree->setCheckable(true);
    // The password column of the query shows masked forms: nothing to copy.
    m_table->initTableView(queryColumns(), false, 0, true);
    m_addDialog = new OpenDoorPasswordAddDlg(this);
    connect(m_addDialog, &OpenDoorPasswordAddDlg::sig_addPassword, this, &OpenDoorPasswordWidget::slot_addPassword);
    m_progress = new UploadProgressDialog(this);
    m_confirm = new ZNMessageDialog(this);
    connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &OpenDoorPasswordWidget::slotConfirmToDelete);
    m_loading = new ZNLoaddingWidget(this, true);
    m_queryTree = new ZNTreeView;
    m_queryTree->setObjectName(QStringLiteral("queryTree"));
    m_toolButton->initFrom(m_queryTree, this);
    connect(m_add, &QPushButton::clicked, this, &OpenDoorPasswordWidget::on_pushButtonAdd_clicked);
    connect(m_delete, &QPushButton::clicked, this, &OpenDoorPasswordWidget::on_pushButtonDelete_clicked);
    connect(m_save, &QPushButton::clicked, this, &OpenDoorPasswordWidget::on_pushButtonSave_clicked);
    connect(m_upload, &QPushButton::clicked, this, &OpenDoorPasswordWidget::on_pushButtonUpload_clicked);
    connect(m_query, &QPushButton::clicked, this, &OpenDoorPasswordWidget::on_pushButtonQuery_clicked);
    connect(m_list, &QListWidget::currentItemChanged, this, &OpenDoorPasswordWidget::on_listWidget_currentItemChanged);
    connect(m_tree, &ZNTreeView::stateChangedItems, this, &OpenDoorPasswordWidget::slot_devTreeTreeItemClicked);
    connect(m_queryTree, &ZNTreeView::signalNodeClicked, this, &OpenDoorPasswordWidget::slot_treeViewCheckChanged);
    retranslateUi();
}

void OpenDoorPasswordWidget::retranslateUi()
{
    m_title->setText(tr_("TK_OpenDoorPassWordManage"));
    m_add->setText(tr_("TK_Add"));
    m_delete->setText(tr_("TK_Delete"));
    m_passwordLabel->setText(tr_("TK_Password"));
    m_doorLabel->setText(tr_("TK_Door"));
    m_canChoose->setText(tr_("TK_CanChooseDoor"));
    m_chosen->setText(tr_("TK_ChoosedDoor"));
    m_upload->setText(tr_("TK_UploadToAccessControl"));
    m_save->setText(tr_("TK_Save"));
    m_queryTitle->setText(tr_("TK_QueryPassWord"));
    m_devLabel->setText(tr_("TK_Device"));
    m_query->setText(tr_("TK_Query"));
    m_table->updateTableHeader(queryColumns(), false);
    slot_treeViewCheckChanged();
}

void OpenDoorPasswordWidget::doAfterWidgetShow()
{
    const int generation = ++m_generation;
    {
        const QSignalBlocker block(m_list);
        m_list->clear();
    }
    m_choices.clear();
    m_tree->hide();
    m_canChooseValue->setText(QStringLiteral("0"));
    m_chosenValue->setText(QStringLiteral("0"));
    rebuildTrees();
    setBusy(true);
    TelvarGetAccessControlOpenDoorPasswordRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    DAXClientAccessControlManager::instance()->getAccessControlOpenDoorPassword(
            request, this, [this, generation](int code, const TelvarGetAccessControlOpenDoorPasswordResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                setBusy(false);
                if (code != 0) {
                    warn("TK_GetFailed", code);
                    Q_EMIT passwordsLoaded(code);
                    return;
                }
                for (const ST_MSGACOpenDoorPassword &p : answer.get_passwordList()) {
                    m_list->addItem(makeItem(QString::fromStdString(p.get_password()), p.get_id()));
                    if (m_list->count() == 1)
                        m_list->setCurrentRow(0);
                }
                Q_EMIT passwordsLoaded(0);
            });
}

void OpenDoorPasswordWidget::rebuildTrees()
{
    std::vector<TelvarDevice> devices;
    std::map<int, std::vector<TelvarChannel>> channels;
    const auto all = SessionDevices::getCurUserChannels();
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        const auto found = all.find(d.get_id());
        if (!DeviceTypeTable::has(d.get_device_type_id(), DeviceCap::Access) || found == all.end())
            continue;
        devices.push_back(d);
        channels[d.get_id()] = found->second;
    }
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, channels, 1, false, 1);
    m_availableDoors = 0;
    for (NODE &n : nodes) {
        n.checked = false;
        if (doorOf(n))
            ++m_availableDoors;
    }
    {
        const QSignalBlocker block(m_tree);
        m_tree->clearItemData();
        DeviceTreeNodes::addOrgaNodesToTreeView(m_tree);
        if (!nodes.isEmpty())
            m_tree->addNode(nodes);
        m_tree->expandAll();
    }
    NODE remembered;
    const bool hadCurrent = m_queryTree->getCurrentItemData(remembered);
    {
        const QSignalBlocker block(m_queryTree);
        m_queryTree->clearItemData();
        DeviceTreeNodes::addOrgaNodesToTreeView(m_queryTree);
        if (!nodes.isEmpty())
            m_queryTree->addNode(nodes);
        m_queryTree->expandAll();
        m_queryTree->setRootAsCurrentItem();
        if (hadCurrent)
            m_queryTree->setCurrentItemTo(remembered.uid);
    }
    slot_treeViewCheckChanged();
}

bool OpenDoorPasswordWidget::currentDoorsKnown() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item && passworddoors::known(m_choices, item->data(Qt::UserRole).toInt());
}

void OpenDoorPasswordWidget::on_listWidget_currentItemChanged(QListWidgetItem *current, QListWidgetItem *)
{
    m_tree->hide();
    m_canChooseValue->setText(QStringLiteral("0"));
    m_chosenValue->setText(QStringLiteral("0"));
    if (!current)
        return;
    const int id = current->data(Qt::UserRole).toInt();
    if (const passworddoors::Doors *doors = passworddoors::doorsOf(m_choices, id)) {
        showDoorChoice(*doors);
        return;
    }
    // Until the map is read the tree shows nothing checked and takes no
    // edit: a save must not replace doors the tab never saw.
    showDoorChoice({});
    m_tree->setEnabled(false);
    const int generation = m_generation;
    TelvarGetAccessControlOpenDoorPasswordMapDeviceRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setPasswordId(id);
    setBusy(true);
    DAXClientAccessControlManager::instance()->getAccessControlOpenDoorPasswordMapDevice(
            request, this,
            [this, id, generation](int code, const TelvarGetAccessControlOpenDoorPasswordMapDeviceResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                setBusy(false);
                const QListWidgetItem *item = m_list->currentItem();
                const bool stillCurrent = item && item->data(Qt::UserRole).toInt() == id;
                if (code != 0) {
                    warn("TK_GetDoorInfoFail", code);
                    Q_EMIT doorsLoaded(code);
                    return;
                }
                QVector<NODE> all;
                m_tree->getAllItemData(all);
                m_choices = passworddoors::withRead(m_choices, id, answer.get_channelUidList(), doorsOfNodes(all));
                if (stillCurrent)
                    showDoorChoice(*passworddoors::doorsOf(m_choices, id));
                Q_EMIT doorsLoaded(0);
            });
}

void OpenDoorPasswordWidget::showDoorChoice(const passworddoors::Doors &doors)
{
    const QSignalBlocker block(m_tree);
    QVector<NODE> all;
    m_tree->getAllItemData(all);
    QVector<NODE> chosen;
    for (NODE &n : all) {
        n.checked = false;
        const TelvarChannel *door = doorOf(n);
        if (door && std::any_of(doors.begin(), doors.end(),
                                [&](const passworddoors::Door &d) { return d.uid == door->get_channel_uid(); }))
            chosen << n;
    }
    m_tree->updateItemCheckData(all);
    m_tree->setChecked(chosen);
    m_tree->setEnabled(true);
    m_chosenValue->setText(QString::number(chosen.size()));
    m_canChooseValue->setText(QString::number(m_availableDoors));
    m_tree->show();
}

void OpenDoorPasswordWidget::slot_devTreeTreeItemClicked()
{
    const passworddoors::Doors doors = doorsOfNodes(m_tree->getItemDataChecked());
    m_chosenValue->setText(QString::number(doors.size()));
    if (const QListWidgetItem *item = m_list->currentItem())
        m_choices = passworddoors::withChosen(m_choices, item->data(Qt::UserRole).toInt(), doors);
}

void OpenDoorPasswordWidget::on_pushButtonAdd_clicked()
{
    m_addDialog->show();
}

void OpenDoorPasswordWidget::slot_addPassword(const QString &digits)
{
    if (m_busy)
        return;
    TelvarAddAccessControlOpenDoorPasswordRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setOpenDoorPassword(digits.toStdString());
    const int generation = m_generation;
    setBusy(true);
    DAXClientAccessControlManager::instance()->addAccessControlOpenDoorPassword(
            request, this, [this, generation](int code, const TelvarAddAccessControlOpenDoorPasswordResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                setBusy(false);
                if (code != 0) {
                    warn("TK_AddFailed", code);
                    Q_EMIT passwordAdded(code);
                    return;
                }
                CuDAXClientLogManager::instance()->addLog(LogKind::AddOpenDoorPassword,
                                                          QString::number(answer.get_id()),
                                                          QStringLiteral("TK_AccessControlSet"));
                // A new password opens no door yet: known, nothing chosen.
                m_choices = passworddoors::withAdded(m_choices, answer.get_id());
                QListWidgetItem *item = makeItem(QString::fromStdString(answer.get_maskedPassword()), answer.get_id());
                m_list->addItem(item);
                m_list->setCurrentItem(item);
                Q_EMIT passwordAdded(0);
            });
}

void OpenDoorPasswordWidget::on_pushButtonDelete_clicked()
{
    if (!m_list->currentItem()) {
        warn("TK_SeletePersonfaceToDelete");
        return;
    }
    m_confirm->showDialog(tr_("TK_OpenDoorPassword"), tr_("TK_DevDeleteConfim"), 1, QVariant());
}

void OpenDoorPasswordWidget::slotConfirmToDelete()
{
    QListWidgetItem *item = m_list->currentItem();
    if (!item || m_busy)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    ST_MSGACOpenDoorPassword record;
    record.id = id;
    TelvarDelAccessControlOpenDoorPasswordRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setOpenDoorPasswordList({record});
    const int generation = m_generation;
    setBusy(true);
    DAXClientAccessControlManager::instance()->delAccessControlOpenDoorPassword(
            request, this, [this, id, generation](int code) {
                if (generation != m_generation)
                    return;
                setBusy(false);
                if (code != 0) {
                    warn("TK_DeleteFailed", code);
                    Q_EMIT passwordDeleted(code);
                    return;
                }
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteOpenDoorPassword, QString::number(id),
                                                          QStringLiteral("TK_AccessControlSet"));
                ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_DeleteSuccess"), this, 1, 0);
                m_choices = passworddoors::withoutPassword(m_choices, id);
                for (int i = 0; i < m_list->count(); ++i) {
                    if (m_list->item(i)->data(Qt::UserRole).toInt() == id) {
                        delete m_list->takeItem(i);
                        break;
                    }
                }
                Q_EMIT passwordDeleted(0);
            });
}

void OpenDoorPasswordWidget::on_pushButtonSave_clicked()
{
    saveDoors(accessrules::kMapStore);
}

void OpenDoorPasswordWidget::on_pushButtonUpload_clicked()
{
    saveDoors(accessrules::kMapStoreAndUpload);
}

void OpenDoorPasswordWidget::saveDoors(int operation)
{
    if (m_busy)
        return;
    if (passworddoors::check(m_choices) != passworddoors::Problem::None) {
        ZNMessageBoxFlowDownWidget::showMessage(
                tr_(operation == accessrules::kMapStoreAndUpload ? "TK_NoChangeNoUpdate" : "TK_NoChangeNoSave"), this, 1,
                0);
        Q_EMIT doorsSaved(-1);
        return;
    }
    const std::vector<ST_MSGACOpenDoorPasswordIDByChnUID> list =
            passworddoors::mapOf(m_choices, ClientSession::getLoginServerUid());
    const QStringList doorNames = passworddoors::doorNames(m_choices);
    TelvarSetAccessControlOpenDoorPasswordMapDeviceRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setOperation(operation);
    request.setDoorPasswordMapDevList(list);
    const QString current = m_list->currentItem() ? m_list->currentItem()->data(Qt::UserRole).toString() : QString();
    const QString content = current + QLatin1Char('_') + doorNames.join(QLatin1Char(','));
    const int generation = m_generation;
    setBusy(true);
    DAXClientAccessControlManager::instance()->setAccessControlOpenDoorPasswordMapDevice(
            request, this,
            [this, request, operation, content,
             generation](int code, const TelvarSetAccessControlOpenDoorPasswordMapDeviceResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                setBusy(false);
                if (code != 0) {
                    warn("TK_SaveFailed", code);
                    Q_EMIT doorsSaved(code);
                    return;
                }
                if (operation == accessrules::kMapStoreAndUpload)
                    m_progress->openUploadTask(accessupload::TaskPasswords, &request, &answer);
                else
                    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_SaveSuccess"), this, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::SaveOpenDoorPasswordDoors, content,
                                                          QStringLiteral("TK_AccessControlSet"));
                Q_EMIT doorsSaved(0);
            });
}

void OpenDoorPasswordWidget::slot_treeViewCheckChanged()
{
    NODE node;
    if (m_queryTree->getCurrentItemData(node) && doorOf(node)) {
        const QFontMetrics metrics([] {
            QFont f;
            f.setPixelSize(14);
            return f;
        }());
        m_toolButton->setShowText(metrics.horizontalAdvance(node.name) >= 175
                                          ? metrics.elidedText(node.name, Qt::ElideRight, 175)
                                          : node.name);
    } else {
        m_toolButton->setShowText(tr_("TK_PleaseSelectChannel"));
    }
    m_toolButton->update();
    m_toolButton->hidePopup();
}

void OpenDoorPasswordWidget::on_pushButtonQuery_clicked()
{
    NODE node;
    const TelvarChannel *door = m_queryTree->getCurrentItemData(node) ? doorOf(node) : nullptr;
    if (!door) {
        warn("TK_NoSelectedChannels");
        Q_EMIT queried(-1);
        return;
    }
    ST_MSG1ChannelUidInfo info;
    info.serverUid = ClientSession::getLoginServerUid();
    info.channelUid = door->get_channel_uid();
    info.deviceId = door->get_device_id();
    TelvarGetAccessControlOpenDoorPasswordFromDeviceRequestMessage request;
    request.setUserId(ClientSession::getCurUserId());
    request.setDevChnInfo(info);
    const std::string uid = door->get_channel_uid();
    const int generation = m_generation;
    m_query->setEnabled(false);
    m_loading->start(0);
    DAXClientAccessControlManager::instance()->getAccessControlOpenDoorPasswordFromDevice(
            request, this,
            [this, uid, generation](int code, const TelvarGetAccessControlOpenDoorPasswordFromDeviceResponseMessage &answer) {
                if (generation != m_generation)
                    return;
                m_query->setEnabled(true);
                m_loading->stop();
                if (code != 0) {
                    warn("TK_SearchFailed", code);
                    Q_EMIT queried(code);
                    return;
                }
                const TelvarChannel *door = SessionDevices::getChannelByUid(QString::fromStdString(uid));
                const TelvarDevice *device = door ? SessionDevices::getDevicesById(door->get_device_id()) : nullptr;
                QVector<ZNTableRow> rows;
                int number = 0;
                for (const ST_MSGACOpenDoorPassword &p : answer.get_passwordList()) {
                    ZNTableRow row;
                    ZNTableData id;
                    id.isKey = true;
                    id.key = QString::number(p.get_id());
                    id.text = QString::number(++number);
                    ZNTableData doorCell;
                    doorCell.text = door ? QString::fromStdString(door->get_channel_name()) : QString();
                    ZNTableData deviceCell;
                    deviceCell.text = device ? QString::fromStdString(device->get_device_name()) : QString();
                    ZNTableData password;
                    password.text = QString::fromStdString(p.get_password());
                    row << id << doorCell << deviceCell << password;
                    rows << row;
                }
                m_table->updateDatas(rows);
                Q_EMIT queried(0);
            });
}

void OpenDoorPasswordWidget::setBusy(bool busy)
{
    m_busy = busy;
    accessform::showBusy(busy, {m_add, m_delete, m_save, m_upload}, m_loading);
}

void OpenDoorPasswordWidget::warn(const char *key, int code)
{
    accessform::warn(this, key, code);
}

QListWidgetItem *OpenDoorPasswordWidget::makeItem(const QString &text, int id) const
{
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, id);
    item->setFont(pointFont(12));
    item->setSizeHint(QSize(40, 40));
    return item;
}
