// Pages 10 and 9 against the simulator: a user made in the editor opens only
// what was granted, protected rows, the audit of a multi-role delete, a
// failed load that blocks saving, the user editor's field checks, accounts of
// the operating system, save-and-new and strength bars, and the organisation
// page's refusals.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/pageids.h"
#include "clientlib/i18n/thaiwrap.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/userrecords.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/handlers/simcollections.h"
#include "clientlib/look/qssformathelper.h"
#include "sim/simfaults.h"
#include "sim/store/simtable.h"
#include "tests/support/messagedialog.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "tests/support/textfit.h"
#include "users/organizationaddwidget.h"
#include "users/orgamemberlists.h"
#include "users/organizationwidget.h"
#include "users/privilegeeditor.h"
#include "users/roleeditwidegt.h"
#include "users/rolewidget.h"
#include "users/usereditwidget.h"
#include "users/userspages.h"
#include "users/userwidget.h"
#include "users/models/rolelistmodel.h"
#include "users/models/userlistmodel.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QLabel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

#include <functional>
#include <memory>
#include <optional>

namespace {

const char *const kPassword = "Harbour#2024x";
// Long enough for a late answer on a loaded machine.
constexpr int kAnswerMs = 15000;

std::vector<int> menuOf(int handle)
{
    TelvarGetUserMenuPrivilegeResponseMessage resp;
    if (DAX_SendReqAndRecvResp(handle, TelvarGetUserMenuPrivilegeRequestMessage(), resp) != 0)
        return {-1};
    std::vector<int> ids;
    for (const TelvarMenuPrivilege &m : resp.get_menu_privileges())
        ids.push_back(m.get_menu_privilege_id());
    return ids;
}

QStringList auditContents(int handle, int logType)
{
    TelvarQueryLogRequestMessage req;
    req.set_end_time(QDateTime::currentSecsSinceEpoch() + 5);
    TelvarQueryLogResponseMessage resp;
    DAX_SendReqAndRecvResp(handle, req, resp);
    QStringList out;
    for (const TelvarOperationLog &e : resp.get_logs()) {
        if (e.get_log_type() == logType)
            out << QString::fromStdString(e.get_content());
    }
    return out;
}

// The stored user of that name, if any.
std::optional<TelvarUser> storedUser(SimFixture &fixture, const std::string &name)
{
    std::optional<TelvarUser> found;
    fixture.sim().runTables([&](SimTables &store) {
        auto &users = store.table<TelvarUser>(simcollection::kUser);
        if (const TelvarUser *u = users.findFirst([&](const TelvarUser &x) { return x.get_user_name() == name; }))
            found = *u;
    });
    return found;
}

// The editor has its record, the roles and the privileges it offers.
template<class Editor>
bool loaded(Editor *editor)
{
    return KelvaneTest::waitUntil([editor] { return !editor->isLoading(); });
}

QLineEdit *field(QWidget *editor, const char *name)
{
    return editor->findChild<QLineEdit *>(QLatin1String(name));
}

// Opens the editor in add mode with the guard role chosen and its pages ticked.
bool openForNewGuard(UserEditWidget *editor)
{
    editor->showDialog(-1);
    if (!QTest::qWaitForWindowExposed(editor) || !loaded(editor))
        return false;
    auto *role = editor->findChild<QComboBox *>(QStringLiteral("comboBoxRole"));
    role->setCurrentIndex(role->findText(AppLanguageTr::translate("TK_Guard")));
    return role->currentIndex() >= 0 && loaded(editor)
            && KelvaneTest::waitUntil([&] { return !editor->privileges()->checkedMenuIds().isEmpty(); });
}

// Whether a flowing-down notice with that text is on the widget.
bool noticeShown(QWidget *parent, const QString &text)
{
    for (ZNMessageBoxFlowDownWidget *notice : parent->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (notice->text() == text)
            return true;
    }
    return false;
}

// Ticks the rows of the table whose name column reads name.
int tickRowsNamed(ZNTableView *table, const QString &name)
{
    int ticked = 0;
    for (int row = 0; row < table->getRowCount(); ++row) {
        if (table->getTableData(row, 1).text == name
            && table->tableModel()->setData(table->tableModel()->index(row, 0), Qt::Checked, Qt::CheckStateRole))
            ++ticked;
    }
    return ticked;
}

int addRoleNamed(int handle, const char *name)
{
    TelvarAddRoleRequestMessage req;
    TelvarRole r;
    r.role_name = name;
    r.group_id = 1;
    r.menu_privilege_ids = {1};
    req.setRole(r);
    TelvarAddRoleResponseMessage resp;
    return DAX_SendReqAndRecvResp(handle, req, resp) == 0 ? resp.get_id() : -1;
}

// The organisation page and its member lists have their answers.
bool settled(OrganizationWidget &page)
{
    return KelvaneTest::waitUntil([&] {
        if (ClientRequest::pendingCount(&page) > 0)
            return false;
        for (QObject *list : page.findChildren<UserInOrgaWidget *>()) {
            if (ClientRequest::pendingCount(list) > 0)
                return false;
        }
        for (QObject *list : page.findChildren<DeviceInOrgaWidget *>()) {
            if (ClientRequest::pendingCount(list) > 0)
                return false;
        }
        return true;
    }, kAnswerMs);
}

} // namespace

class tst_UsersPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void registersPagesNineAndTen();
    void userMadeInTheEditorOpensOnlyGrantedPages();
    void newUserStartsWithoutARole();
    void newRoleStartsWithNothingTicked();
    void pageOfTwoIdsIsOneBox();
    void menuSectionsAndNamesShowWhole_data();
    void menuSectionsAndNamesShowWhole();
    void protectedRolesOfferNoDelete();
    void multiRoleDeleteAuditsTheDeletedOnly();
    void failedLoadBlocksSaving();
    void refusedPasswordExplainsTheRule();
    void organisationAddGetsTheNextCode();
    void refusedOrganisationKeepsTheDialogOpen();
    void refusedModificationKeepsEditMode();
    void deleteChecksSkipTheOrganisationItself();
    void longAddressShowsItsStart();
    void thaiBlanks_data();
    void thaiBlanks();
    void fieldLengths_data();
    void fieldLengths();
    void accountOfTheSystemLocksNameAndPassword_data();
    void accountOfTheSystemLocksNameAndPassword();
    void saveAndNewClearsTheFormForTheNext();
    void strengthBars_data();
    void strengthBars();
    void thaiPasswordTipsRunOnWithBlanks();
    void listsShowTheirAnswerLater_data();
    void listsShowTheirAnswerLater();
    void deletionsAnswerLater_data();
    void deletionsAnswerLater();
    void editorSavesAnswerLater_data();
    void editorSavesAnswerLater();
    void editorsOpenWithoutWaiting_data();
    void editorsOpenWithoutWaiting();
    void organisationDeletionAnswersLater_data();
    void organisationDeletionAnswersLater();
    void organisationSaveAnswersLater_data();
    void organisationSaveAnswersLater();

private:
    bool signIn(const QString &user, const QString &password = QString());
    std::unique_ptr<SimFixture> m_fixture;
};

void tst_UsersPages::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_UsersPages::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
}

