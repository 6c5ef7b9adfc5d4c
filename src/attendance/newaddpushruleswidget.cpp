/*
 * Runs the dialog that adds or changes one push rule: an app rule for push kind 0, a mail rule for
 * kind 1. Groups, persons, users and mail strategies are loaded without waiting, each load
 * carrying a generation number so that late answers are dropped. openDialog puts a rule into the
 * widgets, formShown reads them back, and the OK button checks the result. An app rule is then
 * sent from here, while a mail rule goes out by signal and the receiver reports back through
 * mailRuleStored or mailRuleRefused. To change a rule, hand it over with setAppPushRules or
 * setMailRules before calling openDialog.
 */
#include "attendance/newaddpushruleswidget.h"

#include "common/named.h"
#include "attendance/attendanceforms.h"
#include "attendance/attendancelogkinds.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/widgets/fieldbinding.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "dm/linkagerecords.h"
#include "dm/userrecords.h"
#include "message/linkagemessages.h"
#include "message/usermanagemessages.h"

#include <QtCore/QPointer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <set>

namespace {

// Users asked for per request; loadUserPage goes on through the pages, so this does not limit the
// list.
constexpr int kUserPageSize = 50;

QString utf8(const std::string &text)
{
    return QString::fromStdString(text);
}

} // namespace

NewAddPushRulesWidget::NewAddPushRulesWidget(QWidget *parent) : ZNDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setObjectName(QStringLiteral("NewAddPushRulesWidget"));
    buildForm();
    // Ties widgets to form fields by object name, so it comes after buildForm, and renaming a
    // widget there means renaming it here. User, strategy and sources are not bound; formShown and
    // openDialog handle them by hand.
    m_binding = new FieldBinding(this, {FieldRow("widgetSwitch", "enabled", FieldKind::Switch),
                                        FieldRow("comboBoxAssociationTypes", "association", FieldKind::ComboData),
                                        FieldRow("checkBoxLate", "late", FieldKind::CheckBox),
                                        FieldRow("checkBoxLeaveEarly", "leaveEarly", FieldKind::CheckBox),
                                        FieldRow("checkBoxWithoutCheckIn", "noClockIn", FieldKind::CheckBox),
                                        FieldRow("checkBoxWithoutCheckOut", "noClockOut", FieldKind::CheckBox),
                                        FieldRow("checkBoxNormalCheckIn", "normalClockIn", FieldKind::CheckBox),
                                        FieldRow("checkBoxNormalCheckOut", "normalClockOut", FieldKind::CheckBox)});
    initForm();
}

NewAddPushRulesWidget::~NewAddPushRulesWidget() = default;

