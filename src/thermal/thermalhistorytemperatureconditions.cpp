/*
 * Fills the page's condition fields and turns what is chosen in them into a channel and its areas.
 * resetConditions refills the combos and, through reloadDevices, builds one tree for the list view
 * and one for the curve view, each starting on a default node. When a query needs the device,
 * currentChannel resolves the tree's current node against the session's channels at that moment.
 * requestAreas then asks the server for that channel's areas and answers later through a callback.
 * cameraMode decides which devices, intervals and areas are offered, so it has to be set before
 * any of this runs.
 */
#include "thermal/thermalhistorytemperaturewidget_p.h"

#include "clientlib/widgets/treenode.h"
#include "dm/devicetypetable.h"
#include "thermal/models/thermalhistoryrows.h"
#include "thermal/writeexcelthread.h"

#include "common/zncalendarwidget.h"

#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/devicetypes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/devicecache.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/thermal/daxclientthermalhistorymanager.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/calendarpluginpopup.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "message/thermalerrors.h"
#include "message/thermalmessages.h"
#include "util/wallclock.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAction>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

// The temperature history page's conditions: the device kinds and intervals,
// the device trees and the channel chosen, and the areas of a channel.

namespace {

// Marks the "all devices" entry, which stands for no real device. buildDeviceTree writes it into
// the node and currentChannel recognises the node by it.
const QString kAllDeviceUid = QStringLiteral("001");

} // namespace

// ---- conditions ----

void ThermalHistoryTemperatureWidget::Private::fillDeviceKinds()
{
    comboBoxDeviceType->clear();
    comboBoxDeviceType->addItem(AppLanguageTr::translate("TK_IPC"));
    comboBoxDeviceType->addItem(AppLanguageTr::translate("TK_NVRAndDVR"));
    // The refilled combo shows the kind the page is in.
    comboBoxDeviceType->setCurrentIndex(cameraMode ? 0 : 1);
}

// The two kinds get different lists, so the same position means different intervals: position 1 is
// 5 s for cameras, after the "no interval" entry with value 0, but 30 s for recorders, whose list
// starts at 10 s. The seconds are kept as item data, which listQuery and applyRangeLimit read.
void ThermalHistoryTemperatureWidget::Private::fillIntervals()
{
    // Clearing and refilling move the current index, and that signal is connected to
    // slot_IntervalIndexChanged. Unblocked, a mere refill could change the time range and show the
    // limit message.
    const QSignalBlocker block(comboBoxInterval);
    comboBoxInterval->clear();
    if (cameraMode)
        comboBoxInterval->addItem(AppLanguageTr::translate("TK_No"), 0);
    const int seconds[] = {5, 10, 30, 60, 300, 600};
    for (int s : seconds) {
        if (!cameraMode && s == 5)
            continue;
        comboBoxInterval->addItem(QStringLiteral("%1s").arg(s), s);
    }
}

// Puts the conditions back to their defaults for the current cameraMode, which itself is kept.
// Temperatures typed in and the devices chosen are lost; the time field and the keyword are not
// touched. A caller that wants to keep a combo's choice has to save it first, as retranslateUi
// does.
void ThermalHistoryTemperatureWidget::Private::resetConditions()
{
    lineEditKeyword->setPlaceholderText(AppLanguageTr::translate("TK_ThermalKeyWordTip"));
    comboBoxTempType->clear();
    comboBoxTempType->addItem(AppLanguageTr::translate("TK_AllTemperature"), 1);
    comboBoxTempType->addItem(AppLanguageTr::translate("TK_AlarmTemp"), 2);
    fillDeviceKinds();
    fillIntervals();
    // The limits are shown in the user's unit; listQuery converts them to Celsius when it builds
    // the query.
    const int unit = thermalhistory::temperatureUnit();
    lineEditMinTemp->setText(thermalhistory::defaultMinimum(unit));
    lineEditMaxTemp->setText(thermalhistory::defaultMaximum(unit));
    comboBoxArea->clear();
    // This entry carries no data. In camera mode listQuery takes position 0 as "no area filter",
    // so it has to stay the first one.
    if (cameraMode)
        comboBoxArea->addItem(AppLanguageTr::translate("TK_AllArea"));
    reloadDevices();
}

void ThermalHistoryTemperatureWidget::Private::reloadDevices()
{
    comboBoxDevice->clear();
    comboBoxDevCurve->clear();
    ZNTreeView *list = buildDeviceTree(true);
    ZNTreeView *curveView = buildDeviceTree(false);
    // The combos forget the trees they showed before; the trees go later,
    // when no event of theirs is under way.
    if (listTree)
        listTree->deleteLater();
    if (curveTree)
        curveTree->deleteLater();
    listTree = list;
    curveTree = curveView;
    comboBoxDevice->setTreeView(list);
    comboBoxDevCurve->setTreeView(curveView);
    if (list)
        selectDefaultDevice(comboBoxDevice, list);
    if (curveView)
        selectDefaultDevice(comboBoxDevCurve, curveView);
}

