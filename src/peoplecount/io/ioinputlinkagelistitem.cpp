/*
 * Runs one row of the IO-input linkage list: a device, its alarm inputs, the event they cause and
 * that event's parameter. The trees and the event list are created once and refilled on a language
 * change or when devices come and go. deviceUid, ioInputPortList and openDoorChnUidList remember
 * choices apart from the widgets, because a refill empties these; whoever refills a tree sets the
 * device or the doors again afterwards. The number of inputs is asked of the device, and its
 * answer counts only while m_generation is unchanged.
 */
#include "dm/devicetypetable.h"
#include "clientlib/widgets/treenode.h"
#include "peoplecount/io/ioinputlinkagelistitem.h"
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

#include "ui_ioinputlinkagelistitem.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "common/deviceports.h"
#include "peoplecount/io/iodevicechoice.h"

#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QListWidget>

namespace {

// The linkage events in the order the drop-down offers them.
const struct { int value; const char *key; } kEvents[] = {
    {1, "TK_RegionalPopulationCorrection"},
    {2, "TK_EnableLinkageOpenDoor"},
    {3, "TK_DisableLinkageOpenDoor"},
    {4, "TK_ManualReleaseDoor"},
};

// The text cut to the room a button leaves for it.
QString elided(const QString &text, int limit)
{
    // Measured with a 14-pixel font of its own, not with a widget's, so the result depends on the
    // text and the limit alone.
    QFont font;
    font.setPixelSize(14);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(text) >= limit ? metrics.elidedText(text, Qt::ElideRight, limit) : text;
}

// The first channel of a face-panel node's device; empty for other nodes.
std::string doorChannelOf(const NODE &node)
{
    // Being empty for everything but a door terminal with a channel, the result also serves as the
    // test for a door node.
    const TelvarDevice *device = nullptr;
    const TelvarChannel *channel = nullptr;
    if (!IODeviceChoice::deviceOf(node, &device, &channel) || !channel || !DeviceTypeTable::has(device->get_device_type_id(), DeviceCap::DoorTerminal))
        return {};
    return channel->get_channel_uid();
}

} // namespace

IOInputLinkageListItem::IOInputLinkageListItem(QWidget *parent) : BaseWidget(parent), ui(new Ui::IOInputLinkageListItem)
{
    ui->setupUi(this);
    // No padding: the buttons' usual twelve pixels a side would leave their
    // picture a few pixels of the 30 x 30 button.
    ui->pushButtonAddOrDel->setStyleSheet(QStringLiteral(
            "IOInputLinkageListItem QPushButton#pushButtonAddOrDel{background: transparent; border: none; padding: 0px;"
            " image: url(:/images/home/common/common_16/cancel_16.png);}"));
    initForm();
}

IOInputLinkageListItem::~IOInputLinkageListItem() = default;

// Runs after setupUi(), as it works on the form's widgets. retranslateUi() comes last and creates
// the trees and the event list, so the row is complete when the constructor ends.
void IOInputLinkageListItem::initForm()
{
    refreshTimer = new QTimer(this);
    // Single shot, so that a run of device notices ends in one refresh.
    refreshTimer->setSingleShot(true);
    connect(refreshTimer, &QTimer::timeout, this, &IOInputLinkageListItem::slotRefreshDevTree);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &IOInputLinkageListItem::slotDeviceInfoChanged);
    connect(ui->comboBoxIOInputPort, &ZNCheckboxComboBox::signalCheckedChanged, this,
            &IOInputLinkageListItem::slot_IOInputPortChooseFinish);
    ui->labelNull->hide();
    ui->toolButtonOpenDoorTree->hide();
    // No negative counts: the direction is held by comboBoxInOut, and getPersonParam() joins the
    // two.
    ui->spinBoxPerson->setRange(0, 999999999);
    retranslateUi();
}