void tst_UsersPages::cleanup()
{
    m_fixture.reset();
}

bool tst_UsersPages::signIn(const QString &user, const QString &password)
{
    return m_fixture->signIn(user, password);
}

void tst_UsersPages::registersPagesNineAndTen()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    QMap<int, PageDescriptor> descriptors;
    registerUsersPages([&](PageDescriptor d) { descriptors.insert(d.id, d); });
    QCOMPARE(descriptors.keys(), (QList<int>{9, 10}));
    for (int id : {9, 10}) {
        QScopedPointer<QWidget> page(descriptors.value(id).create());
        QVERIFY(page);
        QVERIFY(!page->parent());
    }
}

void tst_UsersPages::userMadeInTheEditorOpensOnlyGrantedPages()
{
    QVERIFY(signIn(QStringLiteral("supervisor")));
    UserWidget list;
    UserEditWidget *editor = list.editor();
    editor->showDialog(-1);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(loaded(editor));
    auto *role = editor->findChild<QComboBox *>(QStringLiteral("comboBoxRole"));
    QVERIFY(role->count() > 0);
    // The supervisor manages the gate watch only.
    QCOMPARE(role->count(), 1);
    QVERIFY(KelvaneTest::waitUntil([&] { return editor->privileges()->menuTotal() > 0; }));
    // Of the gate watch's pages (1 live view, 2 playback, 8 alarms) grant live view only.
    for (QCheckBox *box : editor->findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^menuPrivilege_")))) {
        if (box->objectName() != QLatin1String("menuPrivilege_1") && box->isChecked())
            box->click();
    }
    QCOMPARE(editor->privileges()->checkedMenuIds(), QVector<int>{1});
    QVERIFY(!editor->findChild<QCheckBox *>(QStringLiteral("checkBoxSelectAll"))->isChecked());
    editor->findChild<QLineEdit *>(QStringLiteral("lineEditUserName"))->setText(QStringLiteral("quaywatch"));
    editor->findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->setText(QString::fromLatin1(kPassword));
    QSignalSpy finished(editor, &UserEditWidget::signalEditUserFinised);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("pushButtonAdd")), Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);

    const int handle = m_fixture->login(QStringLiteral("quaywatch"), QString::fromLatin1(kPassword));
    QVERIFY(handle >= 1);
    QCOMPARE(menuOf(handle), std::vector<int>{1});
    // A page the user was not granted is refused by the server, not only hidden.
    TelvarSetUserMenuOrderRequestMessage order;
    TelvarUserMenuPrivilege alarms;
    alarms.menu_privilege_id = 8;
    alarms.menu_privilege_type = 1;
    order.setUserMenuList({alarms});
    TelvarSetUserMenuOrderResponseMessage orderResp;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, order, orderResp), int(TelvarError::NoRight));
}

void tst_UsersPages::newUserStartsWithoutARole()
{
    // The administrator is offered every role, the administrators' first.
    QVERIFY(signIn(QStringLiteral("admin")));
    UserWidget list;
    UserEditWidget *editor = list.editor();
    editor->showDialog(-1);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(loaded(editor));
    auto *role = editor->findChild<QComboBox *>(QStringLiteral("comboBoxRole"));
    QVERIFY(role->count() > 1);
    QCOMPARE(role->currentIndex(), -1);
    QCOMPARE(editor->privileges()->menuTotal(), 0);
    QVERIFY(editor->privileges()->workingMap().empty());
    // Saving without a role is refused; choosing one shows its pages.
    editor->findChild<QLineEdit *>(QStringLiteral("lineEditUserName"))->setText(QStringLiteral("norole"));
    editor->findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->setText(QString::fromLatin1(kPassword));
    QSignalSpy finished(editor, &UserEditWidget::signalEditUserFinised);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("pushButtonAdd")), Qt::LeftButton);
    QCOMPARE(finished.count(), 0);
    role->setCurrentIndex(role->findText(AppLanguageTr::translate("TK_Guard")));
    QVERIFY(role->currentIndex() >= 0);
    QVERIFY(KelvaneTest::waitUntil([&] { return editor->privileges()->menuTotal() > 0; }));
}

void tst_UsersPages::newRoleStartsWithNothingTicked()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    RoleWidget roles;
    RoleEditWidegt *editor = roles.editor();
    editor->openEditor(-1);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(loaded(editor));
    QVERIFY(KelvaneTest::waitUntil([&] { return editor->privileges()->menuTotal() > 0; }));
    QCOMPARE(editor->privileges()->menuChecked(), 0);
    QVERIFY(editor->privileges()->checkedMenuIds().isEmpty());
    QVERIFY(editor->privileges()->workingMap().empty());
    QVERIFY(!editor->findChild<QCheckBox *>(QStringLiteral("checkBoxSelectAll"))->isChecked());
    const QList<QCheckBox *> libraries =
            editor->findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^personGroup_")));
    QVERIFY(!libraries.isEmpty());
    for (QCheckBox *box : libraries) {
        QVERIFY2(!box->isChecked(), qPrintable(box->objectName()));
        // Only View may be ticked first.
        if (!box->objectName().endsWith(QLatin1String("_1")))
            QVERIFY2(!box->isEnabled(), qPrintable(box->objectName()));
    }
}

void tst_UsersPages::pageOfTwoIdsIsOneBox()
{
    // The server page serves two ids: the editor shows it once, and its
    // tick grants both.
    QVERIFY(signIn(QStringLiteral("admin")));
    RoleWidget roles;
    RoleEditWidegt *editor = roles.editor();
    editor->openEditor(-1);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(loaded(editor));
    QVERIFY(KelvaneTest::waitUntil([&] { return editor->privileges()->menuTotal() > 0; }));
    QStringList names;
    for (QCheckBox *box : editor->findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^menuPrivilege_"))))
        names << box->text();
    QCOMPARE(names.count(AppLanguageTr::translate("TK_ServerManage")), 1);
    QCOMPARE(names.removeDuplicates(), 0);
    auto *servers = editor->findChild<QCheckBox *>(QStringLiteral("menuPrivilege_%1").arg(int(FunctionServerManage)));
    QVERIFY(servers);
    QVERIFY(!editor->findChild<QCheckBox *>(QStringLiteral("menuPrivilege_%1").arg(int(FunctionServerManage17))));
    servers->click();
    const QVector<int> ids = editor->privileges()->checkedMenuIds();
    QVERIFY(ids.contains(int(FunctionServerManage)));
    QVERIFY(ids.contains(int(FunctionServerManage17)));
    QCOMPARE(editor->privileges()->menuChecked(), 1);
}

void tst_UsersPages::menuSectionsAndNamesShowWhole_data()
{
    QTest::addColumn<int>("language");
    QTest::newRow("English") << int(QLocale::English);
    QTest::newRow("Chinese") << int(QLocale::Chinese);
}

// The role editor's menu tab: section titles and page names are not cut.
void tst_UsersPages::menuSectionsAndNamesShowWhole()
{
    QFETCH(int, language);
    QVERIFY(signIn(QStringLiteral("admin")));
    KelvaneTest::useLanguage(QLocale::Language(language));
    const auto restore = qScopeGuard([] { KelvaneTest::useLanguage(QLocale::English); });
    RoleWidget roles;
    RoleEditWidegt *editor = roles.editor();
    editor->openEditor(-1);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(loaded(editor));
    QVERIFY(KelvaneTest::waitUntil([&] { return editor->privileges()->menuTotal() > 0; }));
    editor->findChild<QTabWidget *>()->setCurrentIndex(0);
    auto *table = editor->findChild<QTableWidget *>(QStringLiteral("menuTableWidget"));
    QVERIFY(table);
    QTRY_VERIFY(table->isVisible());
    const QList<QLabel *> titles = table->findChildren<QLabel *>(QRegularExpression(QStringLiteral("^menuCategory_")));
    QVERIFY(!titles.isEmpty());
    const QList<QCheckBox *> names = table->findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^menuPrivilege_")));
    QVERIFY(!names.isEmpty());
    QTRY_VERIFY(titles.first()->width() > 0 && names.first()->width() > 0);
    for (QLabel *title : titles)
        QVERIFY2(KelvaneTest::labelOverflow(title) == 0, qPrintable(title->text()));
    for (QCheckBox *name : names)
        QVERIFY2(name->width() >= name->sizeHint().width(),
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(name->text()).arg(name->width()).arg(name->sizeHint().width())));
}

