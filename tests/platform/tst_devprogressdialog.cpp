// The batch progress dialog's counts.

#include "clientlib/widgets/devprogressdialog.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>

// Drives the dialog by hand through a batch of three, with no worker behind it. The bar, the close
// button, the finished signal and the label are read after the calls that should move them.
class tst_DevProgressDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { KelvaneTest::initTestEnvironment(); }
    void countsUntilDone();
};

void tst_DevProgressDialog::countsUntilDone()
{
    QWidget page;
    auto *dialog = new DevProgressDialog(&page);
    QSignalSpy finished(dialog, &DevProgressDialog::processFinished);
    dialog->showAddProcessBar(0, 3);
    QVERIFY(dialog->isVisible());
    auto *bar = dialog->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    auto *close = dialog->findChild<QPushButton *>(QStringLiteral("pushButtonClose"));
    QCOMPARE(bar->value(), 0);
    QVERIFY(close->isHidden());
    // The last two arguments are running counts, not steps: 1 and 1 put the bar at 2 of 3, so
    // nothing is finished yet. With 2 and 1 the sum reaches 3, and the signal goes out once.
    dialog->changeProcess(3, 1, 0);
    dialog->changeProcess(3, 1, 1);
    QCOMPARE(bar->value(), 2);
    QCOMPARE(finished.count(), 0);
    dialog->changeProcess(3, 2, 1);
    QCOMPARE(finished.count(), 1);
    // The signal carries the two counts apart, in the order changeProcess() took them.
    QCOMPARE(finished.at(0).at(0).toInt(), 2);
    QCOMPARE(finished.at(0).at(1).toInt(), 1);
    QVERIFY(!close->isHidden());
    const QString text = dialog->findChild<QLabel *>(QStringLiteral("labelProcess"))->text();
    QVERIFY2(text.contains(QLatin1String("3")) && text.contains(QLatin1String("2")), qPrintable(text));
}

QTEST_MAIN(tst_DevProgressDialog)
#include "tst_devprogressdialog.moc"