void NewAddPushRulesWidget::buildForm()
{
    resize(455, 380);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 10);

    // titleBar fills the three member pointers passed to it, so none of them can be used before
    // this call.
    auto *title = attendanceform::titleBar(this, logoLabel, "logoLabel", titleLabel, "titleLabel", pushButtonClose);
    title->setSpacing(1);
    title->setContentsMargins(5, 5, 5, 1);
    logoLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    logoLabel->setMinimumSize(30, 30);
    titleLabel->setMaximumHeight(40);
    titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    root->addLayout(title);

    auto *body = new QGridLayout;
    body->setContentsMargins(28, 10, 28, 10);
    body->setHorizontalSpacing(20);
    body->setVerticalSpacing(14);
    body->setColumnStretch(0, 2);
    body->setColumnStretch(1, 3);
    labelEmail = namedChild<QLabel>(this, "labelEmail");
    comboBoxEmail = new QComboBox(this);
    comboBoxEmail->setObjectName(QStringLiteral("comboBoxEmail"));
    labelEnable = namedChild<QLabel>(this, "labelEnable");
    widgetSwitch = new ZNSwitchControl(this);
    widgetSwitch->setObjectName(QStringLiteral("widgetSwitch"));
    widgetSwitch->setFixedWidth(45);
    auto *switchRow = new QHBoxLayout;
    switchRow->addWidget(widgetSwitch);
    switchRow->addStretch();
    labelUser = namedChild<QLabel>(this, "labelUser");
    comboBoxUser = new QComboBox(this);
    comboBoxUser->setObjectName(QStringLiteral("comboBoxUser"));
    comboBoxUser->setEditable(true);
    // Typing filters or names a user but must not create one: an entry inserted by Enter would
    // carry no user id.
    comboBoxUser->setInsertPolicy(QComboBox::NoInsert);
    labelAssociationTypes = namedChild<QLabel>(this, "labelAssociationTypes");
    comboBoxAssociationTypes = new QComboBox(this);
    comboBoxAssociationTypes->setObjectName(QStringLiteral("comboBoxAssociationTypes"));
    labelLinkedList = namedChild<QLabel>(this, "labelLinkedList");
    comboBoxLinkedList = new ZNCheckboxComboBox(this);
    comboBoxLinkedList->setObjectName(QStringLiteral("comboBoxLinkedList"));
    labelAppPush = namedChild<QLabel>(this, "labelAppPush");
    labelAppPush->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    checkBoxNormalCheckIn = namedChild<QCheckBox>(this, "checkBoxNormalCheckIn");
    checkBoxNormalCheckOut = namedChild<QCheckBox>(this, "checkBoxNormalCheckOut");
    checkBoxLate = namedChild<QCheckBox>(this, "checkBoxLate");
    checkBoxLeaveEarly = namedChild<QCheckBox>(this, "checkBoxLeaveEarly");
    checkBoxWithoutCheckIn = namedChild<QCheckBox>(this, "checkBoxWithoutCheckIn");
    checkBoxWithoutCheckOut = namedChild<QCheckBox>(this, "checkBoxWithoutCheckOut");
    auto *events = new QGridLayout;
    events->setSpacing(10);
    events->addWidget(checkBoxNormalCheckIn, 0, 0);
    events->addWidget(checkBoxNormalCheckOut, 0, 1);
    events->addWidget(checkBoxLate, 1, 0);
    events->addWidget(checkBoxLeaveEarly, 1, 1);
    events->addWidget(checkBoxWithoutCheckIn, 2, 0);
    events->addWidget(checkBoxWithoutCheckOut, 2, 1);
    // The row number moves on at the last use of each row, so a new field is added by inserting
    // its lines without renumbering the rest.
    int row = 0;
    body->addWidget(labelEmail, row, 0);
    body->addWidget(comboBoxEmail, row++, 1);
    body->addWidget(labelEnable, row, 0);
    body->addLayout(switchRow, row++, 1);
    body->addWidget(labelUser, row, 0);
    body->addWidget(comboBoxUser, row++, 1);
    body->addWidget(labelAssociationTypes, row, 0);
    body->addWidget(comboBoxAssociationTypes, row, 1);
    body->setRowStretch(row++, 2);
    body->addWidget(labelLinkedList, row, 0);
    body->addWidget(comboBoxLinkedList, row, 1);
    body->setRowStretch(row++, 2);
    body->addWidget(labelAppPush, row, 0);
    body->addLayout(events, row, 1);
    body->setRowStretch(row++, 3);
    root->addLayout(body, 1);

    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(1);
    root->addWidget(line);

    auto *buttons = attendanceform::okCancelRow(this, surePushButton, "surePushButton", cancelPushButton);
    buttons->setContentsMargins(10, 6, 10, 0);
    root->addLayout(buttons);

    connect(surePushButton, &QPushButton::clicked, this, &NewAddPushRulesWidget::on_surePushButton_clicked);
    connect(cancelPushButton, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
    // The box is still empty here; its first fill in retranslateUi already fires this signal,
    // which is why m_filling exists.
    connect(comboBoxAssociationTypes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &NewAddPushRulesWidget::on_comboBoxAssociationTypes_currentIndexChanged);
}

void NewAddPushRulesWidget::initForm()
{
    loadGroupsAndPersons();
    loadUserList();
    retranslateUi();
    DAXClientAttendanceManager *attendance = DAXClientAttendanceManager::instance();
    // Changes reported by the managers reload the lists even while the dialog is open. The
    // connections are plain ones, so a second call of initForm would double them and start two
    // loads per signal.
    connect(attendance, &DAXClientAttendanceManager::updateAttendanceGroup, this,
            &NewAddPushRulesWidget::slotUpdateAttendanceGroup);
    connect(attendance, &DAXClientAttendanceManager::updateAttendancePerson, this,
            &NewAddPushRulesWidget::slotUpdateAttendancePerson);
    connect(CuDAXClientUserManager::instance(), &CuDAXClientUserManager::sig_updateUserList, this,
            &NewAddPushRulesWidget::slotUpdateUserList);
}