void tst_UsersPages::protectedRolesOfferNoDelete()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    RoleWidget page;
    page.resize(900, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *table = page.findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QTRY_COMPARE(ClientRequest::pendingCount(&page), 0);
    QVERIFY(table->getRowCount() >= 5);
    // Roles 1 and 2, and the demo's guardians' role (8, "TK_Guardian").
    bool guardianShown = false;
    for (int row = 0; row < table->getRowCount(); ++row) {
        const ZNTableData key = table->getTableData(row, 0);
        const bool guardian = table->getTableData(row, 1).text == QLatin1String("Guardian");
        QCOMPARE(guardian, key.key == QLatin1String("8"));
        guardianShown = guardianShown || guardian;
        const bool isProtected = key.key == QLatin1String("1") || key.key == QLatin1String("2") || guardian;
        QCOMPARE(key.selectable, !isProtected);
        QCOMPARE(table->operatorButtons(row).contains(ZNOperatorDelete), !isProtected);
        QVERIFY(table->operatorButtons(row).contains(ZNOperatorEdit));
    }
    QVERIFY(guardianShown);
}

void tst_UsersPages::multiRoleDeleteAuditsTheDeletedOnly()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    const int handle = m_fixture->login();
    for (const char *name : {"Night desk", "Day desk"}) {
        TelvarAddRoleRequestMessage req;
        TelvarRole r;
        r.role_name = name;
        r.group_id = 1;
        r.menu_privilege_ids = {1};
        req.setRole(r);
        TelvarAddRoleResponseMessage resp;
        QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), 0);
    }
    RoleWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *table = page.findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QTRY_COMPARE(ClientRequest::pendingCount(&page), 0);
    // Tick the two new roles and the guard role (3), which a user holds.
    int ticked = 0;
    for (int row = 0; row < table->getRowCount(); ++row) {
        const ZNTableData name = table->getTableData(row, 1);
        const ZNTableData key = table->getTableData(row, 0);
        if (name.text == QLatin1String("Night desk") || name.text == QLatin1String("Day desk")
            || key.key == QLatin1String("3")) {
            QVERIFY(table->tableModel()->setData(table->tableModel()->index(row, 0), Qt::Checked,
                                                 Qt::CheckStateRole));
            ++ticked;
        }
    }
    QCOMPARE(ticked, 3);
    QTest::mouseClick(page.findChild<QPushButton *>(QStringLiteral("pushButtonDelete")), Qt::LeftButton);
    QVERIFY(KelvaneTest::confirmDialog(page.messageDialog()));
    QStringList audits;
    // The entry goes out without waiting for its answer: wait until it is stored.
    QVERIFY(KelvaneTest::waitUntil([&] {
        audits = auditContents(handle, 9);
        return !audits.isEmpty();
    }));
    QCOMPARE(audits.size(), 1);
    QStringList names = audits.first().split(QLatin1Char(','));
    names.sort();
    QCOMPARE(names, (QStringList{QStringLiteral("Day desk"), QStringLiteral("Night desk")}));
    // The guard role stays.
    QTRY_COMPARE(ClientRequest::pendingCount(&page), 0);
    for (int row = 0; row < table->getRowCount(); ++row)
        QVERIFY(table->getTableData(row, 1).text != QLatin1String("Night desk"));
}

void tst_UsersPages::failedLoadBlocksSaving()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    RoleWidget roles;
    m_fixture->sim().injectFault({"TelvarGetRoleInfoRequestMessage", SimFault::ErrorCode, -1, 1});
    roles.editor()->openEditor(6);
    QVERIFY(QTest::qWaitForWindowExposed(roles.editor()));
    QVERIFY(loaded(roles.editor()));
    QVERIFY(!roles.editor()->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->isEnabled());
    QVERIFY(noticeShown(roles.editor(), AppLanguageTr::translate("TK_GetRoleInfoFailed") + QStringLiteral(": ")
                                                + ClientRequestError(-1).text()));
    roles.editor()->close();
    // The next showing reads the role and may save again.
    roles.editor()->openEditor(6);
    QVERIFY(loaded(roles.editor()));
    QVERIFY(roles.editor()->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->isEnabled());
    QCOMPARE(roles.editor()->findChild<QLineEdit *>(QStringLiteral("lineEditRoleName"))->text(),
             QStringLiteral("Gate watch"));
    roles.editor()->close();

    UserWidget users;
    m_fixture->sim().injectFault({"TelvarGetUserInfoRequestMessage", SimFault::ErrorCode, -1, 1});
    users.editor()->showDialog(6);
    QVERIFY(QTest::qWaitForWindowExposed(users.editor()));
    QVERIFY(loaded(users.editor()));
    QVERIFY(!users.editor()->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->isEnabled());
    QVERIFY(noticeShown(users.editor(), ClientRequestError(-1).text()));
    users.editor()->close();
}

void tst_UsersPages::refusedPasswordExplainsTheRule()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    UserWidget list;
    UserEditWidget *editor = list.editor();
    QTRY_COMPARE(editor->minPasswordLength(), 8);
    editor->showDialog(-1);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(loaded(editor));
    // A new user has no role until one is chosen.
    auto *role = editor->findChild<QComboBox *>(QStringLiteral("comboBoxRole"));
    role->setCurrentIndex(role->findText(AppLanguageTr::translate("TK_Guard")));
    QVERIFY(loaded(editor));
    editor->findChild<QLineEdit *>(QStringLiteral("lineEditUserName"))->setText(QStringLiteral("shortpass"));
    editor->findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->setText(QStringLiteral("Ab1#x"));
    QSignalSpy finished(editor, &UserEditWidget::signalEditUserFinised);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("pushButtonAdd")), Qt::LeftButton);
    QCOMPARE(finished.count(), 0);
    QVERIFY(editor->isVisible());
    const QString expected = AppLanguageTr::translate("TK_PasswordLengthNoLessThan") + QStringLiteral("8");
    QVERIFY(KelvaneTest::waitUntil([&] {
        for (QLabel *l : editor->findChildren<QLabel *>()) {
            if (l->text() == expected)
                return true;
        }
        return false;
    }));
}

