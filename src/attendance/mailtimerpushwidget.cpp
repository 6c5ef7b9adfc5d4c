/*
 * Runs a page of two parts that use the same mail rule requests: the upper one edits a single
 * setting (send method 1), the lower one pages through a list of rules (send method 2). Showing
 * the page starts a chain of requests, from the setting to the strategies, the groups and the
 * persons of each group, where later steps use what earlier ones stored. m_showing and
 * m_pageRequest number the chains and the page requests, so that late answers are dropped. The
 * names gathered by the chain go to the rule list's model, and a stored or deleted rule reloads
 * page 1.
 */
#include "attendance/mailtimerpushwidget.h"

#include "attendance/attendanceforms.h"
#include "attendance/attendancenodes.h"
#include "attendance/attendancelogkinds.h"
#include "attendance/models/mailrulelistmodel.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "common/znstandarditemmodelsimp.h"
#include "common/zntreeviewsimplify.h"
#include "dm/linkagerecords.h"
#include "message/linkagemessages.h"

#include <QtCore/QDebug>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

constexpr int kFirstPageSize = 50;
const QString kModule = QStringLiteral("TK_AttendanceConfig");

// A group node per group, uid "00<k>" with k from 1, its name translated.
QVector<NODE> groupNodes(const std::vector<TelvarAttendanceGroup> &groups)
{
    // The nodes keep the order of the groups, so node i belongs to groups[i]. loadTreeGroup and
    // retitleGroups rely on this shared index.
    QVector<NODE> nodes;
    nodes.reserve(int(groups.size()));
    int k = 0;
    for (const TelvarAttendanceGroup &g : groups)
        nodes.append(attendancenodes::groupNode(
                g.get_id(), QStringLiteral("00%1").arg(++k),
                AppTranslationHelper::getStringAfterTranslation(g.get_attendance_group_name())));
    return nodes;
}

} // namespace

using attendanceform::utf8;

MailTimerPushWidget::MailTimerPushWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("MailTimerPushWidget"));
    // buildForm creates the widgets that initForm then styles, connects and fills, so the two
    // cannot change places.
    buildForm();
    initForm();
}

MailTimerPushWidget::~MailTimerPushWidget() = default;

