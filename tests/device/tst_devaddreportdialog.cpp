// The batch-add report against the simulator: rows from the failure list,
// retries of the ticked rows with the follow-ups a first add runs, rows that
// were added locked, and the close signal from every way out.

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "device/devaddreportdialog.h"
#include "dm/devicerecords.h"
#include "message/usermessages.h"
#include "sim/handlers/device/device.h"
#include "sim/handlers/simcollections.h"
#include "sim/store/simtable.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QPushButton>

// Drives a DevAddReportDialog against a simulated server that init() starts and signs in to before
// each test and cleanup() tears down after it. A test fills m_list with devices and passes its
// address to openDialog(); the dialog shows one row for each and writes the outcome of a retry
// back into the same vector. The checks therefore read both sides, the table through model() and
// the records in m_list, while followUps() looks into the simulator's own tables. Retries finish
// asynchronously, so their results are awaited with QTRY_COMPARE.
class tst_DevAddReportDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void rowsFromTheList();
    void retryAddsTicketRowsWithFollowUps();
    void retryWithoutSelection();
    void closeAlwaysSignals_data();
    void closeAlwaysSignals();

private:
    TelvarDevice failed(const QString &name, const QString &ip, int type, int error) const;
    ZNTableModel *model() const
    {
        return m_dialog->findChild<ZNTableView *>(QStringLiteral("widgetDeviceTable"))->tableModel();
    }
    // Sets the check state through the model without asking whether the row accepts it;
    // rowsFromTheList() relies on that to show that a tick is refused.
    void tick(int row) { model()->setData(model()->index(row, 0), Qt::Checked, Qt::CheckStateRole); }
    std::vector<SimDeviceFollowUp> followUps();
    QStringList notes(int kind) const;

    std::unique_ptr<SimFixture> m_fixture;
    QWidget *m_page = nullptr;
    // Child of m_page, which deletes it; it must not be deleted separately.
    DevAddReportDialog *m_dialog = nullptr;
    // Lent to the dialog by address and changed by a retry, so it has to live as long as the
    // dialog uses it.
    std::vector<TelvarDevice> m_list;
};

void tst_DevAddReportDialog::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_DevAddReportDialog::init()
{
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    QVERIFY2(m_fixture->start(), qPrintable(m_fixture->error()));
    QVERIFY(m_fixture->signIn());
    m_page = new QWidget;
    m_page->resize(1000, 700);
    m_dialog = new DevAddReportDialog(m_page);
    m_list.clear();
}

void tst_DevAddReportDialog::cleanup()
{
    // Deleting the page takes the dialog along while the simulator still exists, so this comes
    // before the fixture is reset.
    delete m_page;
    m_page = nullptr;
    m_dialog = nullptr;
    m_fixture.reset();
}

TelvarDevice tst_DevAddReportDialog::failed(const QString &name, const QString &ip, int type, int error) const
{
    TelvarUser user;
    // Needs the session that init() signed in: the user's own group is one the server accepts for
    // an add.
    ClientSession::getCurUserInfo(user);
    TelvarDevice d;
    d.set_device_name(name.toStdString());
    d.set_device_ip(ip.toStdString());
    d.set_device_port(8000);
    d.set_device_mac("00:11:22:33:44:55");
    d.set_device_type_id(type);
    d.set_group_id(user.get_group_id());
    d.set_input_number(1);
    d.set_access_protocol(1);
    // The state field doubles as the add result here: 0 means added, any other value is the code
    // of the failure.
    d.set_device_state(error);
    return d;
}

std::vector<SimDeviceFollowUp> tst_DevAddReportDialog::followUps()
{
    std::vector<SimDeviceFollowUp> out;
    m_fixture->sim().runTables([&](SimTables &store) {
        out = store.table<SimDeviceFollowUp>(simcollection::kDeviceFollowUp).all();
    });
    return out;
}

QStringList tst_DevAddReportDialog::notes(int kind) const
{
    QStringList out;
    for (auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (box->property("kind").toInt() == kind)
            out << box->text();
    }
    return out;
}