void tst_UsersPages::organisationAddGetsTheNextCode()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    OrganizationWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.selectOrga(2);
    page.on_pushButtonAdd_clicked();
    OrganizationAddWidget *dialog = page.addDialog();
    QVERIFY(dialog->isVisible());
    dialog->findChild<QLineEdit *>(QStringLiteral("lineEditName"))->setText(QStringLiteral("Quay 4"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSave")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kAnswerMs);
    const TelvarGroup &added = dialog->record();
    QVERIFY(added.get_id() > 0);
    // Harbour District (001001) has 001001001 and 001001002.
    QCOMPARE(added.get_group_code(), std::string("001001003"));
    QVERIFY(SessionDevices::getOrgaInfoById(added.get_id()));
}

void tst_UsersPages::refusedOrganisationKeepsTheDialogOpen()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    OrganizationWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.selectOrga(2);
    page.on_pushButtonAdd_clicked();
    OrganizationAddWidget *dialog = page.addDialog();
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditName"));
    // A sibling's name.
    name->setText(QStringLiteral("Harbour Gate"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSave")), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Harbour Gate"));
    // The server refuses.
    name->setText(QStringLiteral("Quay 5"));
    m_fixture->sim().injectFault({"TelvarAddOrgaRequestMessage", SimFault::ErrorCode, -1, 1});
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSaveAndNew")), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isSaving(), kAnswerMs);
    QVERIFY(dialog->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Quay 5"));
    QVERIFY(noticeShown(&page, ClientRequestError(-1).text()));
}

void tst_UsersPages::refusedModificationKeepsEditMode()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    OrganizationWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.selectOrga(5);
    page.on_pushButtonEdit_clicked();
    auto *contact = page.findChild<QLineEdit *>(QStringLiteral("lineEditContact"));
    QVERIFY(contact->isEnabled());
    contact->setText(QStringLiteral("Night Manager"));
    m_fixture->sim().injectFault({"TelvarModifyOrgaRequestMessage", SimFault::ErrorCode, -1, 1});
    page.on_pushButtonSave_clicked();
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&page), 0, kAnswerMs);
    QVERIFY(contact->isEnabled());
    QCOMPARE(contact->text(), QStringLiteral("Night Manager"));
    page.on_pushButtonSave_clicked();
    QTRY_VERIFY_WITH_TIMEOUT(!contact->isEnabled(), kAnswerMs);
    QCOMPARE(SessionDevices::getOrgaInfoById(5)->get_contact_name(), std::string("Night Manager"));
}

void tst_UsersPages::longAddressShowsItsStart()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    const QString address = QStringLiteral("Building 7, Quay Road 112, Harbour District, North Bay Industrial Estate");
    TelvarGroup g = *SessionDevices::getOrgaInfoById(5);
    g.set_address(address.toStdString());
    TelvarModifyOrgaRequestMessage req;
    req.set_orga(g);
    TelvarModifyOrgaResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_fixture->login(), req, resp), 0);
    QVERIFY(KelvaneTest::waitUntil(
            [&] { return SessionDevices::getOrgaInfoById(5)->get_address() == address.toStdString(); }));
    OrganizationWidget page;
    page.resize(700, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.selectOrga(5);
    auto *edit = page.findChild<QLineEdit *>(QStringLiteral("lineEditAddress"));
    QCOMPARE(edit->text(), address);
    QVERIFY(edit->fontMetrics().horizontalAdvance(address) > edit->width()); // the case: it does not fit
    // The start is shown, not the tail, and the tip holds the whole text.
    QCOMPARE(edit->cursorPosition(), 0);
    QCOMPARE(edit->toolTip(), address);
}

void tst_UsersPages::deleteChecksSkipTheOrganisationItself()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    const int handle = m_fixture->login();
    TelvarAddOrgaRequestMessage req;
    TelvarGroup g;
    g.parent_id = 2;
    g.group_name = "Empty quay";
    req.set_orga(g);
    TelvarAddOrgaResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(handle, req, resp), 0);
    const int id = resp.get_id();
    OrganizationWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(KelvaneTest::waitUntil([&] { return SessionDevices::getOrgaInfoById(id) != nullptr; }));
    // An organisation that holds something stays.
    page.selectOrga(5);
    page.slotConfirmDeleteOrg();
    QTRY_COMPARE(ClientRequest::pendingCount(&page), 0);
    QVERIFY(SessionDevices::getOrgaInfoById(5));
    // A failed check refuses.
    page.selectOrga(id);
    QVERIFY(settled(page));
    m_fixture->sim().injectFault({"TelvarListUserRequestMessage", SimFault::ErrorCode, -1, 1});
    page.slotConfirmDeleteOrg();
    QTRY_COMPARE(ClientRequest::pendingCount(&page), 0);
    QVERIFY(SessionDevices::getOrgaInfoById(id));
    // An empty organisation goes, though its own subtree lists it.
    page.selectOrga(id);
    page.slotConfirmDeleteOrg();
    QVERIFY(KelvaneTest::waitUntil([&] { return SessionDevices::getOrgaInfoById(id) == nullptr; }));
}

void tst_UsersPages::thaiBlanks_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("blanks");
    QTest::newRow("shorter than a step") << 41 << QList<int>{};
    QTest::newRow("one step: a blank at the end") << 42 << QList<int>{42};
    QTest::newRow("counted as the text grows") << 100 << QList<int>{42, 84};
    QTest::newRow("the grown text reaches one more") << 125 << QList<int>{42, 84, 126};
}

void tst_UsersPages::thaiBlanks()
{
    QFETCH(int, length);
    QFETCH(QList<int>, blanks);
    const QString text = thaiwrap::withBlanksEvery(QString(length, QLatin1Char('x')), 42);
    QList<int> found;
    for (int i = 0; i < text.length(); ++i) {
        if (text.at(i) == QLatin1Char(' '))
            found << i;
    }
    QCOMPARE(found, blanks);
    QCOMPARE(text.length(), length + blanks.size());
}

void tst_UsersPages::thaiPasswordTipsRunOnWithBlanks()
{
    QVERIFY(signIn(QStringLiteral("supervisor")));
    AppConfigHelper *config = AppConfigHelper::instance();
    const AppConfigLogin saved = config->getLoginConfig();
    auto restore = qScopeGuard([&] { config->setLoginConfig(saved); });
    AppConfigLogin thai = saved;
    thai.LanguageID = 120;
    QVERIFY(config->setLoginConfig(thai));
    UserWidget list;
    auto *tips = list.editor()->findChild<QLabel *>(QStringLiteral("labelPasswordTips"));
    QVERIFY(tips);
    QString expected;
    for (const char *key : {"TK_PasswordSuggestionsTip", "TK_PasswordSuggestions1", "TK_PasswordSuggestions2",
                            "TK_PasswordSuggestions3"})
        expected += thaiwrap::withBlanksEvery(AppLanguageTr::translate(key), 42);
    QCOMPARE(tips->text(), expected);
    QVERIFY(!tips->text().contains(QLatin1Char('\n')));
}