void MailTimerPushWidget::buildForm()
{
    resize(1336, 842);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    auto *scroll = namedChild<QScrollArea>(this, "scrollArea");
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *contents = namedChild<QWidget>(scroll, "scrollAreaWidgetContents");
    auto *contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(0, 0, 0, 0);
    auto *setting = namedChild<QWidget>(contents, "widgetPolicySetting");
    auto *settingLayout = new QVBoxLayout(setting);
    settingLayout->setSpacing(6);
    // Its title where the other settings pages have theirs.
    settingLayout->setContentsMargins(0, 9, 0, 0);
    settingLayout->addLayout(attendanceform::titleRow(setting, labelPolicySettingTitle, "labelPolicySettingTitle"));

    auto *stack = new QVBoxLayout;
    stack->setSpacing(18);
    stack->setContentsMargins(0, 12, 0, 0);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(3);
    labelPushContent = namedChild<QLabel>(setting, "labelPushContent");
    labelPushContent->setFixedWidth(130);
    checkBoxNormalIn = namedChild<QCheckBox>(setting, "checkBoxNormalIn");
    checkBoxNormalOut = namedChild<QCheckBox>(setting, "checkBoxNormalOut");
    checkBoxChidao = namedChild<QCheckBox>(setting, "checkBoxChidao");
    checkBoxZaotui = namedChild<QCheckBox>(setting, "checkBoxZaotui");
    checkBoxNotQiandao = namedChild<QCheckBox>(setting, "checkBoxNotQiandao");
    checkBoxNotQiantui = namedChild<QCheckBox>(setting, "checkBoxNotQiantui");
    grid->addWidget(labelPushContent, 0, 0);
    grid->addWidget(checkBoxNormalIn, 0, 1);
    grid->addWidget(checkBoxNormalOut, 0, 2);
    grid->addWidget(checkBoxChidao, 1, 1);
    grid->addWidget(checkBoxZaotui, 1, 2);
    grid->addWidget(checkBoxNotQiandao, 1, 3);
    grid->addWidget(checkBoxNotQiantui, 1, 4);
    // Column 5 holds no widget and takes the spare width, which keeps the checkboxes together on
    // the left.
    grid->setColumnStretch(5, 1);
    stack->addLayout(grid);

    auto *grid2 = new QGridLayout;
    grid2->setObjectName(QStringLiteral("gridLayout_2"));
    grid2->setVerticalSpacing(1);
    labelNeedPushPerson = namedChild<QLabel>(setting, "labelNeedPushPerson");
    labelNeedPushPerson->setFixedWidth(130);
    labelNeedPushPerson->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    treeView = namedChild<ZNTreeViewSimplify>(setting, "treeView");
    treeView->setFixedWidth(400);
    // Low enough that the setting, its Save included, shows whole above the
    // rule list in a 1280x720 window; the tree scrolls its persons.
    treeView->setMinimumHeight(100);
    treeView->setMaximumHeight(200);
    labelTreeNote = namedChild<QLabel>(setting, "labelTreeNote");
    grid2->addWidget(labelNeedPushPerson, 0, 0);
    grid2->addWidget(treeView, 0, 1);
    grid2->addWidget(labelTreeNote, 1, 1);
    grid2->setColumnStretch(2, 1);
    stack->addLayout(grid2);

    auto *grid3 = new QGridLayout;
    grid3->setObjectName(QStringLiteral("gridLayout_3"));
    grid3->setVerticalSpacing(1);
    labelMailPolicy = namedChild<QLabel>(setting, "labelMailPolicy");
    labelMailPolicy->setFixedWidth(130);
    comboBoxMailPolicy = namedChild<QComboBox>(setting, "comboBoxMailPolicy");
    comboBoxMailPolicy->setMinimumWidth(150);
    labelMailPolicyNote = namedChild<QLabel>(setting, "labelMailPolicyNote");
    grid3->addWidget(labelMailPolicy, 0, 0);
    grid3->addWidget(comboBoxMailPolicy, 0, 1);
    grid3->addWidget(labelMailPolicyNote, 1, 1);
    grid3->setColumnStretch(2, 1);
    stack->addLayout(grid3);

    auto *saveRow = new QHBoxLayout;
    pushButtonSave = namedChild<QPushButton>(setting, "pushButtonSave");
    pushButtonSave->setMinimumWidth(80);
    saveRow->addStretch();
    saveRow->addWidget(pushButtonSave);
    stack->addLayout(saveRow);
    settingLayout->addLayout(stack);
    contentsLayout->addWidget(setting);
    scroll->setWidget(contents);
    // The setting takes the height it needs and the rule list the rest, so
    // Save is reached without scrolling; a smaller window scrolls the setting.
    root->addWidget(scroll);

    auto *list = namedChild<QWidget>(this, "widgetPolicyList");
    auto *listLayout = new QVBoxLayout(list);
    listLayout->setContentsMargins(0, 6, 6, 0);
    // The dividing line gets a name of its own because initStyle finds both lines by name, and
    // findChild returns just one match for a name.
    listLayout->addLayout(attendanceform::titleRow(list, labelPolicyListTitle, "labelPolicyListTitle", "line_2"));
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 12, 0, 0);
    pushButtonAdd = namedChild<QPushButton>(list, "pushButtonAdd");
    pushButtonAdd->setMinimumWidth(80);
    pushButtonAdd->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    pushButtonDelete = namedChild<QPushButton>(list, "pushButtonDelete");
    pushButtonDelete->setMinimumWidth(80);
    pushButtonDelete->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    buttons->addWidget(pushButtonAdd);
    buttons->addWidget(pushButtonDelete);
    buttons->addStretch();
    listLayout->addLayout(buttons);
    widgetTable = namedChild<ZNTableView>(list, "widgetTable");
    listLayout->addWidget(widgetTable, 1);
    widgetPageTool = namedChild<ZNPageToolView>(list, "widgetPageTool");
    listLayout->addWidget(widgetPageTool);
    root->addWidget(list, 1);

    connect(pushButtonAdd, &QPushButton::clicked, this, &MailTimerPushWidget::on_pushButtonAdd_clicked);
    connect(pushButtonDelete, &QPushButton::clicked, this, &MailTimerPushWidget::on_pushButtonDelete_clicked);
    connect(pushButtonSave, &QPushButton::clicked, this, &MailTimerPushWidget::on_pushButtonSave_clicked);
    connect(widgetPageTool, &ZNPageToolView::signalGoToPage, this, &MailTimerPushWidget::slotGoToPage);
}

