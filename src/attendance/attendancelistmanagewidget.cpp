/*
 * Moves persons between a tree of everyone on the left and a tree of one group's members on the
 * right, and sends the right tree's ids on save. setAttendanceGroupInfo resets the state and
 * queues slot_updateTreeView, which starts reading the persons and the groups' member lists
 * together. When the last list is in, membersRead hands the marking to the person tree's worker,
 * and fillTrees shows the result once the tree reports that it is built. m_generation drops
 * answers of an earlier opening, and m_groupsPending counts the lists still awaited. Until save,
 * the arrow buttons change the two trees only.
 */
#include "attendance/attendancelistmanagewidget.h"

#include "ai/kit/platformpersontree.h"
#include "attendance/attendanceforms.h"
#include "attendance/attendancelogkinds.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"
#include "dm/attendancerecords.h"
#include "message/attendancemessages.h"

#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>


namespace {

const QString kModule = QStringLiteral("TK_AttendanceConfig");

// A tree can hold nodes of other types too, while counts and saved ids must come from person nodes
// alone. The order is kept, and an empty input gives an empty result.
QVector<NODE> persons(const QVector<NODE> &nodes)
{
    QVector<NODE> out;
    for (const NODE &n : nodes) {
        if (n.type == NodeTypePerson)
            out.push_back(n);
    }
    return out;
}

} // namespace

// This group's members among the persons read, as items of the member tree,
// and the number of persons; made on the person tree's worker.
struct AttendanceListManageWidget::Members
{
    ZNDetachedItems items;
    // Persons of this group that were found among those read; a member id with no matching person
    // adds nothing.
    int count = 0;
    int persons = 0;
};

