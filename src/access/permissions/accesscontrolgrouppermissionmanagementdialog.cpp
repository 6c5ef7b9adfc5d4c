/*
 * Edits one access group: its name, opening period, validity, number of openings, ban, and the
 * doors and persons ticked in two trees. openGroup starts several asynchronous loads that share a
 * count of pending steps, and stepDone fills the form when the last has ended, as ticks need
 * finished trees. collectGroupInfo reads the form back into the kind of record loadGroupInfo
 * shows, and both buttons pass through takeSendable first. Save sends the record to the server and
 * hands a summary to the manager, while upload just emits it.
 */
#include "access/permissions/accesscontrolgrouppermissionmanagementdialog.h"
#include "common/sunkenline.h"
#include "access/accessforms.h"

#include "access/accesslogkinds.h"
#include "access/dialogtitle.h"
#include "access/permissions/permissionrows.h"
#include "access/permissions/doorperiods.h"

#include "ai/kit/platformpersontree.h"
#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/zntreeviewsimplify.h"
#include "dm/devicerecords.h"
#include "message/accessgroupmessages.h"

#include <QtCore/QDateTime>
#include <QtGui/QIcon>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <set>

using accessform::tr_;
using accessform::named;

namespace {

// Format of the validity inside the group record, with hours from 00 to 23 as there is no AM/PM
// mark. The field on screen may look different, since initForm passes this through
// DateTimeFormat::chosen; parse and write the record with this constant, not with the display
// format.
const QString kTimeFormat = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// The tips text with a line break after about every 30 characters.
QString wrapTips(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    QString out;
    if (parts.size() == 1) {
        out = text;
        // Text without a space is cut by length. Each break already inserted shifts the rest by
        // one, hence the (i - 1): 65 characters give 2 breaks, put in at 30 and at 61, so the
        // lines hold 30, 30 and 5 characters.
        const int breaks = text.size() / 30;
        for (int i = 1; i <= breaks; ++i)
            out.insert(i * 30 + (i - 1), QLatin1Char('\n'));
        return out;
    }
    for (int i = 0; i < parts.size(); ++i) {
        out += parts[i];
        if (i + 1 < parts.size())
            out += out.size() >= 30 ? QStringLiteral("\n") : QStringLiteral(" ");
    }
    return out;
}

// A column of the editor: its caption, the "selected" label and count over
// a framed box that holds the column's tree.
struct ColumnNames
{
    // Object names, in the order in which the two calls in the constructor brace-initialise them;
    // reordering the members would compile and give the widgets each other's names.
    const char *column, *header, *caption, *select, *count, *box;
};

struct SelectionColumn
{
    QVBoxLayout *layout;
    QWidget *box;
    QVBoxLayout *boxLayout;
};

// The returned column has no parent yet and does not contain its box: the caller puts a tree into
// boxLayout, adds box to layout and then layout to the row. The three labels come back through the
// reference arguments, so the dialog's label members are set by this call.
SelectionColumn selectionColumn(QWidget *parent, const ColumnNames &n, QLabel *&caption, QLabel *&select, QLabel *&count)
{
    auto *column = named(new QVBoxLayout, n.column);
    auto *header = named(new QHBoxLayout, n.header);
    caption = named(new QLabel(parent), n.caption);
    select = named(new QLabel(parent), n.select);
    count = named(new QLabel(QStringLiteral("0"), parent), n.count);
    header->addWidget(caption);
    header->addStretch(1);
    header->addWidget(select);
    header->addWidget(count);
    column->addLayout(header);
    auto *box = named(new QWidget(parent), n.box);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(9, 9, 9, 9);
    return {column, box, boxLayout};
}

} // namespace