void tst_UsersPages::fieldLengths_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<bool>("stored");
    const QString ok = QStringLiteral("lengthcase");
    QTest::newRow("name of 2 refused") << QStringLiteral("ab") << QString() << false;
    QTest::newRow("name of 3 stored") << QStringLiteral("abc") << QString() << true;
    QTest::newRow("name of 20 stored") << QString(20, QLatin1Char('n')) << QString() << true;
    QTest::newRow("name of 21 refused") << QString(21, QLatin1Char('n')) << QString() << false;
    QTest::newRow("empty remark stored") << ok << QString() << true;
    QTest::newRow("remark of 100 stored") << ok << QString(100, QLatin1Char('r')) << true;
    QTest::newRow("remark of 101 refused") << ok << QString(101, QLatin1Char('r')) << false;
}

void tst_UsersPages::fieldLengths()
{
    QFETCH(QString, name);
    QFETCH(QString, remark);
    QFETCH(bool, stored);
    QVERIFY(signIn(QStringLiteral("admin")));
    UserWidget list;
    UserEditWidget *editor = list.editor();
    QVERIFY(openForNewGuard(editor));
    field(editor, "lineEditUserName")->setText(name);
    field(editor, "lineEditPassword")->setText(QString::fromLatin1(kPassword));
    field(editor, "lineEditDevRemark")->setText(remark);
    QSignalSpy finished(editor, &UserEditWidget::signalEditUserFinised);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("pushButtonAdd")), Qt::LeftButton);
    QTRY_VERIFY(!editor->isSaving());
    QCOMPARE(finished.count(), stored ? 1 : 0);
    const std::optional<TelvarUser> user = storedUser(*m_fixture, name.toStdString());
    QCOMPARE(user.has_value(), stored);
    if (stored)
        QCOMPARE(QString::fromStdString(user->get_user_note()), remark);
    else
        QVERIFY(editor->isVisible());
}

void tst_UsersPages::accountOfTheSystemLocksNameAndPassword_data()
{
    QTest::addColumn<int>("authType");
    QTest::newRow("platform account") << 0;
    QTest::newRow("local account") << 1;
    QTest::newRow("domain account") << 2;
}

void tst_UsersPages::accountOfTheSystemLocksNameAndPassword()
{
    QFETCH(int, authType);
    const std::optional<TelvarUser> before = storedUser(*m_fixture, "guard");
    QVERIFY(before);
    m_fixture->sim().runTables([&](SimTables &store) {
        TelvarUser guard = *before;
        guard.set_authentication_type(authType);
        store.table<TelvarUser>(simcollection::kUser).update(guard);
    });
    QVERIFY(signIn(QStringLiteral("admin")));
    UserWidget list;
    UserEditWidget *editor = list.editor();
    editor->showDialog(before->get_id());
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(loaded(editor));
    QLineEdit *name = field(editor, "lineEditUserName");
    QLineEdit *password = field(editor, "lineEditPassword");
    QCOMPARE(name->text(), QStringLiteral("guard"));
    QCOMPARE(name->isEnabled(), authType == 0);
    QCOMPARE(password->isEnabled(), authType == 0);
    // A name the checks would refuse is not looked at, nor sent, for such an account.
    if (authType != 0)
        name->setText(QStringLiteral("x"));
    field(editor, "lineEditDevRemark")->setText(QStringLiteral("night shift"));
    QSignalSpy finished(editor, &UserEditWidget::signalEditUserFinised);
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("pushButtonAdd")), Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), false);
    const std::optional<TelvarUser> after = storedUser(*m_fixture, "guard");
    QVERIFY(after);
    QCOMPARE(after->get_id(), before->get_id());
    QCOMPARE(after->get_authentication_type(), authType);
    QCOMPARE(after->get_user_note(), std::string("night shift"));
    // The empty password field kept the current password.
    if (authType == 0)
        QVERIFY(m_fixture->login(QStringLiteral("guard")) >= 1);
    // Hidden, the editor frees both fields for the next user.
    QVERIFY(!editor->isVisible());
    QVERIFY(name->isEnabled());
    QVERIFY(password->isEnabled());
}

void tst_UsersPages::saveAndNewClearsTheFormForTheNext()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    UserWidget list;
    UserEditWidget *editor = list.editor();
    QVERIFY(openForNewGuard(editor));
    QPushButton *saveAndNew = editor->findChild<QPushButton *>(QStringLiteral("pushButtonContinue"));
    QVERIFY(saveAndNew->isVisible());
    field(editor, "lineEditUserName")->setText(QStringLiteral("firstofmany"));
    field(editor, "lineEditPassword")->setText(QString::fromLatin1(kPassword));
    field(editor, "lineEditDevRemark")->setText(QStringLiteral("east gate"));
    QSignalSpy finished(editor, &UserEditWidget::signalEditUserFinised);
    QTest::mouseClick(saveAndNew, Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().first().toBool(), true);
    const std::optional<TelvarUser> first = storedUser(*m_fixture, "firstofmany");
    QVERIFY(first);
    QCOMPARE(first->get_user_note(), std::string("east gate"));
    // The dialog stays open in add mode with an empty form.
    QVERIFY(editor->isVisible());
    QVERIFY(loaded(editor));
    QCOMPARE(editor->userId(), -1);
    QVERIFY(saveAndNew->isVisible());
    for (const char *name : {"lineEditUserName", "lineEditPassword", "lineEditDevRemark"})
        QVERIFY2(field(editor, name)->text().isEmpty(), name);
    QCOMPARE(editor->findChild<QComboBox *>(QStringLiteral("comboBoxRole"))->currentIndex(), -1);
    // The next user is added as a new one, not over the first.
    auto *role = editor->findChild<QComboBox *>(QStringLiteral("comboBoxRole"));
    role->setCurrentIndex(role->findText(AppLanguageTr::translate("TK_Guard")));
    QVERIFY(loaded(editor));
    QVERIFY(KelvaneTest::waitUntil([&] { return !editor->privileges()->checkedMenuIds().isEmpty(); }));
    field(editor, "lineEditUserName")->setText(QStringLiteral("secondofmany"));
    field(editor, "lineEditPassword")->setText(QString::fromLatin1(kPassword));
    QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("pushButtonAdd")), Qt::LeftButton);
    QTRY_COMPARE(finished.count(), 2);
    const std::optional<TelvarUser> second = storedUser(*m_fixture, "secondofmany");
    QVERIFY(second);
    QVERIFY(second->get_id() != first->get_id());
    QVERIFY(storedUser(*m_fixture, "firstofmany"));
}

void tst_UsersPages::strengthBars_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("colours"); // weak, medium and strong bar
    const QString none = QStringLiteral("$password_color_default");
    const QString low = QStringLiteral("$password_color_low");
    const QString mid = QStringLiteral("$password_color_mid");
    const QString high = QStringLiteral("$password_color_high");
    QTest::newRow("empty") << QString() << QStringList{none, none, none};
    QTest::newRow("letters only: weak") << QStringLiteral("harbourside") << QStringList{low, none, none};
    QTest::newRow("shorter than the minimum: weak") << QStringLiteral("Ab1#x") << QStringList{low, none, none};
    QTest::newRow("holds the user name: weak") << QStringLiteral("Xbarsuser9#") << QStringList{low, none, none};
    QTest::newRow("two kinds, long enough: medium") << QStringLiteral("harbour73") << QStringList{low, mid, none};
    QTest::newRow("four kinds, long: strong") << QStringLiteral("Harbour#2024x") << QStringList{low, mid, high};
}