// Reads the event and the count first, because the refills put the event back to the first entry
// and clear the direction. On the first call there is no event list yet, and event 1 is taken.
void IOInputLinkageListItem::retranslateUi()
{
    // A language change keeps what the row shows: the current device, event,
    // direction and count.
    const int event = linkageEventList ? getLinkageEvent() : 1;
    const QString person = getPersonParam();
    initDevTree();
    initOpenDoorTree();
    initLinkageEventList();
    ui->spinBoxPerson->setSuffix(AppLanguageTr::translate("TK_Person"));
    {
        // Keeps the box from reporting the passing states between clear() and the restored
        // direction.
        const QSignalBlocker block(ui->comboBoxInOut);
        ui->comboBoxInOut->clear();
        ui->comboBoxInOut->addItem(AppLanguageTr::translate("TK_AreaEnter"), 0);
        ui->comboBoxInOut->addItem(AppLanguageTr::translate("TK_AreaLeave"), 1);
    }
    ui->comboBoxIOInputPort->setEmptyText(AppLanguageTr::translate("TK_PleaseSelect"));
    setLinkageEvent(event);
    setPersonParam(person);
    // The refill has lost the current node. Selecting the device again also asks it for its inputs
    // again.
    if (!deviceUid.empty())
        setDevice(deviceUid);
    setOpenDoorParam(openDoorChnUidList);
}

void IOInputLinkageListItem::initDevTree()
{
    // Created on the first call only. The style is extended here for the same reason: done at each
    // refill, the sheet would grow each time.
    if (!devTreeView) {
        devTreeView = new ZNTreeView;
        devTreeView->setObjectName(QStringLiteral("devTreeView"));
        ui->toolButtonDevTree->initFrom(devTreeView, this);
        ui->toolButtonDevTree->setTextAlignment(Qt::AlignHCenter);
        ui->toolButtonDevTree->setStyleSheet(ui->toolButtonDevTree->styleSheet()
                                             + QStringLiteral("QToolButton#toolButtonDevTree::menu-indicator{image: none;}"));
        // Connected to the operator's click, so slot_treeViewCheckChanged() can treat the node as
        // a new choice. setDevice() goes to refreshIOInputPort() directly.
        connect(devTreeView, &ZNTreeView::signalNodeClicked, this, &IOInputLinkageListItem::slot_treeViewCheckChanged);
    }
    const QSignalBlocker block(devTreeView);
    const QString prompt = AppLanguageTr::translate("TK_PleaseSelectChannel");
    ui->toolButtonDevTree->setToolTip(prompt);
    // The button shows the prompt after each refill, until a device is selected again.
    ui->toolButtonDevTree->setShowText(elided(prompt, ui->toolButtonDevTree->maximumWidth() - 24));
    devTreeView->clearItemData();
    devTreeView->showToolTip(true);
    devTreeView->setDropFlag(false);
    devTreeView->setSelectedRowsFlag(false);
    devTreeView->addNode(IODeviceChoice::treeNodes());
    devTreeView->expandAll();
    ui->toolButtonDevTree->update();
}

void IOInputLinkageListItem::initOpenDoorTree()
{
    if (!openDoorTreeView) {
        openDoorTreeView = new ZNTreeView;
        openDoorTreeView->setObjectName(QStringLiteral("openDoorTreeView"));
        ui->toolButtonOpenDoorTree->initFrom(openDoorTreeView, this);
        ui->toolButtonOpenDoorTree->setTextAlignment(Qt::AlignHCenter);
        ui->toolButtonOpenDoorTree->setStyleSheet(
                ui->toolButtonOpenDoorTree->styleSheet()
                + QStringLiteral("QToolButton#toolButtonOpenDoorTree::menu-indicator{image: none;}"));
        connect(openDoorTreeView, &ZNTreeView::stateChangedItems, this,
                &IOInputLinkageListItem::slot_paramTreeViewCheckChanged);
    }
    // The refill must not report each change; the caption is brought up to date once, by the call
    // at the end.
    const QSignalBlocker block(openDoorTreeView);
    openDoorTreeView->clearItemData();
    openDoorTreeView->setCheckable(true);
    openDoorTreeView->showToolTip(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(openDoorTreeView);
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(
            nodes, SessionDevices::getCurUserDevices(),
            DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 8), 1, false, 0);
    QVector<NODE> doors;
    for (const NODE &n : qAsConst(nodes)) {
        const std::string door = doorChannelOf(n);
        // Offers a device node only if it is a door terminal whose first channel belongs to the
        // region. With an empty regionChnUidList no door is offered.
        if (n.uid.split(QLatin1Char('#')).size() == 2 && !door.empty() && regionChnUidList.contains(door))
            doors.append(n);
    }
    openDoorTreeView->setDropFlag(false);
    openDoorTreeView->setSelectedRowsFlag(false);
    openDoorTreeView->addNode(doors);
    openDoorTreeView->expandAll();
    slot_paramTreeViewCheckChanged();
}

