// The user list's model alone, under QAbstractItemModelTester: one page of
// users with their role and organisation names, which rows may be ticked
// for deletion and which offer a delete button, lookups by id.

#include "clientlib/i18n/applanguagetr.h"
#include "users/models/userlistmodel.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

namespace {

TelvarUser user(int id, const std::string &name, int roleId, int orgaId, int authType = 0)
{
    TelvarUser u;
    u.set_id(id);
    u.set_user_name(name);
    u.set_role_id(roleId);
    u.set_group_id(orgaId);
    u.set_authentication_type(authType);
    u.set_user_note("note of " + name);
    return u;
}

TelvarRole role(int id, const std::string &name)
{
    TelvarRole r;
    r.set_id(id);
    r.set_role_name(name);
    return r;
}

} // namespace

class tst_UserListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void pageOfUsers();
    void rowRules_data();
    void rowRules();
    void checkedRowsAndSorting();

private:
    UserListModel *m_model = nullptr;
    QAbstractItemModelTester *m_tester = nullptr;
};

void tst_UserListModel::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_UserListModel::init()
{
    m_model = new UserListModel;
    m_model->setCheckable(true);
    // Every change below is checked against the model contract as it happens.
    m_tester = new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_UserListModel::cleanup()
{
    delete m_tester;
    delete m_model;
}

void tst_UserListModel::pageOfUsers()
{
    QCOMPARE(m_model->columnCount(), int(UserListModel::ColumnCount));
    QCOMPARE(m_model->rowCount(), 0);
    const std::vector<TelvarRole> roles{role(3, "Dock staff"), role(1, "TK_Administrator")};
    const QHash<int, QString> orgas{{1, QStringLiteral("Harbour")}, {4, QStringLiteral("Quay 4")}};
    // The second page of twenty: running numbers from 21.
    m_model->setUsers({user(9, "quaywatch", 3, 4), user(12, "gatekeeper", 7, 1), user(14, "visitor", 3, 99)}, 21,
                      roles, orgas);
    QCOMPARE(m_model->rowCount(), 3);
    const auto text = [this](int row, int column) { return m_model->data(m_model->index(row, column)).toString(); };
    QCOMPARE((QStringList{m_model->keyOfRow(0), m_model->keyOfRow(1), m_model->keyOfRow(2)}),
             (QStringList{"9", "12", "14"}));
    QCOMPARE(text(0, UserListModel::ColumnNumber), QStringLiteral("21"));
    QCOMPARE(text(2, UserListModel::ColumnNumber), QStringLiteral("23"));
    QCOMPARE(m_model->data(m_model->index(1, UserListModel::ColumnRole), ZNTableModel::KeyRole).toString(),
             QStringLiteral("12"));
    QCOMPARE(text(0, UserListModel::ColumnName), QStringLiteral("quaywatch"));
    QCOMPARE(text(0, UserListModel::ColumnRole), QStringLiteral("Dock staff"));
    QCOMPARE(text(0, UserListModel::ColumnOrga), QStringLiteral("Quay 4"));
    QCOMPARE(text(0, UserListModel::ColumnRemark), QStringLiteral("note of quaywatch"));
    // A role or organisation the lists do not know reads as the page always showed it.
    QCOMPARE(text(1, UserListModel::ColumnRole), QStringLiteral("unknow"));
    QCOMPARE(text(1, UserListModel::ColumnOrga), QStringLiteral("Harbour"));
    QCOMPARE(text(2, UserListModel::ColumnOrga), QStringLiteral("unknow"));

    QVERIFY(m_model->userById(12));
    QCOMPARE(m_model->userById(12)->get_user_name(), std::string("gatekeeper"));
    QVERIFY(!m_model->userById(1));
    QCOMPARE(m_model->users().size(), size_t(3));

    // A role name that is a text key shows translated.
    m_model->setUsers({user(1, "admin", 1, 1)}, 1, roles, orgas);
    QCOMPARE(m_model->rowCount(), 1);
    QCOMPARE(text(0, UserListModel::ColumnRole), AppLanguageTr::translate("TK_Administrator"));
    QVERIFY(!m_model->userById(12));

    m_model->clear();
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(!m_model->userById(1));
}

void tst_UserListModel::rowRules_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("authType");
    QTest::addColumn<bool>("tickable");
    QTest::addColumn<int>("operators");
    QTest::newRow("first administrator") << 1 << 0 << false << int(ZNOperatorEdit);
    QTest::newRow("platform account") << 7 << 0 << true << -1;
    QTest::newRow("local account") << 8 << 1 << true << int(ZNOperatorEdit);
    QTest::newRow("domain account") << 9 << 2 << true << int(ZNOperatorEdit);
}

void tst_UserListModel::rowRules()
{
    QFETCH(int, id);
    QFETCH(int, authType);
    QFETCH(bool, tickable);
    QFETCH(int, operators);
    m_model->setUsers({user(id, "someone", 2, 1, authType)}, 1, {}, {});
    const QModelIndex first = m_model->index(0, UserListModel::ColumnNumber);
    QCOMPARE(m_model->cell(0, UserListModel::ColumnNumber).operators, operators);
    QCOMPARE(bool(m_model->flags(first) & Qt::ItemIsUserCheckable), tickable);
    QCOMPARE(m_model->setData(first, Qt::Checked, Qt::CheckStateRole), tickable);
    m_model->setAllChecked(true);
    QCOMPARE(m_model->checkedKeys(), tickable ? QStringList{QString::number(id)} : QStringList());
}

void tst_UserListModel::checkedRowsAndSorting()
{
    m_model->setUsers({user(5, "bravo", 2, 1), user(6, "alpha", 2, 1), user(7, "charlie", 2, 1)}, 1, {}, {});
    QVERIFY(m_model->setData(m_model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    m_model->sort(UserListModel::ColumnName, Qt::AscendingOrder);
    QCOMPARE(m_model->keyOfRow(0), QStringLiteral("6"));
    QCOMPARE(m_model->checkedKeys(), QStringList{"7"});
    // Lookups go by id, whatever the order of the rows.
    QCOMPARE(m_model->userById(7)->get_user_name(), std::string("charlie"));
    QCOMPARE(m_model->data(m_model->index(m_model->rowOfKey("5"), UserListModel::ColumnName)).toString(),
             QStringLiteral("bravo"));
}

QTEST_MAIN(tst_UserListModel)
#include "tst_userlistmodel.moc"
