/*
 * Lets the operator tick doors and setting groups, then sends the source door's settings to the
 * ticked doors. showCopyDialog() stores the source and its request, and the kind read from that
 * request decides which boxes show, which devices fill the tree and which nodes count as doors.
 * Each change of a tick runs recount(), and OK or Enter runs copy(), which cuts the targets into
 * batches. The answers meet in one shared record, and the last one to arrive triggers the message,
 * the log entry and copyFinished().
 */
#include "access/settings/doorparamcopydialog.h"
#include "access/accessforms.h"

#include "access/accesslogkinds.h"
#include "access/dialogtitle.h"
#include "access/settings/doorcopy.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <memory>

using accessform::tr_;

DoorParamCopyDialog::DoorParamCopyDialog(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("DoorParamCopyDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(480, 540);
    auto *layout = new QVBoxLayout(this);
    // retranslateUi() writes to m_title, and no other line here sets that member, so this row has
    // to be made before initForm() runs.
    layout->addLayout(access::dialogTitleRow(this, m_title, m_close));

    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 0, 16, 0);
    auto *contentRow = new QHBoxLayout;
    m_content = new QLabel(this);
    m_content->setObjectName(QStringLiteral("labelCopyContent"));
    auto *groups = new QWidget(this);
    groups->setObjectName(QStringLiteral("widgetCopyContent"));
    auto *grid = new QGridLayout(groups);
    // The box is taken by reference to its pointer, so the call fills the member itself. The
    // object name is given here, while the visible text comes later from retranslateUi().
    const auto box = [&](QCheckBox *&b, const char *name, int row, int column) {
        b = new QCheckBox(groups);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        grid->addWidget(b, row, column);
    };
    box(m_openDoor, "checkBoxOpenDoor", 0, 0);
    box(m_relay, "checkBoxRelayWorkMode", 0, 1);
    box(m_exitSwitch, "checkBoxOutDoorSwitch", 0, 2);
    box(m_cardReader, "checkBoxCardReader", 1, 0);
    box(m_alarm, "checkBoxAlarm", 1, 1);
    box(m_facePanel, "checkBoxFacePanelParam", 2, 0);
    contentRow->addWidget(m_content);
    contentRow->addWidget(groups, 1);
    // The check boxes get one part of the spare height and the tree below gets two, so enlarging
    // the dialog mostly lengthens the tree.
    body->addLayout(contentRow, 1);
    auto *countRow = new QHBoxLayout;
    const auto label = [&](QLabel *&l, const char *name) {
        l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        countRow->addWidget(l);
    };
    label(m_door, "labelDoor");
    countRow->addStretch(1);
    label(m_optional, "labelOptional");
    label(m_optionalValue, "labelOptionalValue");
    label(m_selected, "labelSelected");
    label(m_selectedValue, "labelSelectedValue");
    body->addLayout(countRow);
    auto *treeBox = new QWidget(this);
    treeBox->setObjectName(QStringLiteral("widgetDevTree"));
    auto *treeLayout = new QVBoxLayout(treeBox);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    m_tree = new ZNTreeView(treeBox);
    m_tree->setObjectName(QStringLiteral("treeView"));
    // The names' column is fitted to the rows in view, not to every door of a
    // large site (a clipped name shows in its tool tip): measuring a row's
    // name is most of the fit.
    m_tree->header()->setResizeContentsPrecision(0);
    // Every row is one line: the view places rows by their number rather
    // than asking each of a thousand doors for its height.
    m_tree->setUniformRowHeights(true);
    treeLayout->addWidget(m_tree);
    body->addWidget(treeBox, 2);
    layout->addLayout(body, 1);
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    layout->addWidget(line);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    buttons->addStretch(1);
    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("pushButtonOK"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_ok, m_cancel}) {
        b->setFixedSize(80, 28);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &DoorParamCopyDialog::copy);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    // Has to follow the creation of the widgets: initForm() styles the buttons and retranslateUi()
    // sets texts on the labels and boxes without testing for null. Being called from the
    // constructor, it runs this class's version even for a derived dialog.
    initForm();
    // The dialog stays out of sight until showCopyDialog() has given it a source, a request and a
    // tree.
    hide();
}