void IOInputLinkageListItem::initLinkageEventList()
{
    if (!linkageEventList) {
        linkageEventList = new QListWidget;
        linkageEventList->setObjectName(QStringLiteral("linkageEventList"));
        ui->toolButtonLinkageEvent->initFrom(linkageEventList, this);
        ui->toolButtonLinkageEvent->setTextAlignment(Qt::AlignHCenter);
        ui->toolButtonLinkageEvent->setContentFixedWidth(ui->toolButtonLinkageEvent->width());
        ui->toolButtonLinkageEvent->setContentFixedHeight(120);
        ui->toolButtonLinkageEvent->setStyleSheet(
                ui->toolButtonLinkageEvent->styleSheet()
                + QStringLiteral("QToolButton#toolButtonLinkageEvent::menu-indicator{image: none;}"));
    }
    // Cut off during the refill, since clear() and setCurrentRow() would call the slot for passing
    // states. On the first call there is nothing to disconnect.
    disconnect(linkageEventList, &QListWidget::currentItemChanged, this, &IOInputLinkageListItem::slot_LinkageEventChanged);
    linkageEventList->clear();
    for (const auto &e : kEvents) {
        // Giving the list as parent appends the item and hands it over; clear() deletes it at the
        // next refill.
        auto *item = new QListWidgetItem(AppLanguageTr::translate(e.key), linkageEventList);
        item->setToolTip(item->text());
        item->setData(Qt::UserRole, e.value);
    }
    linkageEventList->setCurrentRow(0);
    // Called by hand because the signal is disconnected: it shows the first event's parameter
    // widgets and caption.
    slot_LinkageEventChanged(linkageEventList->currentItem(), nullptr);
    connect(linkageEventList, &QListWidget::currentItemChanged, this, &IOInputLinkageListItem::slot_LinkageEventChanged);
}

// Shows the parameter that fits the event: direction and count for 1, a placeholder for 2 and 3,
// which have none, and the door tree for 4. The popup closes as the choice is made.
void IOInputLinkageListItem::slot_LinkageEventChanged(QListWidgetItem *current, QListWidgetItem *)
{
    if (!current)
        return;
    const int value = current->data(Qt::UserRole).toInt();
    ui->widgetParamInOut->setVisible(value == 1);
    ui->labelNull->setVisible(value == 2 || value == 3);
    ui->toolButtonOpenDoorTree->setVisible(value == 4);
    ui->toolButtonLinkageEvent->setShowText(elided(current->text(), ui->toolButtonLinkageEvent->maximumWidth() - 22));
    ui->toolButtonLinkageEvent->setToolTip(current->text());
    ui->toolButtonLinkageEvent->update();
    ui->toolButtonLinkageEvent->hidePopup();
}

void IOInputLinkageListItem::slot_treeViewCheckChanged()
{
    refreshIOInputPort(true);
}

// Returns the button to the prompt and empties the inputs. The tree's current node is not touched;
// resetItem() clears that itself.
void IOInputLinkageListItem::showPrompt()
{
    const QString prompt = AppLanguageTr::translate("TK_PleaseSelectChannel");
    ui->toolButtonDevTree->setToolTip(prompt);
    ui->toolButtonDevTree->setShowText(elided(prompt, ui->toolButtonDevTree->maximumWidth() - 24));
    ui->comboBoxIOInputPort->clearItems();
    ui->comboBoxIOInputPort->setCurrentIndex(-1);
    ui->toolButtonDevTree->update();
    ui->toolButtonDevTree->hidePopup();
}