void MailTimerPushWidget::initForm()
{
    initStyle();
    treeView->showToolTip(true);
    treeView->setCheckable(true);
    treeView->setLinkageCheck(true);
    connect(treeView, &ZNTreeViewSimplify::treeItemClicked, this, &MailTimerPushWidget::slotTreeItemClicked);
    m_deleteDialog = new ZNMessageDialog(this);
    m_deleteDialog->setObjectName(QStringLiteral("deleteDialog"));
    connect(m_deleteDialog, &ZNMessageDialog::signalConfirmed, this, &MailTimerPushWidget::slotConfirmed);
    m_rules = new MailRuleListModel(this);
    widgetTable->setTableModel(m_rules);
    widgetTable->initTableView(MailRuleListModel::tableColumns(), true, ZNOperatorEdit | ZNOperatorDelete, true);
    connect(widgetTable, &ZNTableView::signalOperatorButtonClicked, this, &MailTimerPushWidget::slotOperatorButtonClicked);
    m_editor = new NewAddPushRulesWidget(this);
    m_editor->setObjectName(QStringLiteral("ruleEditor"));
    connect(m_editor, &NewAddPushRulesWidget::sig_OKButtonClicked, this, &MailTimerPushWidget::slotRulesEditFinished);
    m_busy = new ZNLoaddingWidget(this, false);
    updateSaveEnabled();
    retranslateUi();
}

void MailTimerPushWidget::initStyle()
{
    // Pairs each widget with its style number, so that a new widget needs only an entry here. The
    // pointers must already be set by buildForm.
    const std::pair<QWidget *, int> styles[] = {
            {pushButtonAdd, 4},        {pushButtonDelete, 4},     {pushButtonSave, 1},
            {labelPolicySettingTitle, 7}, {labelPolicyListTitle, 7}, {labelPushContent, 9},
            {labelNeedPushPerson, 9},  {labelMailPolicy, 9},      {labelMailPolicyNote, 8},
            {labelTreeNote, 8}};
    for (const auto &s : styles)
        AppStyleHelper::updateWidgetStyle(s.first, s.second);
    for (const char *name : {"line", "line_2"})
        AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QString::fromLatin1(name)), 14);
}

void MailTimerPushWidget::retranslateUi()
{
    const auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    labelPolicySettingTitle->setText(tr("TK_PushToAttendancePerson"));
    labelPushContent->setText(tr("TK_PushContent"));
    labelNeedPushPerson->setText(tr("TK_NeedPushPerson"));
    labelMailPolicy->setText(tr("TK_MailPolicy"));
    labelMailPolicyNote->setText(QLatin1Char('*') + tr("TK_MailPolicyNote"));
    pushButtonSave->setText(tr("TK_Save"));
    labelPolicyListTitle->setText(tr("TK_PushToThisPerson"));
    pushButtonAdd->setText(tr("TK_Add"));
    pushButtonDelete->setText(tr("TK_Delete"));
    checkBoxChidao->setText(tr("TK_Late"));
    checkBoxZaotui->setText(tr("TK_LeaveEarly"));
    checkBoxNormalIn->setText(tr("TK_NormalCheckIn"));
    checkBoxNormalOut->setText(tr("TK_NormalCheckOut"));
    checkBoxNotQiandao->setText(tr("TK_WithoutCheckIn"));
    checkBoxNotQiantui->setText(tr("TK_WithoutCheckOut"));
    // The kept counts are passed in again, so a language change alters the words of the note but
    // not its numbers.
    updateSelectedCount(m_selectableCount, m_selectedCount);
    // Until the page has been shown once, no rule page, group or name has been requested, so there
    // is nothing here to put into the new language.
    if (!m_firstShowPending) {
        widgetPageTool->translatePageTool();
        widgetTable->updateTableHeader(MailRuleListModel::tableColumns(), false);
        retitleGroups();
        showNames();
    }
}

// ---- the person push setting and the tree ----

void MailTimerPushWidget::doAfterWidgetShow()
{
    // Cleared first, so that a language change arriving while the requests run already updates the
    // table and the tree. The two loads below do not wait for each other: rules may appear before
    // the names they refer to, and showNames hands those over when the tree is complete.
    m_firstShowPending = false;
    loadPushSetting();
    slotGoToPage(1, kFirstPageSize);
}

// Derives the button's state from three flags instead of switching it directly. Code that changes
// one of them calls this afterwards, or leaves it to a later step of the chain, as the setting's
// answer does.
void MailTimerPushWidget::updateSaveEnabled()
{
    // Without the setting or the tree a save would overwrite what is stored
    // with what the page does not know.
    pushButtonSave->setEnabled(m_settingLoaded && m_treeLoaded && !m_saving);
}