void NewAddPushRulesWidget::retranslateUi()
{
    const auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    labelUser->setText(tr("TK_User"));
    labelAssociationTypes->setText(tr("TK_AssociationTypes"));
    {
        // Refilled in the language: the linked list keeps what was ticked.
        m_filling = true;
        // Clearing and refilling moves the current index and fires its signal; without m_filling
        // the handler would drop the ticked sources on a mere change of language.
        const int association = comboBoxAssociationTypes->currentIndex();
        comboBoxAssociationTypes->clear();
        // The item data is the association type itself, 1 for groups and 2 for persons;
        // fillLinkedList chooses its list by it.
        comboBoxAssociationTypes->addItem(tr("TK_AttendanceGroup"), 1);
        comboBoxAssociationTypes->addItem(tr("TK_AttendancePernson"), 2);
        // Index 1 (persons) is restored; 0, and the -1 of the first fill, both end on groups.
        comboBoxAssociationTypes->setCurrentIndex(association == 1 ? 1 : 0);
        m_filling = false;
    }
    labelLinkedList->setText(comboBoxAssociationTypes->currentText());
    labelAppPush->setText(tr("TK_AppPush"));
    checkBoxLate->setText(tr("TK_Late"));
    checkBoxLeaveEarly->setText(tr("TK_LeaveEarly"));
    checkBoxNormalCheckIn->setText(tr("TK_NormalCheckIn"));
    checkBoxNormalCheckOut->setText(tr("TK_NormalCheckOut"));
    checkBoxWithoutCheckIn->setText(tr("TK_WithoutCheckIn"));
    checkBoxWithoutCheckOut->setText(tr("TK_WithoutCheckOut"));
    surePushButton->setText(tr("TK_OK"));
    cancelPushButton->setText(tr("TK_Cancel"));
    labelEmail->setText(tr("TK_MailPolicy"));
    labelEnable->setText(tr("TK_Enable"));
    titleLabel->setText(m_dialogType == AddDialog ? tr("TK_AddAppPushRules") : tr("TK_MotifyAppPushRules"));
    // openDialog calls this while the dialog is normally still hidden and writes the title itself
    // afterwards.
    if (!isVisible())
        titleLabel->clear();
    AppStyleHelper::updateWidgetStyle(surePushButton, 1);
    AppStyleHelper::updateWidgetStyle(cancelPushButton, 1);
    for (QWidget *w : {static_cast<QWidget *>(comboBoxUser), static_cast<QWidget *>(comboBoxAssociationTypes),
                       static_cast<QWidget *>(comboBoxLinkedList)})
        AppStyleHelper::updateWidgetStyle(w, 23);
    AppStyleHelper::updateWidgetStyle(widgetSwitch, 19);
}

void NewAddPushRulesWidget::shortcutEnter()
{
    // The button is off while a rule is being stored, so Enter cannot send the same rule twice.
    if (surePushButton->isEnabled())
        on_surePushButton_clicked();
}

// ---- loading ----

void NewAddPushRulesWidget::slotUpdateAttendanceGroup()
{
    loadGroupsAndPersons();
}

void NewAddPushRulesWidget::slotUpdateAttendancePerson()
{
    loadGroupsAndPersons();
}

void NewAddPushRulesWidget::slotUpdateUserList()
{
    loadUserList();
}

// Loads the groups first and then the persons of each group in turn. The generation taken here
// goes along the whole chain: if load 5 is still running when load 6 starts, the answers of 5 no
// longer match m_groupGeneration and end there.
void NewAddPushRulesWidget::loadGroupsAndPersons()
{
    const int generation = ++m_groupGeneration;
    // While this is false, fillLinkedList holds on to the pending sources instead of dropping
    // those it finds no entry for.
    m_groupsLoaded = false;
    DAXClientAttendanceManager *manager = DAXClientAttendanceManager::instance();
    manager->initAttendanceGroup(this, [this, generation, manager] {
        if (generation != m_groupGeneration)
            return;
        // Emptied on the answer of the newest load. An older chain cannot index into the new list,
        // because it checks its generation before going on.
        m_loadingGroups.clear();
        m_loadingPersons.clear();
        QVector<pushrules::NamedEntry> named;
        for (const TelvarAttendanceGroup &g : manager->getAttendanceGroupList()) {
            named.append({g.get_id(), AppTranslationHelper::getStringAfterTranslation(g.get_attendance_group_name()), {}});
            m_loadingGroups.push_back(g.get_id());
        }
        // The groups are ready now, but the box is refilled only after the last group's persons,
        // so both lists change together.
        m_sortedGroups = pushrules::sortedByName(named);
        loadGroupPersons(generation, 0);
    });
}