// Fills the inputs for the tree's current device. operatorChoice is true for a click and false
// when a stored device is put back, whose remembered inputs have to survive.
void IOInputLinkageListItem::refreshIOInputPort(bool operatorChoice)
{
    ui->comboBoxIOInputPort->clearItems();
    ui->comboBoxIOInputPort->setCurrentIndex(-1);
    NODE node;
    if (!devTreeView || !devTreeView->getCurrentItemData(node))
        return;
    // Organisations and devices whose ports are not offered can be clicked too; the row then goes
    // back to the prompt.
    if (!IODeviceChoice::accepts(node, devTreeView)) {
        showPrompt();
        return;
    }
    ui->toolButtonDevTree->setToolTip(node.name);
    ui->toolButtonDevTree->setShowText(elided(node.name, ui->toolButtonDevTree->maximumWidth() - 24));
    ui->toolButtonDevTree->update();
    ui->toolButtonDevTree->hidePopup();
    const QString chosen = IODeviceChoice::deviceUidOf(node);
    if (operatorChoice && chosen.toStdString() != deviceUid) {
        // Another device: its inputs start unticked.
        ioInputPortList.clear();
    }
    // Set before asking, since askPorts() can call back before it returns. The box stays disabled
    // until a count arrives, and meanwhile getIOInputPortList() answers from the remembered
    // inputs.
    const int generation = ++m_generation;
    m_asking = true;
    ui->comboBoxIOInputPort->setEnabled(false);
    IODeviceChoice::askPorts(this, node, true, [this, generation, chosen, node](int count) {
        // A later ask or resetItem() has raised the number, so this count belongs to a choice
        // already given up.
        if (generation != m_generation)
            return;
        m_asking = false;
        // Only for the device already remembered and with inputs to show. With inputs 2 and 5
        // remembered, 5 takes the place of the unknown count, so the list reaches the highest one.
        if (count < 0 && chosen.toStdString() == deviceUid && !ioInputPortList.isEmpty()) {
            // Offline or not answering: the remembered inputs stay, read only.
            ui->comboBoxIOInputPort->appendItems(DevicePorts::nodes(
                    *std::max_element(ioInputPortList.begin(), ioInputPortList.end()), ioInputPortList.toVector()));
            setTips(AppLanguageTr::translate("TK_IODeviceNotReachable").arg(node.name), 2);
            return;
        }
        // A device without inputs, or one that did not answer and has none remembered, cannot be
        // used here.
        if (count <= 0) {
            showPrompt();
            return;
        }
        ui->comboBoxIOInputPort->appendItems(DevicePorts::nodes(count, ioInputPortList.toVector()));
        ui->comboBoxIOInputPort->setEnabled(true);
        // The clicked device is remembered only now, when it has proved to have inputs.
        deviceUid = chosen.toStdString();
    });
}

// Prefers the tree's current node and falls back on the remembered uid, so a stored device that
// the tree does not hold is still returned.
QString IOInputLinkageListItem::getDeviceUid() const
{
    NODE node;
    if (devTreeView && devTreeView->getCurrentItemData(node) && IODeviceChoice::accepts(node, devTreeView)) {
        const QString uid = IODeviceChoice::deviceUidOf(node);
        if (!uid.isEmpty())
            return uid;
    }
    return QString::fromStdString(deviceUid);
}

void IOInputLinkageListItem::setDevice(const std::string &uid)
{
    if (uid.empty() || !devTreeView)
        return;
    // Remembered before the tree is searched, so the uid is kept even if no node matches, and so
    // that the callback in refreshIOInputPort() recognises the device when it does not answer.
    deviceUid = uid;
    if (IODeviceChoice::selectDevice(devTreeView, QString::fromStdString(uid)))
        refreshIOInputPort(false);
}

QList<int> IOInputLinkageListItem::getIOInputPortList() const
{
    // A disabled box is waiting for an answer or shows inputs read only, so its ticks do not speak
    // for the row.
    if (!ui->comboBoxIOInputPort->isEnabled())
        return ioInputPortList;
    QList<int> ports;
    for (const QVariant &v : ui->comboBoxIOInputPort->checkedData())
        ports.append(v.toInt());
    return ports;
}

