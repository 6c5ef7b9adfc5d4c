// The role list's model alone, under QAbstractItemModelTester: the roles
// with their organisation names, the roles no list deletes, lookups by id.

#include "clientlib/i18n/applanguagetr.h"
#include "users/models/rolelistmodel.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

namespace {

TelvarRole role(int id, const std::string &name, int orgaId = 1)
{
    TelvarRole r;
    r.set_id(id);
    r.set_role_name(name);
    r.set_group_id(orgaId);
    r.set_role_note("note of " + name);
    return r;
}

} // namespace

class tst_RoleListModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void listOfRoles();
    void protectedRoles_data();
    void protectedRoles();
    void checkedRowsAndSorting();

private:
    RoleListModel *m_model = nullptr;
    QAbstractItemModelTester *m_tester = nullptr;
};

void tst_RoleListModel::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_RoleListModel::init()
{
    m_model = new RoleListModel;
    m_model->setCheckable(true);
    // Every change below is checked against the model contract as it happens.
    m_tester = new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_RoleListModel::cleanup()
{
    delete m_tester;
    delete m_model;
}

void tst_RoleListModel::listOfRoles()
{
    QCOMPARE(m_model->columnCount(), int(RoleListModel::ColumnCount));
    QCOMPARE(m_model->rowCount(), 0);
    const QHash<int, QString> orgas{{1, QStringLiteral("Harbour")}, {4, QStringLiteral("Quay 4")}};
    m_model->setRoles({role(1, "TK_Administrator"), role(5, "Dock staff", 4), role(8, "Visitors", 99)}, 1, orgas);
    QCOMPARE(m_model->rowCount(), 3);
    const auto text = [this](int row, int column) { return m_model->data(m_model->index(row, column)).toString(); };
    QCOMPARE((QStringList{m_model->keyOfRow(0), m_model->keyOfRow(1), m_model->keyOfRow(2)}),
             (QStringList{"1", "5", "8"}));
    QCOMPARE(text(0, RoleListModel::ColumnNumber), QStringLiteral("1"));
    QCOMPARE(text(2, RoleListModel::ColumnNumber), QStringLiteral("3"));
    QCOMPARE(m_model->data(m_model->index(1, RoleListModel::ColumnRemark), ZNTableModel::KeyRole).toString(),
             QStringLiteral("5"));
    // A name that is a text key shows translated.
    QCOMPARE(text(0, RoleListModel::ColumnName), AppLanguageTr::translate("TK_Administrator"));
    QCOMPARE(text(1, RoleListModel::ColumnName), QStringLiteral("Dock staff"));
    QCOMPARE(text(1, RoleListModel::ColumnOrga), QStringLiteral("Quay 4"));
    QCOMPARE(text(1, RoleListModel::ColumnRemark), QStringLiteral("note of Dock staff"));
    QCOMPARE(text(2, RoleListModel::ColumnOrga), QStringLiteral("unknow"));

    QVERIFY(m_model->roleById(5));
    QCOMPARE(m_model->roleById(5)->get_role_name(), std::string("Dock staff"));
    QVERIFY(!m_model->roleById(2));

    m_model->setRoles({role(2, "Operators")}, 1, orgas);
    QCOMPARE(m_model->rowCount(), 1);
    QVERIFY(!m_model->roleById(5));
    m_model->clear();
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(m_model->roles().empty());
}

void tst_RoleListModel::protectedRoles_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("kept");
    QTest::newRow("administrators") << 1 << "TK_Administrator" << true;
    QTest::newRow("operators") << 2 << "Operators" << true;
    QTest::newRow("guardians by key") << 6 << "TK_Guardian" << true;
    QTest::newRow("guardians by their shown name") << 7 << AppLanguageTr::translate("TK_Guardian") << true;
    QTest::newRow("a role of the site") << 9 << "Dock staff" << false;
}

void tst_RoleListModel::protectedRoles()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(bool, kept);
    const TelvarRole r = role(id, name.toStdString());
    QCOMPARE(RoleListModel::isProtected(r), kept);
    m_model->setRoles({r}, 1, {});
    const QModelIndex first = m_model->index(0, RoleListModel::ColumnNumber);
    // A role no list deletes can be neither ticked nor deleted from its row.
    QCOMPARE(m_model->cell(0, RoleListModel::ColumnNumber).operators, kept ? int(ZNOperatorEdit) : -1);
    QCOMPARE(bool(m_model->flags(first) & Qt::ItemIsUserCheckable), !kept);
    QCOMPARE(m_model->setData(first, Qt::Checked, Qt::CheckStateRole), !kept);
    m_model->setAllChecked(true);
    QCOMPARE(m_model->checkedKeys(), kept ? QStringList() : QStringList{QString::number(id)});
}

void tst_RoleListModel::checkedRowsAndSorting()
{
    m_model->setRoles({role(5, "Bravo"), role(6, "Alpha"), role(7, "Charlie")}, 1, {});
    QVERIFY(m_model->setData(m_model->index(2, 0), Qt::Checked, Qt::CheckStateRole));
    m_model->sort(RoleListModel::ColumnName, Qt::AscendingOrder);
    QCOMPARE(m_model->keyOfRow(0), QStringLiteral("6"));
    QCOMPARE(m_model->checkedKeys(), QStringList{"7"});
    QCOMPARE(m_model->roleById(7)->get_role_name(), std::string("Charlie"));
}

QTEST_MAIN(tst_RoleListModel)
#include "tst_rolelistmodel.moc"