AccessControlGroupPermissionManagementDialog::AccessControlGroupPermissionManagementDialog(QWidget *parent)
    : ZNDialog(parent)
{
    setObjectName(QStringLiteral("AccessControlGroupPermissionManagementDialog"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    resize(875, 590);
    auto *outer = named(new QVBoxLayout(this), "verticalLayout_4");
    outer->setSpacing(12);
    QHBoxLayout *titleRow = access::dialogTitleRow(this, m_title, m_close);
    // dialogTitleRow hands back the title and the close button but not the icon, so the icon is
    // looked up by its object name; if no label has that name, the picture is skipped.
    if (auto *icon = findChild<QLabel *>(QStringLiteral("label_6")))
        icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    outer->addLayout(titleRow);

    auto *body = named(new QVBoxLayout, "verticalLayout_3");
    body->setSpacing(12);
    auto *grid = named(new QGridLayout, "gridLayout");
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(14);
    m_nameLabel = named(new QLabel(this), "labelAccessControlGroupName");
    m_name = named(new QLineEdit(this), "lineEditAccessControlGroupNameValue");
    m_periodLabel = named(new QLabel(this), "labelOpenDoorTimeQuantum");
    m_period = named(new QComboBox(this), "comboBoxOpenDoorTimeQuantumValue");
    m_validLabel = named(new QLabel(this), "labelValidTerm");
    m_valid = named(new QDateTimeEdit(this), "dateTimeEditValidTermValue");
    m_valid->setMinimumWidth(180);
    m_timesLabel = named(new QLabel(this), "labelOpenDoorTimes");
    m_times = named(new QComboBox(this), "comboBoxOpenDoorTimesValue");
    m_ban = named(new QCheckBox(this), "checkBoxNoOpenDoor");
    grid->addWidget(m_nameLabel, 0, 1);
    grid->addWidget(m_name, 0, 2);
    grid->addWidget(m_periodLabel, 1, 1);
    grid->addWidget(m_period, 1, 2);
    grid->addWidget(m_validLabel, 1, 4);
    grid->addWidget(m_valid, 1, 5);
    grid->addWidget(m_timesLabel, 2, 1);
    grid->addWidget(m_times, 2, 2);
    grid->addWidget(m_ban, 2, 4, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(5, 2);
    grid->setColumnStretch(6, 1);
    body->addLayout(grid, 1);
    body->addWidget(sunkenLine(this, "line"));

    auto *columns = named(new QHBoxLayout, "horizontalLayout_5");
    const SelectionColumn doors = selectionColumn(
            this, {"verticalLayout", "horizontalLayout_2", "labelDoor", "labelDoorSelect", "labelDoorSelectValue", "widgetDoor"},
            m_doorLabel, m_doorSelect, m_doorCount);
    m_doorTree = named(new ZNTreeView(doors.box), "treeViewDoor");
    doors.boxLayout->addWidget(m_doorTree);
    doors.layout->addWidget(doors.box, 1);
    columns->addLayout(doors.layout, 1);

    const SelectionColumn persons = selectionColumn(this, {"verticalLayout_2", "horizontalLayout_3", "labelPerson",
                                                           "labelPersonSelect", "labelPersonSelectValue", "widgetPerson"},
                                                    m_personLabel, m_personSelect, m_personCount);
    m_personTree = named(new PlatformPersonTree(persons.box), "treeViewPerson");
    // Sets how many rows Qt measures when it fits a section to its contents, so that the cost need
    // not grow with the whole person tree.
    m_personTree->tree()->header()->setResizeContentsPrecision(kNameFitRows);
    persons.boxLayout->addWidget(m_personTree, 1);
    m_line2 = sunkenLine(persons.box, "line_2");
    persons.boxLayout->addWidget(m_line2);
    m_lower = named(new QCheckBox(persons.box), "checkBoxIncludeSubordinate");
    persons.boxLayout->addWidget(m_lower);
    persons.layout->addWidget(persons.box, 1);
    columns->addLayout(persons.layout, 1);
    body->addLayout(columns, 2);
    outer->addLayout(body, 1);

    auto *bottom = named(new QHBoxLayout, "horizontalLayout_4");
    bottom->addStretch(1);
    m_tips = named(new QLabel(this), "labelTips");
    m_tips->setFixedSize(16, 16);
    m_upload = named(new QPushButton(this), "pushButtonUploadPermissions");
    m_upload->setMinimumWidth(100);
    m_save = named(new QPushButton(this), "pushButtonSave");
    m_save->setMinimumWidth(100);
    bottom->addWidget(m_tips);
    bottom->addWidget(m_upload);
    bottom->addWidget(m_save);
    outer->addLayout(bottom);

    connect(m_save, &QPushButton::clicked, this, &AccessControlGroupPermissionManagementDialog::on_pushButtonSave_clicked);
    connect(m_upload, &QPushButton::clicked, this,
            &AccessControlGroupPermissionManagementDialog::on_pushButtonUploadPermissions_clicked);
    connect(m_doorTree, &ZNTreeView::stateChangedItems, this, &AccessControlGroupPermissionManagementDialog::countDoors);
    connect(m_personTree->tree(), &ZNTreeViewSimplify::treeItemClicked, this,
            &AccessControlGroupPermissionManagementDialog::countPersons);
    // The person tree reports its end by this signal and not by a callback, so openGroup's person
    // step is counted here. With nothing pending, a rebuild of the tree changes neither the form
    // nor the buttons.
    connect(m_personTree, &PlatformPersonTree::built, this, [this] {
        if (m_pending > 0)
            stepDone();
    });
    // Has to follow the building above, because it styles the widgets and, through retranslateUi,
    // sets their texts.
    initForm();
    hide();
}

AccessControlGroupPermissionManagementDialog::~AccessControlGroupPermissionManagementDialog() = default;

void AccessControlGroupPermissionManagementDialog::initForm()
{
    // The box is hidden but still in use: loadGroupInfo ticks it from the record and
    // collectGroupInfo reads it, so a group's selectLowerLevel survives an edit although the user
    // cannot see it. A new group sends 0.
    m_lower->hide();
    m_line2->hide();
    AppStyleHelper::updateWidgetStyle(m_save, 1);
    AppStyleHelper::updateWidgetStyle(m_upload, 1);
    m_valid->setDisplayFormat(DateTimeFormat::chosen(kTimeFormat));
    // Qt pulls a value outside this range to the nearer bound, so the validity read from the field
    // lies within these years.
    m_valid->setDateTimeRange(QDateTime(QDate(2000, 1, 1), QTime(0, 0)), QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59)));
    // The picture drawn at 16 x 16 through the icon's own SVG engine.
    m_tips->setPixmap(QIcon(QStringLiteral(":/images/other_svg/svg_about.svg")).pixmap(16, 16));
    retranslateUi();
}

void AccessControlGroupPermissionManagementDialog::retranslateUi()
{
    m_title->setText(tr_("TK_AccessControlGroupPermissionManagement"));
    m_nameLabel->setText(tr_("TK_AccessControlGroupName"));
    m_periodLabel->setText(tr_("TK_OpenDoorTimeQuantum"));
    m_timesLabel->setText(tr_("TK_OpenDoorTimes"));
    m_validLabel->setText(tr_("TK_ValidTime"));
    m_ban->setText(tr_("TK_BanOpenDoor"));
    m_doorLabel->setText(tr_("TK_Door"));
    m_doorSelect->setText(tr_("TK_AlreadySelected") + QLatin1Char(':'));
    m_personSelect->setText(tr_("TK_AlreadySelected") + QLatin1Char(':'));
    m_personLabel->setText(tr_("TK_PassablePerson"));
    m_lower->setText(tr_("TK_SelectLowerLevel"));
    m_upload->setText(tr_("TK_UploadOpenDoorPermissions"));
    m_save->setText(tr_("TK_Save"));
    m_tips->setToolTip(wrapTips(tr_("TK_AccessControlGroupPermissionManagementDialogTips")));
    // Relabelled in place: the chosen number of openings stays.
    const int times = m_times->currentIndex();
    // clear() drops the current index, which is why it was read beforehand. The items' data equal
    // their index, 0 for no limit and then 1 up to kMaxOpenTimes, so index 3 means 3 openings
    // before and after a change of language. If nothing was chosen yet, index 0 is taken.
    m_times->clear();
    m_times->addItem(tr_("TK_NoLimit"), 0);
    for (int i = 1; i <= accessgroup::kMaxOpenTimes; ++i)
        m_times->addItem(QString::number(i), i);
    m_times->setCurrentIndex(times < 0 ? 0 : times);
}

// Negative ids all become -1, which Save later takes as a request to add a group. The dialog is
// shown at once with Save and Upload disabled, and its content follows as the loads end.
void AccessControlGroupPermissionManagementDialog::openGroup(int groupId)
{
    m_groupId = groupId < 0 ? -1 : groupId;
    // The callbacks that capture this number compare it with the current one. If group 3 is opened
    // and then group 5, the answers for group 3 hold a number one lower, so a late one neither
    // fills the form nor counts as a step of the new load.
    const int generation = ++m_generation;
    m_hasLoaded = false;
    m_loadFailed = false;
    m_loadedInfo = ST_MSGACGroupInfo();
    // The door tree (after the summaries), the person tree, the periods and
    // the group itself.
    m_pending = m_groupId >= 0 ? 4 : 3;
    // The count is set before anything is asked, so an answer that comes at once, from data
    // already known, is counted too.
    m_save->setEnabled(false);
    m_upload->setEnabled(false);
    m_name->clear();
    m_doorTree->clearItemData();
    m_period->clear();
    // The first of two resets: it removes what the last group left in the form while new data is
    // on its way. stepDone resets again when the trees have been rebuilt.
    resetForm();
    auto *manager = DAXClientAccessControlManager::instance();
    manager->whenGroupSummariesKnown(this, [this, generation] {
        if (generation != m_generation)
            return;
        // Built only now because initDevTree reads the group summaries to leave out doors that are
        // taken; without them it would offer those doors as well.
        initDevTree();
        stepDone();
    });
    m_personTree->reload(false);
    doorperiods::whenKnown(this, [this, generation](const std::vector<doorperiods::Period> &periods) {
        if (generation != m_generation)
            return;
        m_period->clear();
        for (const auto &p : periods)
            m_period->addItem(p.second, p.first);
        // An empty list leaves the box at -1, which collectGroupInfo turns into an unset period
        // and takeSendable refuses.
        m_period->setCurrentIndex(m_period->count() > 0 ? 0 : -1);
        stepDone();
    });
    if (m_groupId >= 0) {
        TelvarGetAccessControlGroupInfoRequestMessage request;
        request.setVecGroupIDList({m_groupId});
        manager->getAccessControlGroupInfo(
                request, this,
                [this, generation](int code, const TelvarGetAccessControlGroupInfoResponseMessage &answer) {
                    if (generation != m_generation)
                        return;
                    if (code != 0) {
                        // A failure still ends its step below, or the count would never reach 0
                        // and the buttons would stay disabled. m_loadedInfo then remains the blank
                        // record set above, as it does when the answer lists no group.
                        m_loadFailed = true;
                        ZNMessageBoxFlowDownWidget::showMessage(
                                tr_("TK_GetFailed") + QStringLiteral("(%1)").arg(code), this, 2, 0);
                    } else if (!answer.get_groupList().empty()) {
                        m_loadedInfo = answer.get_groupList().front();
                    }
                    m_hasLoaded = true;
                    stepDone();
                });
    }
    showZNDialog();
}

// Counts one finished load and acts on the last alone: with 4 pending, three calls return at the
// test and the fourth brings the count to 0 and goes on. A call with nothing pending returns too,
// so the count cannot fall below 0.
void AccessControlGroupPermissionManagementDialog::stepDone()
{
    if (m_pending <= 0 || --m_pending > 0)
        return;
    // The reset unticks all nodes, so it must come before loadGroupInfo, which ticks those of the
    // group. A new group keeps the blank form.
    resetForm();
    if (m_groupId >= 0 && m_hasLoaded)
        loadGroupInfo(m_loadedInfo);
    m_save->setEnabled(true);
    m_upload->setEnabled(true);
    Q_EMIT loaded();
}

void AccessControlGroupPermissionManagementDialog::initDevTree()
{
    m_doorTree->clearItemData();
    m_doorTree->showToolTip(true);
    m_doorTree->setCheckable(true);
    // The doors of the other groups are not offered.
    std::set<std::string> used;
    for (const ST_MSGACGroupSummary &s : DAXClientAccessControlManager::instance()->getAllAccessControlGroupSummary()) {
        // The group being edited does not add to the used doors; otherwise its own doors would be
        // missing from the tree, could not be ticked, and would be dropped at the next save.
        if (s.get_groupId() == m_groupId)
            continue;
        used.insert(s.get_doorUidList().begin(), s.get_doorUidList().end());
    }
    DeviceTreeNodes::addOrgaNodesToTreeView(m_doorTree);
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, 19);
    QVector<NODE> built;
    DeviceTreeNodes::organizeDevicesNodes(built, devices, SessionDevices::getCurUserChannels(), 1, false, 1);
    QVector<NODE> kept;
    for (NODE node : qAsConst(built)) {
        node.checked = false;
        // Nodes that are not doors give an empty uid and stay, so a device remains in the tree
        // even when all its doors belong to other groups.
        const std::string uid = permissionrows::doorUidOfNode(node);
        if (!uid.empty() && used.count(uid))
            continue;
        kept.append(node);
    }
    if (!kept.isEmpty())
        m_doorTree->addNode(kept);
    m_doorTree->setDropFlag(false);
    m_doorTree->setSelectedRowsFlag(false);
    m_doorTree->expandAll();
}