// One step of a chain: each answer asks for the next index. With three groups, 0, 1 and 2 send
// requests and 3 equals the size, which sorts and publishes the result. With no groups at all,
// index 0 ends the chain at once with an empty person list.
void NewAddPushRulesWidget::loadGroupPersons(int generation, size_t index)
{
    if (index == m_loadingGroups.size()) {
        m_sortedPersons = pushrules::sortedByName(m_loadingPersons);
        m_loadingPersons.clear();
        m_groupsLoaded = true;
        fillLinkedList();
        Q_EMIT listsLoaded();
        return;
    }
    // Every group's persons, one group after another.
    DAXClientAttendanceManager::instance()->getAllPersoInfoByAttendanceGroupID(
            m_loadingGroups[index], this,
            [this, generation, index](std::vector<ST_MSGAttendanceArchive> &got) {
                // Tested before m_loadingPersons is touched, as by now that vector may belong to a
                // newer load.
                if (generation != m_groupGeneration)
                    return;
                for (const ST_MSGAttendanceArchive &p : got)
                    m_loadingPersons.append({p.get_archive_id(), utf8(p.get_archive_name()), {}});
                loadGroupPersons(generation, index + 1);
            },
            [this, generation, index](const ClientRequestError &) {
                // A group that cannot be read lists none of its persons.
                if (generation == m_groupGeneration)
                    loadGroupPersons(generation, index + 1);
            });
}

// Empties the box at once, so it offers no users until the last page is in; fillUsers then sets
// the selection again.
void NewAddPushRulesWidget::loadUserList()
{
    const int generation = ++m_userGeneration;
    m_usersLoaded = false;
    m_loadingUsers.clear();
    comboBoxUser->clear();
    m_sortedUsers.clear();
    loadUserPage(generation, 1);
}

// Collects the users page by page into m_loadingUsers; the box is filled once, after the last
// page, since sorting needs the full list.
void NewAddPushRulesWidget::loadUserPage(int generation, int page)
{
    TelvarListUserRequestMessage request;
    request.set_kind(1);
    request.set_page_no(page);
    request.set_page_size(kUserPageSize);
    ClientRequest::send<TelvarListUserResponseMessage>(
            request, this,
            [this, generation, page](TelvarListUserResponseMessage &answer) {
                if (generation != m_userGeneration)
                    return;
                for (const TelvarUser &u : answer.get_users())
                    m_loadingUsers.append({u.get_id(), utf8(u.get_user_name()), {}});
                // With 120 users and a page count of 3, pages 1 and 2 ask for the next and page 3
                // finishes. An empty page also finishes, so a page count that is too high cannot
                // keep the requests going.
                if (page < answer.get_page_count() && !answer.get_users().empty()) {
                    loadUserPage(generation, page + 1);
                    return;
                }
                m_sortedUsers = pushrules::sortedByName(m_loadingUsers);
                m_loadingUsers.clear();
                m_usersLoaded = true;
                fillUsers();
                Q_EMIT listsLoaded();
            },
            [this, generation](const ClientRequestError &error) {
                if (generation != m_userGeneration)
                    return;
                // Pages already read are thrown away rather than shown as if they were the full
                // list. The load still counts as done and listsLoaded is sent, so that whoever
                // waits for it goes on.
                m_loadingUsers.clear();
                m_usersLoaded = true;
                setTips(AppLanguageTr::translate("TK_GetUserFailed") + error.text(), 2);
                Q_EMIT listsLoaded();
            });
}

void NewAddPushRulesWidget::fillUsers()
{
    comboBoxUser->clear();
    for (const pushrules::NamedEntry &u : qAsConst(m_sortedUsers))
        comboBoxUser->addItem(u.shown, u.id);
    // An opened change shows its rule's user once the users are in.
    selectUser(isVisible() && m_pushKind == 0 && m_editRuleId != telvar::kUnsetInt ? m_appPushRules.get_user_id()
                                                                                  : telvar::kUnsetInt);
}

void NewAddPushRulesWidget::selectUser(int userId)
{
    // findData returns -1 for an id that is not in the box, so an unknown user also ends as no
    // selection.
    comboBoxUser->setCurrentIndex(userId == telvar::kUnsetInt ? -1 : comboBoxUser->findData(userId));
}

