// Pages 10 and 9 against the simulator: a user made in the editor opens only
// what was granted, protected rows, the audit of a multi-role delete, a
// failed load that blocks saving, and the organisation page's refusals.

#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/thaiwrap.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/userrecords.h"
#include "message/orgamessages.h"
#include "message/telvarerrorcode.h"
#include "message/usermanagemessages.h"
#include "message/usermessages.h"
#include "sdk/daxsdk.h"
#include "sim/simfaults.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"
#include "users/organizationaddwidget.h"
#include "users/organizationwidget.h"
#include "users/roleeditwidegt.h"
#include "users/rolewidget.h"
#include "users/usereditwidget.h"
#include "users/userspages.h"
#include "users/userwidget.h"

#include <QtCore/QScopeGuard>
#include <QtTest/QtTest>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QLabel>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

const char *const kPassword = "Harbour#2024x";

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
    void protectedRolesOfferNoDelete();
    void multiRoleDeleteAuditsTheDeletedOnly();
    void failedLoadBlocksSaving();
    void refusedPasswordExplainsTheRule();
    void organisationAddGetsTheNextCode();
    void refusedOrganisationKeepsTheDialogOpen();
    void refusedModificationKeepsEditMode();
    void deleteChecksSkipTheOrganisationItself();
    void thaiBlanks_data();
    void thaiBlanks();
    void thaiPasswordTipsRunOnWithBlanks();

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
    QCOMPARE(finished.count(), 1);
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

void tst_UsersPages::protectedRolesOfferNoDelete()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    RoleWidget page;
    page.resize(900, 500);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto *table = page.findChild<ZNTableView *>(QStringLiteral("widgetTable"));
    QVERIFY(table->getRowCount() >= 5);
    for (int row = 0; row < table->getRowCount(); ++row) {
        const ZNTableData key = table->getTableData(row, 0);
        const bool isProtected = key.key == QLatin1String("1") || key.key == QLatin1String("2");
        QCOMPARE(key.selectable, !isProtected);
        QCOMPARE(table->operatorButtons(row).contains(ZNOperatorDelete), !isProtected);
        QVERIFY(table->operatorButtons(row).contains(ZNOperatorEdit));
    }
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
    Q_EMIT page.messageDialog()->signalConfirmed();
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
    QVERIFY(!roles.editor()->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->isEnabled());
    roles.editor()->close();
    // The next showing reads the role and may save again.
    roles.editor()->openEditor(6);
    QVERIFY(roles.editor()->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->isEnabled());
    QCOMPARE(roles.editor()->findChild<QLineEdit *>(QStringLiteral("lineEditRoleName"))->text(),
             QStringLiteral("Gate watch"));
    roles.editor()->close();

    UserWidget users;
    m_fixture->sim().injectFault({"TelvarGetUserInfoRequestMessage", SimFault::ErrorCode, -1, 1});
    users.editor()->showDialog(6);
    QVERIFY(QTest::qWaitForWindowExposed(users.editor()));
    QVERIFY(!users.editor()->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->isEnabled());
    users.editor()->close();
}

void tst_UsersPages::refusedPasswordExplainsTheRule()
{
    QVERIFY(signIn(QStringLiteral("admin")));
    UserWidget list;
    UserEditWidget *editor = list.editor();
    QCOMPARE(editor->minPasswordLength(), 8);
    editor->showDialog(-1);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    // A new user has no role until one is chosen.
    auto *role = editor->findChild<QComboBox *>(QStringLiteral("comboBoxRole"));
    role->setCurrentIndex(role->findText(AppLanguageTr::translate("TK_Guard")));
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
    QVERIFY(!dialog->isVisible());
    const TelvarGroup &added = dialog->record();
    QVERIFY(added.get_id() > 0);
    // Harbour District (001001) has 001001001 and 001001002.
    QCOMPARE(added.get_group_code(), std::string("001001003"));
    QVERIFY(DaxClient::instance()->getOrgaInfoById(added.get_id()));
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
    QVERIFY(dialog->isVisible());
    QCOMPARE(name->text(), QStringLiteral("Quay 5"));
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
    QVERIFY(contact->isEnabled());
    QCOMPARE(contact->text(), QStringLiteral("Night Manager"));
    page.on_pushButtonSave_clicked();
    QVERIFY(!contact->isEnabled());
    QCOMPARE(DaxClient::instance()->getOrgaInfoById(5)->get_contact_name(), std::string("Night Manager"));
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
    QVERIFY(KelvaneTest::waitUntil([&] { return DaxClient::instance()->getOrgaInfoById(id) != nullptr; }));
    // An organisation that holds something stays.
    page.selectOrga(5);
    page.slotConfirmDeleteOrg();
    QVERIFY(DaxClient::instance()->getOrgaInfoById(5));
    // A failed check refuses.
    page.selectOrga(id);
    m_fixture->sim().injectFault({"TelvarListUserRequestMessage", SimFault::ErrorCode, -1, 1});
    page.slotConfirmDeleteOrg();
    QVERIFY(DaxClient::instance()->getOrgaInfoById(id));
    // An empty organisation goes, though its own subtree lists it.
    page.selectOrga(id);
    page.slotConfirmDeleteOrg();
    QVERIFY(KelvaneTest::waitUntil([&] { return DaxClient::instance()->getOrgaInfoById(id) == nullptr; }));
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

QTEST_MAIN(tst_UsersPages)
#include "tst_userspages.moc"
