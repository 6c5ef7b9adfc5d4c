// The first window signs in against the simulator and lists what it holds.

#include "bootstrapwindow.h"
#include "simfixture.h"
#include "testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

class tst_BootstrapWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void signInListsDevices();
    void failuresShowTranslatedText_data();
    void failuresShowTranslatedText();

private:
    static void fill(BootstrapWindow &w, quint16 port, const QString &user, const QString &password);
};

void tst_BootstrapWindow::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_BootstrapWindow::fill(BootstrapWindow &w, quint16 port, const QString &user, const QString &password)
{
    w.findChild<QLineEdit *>(QStringLiteral("lineEditPort"))->setText(QString::number(port));
    w.findChild<QLineEdit *>(QStringLiteral("lineEditUser"))->setText(user);
    w.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->setText(password);
}

void tst_BootstrapWindow::signInListsDevices()
{
    SimFixture fixture(QStringLiteral("demo"));
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    BootstrapWindow w;
    w.show();
    fill(w, fixture.port(), QStringLiteral("admin"), fixture.password(QStringLiteral("admin")));
    QSignalSpy loaded(&w, &BootstrapWindow::listLoaded);
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pushButtonLogin")), Qt::LeftButton);
    QCOMPARE(loaded.count(), 1);
    auto *tree = w.findChild<QTreeWidget *>(QStringLiteral("treeDevices"));
    QCOMPARE(tree->topLevelItemCount(), loaded.at(0).at(0).toInt());
    QVERIFY(tree->topLevelItemCount() >= 20);
    QVERIFY(w.findChild<QLineEdit *>(QStringLiteral("lineEditPassword"))->text().isEmpty());

    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pushButtonLogout")), Qt::LeftButton);
    QCOMPARE(tree->topLevelItemCount(), 0);
    QCOMPARE(w.clientHandle(), 0);
}

void tst_BootstrapWindow::failuresShowTranslatedText_data()
{
    QTest::addColumn<bool>("serverUp");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("text");
    QTest::newRow("wrong password") << true << "wrong" << "Wrong user name or password.";
    QTest::newRow("server down") << false << "whatever" << "Cannot connect to the server.";
}

void tst_BootstrapWindow::failuresShowTranslatedText()
{
    QFETCH(bool, serverUp);
    QFETCH(QString, password);
    QFETCH(QString, text);
    SimFixture fixture;
    QVERIFY2(fixture.start(), qPrintable(fixture.error()));
    const quint16 port = fixture.port();
    if (!serverUp)
        fixture.stop();
    BootstrapWindow w;
    fill(w, port, QStringLiteral("admin"), password);
    QSignalSpy signedIn(&w, &BootstrapWindow::signedIn);
    QTest::mouseClick(w.findChild<QPushButton *>(QStringLiteral("pushButtonLogin")), Qt::LeftButton);
    QCOMPARE(signedIn.count(), 0);
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("labelStatus"))->text(), text);
    QVERIFY(w.findChild<QPushButton *>(QStringLiteral("pushButtonLogin"))->isEnabled());
}

QTEST_MAIN(tst_BootstrapWindow)
#include "tst_bootstrapwindow.moc"