void tst_UsersPages::strengthBars()
{
    QFETCH(QString, password);
    QFETCH(QStringList, colours);
    // Four distinct colours, whatever the loaded theme.
    QssFormatHelper *table = QssFormatHelper::getInstance();
    QHash<QString, QString> saved;
    for (const QString &key : table->keys())
        saved.insert(key, table->findColorStrByKey(key));
    auto restore = qScopeGuard([&] { table->setColorTable(saved); });
    table->setColorTable({{QStringLiteral("$password_color_default"), QStringLiteral("#3a3d46")},
                          {QStringLiteral("$password_color_low"), QStringLiteral("#e5484d")},
                          {QStringLiteral("$password_color_mid"), QStringLiteral("#e7a238")},
                          {QStringLiteral("$password_color_high"), QStringLiteral("#38c76a")}});
    QVERIFY(signIn(QStringLiteral("admin")));
    UserWidget list;
    UserEditWidget *editor = list.editor();
    QTRY_COMPARE(editor->minPasswordLength(), 8);
    editor->showDialog(-1);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QVERIFY(loaded(editor));
    QLabel *bars[3] = {editor->findChild<QLabel *>(QStringLiteral("labelLow")),
                       editor->findChild<QLabel *>(QStringLiteral("labelMedium")),
                       editor->findChild<QLabel *>(QStringLiteral("labelHigh"))};
    auto style = [](const QString &key) {
        return QStringLiteral("background-color: %1;").arg(QssFormatHelper::getInstance()->findColorStrByKey(key));
    };
    QVERIFY(style(QStringLiteral("$password_color_low")) != style(QStringLiteral("$password_color_default")));
    field(editor, "lineEditUserName")->setText(QStringLiteral("barsuser"));
    QLineEdit *typed = field(editor, "lineEditPassword");
    // From a strong password the bars fall back, or stay, as typed.
    QTest::keyClicks(typed, QStringLiteral("Qz#7Lm@4Wp9k"));
    QCOMPARE(bars[2]->styleSheet(), style(QStringLiteral("$password_color_high")));
    typed->clear();
    for (int i = 0; i < 3; ++i)
        QCOMPARE(bars[i]->styleSheet(), style(QStringLiteral("$password_color_default")));
    QTest::keyClicks(typed, password);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(bars[i]->styleSheet(), style(colours.at(i)));
    // Opening the dialog again starts from the default colour.
    editor->close();
    editor->showDialog(-1);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(bars[i]->styleSheet(), style(QStringLiteral("$password_color_default")));
}

// The lists ask and return: right after the request nothing has changed,
// then the late answer fills them. A failed answer shows the list's notice.
void tst_UsersPages::listsShowTheirAnswerLater_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QByteArray>("request");
    QTest::newRow("users") << QStringLiteral("users") << QByteArray("TelvarListUserRequestMessage");
    QTest::newRow("users: their roles") << QStringLiteral("users") << QByteArray("TelvarListRoleRequestMessage");
    QTest::newRow("roles") << QStringLiteral("roles") << QByteArray("TelvarListRoleRequestMessage");
    QTest::newRow("users of an organisation") << QStringLiteral("orga users") << QByteArray("TelvarListUserRequestMessage");
    QTest::newRow("devices of an organisation") << QStringLiteral("orga devices")
                                                << QByteArray("TelvarGetDevicesByOrgRequestMessage");
}

void tst_UsersPages::listsShowTheirAnswerLater()
{
    QFETCH(QString, page);
    QFETCH(QByteArray, request);
    QVERIFY(signIn(QStringLiteral("admin")));
    std::unique_ptr<QWidget> widget;
    std::function<void()> load;
    std::function<int()> rows;
    if (page == QLatin1String("users")) {
        auto *users = new UserWidget;
        widget.reset(users);
        load = [users] { users->slotGoToPage(1, 20); };
        rows = [users] { return users->model()->rowCount(); };
    } else if (page == QLatin1String("roles")) {
        auto *roles = new RoleWidget;
        widget.reset(roles);
        QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(roles), 0, kAnswerMs);
        roles->model()->clear();
        load = [roles] { roles->slotGoToPage(1, 20); };
        rows = [roles] { return roles->model()->rowCount(); };
    } else {
        auto *list = page == QLatin1String("orga users") ? static_cast<BaseWidget *>(new UserInOrgaWidget)
                                                         : new DeviceInOrgaWidget;
        widget.reset(list);
        auto *table = list->findChild<ZNTableView *>();
        load = [list] {
            if (auto *users = qobject_cast<UserInOrgaWidget *>(list)) {
                users->slotCurOrgaChanged(1);
                users->slotGoToPage(1, 50);
            } else {
                auto *devices = static_cast<DeviceInOrgaWidget *>(list);
                devices->slotCurOrgaChanged(1);
                devices->setShowSubOrg(true);
            }
        };
        rows = [table] { return table->getRowCount(); };
    }
    QCOMPARE(rows(), 0);
    m_fixture->sim().injectFault({request, SimFault::Delay, 800, 1});
    load();
    QVERIFY(ClientRequest::pendingCount(widget.get()) > 0);
    QCOMPARE(rows(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(widget.get()), 0, kAnswerMs);
    QVERIFY(rows() > 0);

    // A failure: the rows go (or stay) and the list says why.
    m_fixture->sim().injectFault({request, SimFault::ErrorCode, -1, 1});
    load();
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(widget.get()), 0, kAnswerMs);
    if (page == QLatin1String("users") || page == QLatin1String("roles")) {
        auto *dialog = widget->findChild<ZNMessageDialog *>();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->text(), AppLanguageTr::translate(page == QLatin1String("users") ? "TK_GetUserFailed"
                                                                                        : "TK_GetRoleFailed"));
        if (request == "TelvarListUserRequestMessage" || page == QLatin1String("roles"))
            QCOMPARE(rows(), 0);
    } else {
        QVERIFY(noticeShown(widget.get(), ClientRequestError(-1).text()));
    }
}

// Deleting a user or a role sends and returns: the delete button waits for
// the answer, a second confirmation sends nothing, and the row goes when
// the answer comes; a refusal shows the list's failure and frees the button.
void tst_UsersPages::deletionsAnswerLater_data()
{
    QTest::addColumn<bool>("user");
    QTest::addColumn<bool>("refused");
    QTest::newRow("user") << true << false;
    QTest::newRow("user refused") << true << true;
    QTest::newRow("role") << false << false;
    QTest::newRow("role refused") << false << true;
}