void DoorParamCopyDialog::initForm()
{
    AppStyleHelper::updateWidgetStyle(m_ok, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
    retranslateUi();
}

// The two value labels are left out: they hold numbers written by initDoorTree() and recount(),
// which a language change must not wipe.
void DoorParamCopyDialog::retranslateUi()
{
    m_title->setText(tr_("TK_Copy"));
    m_content->setText(tr_("TK_CopyContent"));
    m_door->setText(tr_("TK_CopyTargetDoors"));
    m_optional->setText(tr_("TK_CanChoose") + QLatin1Char(':'));
    m_selected->setText(tr_("TK_AlreadySelected") + QLatin1Char(':'));
    m_openDoor->setText(tr_("TK_OpenDoor"));
    m_relay->setText(tr_("TK_RelayWorkMode"));
    m_exitSwitch->setText(tr_("TK_OutDoorSwitch"));
    m_cardReader->setText(tr_("TK_CardReader"));
    m_alarm->setText(tr_("TK_Alarm"));
    m_facePanel->setText(tr_("TK_FacePanelACParam"));
    m_ok->setText(tr_("TK_OK"));
    m_cancel->setText(tr_("TK_Cancel"));
}

// The kind comes from the request, not from the source node, so the answer means something only
// once m_request is set. Every attribute other than kTerminal counts as a controller door.
DoorKind DoorParamCopyDialog::sourceKind() const
{
    return m_request.get_devAttr() == accessconfig::kTerminal ? DoorKind::FacePanel : DoorKind::ControllerDoor;
}

// The request is stored before the tree is built, because initDoorTree() asks sourceKind(), which
// reads it. The list of failed doors is emptied too, so failedDoors() does not report an earlier
// copy.
void DoorParamCopyDialog::showCopyDialog(NODE source, TelvarSetAccessControlConfigsRequestMessage request)
{
    m_source = std::move(source);
    m_request = std::move(request);
    m_failed.clear();
    initDoorTree();
    const bool panel = sourceKind() == DoorKind::FacePanel;
    for (QCheckBox *b : {m_openDoor, m_relay, m_exitSwitch, m_cardReader, m_alarm, m_facePanel}) {
        // Hidden boxes are unticked as well: copy() reads all six, so a tick left from a source of
        // the other kind would otherwise be passed on.
        b->setChecked(false);
        // Shows either the face-panel box alone or the other five. For a controller door panel is
        // false: the relay box compares false with false and is shown, the face-panel box compares
        // false with true and is hidden.
        b->setVisible(panel == (b == m_facePanel));
    }
    m_ok->setEnabled(true);
    showZNDialog();
}

void DoorParamCopyDialog::initDoorTree()
{
    // The dialog is reused, and the connect at the end of this method would add one more
    // connection at each opening, so that one tick ran recount() several times. Being disconnected
    // here also keeps recount() from running while the tree is emptied and filled.
    disconnect(m_tree, &ZNTreeView::signalNodeClicked, this, nullptr);
    disconnect(m_tree, &ZNTreeView::stateChangedItems, this, nullptr);
    m_tree->clearItemData();
    m_tree->showToolTip(true);
    m_tree->setCheckable(true);
    DeviceTreeNodes::addOrgaNodesToTreeView(m_tree);
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, sourceKind() == DoorKind::FacePanel ? 16 : 18);
    // The channels that give video (filter 8: no decoder outputs), which
    // every channel of a door controller or terminal is: the nodes are made
    // from the cache itself, and a filtered copy of it only when one of the
    // devices shown has a channel the filter leaves out.
    const auto &cached = SessionDevices::curUserChannels();
    const DeviceShowRule *video = DeviceTypeTable::channelFilter(8);
    // One channel the rule does not list is enough to set this. A device without cached channels
    // does not count, and without a rule the cache is used as it stands.
    const bool filtered = video && std::any_of(devices.begin(), devices.end(), [&](const TelvarDevice &d) {
        const auto at = cached.find(d.get_id());
        return at != cached.end() && std::any_of(at->second.begin(), at->second.end(), [&](const TelvarChannel &c) {
                   return !video->listsType(c.get_channel_type_id());
               });
    });
    const auto channels =
            filtered ? DeviceTreeNodes::filtChannelByShowType(cached, 8) : std::map<int, std::vector<TelvarChannel>>();
    QVector<NODE> built;
    DeviceTreeNodes::organizeDevicesNodes(built, devices, filtered ? channels : cached, 1, false, 1);
    // One index serves the whole pass over the nodes. It must not be kept for later ticks, since
    // it points into the cache; recount() and copy() make their own.
    const DoorLookup lookup = doorcopy::indexedClientCache();
    QVector<NODE> kept;
    kept.reserve(built.size());
    int doors = 0;
    for (NODE &node : built) {
        // The source is left out of the tree, so it can be neither ticked nor counted as a target
        // of its own settings.
        if (node.uid == m_source.uid)
            continue;
        node.checked = false;
        const auto door = doorcopy::doorOf(node, lookup);
        // Adds 1 for a door of the source's kind and 0 for anything else; the node stays in the
        // tree either way. For a controller with four doors, one of them the source, the
        // controller's own node adds nothing and the count is 3.
        doors += door && door->kind == sourceKind();
        kept.append(std::move(node));
    }
    m_optionalValue->setText(QString::number(doors));
    // Agrees with the nodes, which were all unticked above; recount() takes over from the first
    // change.
    m_selectedValue->setText(QStringLiteral("0"));
    if (!kept.isEmpty())
        m_tree->addNode(kept);
    QStringList codes;
    SessionDevices::getOrgaCodeList(codes);
    m_tree->expandTreeNodes(codes);
    m_tree->setDropFlag(false);
    m_tree->setSelectedRowsFlag(false);
    m_tree->expandAll();
    // Connected last, once the tree is filled and expanded.
    connect(m_tree, &ZNTreeView::stateChangedItems, this, &DoorParamCopyDialog::recount);
}