AttendanceListManageWidget::AttendanceListManageWidget(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("AttendanceListManageWidget"));
    resize(657, 500);
    auto *root = new QVBoxLayout(this);
    QLabel *logo = nullptr;
    auto *title = attendanceform::titleBar(this, logo, "logoLabel", titleLabel, "titleLabel", pushButtonClose);
    title->setSpacing(1);
    title->setContentsMargins(-1, 5, -1, 1);
    logo->setMinimumSize(30, 30);
    logo->setStyleSheet(QStringLiteral("image: url(:/images/home/common/common_16/attendance_list_16.png);"));
    titleLabel->setMaximumHeight(40);
    root->addLayout(title);
    auto *nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(15, 0, 0, 0);
    nameLabel = namedChild<QLabel>(this, "nameLabel");
    attendanceGroupNameText = namedChild<QLabel>(this, "attendanceGroupNameText");
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(attendanceGroupNameText);
    nameRow->addStretch();
    root->addLayout(nameRow);

    auto *grid = new QGridLayout;
    grid->setContentsMargins(15, -1, 15, -1);
    auto *left = namedChild<QWidget>(this, "faceLibwidget");
    auto *leftLayout = new QVBoxLayout(left);
    auto *leftHead = new QHBoxLayout;
    faceLibCheckBox = namedChild<QCheckBox>(left, "faceLibCheckBox");
    personNumLabel = namedChild<QLabel>(left, "personNumLabel");
    leftHead->addWidget(faceLibCheckBox);
    leftHead->addStretch();
    leftHead->addWidget(personNumLabel);
    leftLayout->addLayout(leftHead);
    leftLayout->addWidget(attendanceform::sunkenLine(left, "line", 1));
    m_persons = namedChild<PlatformPersonTree>(left, "treeView");
    leftLayout->addWidget(m_persons, 1);
    auto *arrows = new QVBoxLayout;
    pushButtonAddAttendance = namedChild<QPushButton>(this, "pushButtonAddAttendance");
    pushButtonSubAttendance = namedChild<QPushButton>(this, "pushButtonSubAttendance");
    pushButtonAddAttendance->setMinimumSize(60, 30);
    pushButtonSubAttendance->setMinimumSize(60, 30);
    // The disabled look is the icon's own (no pictures of their own here).
    pushButtonAddAttendance->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/right_16.png")));
    pushButtonSubAttendance->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/left_16.png")));
    arrows->addStretch();
    arrows->addWidget(pushButtonAddAttendance);
    arrows->addWidget(pushButtonSubAttendance);
    arrows->addStretch();
    auto *right = namedChild<QWidget>(this, "attendanceGroupwidget");
    auto *rightLayout = new QVBoxLayout(right);
    auto *rightHead = new QHBoxLayout;
    attendanceGroupCheckBox = namedChild<QCheckBox>(right, "attendanceGroupCheckBox");
    attendanceNumabel = namedChild<QLabel>(right, "attendanceNumabel");
    rightHead->addWidget(attendanceGroupCheckBox);
    rightHead->addStretch();
    rightHead->addWidget(attendanceNumabel);
    rightLayout->addLayout(rightHead);
    rightLayout->addWidget(attendanceform::sunkenLine(right, "line_2", 1));
    treeViewAttendanceGroup = namedChild<ZNTreeViewSimplify>(right, "treeViewAttendanceGroup");
    rightLayout->addWidget(treeViewAttendanceGroup, 1);
    grid->addWidget(left, 0, 0);
    grid->addLayout(arrows, 0, 1);
    grid->addWidget(right, 0, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    root->addLayout(grid, 1);
    auto *buttons = attendanceform::okCancelRow(this, savePushButton, "savePushButton", cancelPushButton);
    buttons->setContentsMargins(15, -1, 15, -1);
    root->addLayout(buttons);

    connect(pushButtonAddAttendance, &QPushButton::clicked, this,
            &AttendanceListManageWidget::on_pushButtonAddAttendance_clicked);
    connect(pushButtonSubAttendance, &QPushButton::clicked, this,
            &AttendanceListManageWidget::on_pushButtonSubAttendance_clicked);
    connect(savePushButton, &QPushButton::clicked, this, &AttendanceListManageWidget::on_savePushButton_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    connect(faceLibCheckBox, &QCheckBox::clicked, this, &AttendanceListManageWidget::on_faceLibCheckBox_clicked);
    connect(attendanceGroupCheckBox, &QCheckBox::clicked, this,
            &AttendanceListManageWidget::on_attendanceGroupCheckBox_clicked);
    connect(m_persons, &PlatformPersonTree::built, this, [this] {
        // A build of the tree's own (when it is first shown) fills nothing:
        // only the one the load asked for.
        if (!m_loading)
            return;
        // membersRead calls fillTrees too, and fillTrees does nothing until both the tree and the
        // member lists are ready.
        m_treeBuilt = true;
        fillTrees();
    });
    connect(libraryTree(), &ZNTreeViewSimplify::treeItemClicked, this, &AttendanceListManageWidget::slot_treeItemClicked);
    connect(treeViewAttendanceGroup, &ZNTreeViewSimplify::treeItemClicked, this,
            &AttendanceListManageWidget::slot_treeItemClicked);
    initForm();
}

AttendanceListManageWidget::~AttendanceListManageWidget() = default;

ZNTreeViewSimplify *AttendanceListManageWidget::libraryTree() const
{
    return m_persons->tree();
}

void AttendanceListManageWidget::initForm()
{
    // Every person is read at each opening: ten pages of a thousand cost
    // the dialog a tenth of the requests and answers of a hundred pages.
    m_persons->setPageSize(PlatformPersonTree::kMaxPageSize);
    // The dialog loads the tree at each opening; a build of its own when
    // shown would read everything twice.
    m_persons->setBuildOnShow(false);
    libraryTree()->showToolTip(false);
    libraryTree()->setLinkageCheck(true);
    // Every row is one line of text: the views place a row by its number
    // rather than summing the heights of the thousands above it at each
    // tick and greying.
    libraryTree()->setUniformRowHeights(true);
    treeViewAttendanceGroup->setUniformRowHeights(true);
    // Fitting the names column measures the rows in view and a hundred
    // around them (the view's default lays out a thousand names at each
    // fill and expansion); a longer name further down still fits when its
    // branch is opened or clicked.
    libraryTree()->header()->setResizeContentsPrecision(100);
    treeViewAttendanceGroup->header()->setResizeContentsPrecision(100);
    treeViewAttendanceGroup->clearItemData();
    treeViewAttendanceGroup->setCheckable(true);
    treeViewAttendanceGroup->setLinkageCheck(true);
    personNumLabel->setText(QStringLiteral("0/0"));
    attendanceNumabel->setText(QStringLiteral("0/0"));
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(savePushButton, 1);
    AppStyleHelper::updateWidgetStyle(cancelPushButton, 1);
    // The two lines have no member of their own, so these names must match the ones given to
    // sunkenLine in the constructor, and initForm can run only after they are made.
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line")), 14);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line_2")), 14);
    setButtonsEnabled(false);
}

void AttendanceListManageWidget::retranslateUi()
{
    nameLabel->setText(AppLanguageTr::translate("TK_AttendanceGroup") + QLatin1Char(':'));
    titleLabel->setText(AppLanguageTr::translate("TK_PersonListManage"));
    faceLibCheckBox->setText(AppLanguageTr::translate("TK_FaceLib"));
    savePushButton->setText(AppLanguageTr::translate("TK_Save"));
    cancelPushButton->setText(AppLanguageTr::translate("TK_Cancel"));
}