void tst_UsersPages::deletionsAnswerLater()
{
    QFETCH(bool, user);
    QFETCH(bool, refused);
    QVERIFY(signIn(QStringLiteral("admin")));
    int roleId = -1;
    if (!user) {
        roleId = addRoleNamed(m_fixture->login(), "Harbour desk");
        QVERIFY(roleId > 0);
    }
    std::unique_ptr<BaseWidget> page(user ? static_cast<BaseWidget *>(new UserWidget) : new RoleWidget);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(page.get()), 0, kAnswerMs);
    auto *table = page->findChild<ZNTableView *>();
    const QString name = user ? QStringLiteral("guard") : QStringLiteral("Harbour desk");
    QCOMPARE(tickRowsNamed(table, name), 1);
    auto stored = [&] {
        if (user)
            return storedUser(*m_fixture, "guard").has_value();
        bool found = false;
        m_fixture->sim().runTables([&](SimTables &store) {
            found = store.table<TelvarRole>(simcollection::kRole).find(roleId) != nullptr;
        });
        return found;
    };
    auto listed = [&] {
        for (int row = 0; row < table->getRowCount(); ++row) {
            if (table->getTableData(row, 1).text == name)
                return true;
        }
        return false;
    };
    const QByteArray request = user ? "TelvarDelUserRequestMessage" : "TelvarDelRoleRequestMessage";
    if (refused)
        m_fixture->sim().injectFault({request, SimFault::ErrorCode, -1, 1});
    else
        m_fixture->sim().injectFault({request, SimFault::Delay, 800, 1});
    auto *remove = page->findChild<QPushButton *>(QStringLiteral("pushButtonDelete"));
    QTest::mouseClick(remove, Qt::LeftButton);
    auto *dialog = page->findChild<ZNMessageDialog *>();
    QVERIFY(KelvaneTest::confirmDialog(dialog));
    QVERIFY(ClientRequest::pendingCount(page.get()) > 0);
    QVERIFY(!remove->isEnabled());
    // The simulator deletes at once and answers late: the page still lists
    // the record until the answer.
    QVERIFY(listed());
    // Ignored while the first is on its way.
    Q_EMIT dialog->signalConfirmed();
    QTRY_VERIFY_WITH_TIMEOUT(remove->isEnabled(), kAnswerMs);
    if (refused) {
        QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(page.get()), 0, kAnswerMs);
        QVERIFY(stored());
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->text(), AppLanguageTr::translate(user ? "TK_UserDeleteFailed" : "TK_RoleDeleteFailed"));
        return;
    }
    QVERIFY(!stored());
    QVERIFY(noticeShown(page.get(), AppLanguageTr::translate("TK_DeleteSuccess")));
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(page.get()), 0, kAnswerMs);
    QCOMPARE(tickRowsNamed(table, name), 0);
}

// The editors' save sends and returns: the dialog stays open and busy until
// the answer, then closes and tells the list; a refusal keeps it open with
// the server's reason and lets the operator save again.
void tst_UsersPages::editorSavesAnswerLater_data()
{
    QTest::addColumn<bool>("user");
    QTest::addColumn<bool>("refused");
    QTest::newRow("user added") << true << false;
    QTest::newRow("user refused") << true << true;
    QTest::newRow("role added") << false << false;
    QTest::newRow("role refused") << false << true;
}

void tst_UsersPages::editorSavesAnswerLater()
{
    QFETCH(bool, user);
    QFETCH(bool, refused);
    QVERIFY(signIn(QStringLiteral("admin")));
    UserWidget users;
    RoleWidget roles;
    ZNEditorDialog *editor = nullptr;
    std::unique_ptr<QSignalSpy> finished;
    if (user) {
        UserEditWidget *e = users.editor();
        QVERIFY(openForNewGuard(e));
        field(e, "lineEditUserName")->setText(QStringLiteral("latesave"));
        field(e, "lineEditPassword")->setText(QString::fromLatin1(kPassword));
        finished.reset(new QSignalSpy(e, &UserEditWidget::signalEditUserFinised));
        editor = e;
    } else {
        RoleEditWidegt *e = roles.editor();
        e->openEditor(-1);
        QVERIFY(QTest::qWaitForWindowExposed(e));
        QVERIFY(loaded(e));
        QVERIFY(KelvaneTest::waitUntil([&] { return e->privileges()->menuTotal() > 0; }));
        e->findChild<QCheckBox *>(QStringLiteral("menuPrivilege_1"))->click();
        QCOMPARE(e->privileges()->checkedMenuIds(), QVector<int>{1});
        field(e, "lineEditRoleName")->setText(QStringLiteral("Late desk"));
        finished.reset(new QSignalSpy(e, &RoleEditWidegt::signalEditFinised));
        editor = e;
    }
    const QByteArray request = user ? "TelvarAddUserRequestMessage" : "TelvarAddRoleRequestMessage";
    if (refused)
        m_fixture->sim().injectFault({request, SimFault::ErrorCode, -1, 1});
    else
        m_fixture->sim().injectFault({request, SimFault::Delay, 800, 1});
    auto *save = editor->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"));
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(ClientRequest::pendingCount(editor) > 0);
    QVERIFY(editor->isSaving());
    QVERIFY(!save->isEnabled());
    QVERIFY(editor->isVisible());
    QCOMPARE(finished->count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isSaving(), kAnswerMs);
    QVERIFY(save->isEnabled());
    if (refused) {
        QCOMPARE(finished->count(), 0);
        QVERIFY(editor->isVisible());
        QVERIFY(noticeShown(editor, ClientRequestError(-1).text()));
        return;
    }
    QCOMPARE(finished->count(), 1);
    QCOMPARE(finished->first().first().toBool(), true);
    QVERIFY(!editor->isVisible());
    if (user)
        QVERIFY(storedUser(*m_fixture, "latesave"));
}

// The editors ask for what they show and return: the form waits disabled,
// then fills with the late answers; a refused one tells why and nothing
// may be saved.
void tst_UsersPages::editorsOpenWithoutWaiting_data()
{
    QTest::addColumn<bool>("user");
    QTest::addColumn<int>("id"); // -1 adds
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<bool>("refused");
    QTest::newRow("user modified, the user late") << true << 6 << QByteArray("TelvarGetUserInfoRequestMessage") << false;
    QTest::newRow("user added, the roles late") << true << -1 << QByteArray("TelvarListRoleRequestMessage") << false;
    QTest::newRow("user added, the roles refused") << true << -1 << QByteArray("TelvarListRoleRequestMessage") << true;
    QTest::newRow("role modified, the role late") << false << 6 << QByteArray("TelvarGetRoleInfoRequestMessage") << false;
    QTest::newRow("user modified, the platform's channel privileges late")
            << true << 6 << QByteArray("TelvarGetChannelPrivilegeListRequestMessage") << false;
    QTest::newRow("role added, its libraries late")
            << false << -1 << QByteArray("TelvarGetArchiveGroupRequestMessage") << false;
}