// Counts the ticked nodes afresh instead of adding or taking away one, because ticking a branch
// can change many nodes at once. The test is the one initDoorTree() uses, so the selected and the
// available number speak of the same doors.
void DoorParamCopyDialog::recount()
{
    const DoorLookup lookup = doorcopy::indexedClientCache();
    int doors = 0;
    for (const NODE &node : m_tree->getItemDataChecked()) {
        const auto door = doorcopy::doorOf(node, lookup);
        doors += door && door->kind == sourceKind();
    }
    m_selectedValue->setText(QString::number(doors));
}

void DoorParamCopyDialog::copy()
{
    // Enter reaches this method without going through the button, so its disabled state is tested
    // here; otherwise Enter could send the copy again while answers are awaited.
    if (!m_ok->isEnabled())
        return;
    const DoorLookup lookup = doorcopy::indexedClientCache();
    std::vector<DoorRef> doors;
    QStringList doorNames;
    QStringList tickedNames;
    for (const NODE &node : m_tree->getItemDataChecked()) {
        // Every ticked row goes into the log text, whatever it stands for. Names for the result go
        // into doorNames only together with a door, so the two lists keep the same indexes.
        tickedNames << node.name;
        const auto door = doorcopy::doorOf(node, lookup);
        if (door && door->kind == sourceKind()) {
            doors.push_back(*door);
            doorNames << node.name;
        }
    }
    doorcopy::Groups g;
    g.openDoor = m_openDoor->isChecked();
    g.relayWorkMode = m_relay->isChecked();
    g.exitSwitch = m_exitSwitch->isChecked();
    g.cardReader = m_cardReader->isChecked();
    g.alarms = m_alarm->isChecked();
    g.facePanel = m_facePanel->isChecked();
    const std::vector<int> types = doorcopy::typesOf(g, sourceKind());
    const std::vector<ST_MSGACConfigsDevice> targets = doorcopy::targetsOf(doors, sourceKind());
    // Without a group or without a target nothing is sent, and the button stays enabled for
    // another try.
    if (types.empty() || targets.empty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_CopyDataEmpty"), this, 1, 0);
        return;
    }
    // Works on a copy, so m_request keeps all its groups and a second attempt can choose others.
    TelvarSetAccessControlConfigsRequestMessage request = m_request;
    request.setConfigsTypeList(types);
    m_ok->setEnabled(false);
    const QString logText = m_source.name + QLatin1Char('_') + tickedNames.join(QLatin1Char(','));
    // A request names at most kMaxTargets doors: more go in several, all
    // sent at once; the copy ends with the last answer.
    struct Copy
    {
        std::vector<ST_MSGACConfigsDevice> results;
        int pending = 0;
        int refused = 0; // the code of a request refused as a whole, 0 none
        int refusedTargets = 0;
    };
    auto copy = std::make_shared<Copy>();
    copy->results = targets;
    // Marks each door as not stored until an answer says otherwise, as only a result of 0 counts
    // as stored. Doors of a refused request or of a short answer thus end among the failed ones.
    for (ST_MSGACConfigsDevice &r : copy->results)
        r.result = -1;
    DAXClientAccessControlManager *manager = DAXClientAccessControlManager::instance();
    // Runs after copy() has returned, so it captures the lists by value and shares the record
    // through its pointer.
    const auto finish = [this, copy, targets, doorNames, logText] {
        m_ok->setEnabled(true);
        TelvarSetAccessControlConfigsResponseMessage all;
        all.configsDevice = copy->results;
        // Pairs targets and names by position, so both must keep the order in which the ticked
        // nodes were read.
        m_failed = doorcopy::failedDoors(targets, doorNames, all);
        const int stored = int(targets.size()) - m_failed.size();
        if (stored > 0)
            CuDAXClientLogManager::instance()->addLog(LogKind::CopyDoorParam, logText,
                                                      QStringLiteral("TK_AccessControlSet"));
        // The refusal code is shown only if every target was in a refused request; with several
        // codes it is the last one received. If some requests were accepted, the failed doors are
        // named instead.
        if (m_failed.isEmpty())
            ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ModifySuccess"), this, 1, 0);
        else if (copy->refusedTargets == int(targets.size()))
            ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_ModifyFailed") + QStringLiteral("(%1)").arg(copy->refused),
                                                    this, 2, 0);
        else
            ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_CopyFailedDoors") + m_failed.join(QStringLiteral(", ")),
                                                    this, 2, 0);
        // Emitted once for the whole copy, however many requests it took.
        Q_EMIT copyFinished(stored, m_failed.size());
    };
    // Each step covers the half-open range from..to. With a limit of 10, say, 23 targets would go
    // out as 0..10, 10..20 and 20..23.
    for (size_t from = 0; from < targets.size(); from += size_t(accessconfig::kMaxTargets)) {
        const size_t to = std::min(targets.size(), from + size_t(accessconfig::kMaxTargets));
        request.setConfigsDevice(std::vector<ST_MSGACConfigsDevice>(targets.begin() + long(from), targets.begin() + long(to)));
        ++copy->pending;
        manager->setAccessControlConfigs(
                request, this,
                [copy, from, to, finish](int code, const TelvarSetAccessControlConfigsResponseMessage &answer) {
                    if (code != 0) {
                        copy->refused = code;
                        copy->refusedTargets += int(to - from);
                    }
                    // The answer lists the request's doors in its order.
                    for (size_t i = 0; code == 0 && i < answer.configsDevice.size() && from + i < to; ++i)
                        copy->results[from + i] = answer.configsDevice[i];
                    // Answers may come in any order, as each writes only its own range; the one
                    // that brings the count to zero finishes the copy.
                    if (--copy->pending == 0)
                        finish();
                });
    }
}