// Gives the fields their starting values and unticks both trees. The nodes themselves stay: they
// are read out, marked unchecked and written back. Both counts are set to 0 directly, without
// counting.
void AccessControlGroupPermissionManagementDialog::resetForm()
{
    m_name->clear();
    m_period->setCurrentIndex(m_period->count() > 0 ? 0 : -1);
    m_valid->setDateTime(QDateTime::fromString(QString::fromLatin1(accessgroup::kDefaultValidity), kTimeFormat));
    m_times->setCurrentIndex(0);
    m_ban->setChecked(false);
    m_lower->setChecked(false);
    m_doorTree->setChecked({});
    QVector<NODE> all;
    m_doorTree->getAllItemData(all);
    for (NODE &n : all)
        n.checked = false;
    m_doorTree->updateItemCheckData(all);
    QVector<NODE> persons;
    m_personTree->tree()->getAllItemData(persons);
    for (NODE &n : persons)
        n.checked = false;
    m_personTree->tree()->updateNode(persons);
    m_doorCount->setText(QStringLiteral("0"));
    m_personCount->setText(QStringLiteral("0"));
}

// Relies on resetForm having run, because it only adds ticks and leaves the other nodes as they
// are. The period list and both trees must already be filled, since values are found by item data
// and by node uid.
void AccessControlGroupPermissionManagementDialog::loadGroupInfo(const ST_MSGACGroupInfo &info)
{
    m_name->setText(QString::fromStdString(info.get_groupName()));
    // findData gives -1 for a period that is not in the list; the box is then blank, and
    // takeSendable refuses the form until a period is chosen.
    m_period->setCurrentIndex(m_period->findData(info.get_openDoorTimeId()));
    m_times->setCurrentIndex(m_times->findData(info.get_openDoorTimes()));
    const QDateTime valid = QDateTime::fromString(QString::fromStdString(info.get_validTime()), kTimeFormat);
    // An empty or unreadable time leaves the default validity that resetForm has set.
    if (valid.isValid())
        m_valid->setDateTime(valid);
    m_ban->setChecked(info.get_banOpenDoor() == 1);
    m_lower->setChecked(info.get_selectLowerLevel() == 1);
    const std::set<std::string> doors(info.get_doorUidList().begin(), info.get_doorUidList().end());
    QVector<NODE> all;
    m_doorTree->getAllItemData(all);
    QVector<NODE> ticked;
    for (NODE n : qAsConst(all)) {
        const std::string uid = permissionrows::doorUidOfNode(n);
        if (!uid.empty() && doors.count(uid)) {
            n.checked = true;
            ticked.append(n);
        }
    }
    m_doorTree->setChecked(ticked);
    countDoors();
    // A library taken whole ticks itself and its persons (not the libraries
    // under it); chosen persons tick themselves.
    QVector<NODE> nodes;
    m_personTree->tree()->getAllItemData(nodes);
    QVector<NODE> chosen;
    for (NODE n : qAsConst(nodes)) {
        // A uid is a library code, or a library code and a person number joined by #; the code is
        // turned into the id that keys the map. Say the map holds 5 with an empty list and 7 with
        // person 12, under codes A and B: A and A#3 are ticked, B#12 is ticked, B and B#13 are
        // not. Uids of more than two parts are passed over.
        const QStringList parts = n.uid.split(QLatin1Char('#'));
        const int library = m_personTree->groupIdByCode(parts.front());
        const auto entry = info.get_personGroupMap().find(library);
        if (entry == info.get_personGroupMap().end() || parts.size() > 2)
            continue;
        const bool whole = entry->second.empty();
        if ((parts.size() == 1 && whole)
            || (parts.size() == 2
                && (whole || std::find(entry->second.begin(), entry->second.end(), parts.back().toInt()) != entry->second.end()))) {
            n.checked = true;
            chosen.append(n);
        }
    }
    m_personTree->tree()->updateNode(chosen);
    countPersons();
}