// Returns null when there is no device to show, which the callers must expect. The tree for the
// list is made without a parent, so the page deletes it itself, in reloadDevices or in its
// destructor; the curve's tree is a child of the page.
ZNTreeView *ThermalHistoryTemperatureWidget::Private::buildDeviceTree(bool forList)
{
    // Both are local copies: the trimming and erasing below does not reach the session's own
    // lists.
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    std::map<int, std::vector<TelvarChannel>> channels = SessionDevices::getCurUserChannels();
    if (cameraMode) {
        DeviceTreeNodes::filtDeviceByShowType(devices, 4);
        // A thermal camera with several channels measures on its first.
        for (const TelvarDevice &dev : devices) {
            auto found = channels.find(dev.get_id());
            if (found != channels.end() && found->second.size() > 1)
                found->second.resize(1);
        }
    } else {
        // Recorders, with only their thermal channels, and only those that have one.
        devices.erase(std::remove_if(devices.begin(), devices.end(),
                                     [&channels](const TelvarDevice &dev) {
                                         // This test also trims: while deciding on a recorder it
                                         // erases the channels without the thermal capability from
                                         // the map. A recorder with one thermal and three other
                                         // channels stays with one channel; a recorder with none
                                         // left is dropped. The map is used again below to build
                                         // the nodes.
                                         if (!DeviceTypes::isNVROrDVRDeviceType(dev.get_device_type_id()))
                                             return true;
                                         auto found = channels.find(dev.get_id());
                                         if (found == channels.end())
                                             return true;
                                         auto &list = found->second;
                                         list.erase(std::remove_if(list.begin(), list.end(),
                                                                   [](const TelvarChannel &c) {
                                                                       return !DeviceTypeTable::has(c.get_channel_type_id(), DeviceCap::Thermal);
                                                                   }),
                                                    list.end());
                                         return list.empty();
                                     }),
                      devices.end());
    }
    const std::map<int, std::vector<TelvarChannel>> shown = DeviceTreeNodes::filtChannelByShowType(channels, 8);
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, devices, shown, 1, false, 0);
    if (nodes.isEmpty())
        return nullptr;
    auto *tree = new ZNTreeView(forList ? nullptr : q);
    tree->setObjectName(forList ? QStringLiteral("listDeviceTree") : QStringLiteral("curveDeviceTree"));
    tree->clearItemData();
    // Appended before the devices so that it takes the first row, which selectDefaultDevice picks
    // in camera mode. The curve draws a single channel's areas and gets no such entry.
    if (forList && cameraMode) {
        NODE all;
        all.id = 1;
        all.uid = kAllDeviceUid;
        all.name = AppLanguageTr::translate("TK_AllDevice");
        all.icon = QStringLiteral(":/images/home/common/tree/dvr.png");
        all.type = NodeTypeUnknown;
        tree->appendItemData(QVector<NODE>{all}, true);
    }
    tree->setDropFlag(false);
    tree->setSelectedRowsFlag(false);
    tree->appendItemData(nodes, true);
    tree->expandAll();
    return tree;
}

namespace {

// The first node below (or at) index that stands for a channel.
QModelIndex firstChannelIndex(const QModelIndex &index)
{
    if (!index.isValid())
        return {};
    const NODE node = index.data(ZNTreeView::NodeRole).value<NODE>();
    if (node.type == NodeTypeCamera || node.type == NodeTypeChannel)
        return index;
    // Depth first and in row order, so the uppermost channel wins. A branch without a channel
    // gives an invalid index and the search moves on to the next row.
    for (int row = 0; row < index.model()->rowCount(index); ++row) {
        const QModelIndex found = firstChannelIndex(index.model()->index(row, 0, index));
        if (found.isValid())
            return found;
    }
    return {};
}

} // namespace

// In camera mode the first row is taken as it is: "all devices" in the list's tree, the first node
// in the curve's. In recorder mode the top rows are searched until one has a channel below it,
// since a recorder alone cannot be queried. If nothing is found the selection stays as it was.
void ThermalHistoryTemperatureWidget::Private::selectDefaultDevice(ZNComboBoxWithTree *box, ZNTreeView *tree)
{
    const QModelIndex root = tree->itemModel()->index(0, 0);
    QModelIndex chosen = root;
    if (!cameraMode) {
        chosen = QModelIndex();
        for (int row = 0; row < tree->itemModel()->rowCount() && !chosen.isValid(); ++row)
            chosen = firstChannelIndex(tree->itemModel()->index(row, 0));
    }
    if (!chosen.isValid())
        return;
    tree->setCurrentIndex(chosen);
    box->showTreeCurrent();
}