void tst_UsersPages::editorsOpenWithoutWaiting()
{
    QFETCH(bool, user);
    QFETCH(int, id);
    QFETCH(QByteArray, request);
    QFETCH(bool, refused);
    QVERIFY(signIn(QStringLiteral("admin")));
    UserWidget users;
    RoleWidget roles;
    // The lists' own loads (roles among them) are answered first.
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&users) + ClientRequest::pendingCount(&roles), 0, kAnswerMs);
    m_fixture->sim().injectFault({request, refused ? SimFault::ErrorCode : SimFault::Delay, refused ? -1 : 800, 1});
    ZNEditorDialog *editor = nullptr;
    PrivilegeEditor *privileges = nullptr;
    std::function<bool()> loading;
    if (user) {
        UserEditWidget *e = users.editor();
        e->showDialog(id);
        editor = e;
        loading = [e] { return e->isLoading(); };
    } else {
        RoleEditWidegt *e = roles.editor();
        e->openEditor(id);
        editor = e;
        loading = [e] { return e->isLoading(); };
    }
    privileges = editor->findChild<PrivilegeEditor *>();
    QVERIFY(privileges);
    auto *save = editor->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"));
    QLineEdit *name = field(editor, user ? "lineEditUserName" : "lineEditRoleName");
    // Back at once: asked, the form waiting and disabled.
    QVERIFY(loading());
    QVERIFY(ClientRequest::pendingCount(editor) + ClientRequest::pendingCount(privileges) > 0);
    QVERIFY(!save->isEnabled());
    QVERIFY(!name->isEnabled());
    QVERIFY(name->text().isEmpty());
    if (request == "TelvarGetArchiveGroupRequestMessage") {
        // The pages are offered before the late libraries; the form waits for them.
        QVERIFY(KelvaneTest::waitUntil([&] { return privileges->menuTotal() > 0; }, kAnswerMs));
        QVERIFY(loading());
        QVERIFY(editor->findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^personGroup_"))).isEmpty());
    }
    QVERIFY(KelvaneTest::waitUntil([&] { return !loading(); }, kAnswerMs));
    QCOMPARE(ClientRequest::pendingCount(editor) + ClientRequest::pendingCount(privileges), 0);
    if (refused) {
        QVERIFY(!save->isEnabled());
        QVERIFY(noticeShown(editor, ClientRequestError(-1).text()));
        return;
    }
    QVERIFY(save->isEnabled());
    QVERIFY(name->isEnabled());
    QCOMPARE(name->text().isEmpty(), id <= 0);
    if (!user || id > 0)
        QVERIFY(privileges->menuTotal() > 0);
    if (!user)
        QVERIFY(!editor->findChildren<QCheckBox *>(QRegularExpression(QStringLiteral("^personGroup_"))).isEmpty());
    else
        QVERIFY(editor->findChild<QComboBox *>(QStringLiteral("comboBoxRole"))->count() > 0);
}

// The organisation's checks and its deletion go one after another without
// waiting; the delete button waits for the outcome.
void tst_UsersPages::organisationDeletionAnswersLater_data()
{
    QTest::addColumn<bool>("refused");
    QTest::newRow("deleted") << false;
    QTest::newRow("refused") << true;
}

void tst_UsersPages::organisationDeletionAnswersLater()
{
    QFETCH(bool, refused);
    QVERIFY(signIn(QStringLiteral("admin")));
    TelvarAddOrgaRequestMessage req;
    TelvarGroup g;
    g.parent_id = 2;
    g.group_name = "Late quay";
    req.set_orga(g);
    TelvarAddOrgaResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_fixture->login(), req, resp), 0);
    const int id = resp.get_id();
    OrganizationWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(KelvaneTest::waitUntil([&] { return SessionDevices::getOrgaInfoById(id) != nullptr; }));
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&page), 0, kAnswerMs);
    page.selectOrga(id);
    QVERIFY(settled(page));
    if (refused)
        m_fixture->sim().injectFault({"TelvarDelOrgaRequestMessage", SimFault::ErrorCode, -1, 1});
    else
        m_fixture->sim().injectFault({"TelvarListUserRequestMessage", SimFault::Delay, 800, 1});
    auto *remove = page.findChild<QPushButton *>(QStringLiteral("pushButtonDelete"));
    page.slotConfirmDeleteOrg();
    QVERIFY(ClientRequest::pendingCount(&page) > 0);
    QVERIFY(!remove->isEnabled());
    QVERIFY(SessionDevices::getOrgaInfoById(id));
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&page), 0, kAnswerMs);
    QVERIFY(remove->isEnabled());
    if (refused) {
        QVERIFY(SessionDevices::getOrgaInfoById(id));
        QVERIFY(noticeShown(&page, AppLanguageTr::translate("TK_DeleteFailed")));
    } else {
        QVERIFY(SessionDevices::getOrgaInfoById(id) == nullptr);
        QVERIFY(noticeShown(&page, AppLanguageTr::translate("TK_DeleteSuccess")));
    }
}

// A new or changed organisation is sent without waiting; its save button
// waits for the answer, and a second click sends nothing.
void tst_UsersPages::organisationSaveAnswersLater_data()
{
    QTest::addColumn<bool>("adding");
    QTest::newRow("added in the dialog") << true;
    QTest::newRow("modified on the page") << false;
}

void tst_UsersPages::organisationSaveAnswersLater()
{
    QFETCH(bool, adding);
    QVERIFY(signIn(QStringLiteral("admin")));
    OrganizationWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.selectOrga(5);
    QVERIFY(settled(page));
    QPushButton *save = nullptr;
    QLineEdit *field = nullptr;
    OrganizationAddWidget *dialog = page.addDialog();
    if (adding) {
        page.on_pushButtonAdd_clicked();
        field = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditName"));
        field->setText(QStringLiteral("Late annex"));
        save = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonSave"));
        m_fixture->sim().injectFault({"TelvarAddOrgaRequestMessage", SimFault::Delay, 800, 1});
    } else {
        page.on_pushButtonEdit_clicked();
        field = page.findChild<QLineEdit *>(QStringLiteral("lineEditContact"));
        field->setText(QStringLiteral("Late Manager"));
        save = page.findChild<QPushButton *>(QStringLiteral("pushButtonSave"));
        m_fixture->sim().injectFault({"TelvarModifyOrgaRequestMessage", SimFault::Delay, 800, 1});
    }
    QTest::mouseClick(save, Qt::LeftButton);
    QVERIFY(ClientRequest::pendingCount(&page) > 0);
    QVERIFY(!save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(ClientRequest::pendingCount(&page), 1);
    if (adding)
        QVERIFY(dialog->isVisible());
    else
        QVERIFY(field->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(ClientRequest::pendingCount(&page), 0, kAnswerMs);
    QVERIFY(save->isEnabled());
    if (adding) {
        QVERIFY(!dialog->isVisible());
        QVERIFY(dialog->record().get_id() > 0);
        QVERIFY(SessionDevices::getOrgaInfoById(dialog->record().get_id()));
        QVERIFY(noticeShown(&page, AppLanguageTr::translate("TK_AddSuccess")));
    } else {
        QVERIFY(!field->isEnabled());
        QCOMPARE(page.editedOrga().get_contact_name(), std::string("Late Manager"));
        // Shown from its start again, as when the organisation was chosen.
        QCOMPARE(field->cursorPosition(), 0);
        QVERIFY(noticeShown(&page, AppLanguageTr::translate("TK_ModifySuccess")));
    }
}

QTEST_MAIN(tst_UsersPages)
#include "tst_userspages.moc"