// Called at each opening, so strategies added since the last one appear. The box keeps its old
// entries until the answer arrives.
void NewAddPushRulesWidget::loadMailStrategies()
{
    const int generation = ++m_strategyGeneration;
    m_strategiesLoaded = false;
    ClientRequest::send<TelvarGetMailStrategyResponseMessage>(
            TelvarGetMailStrategyRequestMessage(), this,
            [this, generation](TelvarGetMailStrategyResponseMessage &answer) {
                if (generation != m_strategyGeneration)
                    return;
                // Read before the clear below, which loses the current item.
                const int chosen = comboBoxEmail->currentData().isValid() ? comboBoxEmail->currentData().toInt()
                                                                          : telvar::kUnsetInt;
                comboBoxEmail->clear();
                for (const ST_MSGMailStrategy &s : answer.get_strategies())
                    comboBoxEmail->addItem(utf8(s.get_strategy().get_strategy_name()), s.get_strategy().get_id());
                // A mail change takes the strategy of its rule. Otherwise an earlier choice is
                // kept if still listed: with 7 chosen, an answer of 3 and 7 selects 7, while an
                // answer of 3 and 5 leaves the first entry, 3, which Qt selected on insertion.
                if (m_dialogType == ModifyDialog && m_pushKind == 1)
                    selectStrategy(m_mailRules.get_objTelvarAttendanceMail().get_mail_strategy_id());
                else if (chosen != telvar::kUnsetInt && comboBoxEmail->findData(chosen) >= 0)
                    selectStrategy(chosen);
                m_strategiesLoaded = true;
                Q_EMIT listsLoaded();
            },
            [this, generation](const ClientRequestError &) {
                if (generation != m_strategyGeneration)
                    return;
                // The box keeps the strategies it had.
                m_strategiesLoaded = true;
                Q_EMIT listsLoaded();
            });
}

void NewAddPushRulesWidget::selectStrategy(int strategyId)
{
    // An id not in the box clears the selection, which on_surePushButton_clicked passes to the
    // check as no strategy chosen.
    comboBoxEmail->setCurrentIndex(comboBoxEmail->findData(strategyId));
}

void NewAddPushRulesWidget::fillLinkedList()
{
    // What is ticked stays ticked across a refill of the same kind of list.
    std::set<int> ticked(m_pendingSources.begin(), m_pendingSources.end());
    // Joins the ticks in the box to the pending ones, so pending 4 and 9 with 2 ticked give 2, 4
    // and 9. This has to happen before clearItems below, which takes the ticks away.
    for (const QVariant &id : comboBoxLinkedList->checkedData())
        ticked.insert(id.toInt());
    // A rule opened before the lists are in keeps its sources until they
    // are, so its first opening shows them ticked.
    if (m_groupsLoaded)
        m_pendingSources.clear();
    const bool groups = comboBoxAssociationTypes->currentData().toInt() == 1;
    const QVector<pushrules::NamedEntry> &entries = groups ? m_sortedGroups : m_sortedPersons;
    QVector<NODE> nodes;
    nodes.reserve(entries.size());
    for (const pushrules::NamedEntry &e : entries) {
        NODE node;
        node.id = e.id;
        node.name = e.shown;
        // An id without an entry in the list gets no node and so is not read back by formShown.
        node.checked = ticked.count(e.id) > 0;
        nodes.append(node);
    }
    comboBoxLinkedList->clearItems();
    comboBoxLinkedList->appendItems(nodes);
}

void NewAddPushRulesWidget::on_comboBoxAssociationTypes_currentIndexChanged(int)
{
    // The label follows the box even during a refill, because its text changes with the language
    // too.
    labelLinkedList->setText(comboBoxAssociationTypes->currentText());
    if (m_filling)
        return;
    // Another kind of source: nothing of the other kind stays ticked.
    m_pendingSources.clear();
    // fillLinkedList carries over whatever is ticked, by bare id. Without this clear, ticking
    // person 3 and switching to groups would tick group 3.
    comboBoxLinkedList->clearItems();
    fillLinkedList();
}

// ---- opening ----