void MailTimerPushWidget::loadPushSetting()
{
    // The number identifies this chain, and each later callback compares its copy with m_showing.
    // If the page is shown again while chain 4 is running, m_showing becomes 5, and the answers
    // still carrying 4 return without touching the page.
    const int showing = ++m_showing;
    m_settingLoaded = false;
    m_treeLoaded = false;
    updateSaveEnabled();
    TelvarGetAttendanceMailRulesRequestMessage request;
    request.set_page_no(1);
    request.set_page_size(kFirstPageSize);
    request.set_user_id(ClientSession::getCurUserId());
    request.set_send_mail_method(1);
    // The state for no stored setting: no rule id, no remembered strategy, no ticked persons and
    // all six events on. The failure path below uses it too.
    const auto noSetting = [this] {
        m_personRuleId = telvar::kUnsetInt;
        m_rememberedStrategy = telvar::kUnsetInt;
        m_settingSources.clear();
        for (QCheckBox *box : {checkBoxNormalIn, checkBoxNormalOut, checkBoxChidao, checkBoxZaotui,
                               checkBoxNotQiandao, checkBoxNotQiantui})
            box->setChecked(true);
    };
    DAXClientAttendanceManager::instance()->getAttendanceMailRules(
            request, this,
            [this, showing, noSetting](TelvarGetAttendanceMailRulesResponseMessage &answer) {
                if (showing != m_showing)
                    return;
                if (answer.get_mail_rules().empty()) {
                    noSetting();
                } else {
                    // Only the first rule returned is taken as the setting. Its id is kept for the
                    // next save, while its strategy and its persons must wait in members until
                    // loadStrategies and loadTreeGroup have something to match them with.
                    const ST_MSGAttendanceMailRules &rule = answer.get_mail_rules().front();
                    const TelvarAttendanceMail &mail = rule.get_objTelvarAttendanceMail();
                    m_personRuleId = mail.get_id();
                    m_rememberedStrategy = mail.get_mail_strategy_id();
                    m_settingSources = rule.get_sourceIDList();
                    // 2 means on, and any other value leaves the box unticked. The save writes the
                    // same pair, 2 or 1.
                    checkBoxNormalIn->setChecked(mail.get_normal_clock_in() == 2);
                    checkBoxNormalOut->setChecked(mail.get_normal_clock_out() == 2);
                    checkBoxChidao->setChecked(mail.get_late() == 2);
                    checkBoxZaotui->setChecked(mail.get_leave_early() == 2);
                    checkBoxNotQiandao->setChecked(mail.get_no_clock_in() == 2);
                    checkBoxNotQiantui->setChecked(mail.get_no_clock_out() == 2);
                }
                // Save does not become available yet: the tree is still missing, and the end of
                // loadTreeGroup updates the button.
                m_settingLoaded = true;
                Q_EMIT settingLoaded();
                loadStrategies(showing);
            },
            [this, showing, noSetting](const ClientRequestError &error) {
                if (showing != m_showing)
                    return;
                // Shown as no setting, but Save stays off: what is stored is
                // not known, and a new setting would meet it.
                noSetting();
                setTips(AppLanguageTr::translate("TK_GetPushSettingFailed") + error.text(), 2);
                // Emitted after a failure as well, so the signal means that the attempt has ended,
                // not that a setting was read.
                Q_EMIT settingLoaded();
                // The chain goes on after a failure, so the strategies and the tree still appear.
                // m_settingLoaded stays false and keeps Save off throughout.
                loadStrategies(showing);
            });
}

// Second step of the chain. It fills the policy box and, in m_strategyNames, the names by id that
// the rule list shows. Only a successful answer leads on to the tree.
void MailTimerPushWidget::loadStrategies(int showing)
{
    ClientRequest::send<TelvarGetMailStrategyResponseMessage>(
            TelvarGetMailStrategyRequestMessage(), this,
            [this, showing](TelvarGetMailStrategyResponseMessage &answer) {
                if (showing != m_showing)
                    return;
                m_strategyNames.clear();
                comboBoxMailPolicy->clear();
                for (const ST_MSGMailStrategy &s : answer.get_strategies()) {
                    const int id = s.get_strategy().get_id();
                    const QString name = utf8(s.get_strategy().get_strategy_name());
                    m_strategyNames.insert(id, name);
                    // The strategy's id is stored as the item's data. The save reads it back from
                    // there, so the position in the box carries no meaning.
                    comboBoxMailPolicy->addItem(name, id);
                }
                // With strategies 3 and 7 and a remembered 7, findData gives index 1. A remembered
                // id that is not in the list gives -1, and the first entry is chosen. An empty
                // list leaves no choice, and the save then asks for a strategy to be configured.
                const int match = comboBoxMailPolicy->findData(m_rememberedStrategy);
                if (comboBoxMailPolicy->count() > 0)
                    comboBoxMailPolicy->setCurrentIndex(match >= 0 ? match : 0);
                loadTree(showing);
            },
            [this, showing](const ClientRequestError &) {
                if (showing != m_showing)
                    return;
                // The chain ends here. m_treeLoaded is still false from loadPushSetting, so Save
                // stays off, and treeLoaded is emitted all the same so that a listener is not left
                // waiting.
                comboBoxMailPolicy->clear();
                setTips(AppLanguageTr::translate("TK_NetworkAnomalies"), 2);
                updateSaveEnabled();
                Q_EMIT treeLoaded();
            });
}

