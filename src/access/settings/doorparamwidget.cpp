/*
 * Reads one door's access settings, shows them in a form and writes the operator's edits back. A
 * click in the device tree picks the door, a request fetches its groups, m_groups keeps them as
 * loaded, and the bindings copy them into the widgets. Apply and Copy to run the other way: edits
 * are laid over a copy of the loaded groups, and a set request is built from that. Answers arrive
 * later in callbacks, so m_busy, m_applying and m_loadSerial decide which clicks and answers still
 * count. The form, its lists and the bindings must all exist before the first load.
 */
#include "access/settings/doorparamwidget.h"
#include "access/accessforms.h"
#include "access/settings/accessrules.h"

#include "access/accesslogkinds.h"
#include "access/settings/doorparamcopydialog.h"
#include "access/settings/keyboardmanagetipdialog.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/cudaxclientdevicemanager.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/scheduletimedialog.h"
#include "dm/devicerecords.h"
#include "video/kit/zntoolbox.h"

#include <QtCore/QCborMap>
#include <QtCore/QCborValue>
#include <QtGui/QIntValidator>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QVBoxLayout>

using accessform::tr_;

using namespace accessconfig;

namespace {

// One item of a list: its code and how its text is made (prefix, the
// translated key, suffix).
struct ListItem
{
    int code;
    const char *key;
    const char *prefix = "";
    const char *suffix = "";
};

using ListItems = std::vector<ListItem>;

// The codes in these tables become the item data of the combo boxes, and the row order is only
// what the operator sees. Rows can be reordered, but changing a code changes the value that is
// sent.
const ListItems kRelayModes = {{1, "TK_COMConnectNC"}, {2, "TK_COMConnectNO"}, {3, "TK_ReadCardSwitch"}};
// The first row reads "2", the translated TK_Bytes, then "(WG26)", and carries code 3. Codes do
// not follow the row order here, so a row index must not be used as a value.
const ListItems kReaderFormats = {{3, "TK_Bytes", "2", "(WG26)"}, {1, "TK_Bytes", "3", "(WG26)"},
                                  {2, "TK_Bytes", "4", "(WG34)"}, {5, "TK_8ByteIDCardReader"},
                                  {6, "TK_QRCodeCardReader"},     {4, "TK_Disable"}};
const ListItems kKeyboardManage = {{1, "TK_Enable"}, {0, "TK_Disable"}};
const ListItems kDuressTypes = {{0, "TK_NotOpenDoorAlarm"}, {1, "TK_OpenDoorAlarm"}, {2, "TK_LockDoorAlarm"}};
// The codes have gaps (3, 10 and 14 are absent) and include -1. A door may therefore report a code
// that no row has, which is the case storeChanged guards against.
const ListItems kHostModes = {
        {0, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_SYSTEM"},
        {1, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACE"},
        {2, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FINGERPRINTS"},
        {4, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_PASSWORD"},
        {5, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORPWD"},
        {6, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FINGERORPWD"},
        {7, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERORPWD"},
        {8, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_CARD"},
        {9, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORCARD"},
        {11, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERORCARD"},
        {12, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_CARDORPWD"},
        {13, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORPWDORCARD"},
        {15, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEORFINGERORPWDORCARD"},
        {589824, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FACEANDCARD"},
        {-1, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_FORBIDDEN"},
};
const ListItems kSubCardModes = {{4, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_PASSWORD"},
                                 {8, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_CARD"},
                                 {12, "TK_MSG_FACE_PANEL_ACCESS_AUTH_COMBINE_CARDORPWD"}};
const ListItems kLockTypes = {{0, "TK_No"}, {1, "TK_NormallyOpen"}, {2, "TK_NormallyClosed"}};

// Prefix and suffix are read as Latin-1 and are not translated, so anything that depends on the
// language belongs in the key.
QString itemText(const ListItem &item)
{
    return QLatin1String(item.prefix) + tr_(item.key) + QLatin1String(item.suffix);
}

// Fills an empty list, or relabels a filled one in place: the items, their
// codes and the selection stay, so a language change changes no value.
void fillList(QComboBox *box, const ListItems &items)
{
    // Adding the first item to an empty box moves its current index from -1 to 0, which would
    // signal a change nobody made. Because the signal is held back, fillLists calls
    // applyKeyboardRule itself.
    const QSignalBlocker blocker(box);
    // An equal count is taken to mean that the box already holds this list. On the first call a
    // box has 0 items against, say, 3 in kRelayModes, so it is filled; later calls find 3 and
    // relabel.
    if (box->count() == int(items.size())) {
        for (int i = 0; i < box->count(); ++i)
            box->setItemText(i, itemText(items[size_t(i)]));
        return;
    }
    box->clear();
    for (const ListItem &item : items)
        box->addItem(itemText(item), item.code);
}

// A whole number of seconds typed in a line edit; a text that is none (empty,
// a decimal part) is no value, so the loaded one is kept.
FieldMap wholeNumberText()
{
    // Both directions are needed: the first turns the record's number into text, the second turns
    // the text back. " 12 " gives 12, while "1.5", an empty text or a number too large for int
    // fails the conversion and gives an invalid QVariant.
    return FieldMap([](const QVariant &v) { return QVariant(QString::number(v.toInt())); },
                    [](const QVariant &v) {
                        bool ok = false;
                        const int n = v.toString().trimmed().toInt(&ok);
                        return ok ? QVariant(n) : QVariant();
                    });
}

// Stores the fields the operator changed into record; every other field
// keeps the record's value (a code no list item has, a value a spin box
// clamps go back as loaded).
void storeChanged(const FieldBinding *binding, TelvarData &record)
{
    // With no edit in the group the record is left exactly as it was, without the trip through
    // CBOR.
    if (!binding->isChanged())
        return;
    // The snapshot must be taken before store, which writes the bound fields without regard to
    // which of them changed. Unchanged fields are then put back from it. If a panel reports mode
    // 3, which kHostModes lacks, and the operator edits only the lock time, the record still goes
    // out with mode 3. Field names in the bindings must equal the record's CBOR keys, since the
    // restore looks them up by name.
    const QCborMap before = QCborValue::fromCbor(record.toCbor()).toMap();
    binding->store(record);
    QCborMap after = QCborValue::fromCbor(record.toCbor()).toMap();
    for (const QString &field : binding->fields()) {
        if (!binding->isChanged(field.toLatin1().constData()))
            after.insert(field, before.value(field));
    }
    record.fromCbor(QCborValue(after).toCbor());
}

} // namespace

// The form has to be built before initForm, which uses its widgets straight away.
DoorParamWidget::DoorParamWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("DoorParamWidget"));
    resize(1142, 704);
    f.build(this);
    initForm();
}

DoorParamWidget::~DoorParamWidget() = default;

// Ties widgets, by object name, to fields of the configuration records. A row's names must match
// both the object name given in the form and the record's field. The record passed to load and
// store later must be the one these fields belong to: the whole configuration for name, relay and
// unregistered alarm, a nested record for the others.
void DoorParamWidget::buildBindings()
{
    const auto flag = [] { return FieldMap::flag(1, 0); };
    // 5, 6 and 10 are fields of the configuration itself.
    m_bindName = new FieldBinding(this, {FieldRow("lineEditNameValue", "doorName", FieldKind::LineEdit)});
    m_bindRelay = new FieldBinding(
            this, {FieldRow("comboBoxRelayWorkModeValue", "relayWorkMode", FieldKind::ComboData)});
    m_bindOpen = new FieldBinding(
            this, {FieldRow("lineEditOpenDoorKeepTimeValue", "openDoorKeepTime", FieldKind::LineEdit,
                            wholeNumberText()),
                   FieldRow("checkBoxOpenDoorOutTime", "openDoorOutTimeEnable", FieldKind::CheckBox, flag()),
                   FieldRow("lineEditOutTimeLimitValue", "outTimeLimit", FieldKind::LineEdit, wholeNumberText()),
                   FieldRow("checkBoxOutTimeAlarmPrompt", "outTimeAlarmPrompt", FieldKind::CheckBox, flag())});
    m_bindExit = new FieldBinding(
            this, {FieldRow("widgetOutDoorSwitchValue", "enable", FieldKind::Switch, flag()),
                   FieldRow("checkBoxNormallyOpen", "normallyOpenOnLongPress", FieldKind::CheckBox, flag())});
    m_bindReader = new FieldBinding(
            this, {FieldRow("comboBoxCardReaderParamValue", "cardReaderFormat", FieldKind::ComboData),
                   FieldRow("comboBoxBoardManageValue", "keyboardManage", FieldKind::ComboData),
                   FieldRow("lineEditBoardManagePasswordValue", "keyboardManagePassword", FieldKind::LineEdit),
                   FieldRow("widgetInDoorPassWordKeyBoardValue", "inDoorPassWordKeyBoard", FieldKind::Switch, flag()),
                   FieldRow("widgetOutDoorPassWordKeyBoardValue", "outDoorPassWordKeyBoard", FieldKind::Switch,
                            flag())});
    m_bindUnregistered = new FieldBinding(
            this, {FieldRow("widgetUnregisterAlarmValue", "unregisterAlarm", FieldKind::Switch, flag())});
    m_bindMagnetic = new FieldBinding(this, {FieldRow("widgetDoorMagneticValue", "enable", FieldKind::Switch, flag())});
    m_bindDuress = new FieldBinding(
            this, {FieldRow("widgetCoerceAlarmValue", "enable", FieldKind::Switch, flag()),
                   FieldRow("comboBoxCoerceAlarmTypeValue", "alarmType", FieldKind::ComboData),
                   FieldRow("lineEditCoerceAlarmPasswordValue", "intimidatePassword", FieldKind::LineEdit)});
    m_bindPanel = new FieldBinding(
            this, {FieldRow("comboBoxHostCertificationMode", "hostCertificationMode", FieldKind::ComboData),
                   FieldRow("comboBoxSubCardCertificationMode", "subCardCertificationMode", FieldKind::ComboData),
                   FieldRow("comboBoxMagneticMode", "doorLockType", FieldKind::ComboData),
                   FieldRow("spinBoxCertificationOverTimeAlarm", "certificationOverTimeAlarm", FieldKind::SpinBox),
                   FieldRow("spinBoxDoorLockActionTime", "doorLockActionTime", FieldKind::SpinBox),
                   FieldRow("spinBoxDoorLockOutTime", "doorLockOutTime", FieldKind::SpinBox),
                   FieldRow("lineEditVersion", "version", FieldKind::LineEdit)});
}

// Sets up everything that needs no door: the tree, the lists, the bindings, the signal connections
// and the starting switch positions. It runs once, from the constructor, and ends with the
// settings hidden until a read succeeds.
void DoorParamWidget::initForm()
{
    m_scheduleDialog = new ScheduleTimeDialog(this);
    m_scheduleDialog->hide();

    ToolBoxPages pages;
    pages.devicePage = true;
    pages.searchButton = true;
    pages.currentPage = ZNToolBox::DevicePage;
    f.toolBox->initToolBox(pages);
    f.toolBox->setCurrentPage(ZNToolBox::DevicePage);
    if (DeviceWidget *devices = f.toolBox->getDeviceWidget()) {
        devices->setPlayActions(false);
        devices->setShowDevicesType(19);
        connect(devices->treeView(), &ZNTreeView::signalNodeClicked, this, &DoorParamWidget::slot_devTreeItemChanged);
    }

    fillLists();
    buildBindings();
    connect(f.keyboardManage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &DoorParamWidget::applyKeyboardRule);
    // The alarm type and password rows follow the duress switch. They are just hidden, so their
    // values survive switching off and on again.
    connect(f.duress, &ZNSwitchControl::toggled, this, [this](bool on) {
        for (QWidget *w : {static_cast<QWidget *>(f.duressTypeLabel), static_cast<QWidget *>(f.duressType),
                           static_cast<QWidget *>(f.duressPasswordLabel), static_cast<QWidget *>(f.duressPassword)})
            w->setVisible(on);
    });
    connect(f.magnetic, &ZNSwitchControl::toggled, this, [this](bool on) {
        f.magneticScheduleLabel->setVisible(on);
        f.magneticSchedule->setVisible(on);
    });
    f.exitSwitch->setToggle(true);
    f.inKeyboard->setToggle(true);
    f.outKeyboard->setToggle(true);
    f.unregistered->setToggle(false);
    f.magnetic->setToggle(false);
    f.duress->setToggle(false);
    // Emitted by hand because setting a switch to the position it already has need not signal, and
    // the dependent rows would then stay visible beside a switch that is off.
    Q_EMIT f.magnetic->toggled(false);
    Q_EMIT f.duress->toggled(false);

    connect(f.apply, &QPushButton::clicked, this, &DoorParamWidget::apply);
    connect(f.refresh, &QPushButton::clicked, this, &DoorParamWidget::refresh);
    connect(f.copy, &QPushButton::clicked, this, &DoorParamWidget::copyTo);
    connect(f.exitSchedule, &QPushButton::clicked, this, [this] { editSchedule(true); });
    connect(f.magneticSchedule, &QPushButton::clicked, this, [this] { editSchedule(false); });
    connect(f.keyboardTip, &QPushButton::clicked, this, [this] {
        // Created at the first click and kept, with this widget as its parent, so later clicks
        // show the same dialog.
        if (!m_tipDialog)
            m_tipDialog = new KeyBoardManageTipDialog(this);
        m_tipDialog->showZNDialog();
    });

    f.content->hide();
    f.panelSection->hide();
    f.doorSection->hide();
    retranslateUi();
}

void DoorParamWidget::fillLists()
{
    fillList(f.relay, kRelayModes);
    fillList(f.readerFormat, kReaderFormats);
    fillList(f.keyboardManage, kKeyboardManage);
    fillList(f.duressType, kDuressTypes);
    fillList(f.hostMode, kHostModes);
    fillList(f.subCardMode, kSubCardModes);
    fillList(f.lockType, kLockTypes);
    // Filling ran with signals blocked, so the password field's state has to be brought in line
    // with the selected item here.
    applyKeyboardRule();
}

void DoorParamWidget::retranslateUi()
{
    // The caption list mixes widget types: labels are tried first, then anything derived from
    // QAbstractButton, which covers push buttons and check boxes alike. Other types are passed
    // over.
    for (const auto &[widget, key] : qAsConst(f.captions)) {
        if (auto *label = qobject_cast<QLabel *>(widget))
            label->setText(tr_(key));
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            button->setText(tr_(key));
    }
    if (auto *tip = findChild<QLabel *>(QStringLiteral("labelOpenDoorTip")))
        tip->setText(QLatin1Char('*') + tr_("TK_OpenDoorTip"));
    // A suffix is display text of the spin box; its value stays the bare number that the binding
    // reads.
    f.overTimeAlarm->setSuffix(tr_("TK_Times"));
    f.lockActionTime->setSuffix(tr_("TK_Millisecond"));
    f.lockOutTime->setSuffix(tr_("TK_Second"));
    // Relabelled in place: the selections stay, so a language change changes
    // nothing Apply would send.
    fillLists();
}

void DoorParamWidget::applyKeyboardRule()
{
    // With no item selected currentData is invalid and toInt gives 0, so the password counts as
    // off. The typed password stays in the disabled field.
    const bool on = f.keyboardManage->currentData().toInt() == 1;
    f.keyboardPassword->setEnabled(on);
    f.keyboardTip->setEnabled(on);
}

// The first showing picks a door by itself. Each later one replays the click on the current node,
// which does nothing if that door is already loaded and visible, and reads again if the last read
// failed.
void DoorParamWidget::doAfterWidgetShow()
{
    if (!m_firstSelected) {
        m_firstSelected = true;
        selectFirstDoor();
        return;
    }
    // A copy is passed because the slot takes a reference and assigns it to m_node; without the
    // copy the argument and the member would be the same object.
    slot_devTreeItemChanged(NODE(m_node));
}

// Walks the nodes in the order the tree returns them and stops at the first that resolves to a
// door, passing over nodes that do not. If there is none, the form stays hidden.
void DoorParamWidget::selectFirstDoor()
{
    DeviceWidget *devices = f.toolBox->getDeviceWidget();
    if (!devices)
        return;
    QVector<NODE> all;
    devices->treeView()->getAllItemData(all);
    const DoorLookup lookup = doorcopy::clientCache();
    for (const NODE &node : qAsConst(all)) {
        if (doorcopy::doorOf(node, lookup)) {
            devices->treeView()->setSelectedNode(node.uid);
            // Called directly so that loading does not depend on the selection raising a click
            // signal.
            slot_devTreeItemChanged(node);
            return;
        }
    }
}

void DoorParamWidget::slot_devTreeItemChanged(const NODE &node)
{
    // While a write is on its way the chosen door must not change, so clicks are ignored. Clicks
    // during a read are accepted, since the newer read replaces the older one.
    if (node.uid.isEmpty() || m_applying)
        return;
    // Clicking the loaded door again must not read it anew, as that would overwrite edits not yet
    // applied.
    if (node.uid == m_node.uid && f.content->isVisible() == true && m_groups.isLoaded())
        return;
    m_node = node;
    m_door = doorcopy::doorOf(node, doorcopy::clientCache());
    if (!m_door) {
        // The chosen node is no door. Raising the serial makes a read still under way count as
        // outdated, and since its callback then returns before clearing the busy state, that has
        // to be done here.
        ++m_loadSerial;
        setBusy(false);
        showDoor(false);
        return;
    }
    loadDoor();
}

// Shows the section that fits the kind of door. Hiding also clears the loaded groups, after which
// buildSetRequest returns an empty request and a click on the same node reads again.
void DoorParamWidget::showDoor(bool shown)
{
    f.content->setVisible(shown);
    f.doorSection->setVisible(shown && m_door && m_door->kind == DoorKind::ControllerDoor);
    f.panelSection->setVisible(shown && m_door && m_door->kind == DoorKind::FacePanel);
    if (!shown)
        m_groups.clear();
}

void DoorParamWidget::setBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton *b : {f.apply, f.refresh, f.copy})
        b->setEnabled(!busy);
}

// Sends one read for the groups of this kind of door. Until the answer comes, m_door already names
// the new door while m_groups may still hold the previous one; the busy state keeps Apply from
// combining the two.
void DoorParamWidget::loadDoor()
{
    if (!m_door)
        return;
    const DoorKind kind = m_door->kind;
    TelvarGetAccessControlConfigsRequestMessage request;
    request.setCMUID(ClientSession::getLoginServerUid());
    request.setDeviceId(m_door->deviceId);
    request.setUid(m_door->uid);
    request.setDevAttr(DoorConfigGroups::devAttrOf(kind));
    request.setConfigsTypeList(DoorConfigGroups::groupsOf(kind));
    setBusy(true);
    const int serial = ++m_loadSerial;
    DAXClientAccessControlManager *manager = DAXClientAccessControlManager::instance();
    manager->getAccessControlConfigs(
            request, this, [this, kind, serial, manager](int code, const TelvarGetAccessControlConfigsResponseMessage &a) {
                // If door A is read with serial 1 and B is clicked before the answer, m_loadSerial
                // is 2 and A's answer is dropped. The buttons stay off, because B's answer is the
                // one that will release them.
                if (serial != m_loadSerial)
                    return;
                setBusy(false);
                if (code != 0) {
                    showDoor(false);
                    ZNMessageBoxFlowDownWidget::showMessage(
                            tr_("TK_GetDoorParamFailed") + QStringLiteral("(%1)").arg(manager->getLastErrorCode()),
                            this, 2, 0);
                    Q_EMIT doorLoaded(false);
                    return;
                }
                // The order matters: fillForm takes both the kind and the values from m_groups,
                // and the section is shown once its widgets hold the new values.
                m_groups.fill(a, kind);
                fillForm();
                showDoor(true);
                Q_EMIT doorLoaded(true);
            });
}

// Copies the loaded groups into the widgets, replacing whatever was typed. A face panel uses one
// record and takes its name from the tree node; a controller door goes through eight bindings and
// two schedules.
void DoorParamWidget::fillForm()
{
    const DoorConfigGroups::Config &c = m_groups.cached();
    if (m_groups.kind() == DoorKind::FacePanel) {
        f.panelName->setText(m_node.name);
        m_bindPanel->load(c.facePanelAccessBasicParam);
        return;
    }
    f.nameTitle->setText(QString::fromStdString(c.doorName));
    m_bindName->load(c);
    m_bindRelay->load(c);
    m_bindOpen->load(c.openDoorParam);
    m_bindExit->load(c.exitDoorSwitchParam);
    m_bindReader->load(c.cardReaderParam);
    m_bindUnregistered->load(c);
    m_bindMagnetic->load(c.doorMagneticAlarmParam);
    m_bindDuress->load(c.intimidateAlarmParam);
    m_exitScheduleParam = accessrules::scheduleOf(c.exitDoorSwitchParam.segments);
    m_magneticScheduleParam = accessrules::scheduleOf(c.doorMagneticAlarmParam.segments);
    applyKeyboardRule();
    // Repeats the switches' signals after loading, so the rows below them match the loaded state
    // even if load itself raised none.
    Q_EMIT f.magnetic->toggled(f.magnetic->isToggled());
    Q_EMIT f.duress->toggled(f.duress->isToggled());
}

// Works on a copy, so the loaded groups stay as the reference for what has changed. Without a door
// or loaded groups it returns a default request, whose empty lists apply treats as nothing to
// save.
TelvarSetAccessControlConfigsRequestMessage DoorParamWidget::buildSetRequest() const
{
    if (!m_door || !m_groups.isLoaded())
        return {};
    DoorConfigGroups::Config edited = m_groups.cached();
    if (m_groups.kind() == DoorKind::FacePanel) {
        storeChanged(m_bindPanel, edited.facePanelAccessBasicParam);
    } else {
        storeChanged(m_bindName, edited);
        storeChanged(m_bindRelay, edited);
        storeChanged(m_bindOpen, edited.openDoorParam);
        storeChanged(m_bindExit, edited.exitDoorSwitchParam);
        storeChanged(m_bindReader, edited.cardReaderParam);
        storeChanged(m_bindUnregistered, edited);
        storeChanged(m_bindMagnetic, edited.doorMagneticAlarmParam);
        storeChanged(m_bindDuress, edited.intimidateAlarmParam);
        // The schedules have no binding; what the dialog last confirmed, or the loaded schedule,
        // is converted back to segments each time.
        edited.exitDoorSwitchParam.segments = accessrules::segmentsOf(m_exitScheduleParam);
        edited.doorMagneticAlarmParam.segments = accessrules::segmentsOf(m_magneticScheduleParam);
    }
    ST_MSGACConfigsDevice target;
    target.deviceId = m_door->deviceId;
    target.uid = m_door->uid;
    // Starts as a failure value, since apply accepts nothing but 0 as success.
    target.result = -1;
    return m_groups.buildSetRequest(edited, target, ClientSession::getLoginServerUid());
}

// Sends the changed groups and, once the door has accepted them, makes them the new loaded state.
// On failure the form and m_groups are left alone, so the operator's edits remain and can be sent
// again.
void DoorParamWidget::apply()
{
    if (m_busy)
        return;
    const TelvarSetAccessControlConfigsRequestMessage request = buildSetRequest();
    if (request.configsTypeList.empty() || request.configsDevice.empty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_NoChangeNoSave"), this, 1, 0);
        Q_EMIT applied(false);
        return;
    }
    setBusy(true);
    m_applying = true;
    // Copied now so that the answer is handled and logged under the door the request was sent for.
    const QString uid = m_node.uid;
    const QString name = m_node.name;
    const int channelId = m_node.id;
    DAXClientAccessControlManager *manager = DAXClientAccessControlManager::instance();
    manager->setAccessControlConfigs(
            request, this,
            [this, request, uid, name, channelId, manager](int code,
                                                            const TelvarSetAccessControlConfigsResponseMessage &a) {
                setBusy(false);
                m_applying = false;
                // The request names one target: its own result says whether
                // the door took it.
                const int result = code != 0 ? code
                        : a.configsDevice.empty() ? -1
                                                  : a.configsDevice.front().result;
                // An answer with code 0 but no device entry yields -1 and counts as failed; code 0
                // with a device result of 5 fails as well and shows 5. If the call itself failed,
                // the manager's last error is shown instead.
                if (result != 0) {
                    ZNMessageBoxFlowDownWidget::showMessage(
                            tr_("TK_ModifyFailed") + QStringLiteral("(%1)").arg(code != 0 ? manager->getLastErrorCode()
                                                                                          : result),
                            this, 2, 0);
                    Q_EMIT applied(false);
                    return;
                }
                if (uid == m_node.uid && m_groups.takeOverSentGroups(request)) {
                    if (TelvarChannel *channel = SessionDevices::getChannelById(channelId)) {
                        // The rename is made on a copy and handed to the device manager, rather
                        // than written into the session's own channel object.
                        TelvarChannel renamed = *channel;
                        renamed.set_channel_name(request.doorName);
                        CuDAXClientDeviceManager::instance()->changeChannelInfo(renamed);
                    }
                    f.nameTitle->setText(QString::fromStdString(request.doorName));
                }
                // Reloading the bindings makes later edits count from the values just written.
                if (uid == m_node.uid)
                    fillForm();
                ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ModifySuccess"), this, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::SetDoorParam, name,
                                                          QStringLiteral("TK_AccessControlSet"));
                Q_EMIT applied(true);
            });
}

// Reads the door again from the server, which discards edits that were not applied.
void DoorParamWidget::refresh()
{
    if (m_busy || !m_door)
        return;
    loadDoor();
}

void DoorParamWidget::copyTo()
{
    if (!m_copyDialog)
        m_copyDialog = new DoorParamCopyDialog(this);
    // The request is built from the form as it stands, so edits not yet applied to this door are
    // handed over too.
    m_copyDialog->showCopyDialog(m_node, buildSetRequest());
}

// One dialog serves both schedules, and exitSwitch says which one is being edited. OK changes just
// the member kept here; the door gets it with the next Apply.
void DoorParamWidget::editSchedule(bool exitSwitch)
{
    // Removes the receiver a cancelled opening left behind. Otherwise, cancelling the exit
    // schedule and then confirming the magnetic one would store the result in both.
    disconnect(m_scheduleDialog, &ScheduleTimeDialog::sig_OkClicked, this, nullptr);
    m_scheduleDialog->setScheduleTimeParam(exitSwitch ? m_exitScheduleParam : m_magneticScheduleParam);
    // One opening, one receiver: a cancelled dialog leaves nothing bound.
    connect(m_scheduleDialog, &ScheduleTimeDialog::sig_OkClicked, this, [this, exitSwitch](ScheduleTimeParam param) {
        disconnect(m_scheduleDialog, &ScheduleTimeDialog::sig_OkClicked, this, nullptr);
        (exitSwitch ? m_exitScheduleParam : m_magneticScheduleParam) = param;
    });
    // Shown before it is measured, because the window frame is not counted in frameGeometry until
    // the window has been shown.
    m_scheduleDialog->show();
    // Over the tab, not wherever the window system puts a new dialog.
    const QRect frame = m_scheduleDialog->frameGeometry();
    // The top left corner is the tab's centre less half the dialog: a frame of 600 by 400 is
    // placed 300 to the left of the centre and 200 above it.
    m_scheduleDialog->move(mapToGlobal(rect().center()) - QPoint(frame.width() / 2, frame.height() / 2));
}