PushRuleForm NewAddPushRulesWidget::formShown() const
{
    // Starts from the form that was opened, so that values without a widget, such as the kind and
    // the rule id, survive.
    PushRuleForm form = m_form;
    m_binding->store(form);
    // An index of -1 means nothing is selected; it is turned into the unset value, as the empty
    // data would otherwise read as id 0.
    form.userId = comboBoxUser->currentIndex() >= 0 ? comboBoxUser->currentData().toInt() : telvar::kUnsetInt;
    form.strategyId =
            comboBoxEmail->currentIndex() >= 0 ? comboBoxEmail->currentData().toInt() : telvar::kUnsetInt;
    form.sources.clear();
    for (const QVariant &id : comboBoxLinkedList->checkedData())
        form.sources.push_back(id.toInt());
    return form;
}

// The order of the steps matters: type and kind first, because the texts and the strategy answer
// depend on them, then the form, then the sources, and showing last.
void NewAddPushRulesWidget::openDialog(DialogType type, int pushKind)
{
    m_dialogType = type;
    m_pushKind = pushKind;
    retranslateUi();
    const bool mail = pushKind == 1;
    labelEmail->setVisible(mail);
    labelEnable->setVisible(mail);
    comboBoxEmail->setVisible(mail);
    widgetSwitch->setVisible(mail);
    labelUser->setVisible(!mail);
    comboBoxUser->setVisible(!mail);
    // Cancel and close stay usable during a request, so the lock of an earlier opening may still
    // be on.
    setSaving(false);
    loadMailStrategies();

    if (type == AddDialog) {
        // The unset id is what makes confirmApp add a rule instead of changing one.
        m_editRuleId = telvar::kUnsetInt;
        // A fresh record, so nothing of the rule edited last gets into the new one.
        m_appPushRules = ST_MSGAttendanceAppPushRules();
        m_appPushRules.set_association_type(1);
        m_appPushRules.set_enable(2);
        m_mailRules.objTelvarAttendanceMail.set_id(telvar::kUnsetInt);
        titleLabel->setText(AppLanguageTr::translate("TK_AddAppPushRules"));
        logoLabel->setStyleSheet(QStringLiteral("QLabel{image: url(:/images/home/common/common_16/add_16.png);}"));
        m_form = pushruleform::added(pushKind);
        selectUser(telvar::kUnsetInt);
    } else {
        titleLabel->setText(AppLanguageTr::translate("TK_MotifyAppPushRules"));
        logoLabel->setStyleSheet(QStringLiteral("QLabel{image: url(:/images/home/common/common_16/edit_16.png);}"));
        if (!mail) {
            m_form = pushruleform::ofApp(m_appPushRules);
            m_form.ruleId = m_editRuleId;
            // A user the listing does not hold shows none, never the one
            // shown before.
            selectUser(m_form.get_userId());
        } else {
            m_form = pushruleform::ofMail(m_mailRules);
            // Selects among the strategies already in the box. If the rule's strategy is not there
            // yet, the answer to loadMailStrategies selects it later.
            selectStrategy(m_form.get_strategyId());
        }
    }
    // The form fills itself: the association box's change is not the
    // operator's (the binding holds its signals back).
    m_binding->load(m_form);
    // The change handler does not run while the binding loads, so the label is set by hand.
    labelLinkedList->setText(comboBoxAssociationTypes->currentText());
    // Ticks left from the previous opening would otherwise be merged into this rule's sources by
    // fillLinkedList.
    comboBoxLinkedList->clearItems();
    m_pendingSources = m_form.get_sources();
    fillLinkedList();
    showZNDialog();
}

void NewAddPushRulesWidget::setAppPushRules(ST_MSGAttendanceAppPushRules rules)
{
    // The id is read before the move, which may leave rules empty. It stays set until an add is
    // opened and marks the next confirmation as a change.
    m_editRuleId = rules.get_id();
    m_appPushRules = std::move(rules);
}

void NewAddPushRulesWidget::setMailRules(ST_MSGAttendanceMailRules rules)
{
    // The rule id stays inside the record; m_editRuleId belongs to app rules and is not touched.
    m_mailRules = std::move(rules);
}

// ---- confirmation ----

QString NewAddPushRulesWidget::infoText(const QStringList &names) const
{
    // Gives the user or strategy, the kind of source and the source names, as in "Anna_Group_A,B".
    // The three-argument arg replaces all places in one pass, so a name containing "%2" is left as
    // it is.
    return QStringLiteral("%1_%2_%3")
            .arg(m_pushKind == 0 ? comboBoxUser->currentText() : comboBoxEmail->currentText(),
                 comboBoxAssociationTypes->currentText(), names.join(QLatin1Char(',')));
}