void IOInputLinkageListItem::setIOInputPortList(const QList<int> &ports)
{
    // Kept even when the box has no items yet: the device's answer fills it later and ticks from
    // this list.
    ioInputPortList = ports;
    for (int i = 0; i < ui->comboBoxIOInputPort->count(); ++i)
        ui->comboBoxIOInputPort->setItemChecked(i, ports.contains(ui->comboBoxIOInputPort->itemData(i).toInt()));
}

void IOInputLinkageListItem::slot_IOInputPortChooseFinish()
{
    // Ticks count as the operator's choice only while the box is enabled.
    if (ui->comboBoxIOInputPort->isEnabled())
        ioInputPortList = getIOInputPortList();
}

int IOInputLinkageListItem::getLinkageEvent() const
{
    const QListWidgetItem *item = linkageEventList ? linkageEventList->currentItem() : nullptr;
    return item ? item->data(Qt::UserRole).toInt() : 1;
}

// An unknown event leaves the current one. Choosing the row that is already current emits no
// change, so the slot does not run.
void IOInputLinkageListItem::setLinkageEvent(int event)
{
    for (int i = 0; linkageEventList && i < linkageEventList->count(); ++i) {
        if (linkageEventList->item(i)->data(Qt::UserRole).toInt() == event) {
            linkageEventList->setCurrentRow(i);
            return;
        }
    }
}

bool IOInputLinkageListItem::isEnable() const
{
    return ui->checkBox->isChecked();
}

void IOInputLinkageListItem::setEnable(bool enable)
{
    ui->checkBox->setChecked(enable);
}

// People leaving are written with a minus: 5 entering is "5", 5 leaving "-5". Leaving with 0 gives
// "-0", from which setPersonParam() still reads the direction.
QString IOInputLinkageListItem::getPersonParam() const
{
    const QString count = QString::number(ui->spinBoxPerson->value());
    return ui->comboBoxInOut->currentData().toInt() == 1 ? QStringLiteral("-") + count : count;
}

void IOInputLinkageListItem::setPersonParam(const QString &text)
{
    // The sign chooses the direction and the rest the count: "-12" selects leaving and 12. Text
    // that is not a number gives 0.
    ui->comboBoxInOut->setCurrentIndex(text.contains(QLatin1Char('-')) ? 1 : 0);
    QString digits = text;
    digits.remove(QLatin1Char('-'));
    ui->spinBoxPerson->setValue(digits.toInt());
}

// setupUi() connects this slot by its name, so renaming it or the spin box breaks the link. The
// text includes the suffix.
void IOInputLinkageListItem::on_spinBoxPerson_valueChanged(const QString &text)
{
    ui->spinBoxPerson->setToolTip(text);
}

std::vector<std::string> IOInputLinkageListItem::getOpenDoorParam() const
{
    std::vector<std::string> doors;
    if (!openDoorTreeView)
        return doors;
    for (const NODE &n : openDoorTreeView->getItemDataChecked()) {
        const std::string door = doorChannelOf(n);
        if (n.uid.split(QLatin1Char('#')).size() == 2 && !door.empty())
            doors.push_back(door);
    }
    return doors;
}

void IOInputLinkageListItem::setOpenDoorParam(const std::vector<std::string> &doors)
{
    if (!openDoorTreeView)
        return;
    // The whole list is kept, including doors the tree does not offer at present; they get their
    // tick if a later region brings them in.
    openDoorChnUidList = doors;
    {
        const QSignalBlocker block(openDoorTreeView);
        QVector<NODE> all;
        openDoorTreeView->getAllItemData(all);
        QVector<NODE> ticks;
        for (NODE n : qAsConst(all)) {
            const std::string door = doorChannelOf(n);
            // Each node's tick is set or removed, so doors ticked earlier but absent from the list
            // are cleared.
            n.checked = !door.empty() && std::find(doors.begin(), doors.end(), door) != doors.end();
            ticks.append(n);
        }
        openDoorTreeView->updateItemCheckData(ticks);
    }
    // The tree's signals were blocked, so the caption is refreshed by hand.
    slot_paramTreeViewCheckChanged();
}