// Reads the form as it stands and refuses nothing; the checks are made in takeSendable.
ST_MSGACGroupInfo AccessControlGroupPermissionManagementDialog::collectGroupInfo() const
{
    ST_MSGACGroupInfo info;
    if (m_groupId > 0)
        info.groupId = m_groupId;
    info.groupName = m_name->text().toStdString();
    // No period chosen stays unset: the server refuses it rather than take 0.
    info.openDoorTimeId = m_period->currentIndex() >= 0 ? m_period->currentData().toInt() : telvar::kUnsetInt;
    info.openDoorTimes = m_times->currentIndex() >= 0 ? m_times->currentData().toInt() : 0;
    info.validTime = m_valid->dateTime().toString(kTimeFormat).toStdString();
    info.banOpenDoor = m_ban->isChecked() ? 1 : 0;
    // Ticked nodes that are not doors are passed over, and a uid met twice goes in once, at the
    // place where it was first met.
    for (const NODE &node : m_doorTree->getItemDataChecked()) {
        const std::string uid = permissionrows::doorUidOfNode(node);
        if (!uid.empty() && std::find(info.doorUidList.begin(), info.doorUidList.end(), uid) == info.doorUidList.end())
            info.doorUidList.push_back(uid);
    }
    QVector<NODE> checked;
    m_personTree->tree()->getItemDataChecked(checked);
    // The tree's nodes carry library codes while the record is keyed by library id, so the
    // conversion is given the person tree's lookup.
    info.personGroupMap = permissionrows::personGroupMapOf(
            checked, [this](const QString &code) { return m_personTree->groupIdByCode(code); });
    info.selectLowerLevel = m_lower->isChecked() ? 1 : 0;
    return info;
}