void AttendanceListManageWidget::shortcutEnter()
{
    // The button's state is the guard: the shortcut does nothing during a load, after a failed
    // member list or while a save awaits its answer.
    if (savePushButton->isEnabled())
        on_savePushButton_clicked();
}

void AttendanceListManageWidget::shortcutClose()
{
    close();
}

// The argument governs the save button alone, and a failed member list overrides it. The arrows go
// off either way, because right after a load nothing is chosen for moving; refreshLibraryCount and
// refreshMemberCount switch them on once something is ticked.
void AttendanceListManageWidget::setButtonsEnabled(bool on)
{
    savePushButton->setEnabled(on && !m_memberLoadFailed);
    pushButtonAddAttendance->setEnabled(false);
    pushButtonSubAttendance->setEnabled(false);
}

// To be called for each opening, as it starts a fresh load even for the same group. The old
// members are removed at once, so they are not shown under the new name.
void AttendanceListManageWidget::setAttendanceGroupInfo(const QString &name, int id)
{
    m_name = name;
    m_groupId = id;
    attendanceGroupCheckBox->setText(name);
    attendanceGroupNameText->setText(name);
    treeViewAttendanceGroup->clearItemData();
    // Answers still on their way carry the older number and are dropped: a load begun as 4 finds 5
    // here and returns.
    ++m_generation;
    m_loaded = false;
    m_loading = false;
    m_treeBuilt = false;
    m_groupsPending = 1;
    m_memberLoadFailed = false;
    setButtonsEnabled(false);
    // Started once the caller's pass ends (the dialog is shown by then): the
    // answers come later, so nothing is gained by waiting longer.
    QTimer::singleShot(0, this, &AttendanceListManageWidget::slot_updateTreeView);
}

void AttendanceListManageWidget::slot_updateTreeView()
{
    const int generation = m_generation;
    m_treeBuilt = false;
    m_loading = true;
    m_memberOf.clear();
    // A worker still busy with an earlier load keeps its own reference, so letting go here does
    // not free what it writes to.
    m_members.reset();
    // Until the groups are known, their member lists count as one pending.
    m_groupsPending = 1;
    // The persons are read meanwhile; they are placed once every member
    // list has come (or failed).
    m_persons->hold();
    m_persons->reload(false);
    auto *manager = DAXClientAttendanceManager::instance();
    manager->initAttendanceGroup(this, [this, generation, manager] {
        if (generation != m_generation)
            return;
        const std::vector<TelvarAttendanceGroup> groups = manager->getAttendanceGroupList();
        // Replaces the placeholder 1 by the real number, before a member list is asked for. With 3
        // groups membersRead is called three times and passes its check on the third; with no
        // groups there is no answer to wait for, so it is called directly.
        m_groupsPending = int(groups.size());
        if (groups.empty())
            membersRead();
        for (const TelvarAttendanceGroup &g : groups) {
            const int groupId = g.get_id();
            manager->getAllPersoInfoByAttendanceGroupID(
                    groupId, this,
                    [this, generation, groupId](std::vector<ST_MSGAttendanceArchive> &members) {
                        if (generation != m_generation)
                            return;
                        // One group is kept per person: if two lists name the same id, the answer
                        // that comes later wins.
                        for (const ST_MSGAttendanceArchive &m : members)
                            m_memberOf[m.get_archive_id()] = groupId;
                        --m_groupsPending;
                        membersRead();
                    },
                    [this, generation](const ClientRequestError &error) {
                        if (generation != m_generation)
                            return;
                        // One failed list, even another group's, blocks saving for this load: its
                        // persons would look free on the left, or be absent from the right tree,
                        // which is sent whole. It still counts as answered, so the trees are
                        // filled all the same.
                        m_memberLoadFailed = true;
                        setTips(AppLanguageTr::translate("TK_GetAttendancePersonInfoFailed") + error.text(), 2);
                        --m_groupsPending;
                        membersRead();
                    });
        }
    });
}