void NewAddPushRulesWidget::on_surePushButton_clicked()
{
    if (m_saving)
        return;
    const PushRuleForm form = formShown();
    // Taken together with the form, so the logged names match the sources sent.
    const QStringList names = comboBoxLinkedList->checkedTexts();
    const bool strategyChosen = comboBoxEmail->count() > 0 && comboBoxEmail->currentIndex() >= 0;
    // Runs before anything is locked or sent; on a problem the dialog stays open with all entries
    // as they were.
    const pushruleform::Problem problem = pushruleform::check(form, strategyChosen);
    if (problem != pushruleform::Problem::None) {
        setTips(AppLanguageTr::translate(pushruleform::problemKey(problem)), 2);
        return;
    }
    if (form.get_kind() != 0)
        confirmMail(form, names);
    else
        confirmApp(form, names);
}

// Sends no request itself. The receiver of the signal stores the rule and must answer with
// mailRuleStored or mailRuleRefused; until then, or until the next opening, the OK button stays
// off.
void NewAddPushRulesWidget::confirmMail(const PushRuleForm &form, const QStringList &names)
{
    // Built on the record handed in, which is then replaced, so a second try after a refusal
    // starts from the values last confirmed.
    const ST_MSGAttendanceMailRules rules = pushruleform::mailRuleOf(form, m_mailRules);
    m_mailRules = rules;
    // Locked before the signal goes out: a directly connected slot may answer within the emit, and
    // locking afterwards would undo its unlock.
    setSaving(true);
    Q_EMIT sig_OKButtonClicked(m_dialogType, rules, infoText(names));
}

void NewAddPushRulesWidget::mailRuleStored()
{
    setSaving(false);
    close();
}

// Leaves the dialog open with its entries for another try; no tip is shown from here, unlike a
// refused app rule.
void NewAddPushRulesWidget::mailRuleRefused()
{
    setSaving(false);
}

void NewAddPushRulesWidget::confirmApp(const PushRuleForm &form, const QStringList &names)
{
    ST_MSGAttendanceAppPushRules rule = pushruleform::appRuleOf(form, m_appPushRules);
    m_appPushRules = rule;
    // Taken now and captured by value, since the boxes may be refilled before the answer comes.
    const QString info = infoText(names);
    // Fixed for this request, so the tip and the log entry fit it even if m_editRuleId has changed
    // when the answer arrives.
    const bool adding = m_editRuleId == telvar::kUnsetInt;
    setSaving(true);
    const auto refused = [this, adding](const ClientRequestError &error) {
        setSaving(false);
        setTips(AppLanguageTr::translate(adding ? "TK_AddPushRulesFailed" : "TK_ModifyPushRulesFailed") + error.text(),
                2);
    };
    // Shared by both requests. The log entry and updatePushRules come after success only, so a
    // refused rule is neither logged nor announced.
    const auto stored = [this, adding, info] {
        setSaving(false);
        setTips(AppLanguageTr::translate(adding ? "TK_AddPushRulesSuccess" : "TK_ModifyPushRulesSuccess"), 1);
        CuDAXClientLogManager::instance()->addLog(adding ? LogKind::AddAttendancePushRule
                                                         : LogKind::ModifyAttendancePushRule,
                                                  info, QStringLiteral("TK_AttendanceConfig"));
        Q_EMIT updatePushRules();
        close();
    };
    DAXClientAttendanceManager *manager = DAXClientAttendanceManager::instance();
    if (adding) {
        TelvarAddAttendancePushRulesRequestMessage request;
        request.setAttendanceAppPushRules(rule);
        // The inner lambda holds a copy of stored, as this function has long returned when the
        // answer arrives.
        manager->addAttendancePushRules(request, this,
                                        [stored](TelvarAddAttendancePushRulesResponseMessage &) { stored(); }, refused);
    } else {
        TelvarSetAttendancePushRulesRequestMessage request;
        request.setAttendanceAppPushRules(rule);
        manager->setAttendancePushRules(request, this,
                                        [stored](TelvarSetAttendancePushRulesResponseMessage &) { stored(); }, refused);
    }
}

void NewAddPushRulesWidget::setSaving(bool saving)
{
    // Flag and button change together, because the click handler tests the flag and shortcutEnter
    // the button.
    m_saving = saving;
    surePushButton->setEnabled(!saving);
}