void MailTimerPushWidget::loadTree(int showing)
{
    DAXClientAttendanceManager *manager = DAXClientAttendanceManager::instance();
    manager->initAttendanceGroup(this, [this, showing, manager] {
        if (showing != m_showing)
            return;
        // The old tree and names are dropped only now that the new groups are available, so the
        // page does not stand empty during the request.
        treeView->clearItemData();
        m_personNames.clear();
        m_groupNames.clear();
        // The page keeps its own list of groups. The following steps address it by index over
        // several requests, so it must not change under them.
        m_treeGroups = manager->getAttendanceGroupList();
        m_groupNodes = groupNodes(m_treeGroups);
        treeView->appendItemData(m_groupNodes, true);
        m_selectableCount = 0;
        m_selectedCount = 0;
        // Starts with the first group. With no groups at all, index 0 already equals the size and
        // the call finishes the tree at once.
        loadTreeGroup(showing, 0);
    });
}

// Loads the persons of one group and calls itself for the next from the answer, so requests go out
// one after another. Two groups give calls with index 0, 1 and 2, the last of which only finishes:
// it shows the counts, marks the tree as loaded, updates Save and passes the names on.
void MailTimerPushWidget::loadTreeGroup(int showing, size_t index)
{
    if (index == m_treeGroups.size()) {
        updateSelectedCount(m_selectableCount, m_selectedCount);
        m_treeLoaded = true;
        updateSaveEnabled();
        showNames();
        Q_EMIT treeLoaded();
        return;
    }
    const TelvarAttendanceGroup group = m_treeGroups[index];
    m_groupNames.insert(group.get_id(), AppTranslationHelper::getStringAfterTranslation(group.get_attendance_group_name()));
    DAXClientAttendanceManager::instance()->getAllPersoInfoByAttendanceGroupID(
            group.get_id(), this,
            [this, showing, index](std::vector<ST_MSGAttendanceArchive> &persons) {
                if (showing != m_showing)
                    return;
                // The stored persons are put in a set for quick lookup, as each archive id of the
                // group is tested against them.
                const std::set<int> ticked(m_settingSources.begin(), m_settingSources.end());
                const QString groupUid = m_groupNodes[int(index)].uid;
                QVector<NODE> nodes;
                nodes.reserve(int(persons.size()));
                for (const ST_MSGAttendanceArchive &p : persons) {
                    const bool checked = ticked.count(p.get_archive_id()) > 0;
                    const QString name = utf8(p.get_archive_name());
                    nodes.append(attendancenodes::personNode(groupUid, p.get_archive_id(), name, checked));
                    // Counts entries in the tree, not different persons: somebody ticked under two
                    // groups adds 2 here. The save sends such a person once.
                    m_selectedCount += checked ? 1 : 0;
                    m_personNames.insert(p.get_archive_id(), name);
                }
                m_selectableCount += nodes.size();
                treeView->appendItemData(nodes, true);
                loadTreeGroup(showing, index + 1);
            },
            [this, showing, index](const ClientRequestError &) {
                if (showing == m_showing)
                    loadTreeGroup(showing, index + 1);
            });
}