// The result tells the caller what the current node is: 1 for "all devices", 2 for a node without
// a usable channel, 3 for a channel, whose uid and device id are then filled in. Without a tree or
// a current node the choice comes back untouched. In recorder mode the call can move the tree's
// selection.
ThermalChannelChoice ThermalHistoryTemperatureWidget::Private::currentChannel(ZNComboBoxWithTree *box,
                                                                              ZNTreeView *tree, bool forList)
{
    ThermalChannelChoice choice;
    if (!tree || !tree->currentIndex().isValid())
        return choice;
    QModelIndex index = tree->currentIndex();
    NODE node = index.data(ZNTreeView::NodeRole).value<NODE>();
    // With a recorder chosen instead of one of its channels, the first channel below it becomes
    // the current node, and the combo is updated so that what it shows is what gets queried.
    if (!cameraMode && node.type != NodeTypeCamera && node.type != NodeTypeChannel) {
        const QModelIndex below = firstChannelIndex(index);
        if (below.isValid()) {
            tree->setCurrentIndex(below);
            box->showTreeCurrent();
            index = below;
            node = index.data(ZNTreeView::NodeRole).value<NODE>();
        }
    }
    choice.name = node.name;
    if (forList && node.uid == kAllDeviceUid && cameraMode) {
        choice.result = 1;
        return choice;
    }
    if (node.type != NodeTypeCamera && node.type != NodeTypeChannel) {
        choice.result = 2;
        return choice;
    }
    // The node's object points into the device cache, which may have been
    // refreshed since: the channel is looked up again by its id.
    const TelvarChannel *channel = nullptr;
    for (const auto &entry : SessionDevices::getCurUserChannels()) {
        for (const TelvarChannel &c : entry.second) {
            // The values are copied inside the loop. Afterwards the pointer is only tested for
            // null, because the list it points into need not live longer than the loop.
            if (c.get_id() == node.id) {
                choice.channelUid = c.get_channel_uid();
                choice.deviceId = c.get_device_id();
                channel = &c;
            }
        }
        if (channel)
            break;
    }
    // A channel that has left the session since the tree was built counts as no channel, just like
    // a group node.
    choice.result = channel ? 3 : 2;
    return choice;
}

QString ThermalHistoryTemperatureWidget::Private::deviceFallbackName() const
{
    NODE node;
    if (listTree && listTree->getCurrentItemData(node))
        return node.name;
    return QString();
}

// Calls done with the code and the areas by number. When the request fails, a camera yields an
// empty map and a recorder a made-up one, so done has to cope with a code other than 0 that still
// brings areas. Dropping outdated answers is left to the caller.
void ThermalHistoryTemperatureWidget::Private::requestAreas(const ThermalChannelChoice &choice,
                                                            std::function<void(int, QMap<int, QString>)> done)
{
    TelvarGetThermalAreaInfoRequestMessage request;
    request.setCmd("get_thermal_area_info");
    request.setChannelUid(choice.channelUid);
    request.setAreaIdList({});
    request.setQueryType(3);
    request.setSource(cameraMode ? 2 : 1);
    request.setDeviceId(choice.deviceId);
    if (const TelvarDevice *device = SessionDevices::getDevicesById(choice.deviceId))
        request.setCMUID(std::to_string(device->get_cmu_id()));
    qCritical() << "ThermalHistoryTemperatureWidget::devTreeItemClicked getThermalAreaInfo()";
    // Kept by value, because the page may be switched to the other kind before the answer arrives,
    // and the fallback has to suit the kind that was asked about.
    const bool camera = cameraMode;
    DAXClientThermalHistoryManager *manager = DAXClientThermalHistoryManager::instance();
    manager->getThermalAreaInfo(request, q, [this, done, camera](int code, const QMap<int, QString> &areas) {
        if (code == 0) {
            done(0, areas);
            return;
        }
        // Having no areas is an ordinary answer and shows no message, but it still goes on to the
        // fallback.
        if (code != TelvarError::ThermalNoArea)
            ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(code).text(), q, 3);
        // A recorder that does not say its areas measures at most twenty.
        QMap<int, QString> fallback;
        if (!camera) {
            for (int n = 0; n < 20; ++n)
                fallback.insert(n, AppLanguageTr::translate("TK_Area") + QString::number(n));
        }
        done(code, fallback);
    });
}

// The argument is not used: the choice is read from the tree, so slot_deviceSwitch can call this
// with 0 after it has rebuilt the trees.
void ThermalHistoryTemperatureWidget::devTreeItemClicked(int)
{
    d->comboBoxArea->clear();
    const ThermalChannelChoice choice = d->currentChannel(d->comboBoxDevice, d->listTree, true);
    if (d->cameraMode)
        d->comboBoxArea->addItem(AppLanguageTr::translate("TK_AllArea"));
    if (choice.result != 3)
        return;
    // Numbers the requests so that a slow answer cannot mix in areas of an earlier channel: if
    // request 4 is answered after request 5 was sent, 4 no longer equals the counter and the
    // answer is dropped.
    const int generation = ++d->listAreaGeneration;
    d->requestAreas(choice, [this, generation](int, QMap<int, QString> areas) {
        if (generation != d->listAreaGeneration)
            return;
        // The map runs in order of area number. The number becomes the item's data, from which
        // listQuery takes it.
        for (auto it = areas.cbegin(); it != areas.cend(); ++it)
            d->comboBoxArea->addItem(it.value(), it.key());
    });
}