void AttendanceListManageWidget::membersRead()
{
    if (m_groupsPending > 0)
        return;
    // The persons are placed now, or at the end of their reading, with the
    // members' ticks and greying set on their nodes before they become
    // items (set on ten thousand placed items, each change is a notice the
    // views handle one by one). That work, and the making of both trees'
    // items, is the person tree's worker's: it holds the member lists and
    // its results alone.
    auto members = std::make_shared<Members>();
    // Shared by the worker's closure and this dialog: the worker writes into it, and fillTrees
    // takes the result once the tree is built.
    m_members = members;
    const ZNStandardItemModelSimp::ItemOptions options = treeViewAttendanceGroup->treeModel()->itemOptions();
    m_persons->releaseToWorker([memberOf = std::move(m_memberOf), groupId = m_groupId, options,
                                members](QVector<NODE> &persons) {
        QVector<NODE> copies;
        copies.reserve(int(memberOf.size()));
        for (NODE &n : persons) {
            const auto it = memberOf.find(n.id);
            if (it == memberOf.end())
                continue;
            // Anyone in a group is greyed on the left, and this group's own members are ticked as
            // well. With group 3 open, person 7 in group 3 becomes ticked and greyed and is copied
            // to the right, person 8 in group 5 is only greyed, and person 9 in no group stays as
            // read.
            n.checked = it->second == groupId;
            n.enabled = false;
            if (n.checked) {
                // The copy starts unticked and enabled, since a tick on the right means chosen for
                // removal.
                NODE copy = n;
                copy.checked = false;
                copy.enabled = true;
                copies.push_back(std::move(copy));
            }
        }
        members->persons = persons.size();
        members->count = copies.size();
        ZNStandardItemModelSimp::makeDetachedItems(copies, options, members->items);
    });
    // A moved-from container has no promised content; clearing it makes it empty for certain.
    m_memberOf.clear();
    // Has an effect only if the tree was built already; otherwise the built handler makes the call
    // that fills.
    fillTrees();
}

// m_members exists as soon as membersRead creates it, while the worker may still be writing, so
// m_treeBuilt is what shows that it can be read. m_loaded limits the filling to once per load.
void AttendanceListManageWidget::fillTrees()
{
    if (!m_treeBuilt || m_groupsPending > 0 || m_loaded || !m_members)
        return;
    libraryTree()->setDropFlag(true);
    libraryTree()->setSelectedRowsFlag(false);
    treeViewAttendanceGroup->treeModel()->adoptItems(m_members->items);
    // With 3 members among 40 persons the labels start as 3/40 and 0/3.
    personNumLabel->setText(QStringLiteral("%1/%2").arg(m_members->count).arg(m_members->persons));
    attendanceNumabel->setText(QStringLiteral("0/%1").arg(m_members->count));
    m_members.reset();
    m_loaded = true;
    m_loading = false;
    setButtonsEnabled(true);
    Q_EMIT treesLoaded();
}

// Only persons count, so a ticked branch does not raise the numbers: 2 of 5 persons ticked gives
// 2/5 and turns the remove arrow on. setChecked does not emit clicked, so the select-all handler
// is not entered again from here.
void AttendanceListManageWidget::refreshMemberCount()
{
    QVector<NODE> all;
    QVector<NODE> checked;
    treeViewAttendanceGroup->getAllItemData(all);
    treeViewAttendanceGroup->getItemDataChecked(checked);
    const int total = persons(all).size();
    const int ticked = persons(checked).size();
    attendanceNumabel->setText(QStringLiteral("%1/%2").arg(ticked).arg(total));
    pushButtonSubAttendance->setEnabled(ticked > 0);
    if (ticked > 0 && ticked == total)
        attendanceGroupCheckBox->setChecked(true);
    else if (ticked == 0)
        attendanceGroupCheckBox->setChecked(false);
}

void AttendanceListManageWidget::refreshLibraryCount()
{
    QVector<NODE> all;
    QVector<NODE> checked;
    libraryTree()->getAllItemData(all);
    libraryTree()->getItemDataChecked(checked);
    int ticked = 0;
    // Greyed persons cannot be moved, so their ticks are left out: 3 greyed members and 2 new
    // ticks among 40 persons give 2/40.
    for (const NODE &n : persons(checked))
        ticked += n.enabled ? 1 : 0;
    const int total = persons(all).size();
    personNumLabel->setText(QStringLiteral("%1/%2").arg(ticked).arg(total));
    pushButtonAddAttendance->setEnabled(ticked > 0);
    faceLibCheckBox->setChecked(ticked > 0 && ticked == total);
}

// Clicks on greyed nodes, or before the load has finished, change no count. This must be reached
// through a signal: called directly, sender() is null and the left tree is assumed.
void AttendanceListManageWidget::slot_treeItemClicked(Node node)
{
    if (!node.enabled || !m_loaded)
        return;
    if (sender() == treeViewAttendanceGroup)
        refreshMemberCount();
    else
        refreshLibraryCount();
}