// Each ticked node adds 1 if it has a door uid and 0 if not, so a ticked device with 4 ticked
// doors counts as 4. Save reads this label for its summary, so the label has to follow each change
// of the ticks.
void AccessControlGroupPermissionManagementDialog::countDoors()
{
    int n = 0;
    for (const NODE &node : m_doorTree->getItemDataChecked())
        n += !permissionrows::doorUidOfNode(node).empty();
    m_doorCount->setText(QString::number(n));
}

// Runs on a click in the person tree and after loadGroupInfo has set the ticks. Like the door
// count, the label is the source of the number that Save puts into the summary.
void AccessControlGroupPermissionManagementDialog::countPersons()
{
    QVector<NODE> checked;
    m_personTree->tree()->getItemDataChecked(checked);
    m_personCount->setText(QString::number(permissionrows::personCountOf(checked)));
}

void AccessControlGroupPermissionManagementDialog::showRefusal(const QString &key)
{
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate(key), this, 2, 0);
}

// Fills info from the form and returns true if it may be sent. refusalOf returns the text key of
// its objection, or an empty string for none; Save and Upload each pass their own rule. While a
// load is running it returns false without a tip and leaves info untouched. After a refusal info
// is filled but must not be used.
bool AccessControlGroupPermissionManagementDialog::takeSendable(QString (*refusalOf)(const ST_MSGACGroupInfo &),
                                                                ST_MSGACGroupInfo &info)
{
    if (isLoading())
        return false;
    info = collectGroupInfo();
    QString refusal = refusalOf(info);
    // Tested after the caller's rule, so an objection from that rule is the one shown; a missing
    // period is named only when the rest is in order.
    if (refusal.isEmpty() && info.get_openDoorTimeId() == telvar::kUnsetInt)
        refusal = QStringLiteral("TK_OpenDoorTimeQuantumNotChosen");
    if (refusal.isEmpty())
        return true;
    showRefusal(refusal);
    return false;
}