void tst_DevAddReportDialog::rowsFromTheList()
{
    m_list.push_back(failed(QStringLiteral("a"), QStringLiteral("10.9.0.1"), 1, -6010));
    m_list.push_back(failed(QStringLiteral("b"), QStringLiteral("10.9.0.2"), 9999, -1));
    m_list.push_back(failed(QStringLiteral("c"), QStringLiteral("10.9.0.3"), 1, 0));
    m_dialog->openDialog(&m_list);
    QCOMPARE(model()->rowCount(), 3);
    QCOMPARE(model()->cell(0, 0).text, QStringLiteral("1"));
    QCOMPARE(model()->cell(0, 1).text, QStringLiteral("10.9.0.1"));
    // Type 9999 has no name to show, so the type column falls back to this literal text, spelled
    // exactly as the dialog writes it.
    QCOMPARE(model()->cell(1, 3).text, QStringLiteral("unknow"));
    QCOMPARE(model()->cell(2, 5).text, AppLanguageTr::translate("TK_AddSuccess"));
    // A row already added cannot be ticked.
    tick(2);
    QVERIFY(m_dialog->findChild<ZNTableView *>()->getIdsSelected().isEmpty());

    std::vector<TelvarDevice> none;
    m_dialog->openDialog(&none);
    QCOMPARE(model()->rowCount(), 0);
}

void tst_DevAddReportDialog::retryAddsTicketRowsWithFollowUps()
{
    // Row 1 can be added now; row 2 fails again (its organisation is gone);
    // row 3 is not ticked and must not be sent.
    m_list.push_back(failed(QStringLiteral("face-plate"), QStringLiteral("10.9.1.1"), 18, -6010));
    TelvarDevice broken = failed(QStringLiteral("broken"), QStringLiteral("10.9.1.2"), 1, -6010);
    broken.set_group_id(987654);
    m_list.push_back(broken);
    m_list.push_back(failed(QStringLiteral("untouched"), QStringLiteral("10.9.1.3"), 1, -6010));
    m_dialog->openDialog(&m_list);
    tick(0);
    tick(1);
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->click();

    // The adds are answered while the event loop runs; the rows are shown
    // again once the retry and its follow-ups are done.
    QTRY_COMPARE(model()->cell(0, 5).text, AppLanguageTr::translate("TK_AddSuccess"));
    QCOMPARE(m_list[0].get_device_state(), 0);
    // A changed code proves the second row was really sent: -6010 is what the test put in, so a
    // different failure must come from the new answer.
    QVERIFY(m_list[1].get_device_state() != 0 && m_list[1].get_device_state() != -6010);
    QCOMPARE(m_list[2].get_device_state(), -6010);
    QCOMPARE(model()->cell(0, 5).text, AppLanguageTr::translate("TK_AddSuccess"));
    // An added row loses its checkbox, so it cannot be sent twice; the failed row keeps its own
    // for another try.
    QVERIFY(!(model()->flags(model()->index(0, 0)) & Qt::ItemIsUserCheckable));
    QVERIFY(model()->flags(model()->index(1, 0)) & Qt::ItemIsUserCheckable);

    // The device added on retry got both follow-ups of its type.
    QStringList kinds;
    for (const SimDeviceFollowUp &f : followUps())
        kinds << QString::fromStdString(f.get_kind());
    kinds.sort();
    QCOMPARE(kinds, (QStringList{QStringLiteral("face_archives"), QStringLiteral("plate_strategy")}));

    // A second retry of everything sends only what is still failed.
    tick(1);
    tick(2);
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->click();
    QTRY_COMPARE(model()->cell(2, 5).text, AppLanguageTr::translate("TK_AddSuccess"));
    QCOMPARE(m_list[2].get_device_state(), 0);
    // Still two: the face-plate device was not added a second time, and the type 1 device added
    // now brings no follow-up.
    QCOMPARE(followUps().size(), size_t(2));
}

void tst_DevAddReportDialog::retryWithoutSelection()
{
    m_dialog->openDialog(&m_list);
    m_dialog->findChild<QPushButton *>(QStringLiteral("pushButtonAdd"))->click();
    QVERIFY(notes(3).contains(AppLanguageTr::translate("TK_SelectDeviceFirst")));
}

void tst_DevAddReportDialog::closeAlwaysSignals_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("close button") << QStringLiteral("pushButtonClose");
    QTest::newRow("cancel button") << QStringLiteral("pushButtonCancel");
    QTest::newRow("escape") << QString();
}

void tst_DevAddReportDialog::closeAlwaysSignals()
{
    QFETCH(QString, way);
    m_dialog->openDialog(&m_list);
    // The spy is attached after opening, so it counts just what closing emits. Exactly one signal
    // is expected, whichever way the dialog is left.
    QSignalSpy closed(m_dialog, &DevAddReportDialog::signalAddDeviceFinised);
    if (way.isEmpty())
        QTest::keyClick(m_dialog, Qt::Key_Escape);
    else
        m_dialog->findChild<QPushButton *>(way)->click();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!m_dialog->isVisible());
}

// The class is declared in a .cpp file, so the moc output has to be included after it; without
// that its Q_OBJECT functions would not link.
QTEST_MAIN(tst_DevAddReportDialog)
#include "tst_devaddreportdialog.moc"