// Branches get the tick too, as node types are not told apart here. Greyed nodes are passed over,
// because their tick marks membership and not a choice.
void AttendanceListManageWidget::on_faceLibCheckBox_clicked(bool state)
{
    QVector<NODE> all;
    libraryTree()->getAllItemData(all);
    QVector<NODE> enabled;
    for (NODE n : all) {
        if (!n.enabled)
            continue;
        n.checked = state;
        enabled.push_back(n);
    }
    libraryTree()->updateNode(enabled);
    refreshLibraryCount();
}

// There is no check for greyed nodes as on the left, because persons enter this tree enabled. In
// an empty group refreshMemberCount takes the box's tick off again.
void AttendanceListManageWidget::on_attendanceGroupCheckBox_clicked(bool state)
{
    QVector<NODE> all;
    treeViewAttendanceGroup->getAllItemData(all);
    for (NODE &n : all)
        n.checked = state;
    treeViewAttendanceGroup->updateNode(all);
    refreshMemberCount();
}

// The person stays on the left, greyed, and a copy goes to the right. Greying also keeps the same
// person from being added twice, since the loop passes over disabled nodes: with 4 and 5 ticked
// and 4 already a member, only 5 is copied.
void AttendanceListManageWidget::on_pushButtonAddAttendance_clicked()
{
    QVector<NODE> checked;
    libraryTree()->getItemDataChecked(checked);
    QVector<NODE> moves;
    QVector<NODE> greyed;
    for (NODE n : persons(checked)) {
        if (!n.enabled)
            continue;
        NODE copy = n;
        copy.checked = false;
        copy.enabled = true;
        moves.push_back(copy);
        n.enabled = false;
        greyed.push_back(n);
    }
    if (!moves.isEmpty())
        treeViewAttendanceGroup->appendItemData(moves, true);
    libraryTree()->updateNodeEnable(greyed);
    pushButtonAddAttendance->setEnabled(false);
    faceLibCheckBox->setChecked(false);
    refreshMemberCount();
}

void AttendanceListManageWidget::on_pushButtonSubAttendance_clicked()
{
    QVector<NODE> checked;
    treeViewAttendanceGroup->getItemDataChecked(checked);
    const QVector<NODE> leaving = persons(checked);
    // Changing the nodes below detaches this copy, so leaving keeps them as the right tree
    // returned them, for removeNode.
    QVector<NODE> back = leaving;
    for (NODE &n : back) {
        n.checked = false;
        n.enabled = true;
    }
    libraryTree()->updateNode(back);
    libraryTree()->updateNodeEnable(back);
    treeViewAttendanceGroup->removeNode(leaving);
    pushButtonSubAttendance->setEnabled(false);
    attendanceGroupCheckBox->setChecked(false);
    faceLibCheckBox->setEnabled(true);
    refreshMemberCount();
}

// Sends the complete membership and not the changes, so an empty right tree sends an empty list.
// For the same reason a load with a failed member list must not get past the first check.
void AttendanceListManageWidget::on_savePushButton_clicked()
{
    if (!m_loaded || m_memberLoadFailed)
        return;
    // Off until the answer, so that neither a second click nor shortcutEnter sends the request
    // twice.
    savePushButton->setEnabled(false);
    QVector<NODE> all;
    treeViewAttendanceGroup->getAllItemData(all);
    std::vector<int> ids;
    for (const NODE &n : persons(all))
        ids.push_back(n.id);
    TelvarSetAttendanceArchiveRequestMessage request;
    request.set_user_id(ClientSession::getCurUserId());
    request.set_attendance_group_id(m_groupId);
    request.setArchiveList(ids);
    DAXClientAttendanceManager::instance()->setAttendanceArchive(
            request, this,
            [this](TelvarSetAttendanceArchiveResponseMessage &) {
                // Only a success tells listeners that the members changed and writes a log entry.
                // Neither answer closes the dialog, so a failed save can be tried again with the
                // trees as they stand.
                Q_EMIT sendAttendancePersonChange();
                savePushButton->setEnabled(true);
                setTips(AppLanguageTr::translate("TK_SaveAttendanceGroupSuccess"), 1);
                CuDAXClientLogManager::instance()->addLog(LogKind::SaveAttendanceGroupMembers, m_name, kModule);
                Q_EMIT saveAnswered(true);
            },
            [this](const ClientRequestError &) {
                savePushButton->setEnabled(true);
                setTips(AppLanguageTr::translate("TK_SaveAttendanceGroupFailed"), 2);
                Q_EMIT saveAnswered(false);
            });
}
