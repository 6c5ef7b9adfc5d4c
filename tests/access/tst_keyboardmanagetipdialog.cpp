// The keypad command help as an operator opens it: nine commands in order,
// the fixed parts of each command, the factory password from the setting,
// the texts following the language, and one dialog closed and shown again.

#include "access/settings/keyboardmanagetipdialog.h"

#include "clientlib/access/accessconfig.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntabledata.h"
#include "clientlib/widgets/zntableview.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

// Each test opens its own dialog and reads the table it exposes. Language and access setting
// belong to the whole process, not to a dialog, so a test that changes them relies on cleanup() to
// put them back.
class tst_KeyBoardManageTipDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void listsTheNineCommands();
    void factoryPasswordComesFromTheSetting_data();
    void factoryPasswordComesFromTheSetting();
    void followsTheLanguage();
    void closesAndShowsAgain();

private:
    static QStringList column(const ZNTableView &table, int c);
};

void tst_KeyBoardManageTipDialog::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

// Runs after each test function and each data row. Without it, the Chinese texts or a row's
// password would leak into the tests that follow, which expect English and the default setting.
void tst_KeyBoardManageTipDialog::cleanup()
{
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    AppConfigHelper::instance()->setRecord(AppConfigAccessControl());
}

// Collects the shown text of one column from top to bottom, so a whole column can be compared at
// once, order and length included.
QStringList tst_KeyBoardManageTipDialog::column(const ZNTableView &table, int c)
{
    QStringList out;
    for (int r = 0; r < table.getRowCount(); ++r)
        out << table.getTableData(r, c).text;
    return out;
}

void tst_KeyBoardManageTipDialog::listsTheNineCommands()
{
    KeyBoardManageTipDialog dialog;
    const ZNTableView &table = *dialog.table();
    QCOMPARE(column(table, 0), QString("1 2 3 4 5 6 7 8 9").split(QLatin1Char(' ')));
    const QStringList commands = column(table, 2);
    // mid(5) takes everything from the sixth row to the end, so a tenth command would fail here as
    // well.
    QCOMPARE(commands.mid(5), QString("83+# 84+# 85+# 86+#").split(QLatin1Char(' ')));
    QCOMPARE(commands[1], QStringLiteral("*+*"));
    QCOMPARE(commands[2], QStringLiteral("20+#"));
    QCOMPARE(commands[3], QStringLiteral("30+#"));
    QCOMPARE(commands[0], QStringLiteral("*+management password+*"));
    QCOMPARE(commands[4], QStringLiteral(":+new password+#+new password again"));
    QCOMPARE(column(table, 1)[8], QStringLiteral("Unlock"));
    // The last column is a remark. The first row uses it for the factory password, while the
    // second has nothing to say.
    QVERIFY(column(table, 3)[1].isEmpty());
}

void tst_KeyBoardManageTipDialog::factoryPasswordComesFromTheSetting_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("four digits") << "8642" << "Factory password:8642";
    // Five digits are not cut down to 8642: a value of the wrong form is replaced as a whole by
    // 1234.
    QTest::newRow("not four digits: the default") << "86420" << "Factory password:1234";
    QTest::newRow("letters: the default") << "ab12" << "Factory password:1234";
}

void tst_KeyBoardManageTipDialog::factoryPasswordComesFromTheSetting()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    AppConfigAccessControl setting;
    setting.DefaultManagePassword = stored;
    // The save must succeed for the malformed values too, and it comes before the dialog is built,
    // so the dialog finds the value in place.
    QVERIFY(AppConfigHelper::instance()->setRecord(setting));
    KeyBoardManageTipDialog dialog;
    QCOMPARE(dialog.table()->getTableData(0, 3).text, shown);
}

void tst_KeyBoardManageTipDialog::followsTheLanguage()
{
    KeyBoardManageTipDialog dialog;
    auto *title = dialog.findChild<QLabel *>(QStringLiteral("labelTitle"));
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Keypad commands"));
    AppLanguageTr::setLanguage(QStringLiteral("zh_CN"));
    QEvent change(QEvent::LanguageChange);
    // The language is switched first, so the handler already finds the new texts. sendEvent
    // delivers at once, and the checks below need no event loop.
    QCoreApplication::sendEvent(&dialog, &change);
    QCOMPARE(title->text(), QString::fromUtf8("键盘指令说明"));
    QCOMPARE(dialog.table()->getTableData(8, 1).text, QString::fromUtf8("解锁"));
    QCOMPARE(dialog.table()->getTableData(0, 2).text, QString::fromUtf8("*+管理密码+*"));
    // This command has no words in it, so it must read the same in both languages, unlike the
    // management password row above.
    QCOMPARE(dialog.table()->getTableData(5, 2).text, QStringLiteral("83+#"));
    QCOMPARE(dialog.table()->model()->headerData(2, Qt::Horizontal).toString(), QString::fromUtf8("操作指令"));
    // Still nine: following the language must refill the rows, not append a second set.
    QCOMPARE(dialog.table()->getRowCount(), 9);
}

void tst_KeyBoardManageTipDialog::closesAndShowsAgain()
{
    QWidget page;
    // Owned by page, which deletes it at the end of the test. Closing must not delete it, because
    // the same pointer is shown again below.
    auto *dialog = new KeyBoardManageTipDialog(&page);
    dialog->showZNDialog();
    QTRY_VERIFY(dialog->isVisible());
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose")), Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    dialog->showZNDialog();
    QTRY_VERIFY(dialog->isVisible());
    // Showing again must reuse this dialog and leave no second one under the page.
    QCOMPARE(page.findChildren<KeyBoardManageTipDialog *>().size(), 1);
    QCOMPARE(dialog->table()->getRowCount(), 9);
}

QTEST_MAIN(tst_KeyBoardManageTipDialog)
#include "tst_keyboardmanagetipdialog.moc"