void AccessControlGroupPermissionManagementDialog::on_pushButtonSave_clicked()
{
    ST_MSGACGroupInfo info;
    if (!takeSendable(permissionrows::saveRefusal, info))
        return;
    ST_MSGACGroupSummary summary;
    summary.groupName = info.get_groupName();
    summary.doorCount = m_doorCount->text().toInt();
    summary.personCount = m_personCount->text().toInt();
    summary.openDoorTimeId = info.get_openDoorTimeId();
    summary.openDoorTimes = info.get_openDoorTimes();
    summary.doorUidList = info.get_doorUidList();
    // Both buttons stay disabled until the answer, so a second click cannot send the same group
    // twice. finish enables them again, whether the request failed or not.
    m_save->setEnabled(false);
    m_upload->setEnabled(false);
    const QString name = QString::fromStdString(info.get_groupName());
    auto *manager = DAXClientAccessControlManager::instance();
    // Shared ending of the add and the change request. On an error code it shows the failure with
    // the code and leaves the dialog open with the user's input; otherwise it logs the action,
    // updates the manager and closes. It captures by value because it runs after this method has
    // returned.
    const auto finish = [this, manager, name](int code, const char *failure, const char *success,
                                              ST_MSGACGroupSummary s, bool adding) {
        m_save->setEnabled(true);
        m_upload->setEnabled(true);
        if (code != 0) {
            ZNMessageBoxFlowDownWidget::showMessage(tr_(failure) + QStringLiteral("(%1)").arg(code), this, 2, 0);
            return;
        }
        // Shown on the parent where there is one, because this dialog closes a few lines further
        // down.
        ZNMessageBoxFlowDownWidget::showMessage(tr_(success), parentWidget() ? parentWidget() : this, 1, 0);
        CuDAXClientLogManager::instance()->addLog(adding ? LogKind::AddAccessGroup : LogKind::ChangeAccessGroup, name,
                                                  QStringLiteral("TK_AccessControlSet"));
        // The manager gets the summary before the signal goes out, so a slot that reads the groups
        // from the manager is called after that update. initDevTree also takes the used doors from
        // the manager's summaries.
        if (adding)
            manager->addAccessControlGroup(s);
        else
            manager->modifyAccessControlGroup(s);
        Q_EMIT sig_savePermission();
        close();
    };
    if (m_groupId < 0) {
        TelvarAddAccessControlGroupInfoRequestMessage request;
        request.setACGroupInfo(info);
        request.setSaveMode(accessgroup::SaveOnly);
        manager->addAccessControlGroupInfo(
                request, this, [finish, summary](int code, const TelvarAddAccessControlGroupInfoResponseMessage &a) {
                    // The id of a new group is known only from this answer. The captured summary
                    // is const inside the lambda, so a copy receives the id.
                    ST_MSGACGroupSummary s = summary;
                    s.groupId = a.get_groupId();
                    finish(code, "TK_SaveFailed", "TK_AddSuccess", s, true);
                });
    } else {
        TelvarSetAccessControlGroupInfoRequestMessage request;
        ST_MSGACGroupInfo changed = info;
        // Names the group to be changed. The summary below needs the same id, as it goes to
        // modifyAccessControlGroup.
        changed.groupId = m_groupId;
        request.setACGroupInfo(changed);
        request.setSaveMode(accessgroup::SaveOnly);
        ST_MSGACGroupSummary s = summary;
        s.groupId = m_groupId;
        manager->setAccessControlGroupInfo(request, this,
                                           [finish, s](int code, const TelvarSetAccessControlGroupInfoResponseMessage &) {
                                               finish(code, "TK_ModifyFailed", "TK_ModifySuccess", s, false);
                                           });
    }
}

void AccessControlGroupPermissionManagementDialog::on_pushButtonUploadPermissions_clicked()
{
    ST_MSGACGroupInfo info;
    if (!takeSendable(permissionrows::uploadRefusal, info))
        return;
    // This slot neither sends nor saves anything, and it does not close the dialog: the checked
    // record goes to whatever is connected to the signal.
    Q_EMIT sig_uploadPermission(info);
}