void MailTimerPushWidget::retitleGroups()
{
    // Group names may be translation keys (the default group's): the tree
    // and the rule list show them in the new language at once.
    for (int k = 0; k < m_groupNodes.size() && size_t(k) < m_treeGroups.size(); ++k) {
        const TelvarAttendanceGroup &group = m_treeGroups[size_t(k)];
        const QString name = AppTranslationHelper::getStringAfterTranslation(group.get_attendance_group_name());
        m_groupNodes[k].name = name;
        // The item is looked up by its uid and may not be found, in which case only the stored
        // node gets the new name.
        if (QStandardItem *item = treeView->treeModel()->itemByUid(m_groupNodes[k].uid))
            item->setText(name);
        // A group enters m_groupNames when loadTreeGroup reaches it. One that is still waiting is
        // left out here, and is translated when its turn comes.
        if (m_groupNames.contains(group.get_id()))
            m_groupNames.insert(group.get_id(), name);
    }
}

// Passes all three name maps together. It is called when the tree is complete and after a language
// change, so new strategy names reach the rule list only at the end of the chain.
void MailTimerPushWidget::showNames()
{
    m_rules->setNames(m_strategyNames, m_groupNames, m_personNames);
}

void MailTimerPushWidget::slotTreeItemClicked(Node)
{
    QVector<NODE> checked;
    treeView->getItemDataChecked(checked);
    // The count is taken afresh from the tree, not adjusted by the clicked item, so it is right
    // however many ticks one click changed. Group nodes can be among the checked ones and are
    // filtered out by their type.
    m_selectedCount = int(std::count_if(checked.begin(), checked.end(),
                                        [](const NODE &n) { return int(n.type) == attendancenodes::kPersonNodeType; }));
    updateSelectedCount(m_selectableCount, m_selectedCount);
}

void MailTimerPushWidget::updateSelectedCount(int selectable, int selected)
{
    labelTreeNote->setText(AppLanguageTr::translate("TK_CanChoose") + QStringLiteral(": %1  ").arg(selectable)
                           + AppLanguageTr::translate("TK_AlreadySelected") + QStringLiteral(": %1").arg(selected));
}

void MailTimerPushWidget::on_pushButtonSave_clicked()
{
    if (!m_settingLoaded || m_saving)
        return;
    const QCheckBox *events[] = {checkBoxNormalIn, checkBoxNormalOut, checkBoxChidao,
                                 checkBoxZaotui,   checkBoxNotQiandao, checkBoxNotQiantui};
    // Both this check and the one for a strategy end with a tip before anything is sent, so a
    // refused save leaves m_saving and the busy display untouched.
    if (std::none_of(std::begin(events), std::end(events), [](const QCheckBox *b) { return b->isChecked(); })) {
        setTips(AppLanguageTr::translate("TK_SelectOnePushTypeAtLeast"), 2);
        return;
    }
    QVector<NODE> checked;
    treeView->getItemDataChecked(checked);
    if (comboBoxMailPolicy->count() == 0 || comboBoxMailPolicy->currentIndex() < 0) {
        setTips(AppLanguageTr::translate("TK_ConfigMailStrategyFirst"), 2);
        return;
    }
    // A person ticked under two groups is one source.
    std::vector<int> sources;
    // insert reports whether the id was new, so the list keeps the order of the tree without
    // repeats: 5, 8, 5 becomes 5, 8.
    std::set<int> seen;
    for (const NODE &n : qAsConst(checked)) {
        if (int(n.type) == attendancenodes::kPersonNodeType && seen.insert(n.id).second)
            sources.push_back(n.id);
    }
    TelvarAttendanceMail mail;
    // Either the id of the rule that was read or the unset value when there was none. The same
    // request is sent in both cases.
    mail.set_id(m_personRuleId);
    mail.set_mail_strategy_id(comboBoxMailPolicy->currentData().toInt());
    const auto flag = [](const QCheckBox *b) { return b->isChecked() ? 2 : 1; };
    mail.set_normal_clock_in(flag(checkBoxNormalIn));
    mail.set_normal_clock_out(flag(checkBoxNormalOut));
    mail.set_late(flag(checkBoxChidao));
    mail.set_leave_early(flag(checkBoxZaotui));
    mail.set_no_clock_in(flag(checkBoxNotQiandao));
    mail.set_no_clock_out(flag(checkBoxNotQiantui));
    mail.set_association_type(2);
    // The same send method that loadPushSetting asks for. With another value the stored setting
    // would not be among the rules requested at the next showing.
    mail.set_send_mail_method(1);
    mail.set_enable(2);
    TelvarSetAttendanceMailRulesRequestMessage request;
    request.setobjTelvarAttendanceMail(mail);
    request.setSourceIDList(sources);
    // Set before sending, so that Save is off while the request runs. Both callbacks have to clear
    // it and stop the busy display, or the page could not save again.
    m_saving = true;
    updateSaveEnabled();
    m_busy->start(0);
    // The name is taken now because the box can be changed or refilled before the answer arrives,
    // and the log should name the strategy that was sent.
    const QString detail = comboBoxMailPolicy->currentText();
    DAXClientAttendanceManager::instance()->setAttendanceMailRules(
            request, this,
            [this, detail](TelvarSetAttendanceMailRulesResponseMessage &answer) {
                m_saving = false;
                m_busy->stop();
                updateSaveEnabled();
                // Takes over the id from the answer, so that saving again addresses this rule even
                // if there was none before. An answer without a positive id leaves the known one
                // in place.
                if (answer.get_id() > 0)
                    m_personRuleId = answer.get_id();
                setTips(AppLanguageTr::translate("TK_SaveSuccess"), 1);
                CuDAXClientLogManager::instance()->addLog(LogKind::SaveAttendancePersonMailPush, detail, kModule);
                Q_EMIT saved();
            },
            [this](const ClientRequestError &error) {
                m_saving = false;
                m_busy->stop();
                updateSaveEnabled();
                setTips(error.text(), 2);
                // Emitted for a failed save too; the signal reports the end of the request, not
                // its success.
                Q_EMIT saved();
            });
}