void IOInputLinkageListItem::slot_paramTreeViewCheckChanged()
{
    if (!openDoorTreeView)
        return;
    QVector<NODE> all;
    openDoorTreeView->getAllItemData(all);
    QStringList names;
    int doors = 0;
    for (const NODE &n : qAsConst(all)) {
        if (doorChannelOf(n).empty())
            continue;
        ++doors;
        if (n.checked)
            names.append(n.name);
    }
    // The empty case is tested first: with no doors at all, 0 chosen of 0 would otherwise read as
    // all selected. Two of three doors show as their names joined by a comma.
    const QString text = names.isEmpty() ? AppLanguageTr::translate("TK_UNSelectAll")
                         : names.size() == doors ? AppLanguageTr::translate("TK_SelectAll")
                                                 : names.join(QLatin1Char(','));
    ui->toolButtonOpenDoorTree->setShowText(elided(text, ui->toolButtonOpenDoorTree->maximumWidth() - 24));
    ui->toolButtonOpenDoorTree->setToolTip(text);
    ui->toolButtonOpenDoorTree->update();
}

// The region decides which doors are offered, so the tree is rebuilt and the remembered doors
// ticked again.
void IOInputLinkageListItem::setRegionChnUidList(const QList<std::string> &uids)
{
    regionChnUidList = uids;
    initOpenDoorTree();
    setOpenDoorParam(std::vector<std::string>(openDoorChnUidList));
}

void IOInputLinkageListItem::resetItem()
{
    // Turns away a port count still under way, which would otherwise fill the emptied row.
    ++m_generation;
    m_asking = false;
    if (devTreeView) {
        const QSignalBlocker block(devTreeView);
        devTreeView->clearSelection();
        devTreeView->setCurrentIndex(QModelIndex());
    }
    showPrompt();
    setLinkageEvent(1);
    ui->comboBoxInOut->setCurrentIndex(0);
    ui->spinBoxPerson->setValue(0);
    ui->checkBox->setChecked(false);
    ioInputPortList.clear();
    deviceUid.clear();
    // No door is chosen until the operator or a stored linkage chooses one.
    setOpenDoorParam({});
}

void IOInputLinkageListItem::setAddButton(bool add)
{
    // Nothing happens for false: the constructor has already given the button its cancel picture.
    if (!add)
        return;
    ui->pushButtonAddOrDel->setStyleSheet(QStringLiteral(
            "IOInputLinkageListItem QPushButton#pushButtonAddOrDel{background: transparent; border: none; padding: 0px;"
            " image: url(:/images/home/common/common_16/add_16.png);}"
            "IOInputLinkageListItem QPushButton#pushButtonAddOrDel:hover{image: url(:/images/home/common/common_16/add_16_pressed.png);}"));
}

// The row neither adds nor removes anything itself; it passes the click on to whoever holds the
// rows.
void IOInputLinkageListItem::on_pushButtonAddOrDel_clicked()
{
    Q_EMIT sig_pushButtonAddOrDel_clicked();
}

void IOInputLinkageListItem::slotDeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType type)
{
    qDebug().noquote() << "IOInputLinkageListItem::slotDeviceInfoChanged name:" + QString::fromStdString(device.get_device_name());
    // Each notice starts the second anew: three devices added 200 ms apart cause one refresh, a
    // second after the last. Other kinds of change do not rebuild the trees.
    if (type == TelvarOperatorAdd || type == TelvarOperatorDelete)
        refreshTimer->start(1000);
}

void IOInputLinkageListItem::slotRefreshDevTree()
{
    refreshTimer->stop();
    // Copies are taken first, because the calls below change the members they come from.
    const std::string uid = deviceUid;
    const QList<int> ports = ioInputPortList;
    const std::vector<std::string> doors = openDoorChnUidList;
    initDevTree();
    initOpenDoorTree();
    setDevice(uid);
    setIOInputPortList(ports);
    setOpenDoorParam(doors);
}