// ---- the rule list ----

void MailTimerPushWidget::slotGoToPage(int pageNum, int pageSize)
{
    // Brings both values into range before they are used: page 0 becomes 1, and a size of 3
    // becomes 10. The row numbers below depend on a page of at least 1.
    pageNum = std::max(pageNum, 1);
    pageSize = std::max(pageSize, 10);
    qDebug() << "MailTimerPushWidget::slotGoToPage() req: pageNum " << pageNum << " pageSize " << pageSize;
    // Only the newest request may fill the list. When pages 2 and 3 are asked for in quick
    // succession, the answer for page 2 finds a higher number and returns, without stopping the
    // busy display that page 3 still needs.
    const int requestNo = ++m_pageRequest;
    m_busy->start(0);
    TelvarGetAttendanceMailRulesRequestMessage request;
    request.set_page_no(pageNum);
    request.set_page_size(pageSize);
    request.set_user_id(ClientSession::getCurUserId());
    request.set_send_mail_method(2);
    DAXClientAttendanceManager *manager = DAXClientAttendanceManager::instance();
    manager->getAttendanceMailRules(
            request, this,
            [this, requestNo, pageNum, pageSize, manager](TelvarGetAttendanceMailRulesResponseMessage &answer) {
                if (requestNo != m_pageRequest)
                    return;
                m_busy->stop();
                // The second argument is the number of the first row, counted over all pages: page
                // 3 with 50 rows a page starts at (3 - 1) * 50 + 1 = 101.
                m_rules->setRules(answer.get_mail_rules(), (pageNum - 1) * pageSize + 1);
                // The response supplies the rules, but the page figures come from the manager.
                // They are therefore read here, in the callback, and not when the request is sent.
                const DAXClientAttendanceManager::PageInfo page = manager->getPageInfo();
                qDebug() << "slotGoToPage resp: pageNum " << page.pageNo << " pageSize " << page.pageSize
                         << " pageCount " << page.pageCount;
                widgetPageTool->setPageInfo(page.pageCount, page.pageNo, page.pageSize, page.totalCount);
                widgetPageTool->setOtherPageInfo(0, 0);
                Q_EMIT pageLoaded();
            },
            [this, requestNo](const ClientRequestError &error) {
                if (requestNo != m_pageRequest)
                    return;
                m_busy->stop();
                // No row of an older page stays to be changed or deleted.
                m_rules->clearRules();
                setTips(error.text(), 2);
                Q_EMIT pageLoaded();
            });
}

void MailTimerPushWidget::on_pushButtonAdd_clicked()
{
    m_editor->openDialog(NewAddPushRulesWidget::AddDialog, 1);
}

void MailTimerPushWidget::slotOperatorButtonClicked(ZNOperatorType operatorType, QString dataId)
{
    if (operatorType == ZNOperatorEdit) {
        // The rule comes from the model and is null if the model has none with this id. That also
        // covers an id text that is not a number, which toInt turns into 0, unless a rule has the
        // id 0.
        const ST_MSGAttendanceMailRules *rule = m_rules->rule(dataId.toInt());
        if (!rule) {
            setTips(AppLanguageTr::translate("TK_NoSelectItem"), 2);
            return;
        }
        // The editor is given the rule before it opens. The pointer is used only within this call,
        // since the next page load replaces the model's rules.
        m_editor->setMailRules(*rule);
        m_editor->openDialog(NewAddPushRulesWidget::ModifyDialog, 1);
    } else if (operatorType == ZNOperatorDelete) {
        // A single row becomes a list of one, so the row button and the Delete button share the
        // same question and the same request.
        askDelete({dataId});
    }
}

void MailTimerPushWidget::on_pushButtonDelete_clicked()
{
    const QStringList ids = widgetTable->getIdsSelected();
    if (ids.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_NoSelectItem"), 2);
        return;
    }
    askDelete(ids);
}

// The ids travel with the dialog as its user data, and slotConfirmed reads them from there. What
// gets deleted is thus what was asked about, even if the selection or the page has changed since.
void MailTimerPushWidget::askDelete(const QStringList &ids)
{
    m_deleteDialog->showDialog(AppLanguageTr::translate("TK_MailTimePush"), AppLanguageTr::translate("TK_DevDeleteConfim"),
                               1, QVariant(ids));
}

void MailTimerPushWidget::slotConfirmed()
{
    const QStringList entries = m_deleteDialog->userData().toStringList();
    std::vector<int> ids;
    for (const QString &e : entries)
        ids.push_back(e.toInt());
    if (ids.empty())
        return;
    TelvarDelAttendanceMailRulesRequestMessage request;
    request.setListID(ids);
    DAXClientAttendanceManager::instance()->delAttendanceMailRules(
            request, this,
            [this, entries](TelvarDelAttendanceMailRulesResponseMessage &) {
                setTips(AppLanguageTr::translate("TK_DeleteSuccess"), 1);
                // Goes back to page 1, which exists however many rules were deleted, and keeps the
                // page size in use.
                slotGoToPage(1, widgetPageTool->getCurPageSize());
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteAttendanceMailRule,
                                                          QStringLiteral("id: %1").arg(entries.join(QLatin1Char(','))),
                                                          kModule);
                // The reload has only been started at this point. A listener that needs the new
                // rows has to wait for pageLoaded.
                Q_EMIT rulesChanged();
            },
            [this](const ClientRequestError &error) {
                setTips(error.text(), 2);
                Q_EMIT rulesChanged();
            });
}

// Sends what the editor collected and tells the editor how it ended. The editor does not send the
// rule itself, so each outcome must reach it through mailRuleStored or mailRuleRefused.
void MailTimerPushWidget::slotRulesEditFinished(NewAddPushRulesWidget::DialogType type, ST_MSGAttendanceMailRules rules,
                                                QString info)
{
    const bool adding = type == NewAddPushRulesWidget::AddDialog;
    // Everything that follows a success, for adding and modifying alike. It captures by value
    // because it runs after this method has returned.
    const auto stored = [this, adding, info] {
        m_editor->mailRuleStored();
        setTips(AppLanguageTr::translate(adding ? "TK_AddSuccess" : "TK_ModifySuccess"), 1);
        CuDAXClientLogManager::instance()->addLog(adding ? LogKind::AddAttendanceMailRule : LogKind::ModifyAttendanceMailRule,
                                                  info, kModule);
        slotGoToPage(1, widgetPageTool->getCurPageSize());
        Q_EMIT rulesChanged();
    };
    // The error is shown by the editor, not by this page. The list is not reloaded, as nothing in
    // it has changed.
    const auto refused = [this](const ClientRequestError &error) {
        m_editor->mailRuleRefused();
        m_editor->setTips(error.text(), 2);
        Q_EMIT rulesChanged();
    };
    DAXClientAttendanceManager *manager = DAXClientAttendanceManager::instance();
    // The two requests carry the same contents but have different types and answers. That is why
    // each wraps stored in a small lambda of its own, while refused fits both directly.
    if (adding) {
        TelvarAddAttendanceMailRulesRequestMessage request;
        request.setSourceIDList(rules.get_sourceIDList());
        request.setobjTelvarAttendanceMail(rules.get_objTelvarAttendanceMail());
        manager->addAttendanceMailRules(request, this,
                                        [stored](TelvarAddAttendanceMailRulesResponseMessage &) { stored(); }, refused);
    } else {
        TelvarSetAttendanceMailRulesRequestMessage request;
        request.setSourceIDList(rules.get_sourceIDList());
        request.setobjTelvarAttendanceMail(rules.get_objTelvarAttendanceMail());
        manager->setAttendanceMailRules(request, this,
                                        [stored](TelvarSetAttendanceMailRulesResponseMessage &) { stored(); }, refused);
    }
}
