// The open-door periods tab against the real simulator, driven as an
// operator drives it: the demo periods listed, the first read-only, a new
// period named after the free number, saved or refused by the tab's own
// checks and the server's, the pending period guarded against leaving it
// by mouse and by keyboard, a refused deletion keeping the period.

#include "access/settings/opendoortimequantum.h"
#include "common/nvrscheduletime.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/timegrid.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "dm/accessrecords.h"
#include "message/accessmessages.h"
#include "sdk/daxsdk.h"
#include "tests/support/simfixture.h"
#include "tests/support/testenvironment.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

#include <memory>

namespace {

// Ways of moving off the pending row: a click on another row, or a key that changes the current
// one. Answer is the button then pressed in the question.
enum class Leave { Click, KeyUp, KeyHome };
enum class Answer { Cancel, Confirm };

} // namespace

// The macro has to stand at global scope, so it follows the unnamed namespace that holds the
// enums.
Q_DECLARE_METATYPE(Leave)
Q_DECLARE_METATYPE(Answer)

class tst_OpenDoorTimeQuantum : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void listsTheDemoPeriodsWithTheFirstReadOnly();
    void newNamesTakeTheFirstFreeNumber_data();
    void newNamesTakeTheFirstFreeNumber();
    void aNewPeriodIsSaved();
    void refusedSaves_data();
    void refusedSaves();
    void thePendingPeriodCountsTowardsTheLimit();
    void leavingAPendingPeriodAsks_data();
    void leavingAPendingPeriodAsks();
    void showingTheTabAgainDropsThePendingPeriod();
    void serverRefusalsAreShownWithTheirCode();
    void theGridsClearButtonsAskNothing_data();
    void theGridsClearButtonsAskNothing();

private:
    bool load();
    QListWidget *list() const { return m_page->findChild<QListWidget *>(QStringLiteral("listWidget")); }
    QPushButton *button(const char *name) const { return m_page->findChild<QPushButton *>(QLatin1String(name)); }
    QLineEdit *nameEdit() const { return m_page->findChild<QLineEdit *>(QStringLiteral("lineEditTimeQuantumNameValue")); }
    // The grid is reached through the schedule widget, whose rows are weekdays and whose 48 slots
    // are half hours.
    TimeGrid *grid() const { return m_page->findChild<NVRScheduleTime *>(QStringLiteral("widgetTimeSet"))->grid(); }
    void clickItem(int row);
    void clickCell(int row, int slot);
    bool shows(const QString &text) const;
    std::vector<ST_MSGACOpenDoorTime> stored();
    int addRaw(const std::string &name);
    void deleteRaw(const std::vector<int> &ids);

    std::unique_ptr<SimFixture> m_fixture;
    // Rebuilt for each test and released before the fixture.
    std::unique_ptr<OpenDoorTimeQuantum> m_page;
    int m_raw = 0;
    // Ids of the three demo periods, taken before any test; cleanup deletes the others.
    std::vector<int> m_demoIds;
};

void tst_OpenDoorTimeQuantum::initTestCase()
{
    KelvaneTest::initTestEnvironment();
    AppLanguageTr::setLanguage(QStringLiteral("en"));
    m_fixture.reset(new SimFixture(QStringLiteral("demo")));
    m_raw = m_fixture->startSignedIn();
    QVERIFY2(m_raw > 0, qPrintable(m_fixture->error()));
    // stored() needs the session handle set above. It returns an empty list on failure, which the
    // count check below catches.
    for (const ST_MSGACOpenDoorTime &p : stored())
        m_demoIds.push_back(p.get_id());
    QCOMPARE(int(m_demoIds.size()), 3);
}

void tst_OpenDoorTimeQuantum::cleanupTestCase()
{
    m_page.reset();
    m_fixture.reset();
}

void tst_OpenDoorTimeQuantum::init()
{
    m_page.reset(new OpenDoorTimeQuantum);
    m_page->resize(1200, 700);
}

// Periods are told apart by id, so those a test added are deleted, while an edit saved to a demo
// period would stay for the tests after it.
void tst_OpenDoorTimeQuantum::cleanup()
{
    m_page.reset();
    // Every test starts from the demo's three periods.
    std::vector<int> extra;
    for (const ST_MSGACOpenDoorTime &p : stored()) {
        if (std::find(m_demoIds.begin(), m_demoIds.end(), p.get_id()) == m_demoIds.end())
            extra.push_back(p.get_id());
    }
    // Skips the request when nothing was added.
    if (!extra.empty())
        deleteRaw(extra);
}

// Shows the page and waits for its periods; false on a timeout or a non-zero code. An already
// visible page is hidden first, since show() would otherwise do nothing and no new read would
// start.
bool tst_OpenDoorTimeQuantum::load()
{
    QSignalSpy loaded(m_page.get(), &OpenDoorTimeQuantum::periodsLoaded);
    if (m_page->isVisible())
        m_page->hide();
    m_page->show();
    // The signal may already have come during show(), and wait() would then miss it, so the count
    // is looked at first.
    return (loaded.count() > 0 || loaded.wait(10000)) && loaded.first().at(0).toInt() == 0;
}

// Item views take their mouse events on the viewport, and visualItemRect is in its coordinates, so
// the click goes there and not to the list itself.
void tst_OpenDoorTimeQuantum::clickItem(int row)
{
    QListWidget *l = list();
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
}

// A single click flips one half hour: row 1, slot 16 is Monday 08:00 to 08:30.
void tst_OpenDoorTimeQuantum::clickCell(int row, int slot)
{
    QTest::mouseClick(grid(), Qt::LeftButton, {}, grid()->cellRect(row, slot).center());
}

// Compares the whole text and ignores visibility, so a message that has already folded away is
// still found.
bool tst_OpenDoorTimeQuantum::shows(const QString &text) const
{
    for (const auto *box : m_page->findChildren<ZNMessageBoxFlowDownWidget *>()) {
        if (box->text() == text)
            return true;
    }
    return false;
}

// Reads the periods from the server, past the page. A failed request looks like an empty list, so
// callers compare against an exact count.
std::vector<ST_MSGACOpenDoorTime> tst_OpenDoorTimeQuantum::stored()
{
    TelvarGetAccessControlOpenDoorTimeRequestMessage req;
    TelvarGetAccessControlOpenDoorTimeResponseMessage resp;
    if (DAX_SendReqAndRecvResp(m_raw, req, resp) != 0)
        return {};
    return resp.get_openDoorTimeList();
}

// Stores a period with one Monday hour without the page's checks. Returns the new id, or -1 on
// failure, so callers test for a positive value.
int tst_OpenDoorTimeQuantum::addRaw(const std::string &name)
{
    ST_MSGACOpenDoorTime p;
    p.name = name;
    ST_MSGACDaySegment s;
    s.weekDay = 1;
    s.startTime = "08-00";
    s.endTime = "09-00";
    p.segments = {s};
    TelvarAddAccessControlOpenDoorTimeRequestMessage req;
    req.setACOpenDoorTime(p);
    TelvarAddAccessControlOpenDoorTimeResponseMessage resp;
    return DAX_SendReqAndRecvResp(m_raw, req, resp) == 0 ? resp.get_id() : -1;
}

// The page is not told of this deletion; a test uses that to play a second session.
void tst_OpenDoorTimeQuantum::deleteRaw(const std::vector<int> &ids)
{
    TelvarDelAccessControlOpenDoorTimeRequestMessage req;
    req.setVecOpenTimeIDList(ids);
    TelvarDelAccessControlOpenDoorTimeResponseMessage resp;
    QCOMPARE(DAX_SendReqAndRecvResp(m_raw, req, resp), 0);
}

void tst_OpenDoorTimeQuantum::listsTheDemoPeriodsWithTheFirstReadOnly()
{
    QVERIFY(load());
    QCOMPARE(list()->count(), 3);
    QCOMPARE(list()->item(1)->text(), QStringLiteral("Office hours"));
    // Nothing is selected after loading, so the editing part stays hidden until a row is clicked.
    QVERIFY(!m_page->findChild<QWidget *>(QStringLiteral("widgetContent"))->isVisible());
    clickItem(0);
    QCOMPARE(nameEdit()->text(), QStringLiteral("All week"));
    QVERIFY(!nameEdit()->isEnabled());
    QVERIFY(!button("pushButtonSave")->isVisible());
    QVERIFY(!button("pushButtonDelete")->isVisible());
    // Slot 47 is 23:30 to 24:00, so the week is marked up to the end of the day.
    QVERIFY(grid()->isMarked(3, 47));
    clickItem(1);
    QVERIFY(nameEdit()->isEnabled());
    QVERIFY(button("pushButtonSave")->isVisible());
    // Office hours: 08:00-12:00 and 13:30-18:30 on weekdays.
    QVERIFY(grid()->isMarked(1, 16));
    // Slot 24 starts at 12:00, just after the morning ends; slot 36 is 18:00, still inside the
    // afternoon; row 6 is Saturday, which has no hours.
    QVERIFY(!grid()->isMarked(1, 24));
    QVERIFY(grid()->isMarked(5, 36));
    QVERIFY(!grid()->isMarked(6, 20));
}

void tst_OpenDoorTimeQuantum::newNamesTakeTheFirstFreeNumber_data()
{
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<int>("expected");
    // The demo names do not use the generated prefix, so numbering starts at 1.
    QTest::newRow("none taken") << QList<int>() << 1;
    // With 1 and 3 taken the gap is filled; counting the taken names and adding one would give 3,
    // which clashes.
    QTest::newRow("a gap") << QList<int>{1, 3} << 2;
    QTest::newRow("no gap") << QList<int>{1, 2} << 3;
}

void tst_OpenDoorTimeQuantum::newNamesTakeTheFirstFreeNumber()
{
    QFETCH(QList<int>, taken);
    QFETCH(int, expected);
    const QString prefix = AppLanguageTr::translate("TK_OpenDoorTime");
    // Stored before the page loads, because the free number is looked for among the names the page
    // knows.
    for (int n : taken)
        QVERIFY(addRaw(QString(prefix + QString::number(n)).toStdString()) > 0);
    QVERIFY(load());
    QTest::mouseClick(button("pushButtonAdd"), Qt::LeftButton);
    QVERIFY(m_page->isPending());
    const QString name = prefix + QString::number(expected);
    // The star marks the pending row in the list and is not part of the name, as the edit field
    // shows.
    QCOMPARE(list()->currentItem()->text(), name + QLatin1Char('*'));
    QCOMPARE(nameEdit()->text(), name);
    // A placeholder until the server gives an id; after a save the row holds the real one.
    QCOMPARE(list()->currentItem()->data(Qt::UserRole).toInt(), -99999);
}

void tst_OpenDoorTimeQuantum::aNewPeriodIsSaved()
{
    QVERIFY(load());
    QTest::mouseClick(button("pushButtonAdd"), Qt::LeftButton);
    QVERIFY(!button("pushButtonDelete")->isVisible());
    // Whole week, less Monday's first hour.
    clickCell(1, 0);
    // Slots 0 and 1 together are 00:00 to 01:00.
    clickCell(1, 1);
    // The field already holds the generated name, and typing would add to it.
    nameEdit()->clear();
    QTest::keyClicks(nameEdit(), QStringLiteral("Deliveries"));
    QSignalSpy saved(m_page.get(), &OpenDoorTimeQuantum::periodSaved);
    QTest::mouseClick(button("pushButtonSave"), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().at(0).toInt(), 0);
    QVERIFY(!m_page->isPending());
    QCOMPARE(list()->currentItem()->text(), QStringLiteral("Deliveries"));
    QVERIFY(button("pushButtonDelete")->isVisible());
    QVERIFY(shows(AppLanguageTr::translate("TK_AddSuccess")));
    const std::vector<ST_MSGACOpenDoorTime> all = stored();
    QCOMPARE(int(all.size()), 4);
    // The new period is expected last in the server's list; its name and the id held by the row
    // confirm that it is the right one.
    const ST_MSGACOpenDoorTime &added = all.back();
    QCOMPARE(added.get_name(), std::string("Deliveries"));
    QCOMPARE(list()->currentItem()->data(Qt::UserRole).toInt(), added.get_id());
    // Clearing the start of Monday shortens its segment without splitting it, so there is still
    // one per day: Monday from "01-00", the others from "00-00".
    QCOMPARE(int(added.get_segments().size()), 7);
    for (const ST_MSGACDaySegment &s : added.get_segments())
        QCOMPARE(s.get_startTime(), std::string(s.get_weekDay() == 1 ? "01-00" : "00-00"));
}

void tst_OpenDoorTimeQuantum::refusedSaves_data()
{
    QTest::addColumn<QString>("name");
    // 1: nine separate segments on Tuesday; 2: nothing marked.
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("key");
    // Grid 0 leaves the new period's whole week as it is, so the name is the one thing wrong in
    // these three rows.
    QTest::newRow("empty name") << QString() << 0 << "TK_NameEmpty";
    QTest::newRow("blank name") << QStringLiteral("   ") << 0 << "TK_NameEmpty";
    QTest::newRow("a stored name") << QStringLiteral("Night shift") << 0 << "TK_NameRepeat";
    QTest::newRow("nine segments a day") << QStringLiteral("Nine") << 1 << "TK_SelectTimeTooMore";
    QTest::newRow("an empty week") << QStringLiteral("Nothing") << 2 << "TK_TimePeriodCannotEmpty";
}

void tst_OpenDoorTimeQuantum::refusedSaves()
{
    QFETCH(QString, name);
    QFETCH(int, grid);
    QFETCH(QString, key);
    QVERIFY(load());
    QTest::mouseClick(button("pushButtonAdd"), Qt::LeftButton);
    nameEdit()->clear();
    QTest::keyClicks(nameEdit(), name);
    if (grid == 1) {
        // Clears slots 1, 3 and so on up to 15 on Tuesday. Slots 0, 2 to 14 remain as eight single
        // half hours, and 16 to 47 form the ninth segment.
        for (int slot = 1; slot < 17; slot += 2)
            clickCell(2, slot);
    } else if (grid == 2) {
        // A drag from the first cell to the last clears the week, as it starts on a marked cell.
        // The local int hides the grid() method, hence this->.
        QTest::mousePress(this->grid(), Qt::LeftButton, {}, this->grid()->cellRect(0, 0).center());
        QTest::mouseRelease(this->grid(), Qt::LeftButton, {}, this->grid()->cellRect(6, 47).center());
        QVERIFY(!this->grid()->isMarked(4, 20));
    }
    QSignalSpy saved(m_page.get(), &OpenDoorTimeQuantum::periodSaved);
    QTest::mouseClick(button("pushButtonSave"), Qt::LeftButton);
    // The page's own checks refuse at once, without a round trip, so the signal is there as soon
    // as the click returns and carries -1.
    QCOMPARE(saved.count(), 1);
    QCOMPARE(saved.first().at(0).toInt(), -1);
    QVERIFY(shows(AppLanguageTr::translate(key.toLatin1().constData())));
    QVERIFY(m_page->isPending());
    QVERIFY(list()->currentItem()->text().endsWith(QLatin1Char('*')));
    // Nothing reached the server: its three demo periods are still the whole list.
    QCOMPARE(int(stored().size()), 3);
}

void tst_OpenDoorTimeQuantum::thePendingPeriodCountsTowardsTheLimit()
{
    // With a limit of 64 this runs from 3 to 62, so 60 fillers join the three demo periods and one
    // place is left.
    for (int n = 3; n < accessrules::kMaxOpenDoorTimes - 1; ++n)
        QVERIFY(addRaw("Filler " + std::to_string(n)) > 0);
    QVERIFY(load());
    QCOMPARE(list()->count(), 63);
    QTest::mouseClick(button("pushButtonAdd"), Qt::LeftButton);
    QVERIFY(m_page->isPending());
    QCOMPARE(list()->count(), 64);
    // The 65th item is refused before the question about the pending one.
    QTest::mouseClick(button("pushButtonAdd"), Qt::LeftButton);
    QVERIFY(shows(AppLanguageTr::translate("TK_BeyondMaxNum")));
    // The limit is tested first, so the operator is not asked to save a period just to be refused
    // afterwards.
    QVERIFY(!m_page->confirmDialog()->isVisible());
    QCOMPARE(list()->count(), 64);
}

void tst_OpenDoorTimeQuantum::leavingAPendingPeriodAsks_data()
{
    QTest::addColumn<Leave>("leave");
    QTest::addColumn<Answer>("answer");
    QTest::newRow("click, cancel") << Leave::Click << Answer::Cancel;
    QTest::newRow("click, confirm") << Leave::Click << Answer::Confirm;
    QTest::newRow("arrow key, cancel") << Leave::KeyUp << Answer::Cancel;
    QTest::newRow("arrow key, confirm") << Leave::KeyUp << Answer::Confirm;
    QTest::newRow("home key, confirm") << Leave::KeyHome << Answer::Confirm;
}

void tst_OpenDoorTimeQuantum::leavingAPendingPeriodAsks()
{
    QFETCH(Leave, leave);
    QFETCH(Answer, answer);
    QVERIFY(load());
    QTest::mouseClick(button("pushButtonAdd"), Qt::LeftButton);
    // Kept to check below that the selection has not moved off this item. It is not used after
    // Cancel, which removes the row.
    QListWidgetItem *pending = list()->currentItem();
    QVERIFY(m_page->isPending());
    if (leave == Leave::Click) {
        clickItem(1);
    } else {
        // The list needs the focus for the key to act as it does for an operator.
        list()->setFocus();
        QTest::keyClick(list(), leave == Leave::KeyUp ? Qt::Key_Up : Qt::Key_Home);
    }
    ZNMessageDialog *question = m_page->confirmDialog();
    QTRY_VERIFY(question->isVisible());
    QCOMPARE(question->text(), AppLanguageTr::translate("TK_IsSaveCurrentStrategy"));
    // While the question is open, the pending row stays current and its name stays in the field,
    // whichever way the move was tried.
    QCOMPARE(list()->currentItem(), pending);
    QCOMPARE(nameEdit()->text(), AppLanguageTr::translate("TK_OpenDoorTime") + QLatin1Char('1'));
    if (answer == Answer::Cancel) {
        QTest::mouseClick(question->findChild<QPushButton *>(QStringLiteral("pushButtonCancel")), Qt::LeftButton);
        // Cancel drops the period unsaved, so the list and the server are both back at three.
        QVERIFY(!m_page->isPending());
        QCOMPARE(list()->count(), 3);
        QCOMPARE(int(stored().size()), 3);
        return;
    }
    QSignalSpy saved(m_page.get(), &OpenDoorTimeQuantum::periodSaved);
    QTest::mouseClick(question->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().at(0).toInt(), 0);
    // Saved, and still the one shown: the click or key is not replayed.
    QCOMPARE(list()->currentRow(), 3);
    // The star is gone, which shows that the row now stands for a stored period.
    QCOMPARE(list()->currentItem()->text(), AppLanguageTr::translate("TK_OpenDoorTime") + QLatin1Char('1'));
    QCOMPARE(int(stored().size()), 4);
    // No longer pending: moving on asks nothing.
    QTest::keyClick(list(), Qt::Key_Up);
    // One row up from row 3, this time at once, and the field follows to the period shown there.
    QCOMPARE(list()->currentRow(), 2);
    QCOMPARE(nameEdit()->text(), QStringLiteral("Night shift"));
}

void tst_OpenDoorTimeQuantum::showingTheTabAgainDropsThePendingPeriod()
{
    QVERIFY(load());
    QTest::mouseClick(button("pushButtonAdd"), Qt::LeftButton);
    QCOMPARE(list()->count(), 4);
    // The second show reads the list from the server again, which knows nothing of the pending
    // row.
    QVERIFY(load());
    QVERIFY(!m_page->isPending());
    QCOMPARE(list()->count(), 3);
    // A new Add is not asked about the dropped one.
    QTest::mouseClick(button("pushButtonAdd"), Qt::LeftButton);
    // Had the pending state outlived its row, this Add would have opened the question.
    QVERIFY(!m_page->confirmDialog()->isVisible());
    QVERIFY(m_page->isPending());
}

void tst_OpenDoorTimeQuantum::serverRefusalsAreShownWithTheirCode()
{
    // Added before the page loads, so that it is listed as the fourth row, index 3.
    const int doomed = addRaw("Doomed");
    QVERIFY(doomed > 0);
    QVERIFY(load());
    // A rename to another stored name is sent; the server refuses it.
    clickItem(3);
    // The page's name check covers new periods; this one is stored, so the clash goes to the
    // server and comes back as -6672.
    nameEdit()->clear();
    QTest::keyClicks(nameEdit(), QStringLiteral("Office hours"));
    QSignalSpy saved(m_page.get(), &OpenDoorTimeQuantum::periodSaved);
    QTest::mouseClick(button("pushButtonSave"), Qt::LeftButton);
    // Save is disabled until the answer arrives, so a second click cannot send the change twice; a
    // refusal enables it again.
    QVERIFY(!button("pushButtonSave")->isEnabled());
    QVERIFY(saved.wait(10000));
    QCOMPARE(saved.first().at(0).toInt(), -6672);
    QVERIFY(shows(AppLanguageTr::translate("TK_ModifyFailed") + QStringLiteral("(-6672)")));
    QVERIFY(button("pushButtonSave")->isEnabled());

    // Deleted meanwhile by another session: the page's deletion is refused
    // and the period stays listed and selected.
    deleteRaw({doomed});
    // The page still lists the period, so its request names an id the server no longer has and is
    // answered with -15.
    QSignalSpy deleted(m_page.get(), &OpenDoorTimeQuantum::periodDeleted);
    QTest::mouseClick(button("pushButtonDelete"), Qt::LeftButton);
    ZNMessageDialog *question = m_page->confirmDialog();
    QTRY_VERIFY(question->isVisible());
    QTest::mouseClick(question->findChild<QPushButton *>(QStringLiteral("pushButtonConfirm")), Qt::LeftButton);
    QVERIFY(deleted.wait(10000));
    QCOMPARE(deleted.first().at(0).toInt(), -15);
    QVERIFY(shows(AppLanguageTr::translate("TK_DeleteFailed") + QStringLiteral("(-15)")));
    // The row is removed after a successful answer and not before, so a refusal leaves the list as
    // it was.
    QCOMPARE(list()->count(), 4);
    QCOMPARE(list()->currentRow(), 3);
}

void tst_OpenDoorTimeQuantum::theGridsClearButtonsAskNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("row");
    // The row is the weekday the button clears; -1 stands for the button that clears the week.
    QTest::newRow("Monday") << QStringLiteral("pushButtonMon") << 1;
    QTest::newRow("the week") << QStringLiteral("pushButtonClearAll") << -1;
}

// The tab asks only whether to save a pending period: a clear button of a
// new period's week clears at once, under no other tab's title.
void tst_OpenDoorTimeQuantum::theGridsClearButtonsAskNothing()
{
    QFETCH(QString, button);
    QFETCH(int, row);
    QVERIFY(load());
    QTest::mouseClick(this->button("pushButtonAdd"), Qt::LeftButton);
    // A new period starts with the whole week marked, so the cleared cells below are the button's
    // doing.
    QVERIFY(grid()->isMarked(1, 10) && grid()->isMarked(2, 10));
    // Searched for inside the schedule widget. The local string hides the button() method, which
    // is why the method is called through this-> above.
    auto *clear = m_page->findChild<NVRScheduleTime *>(QStringLiteral("widgetTimeSet"))->findChild<QPushButton *>(button);
    QVERIFY(clear && clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);
    for (const ZNMessageDialog *dialog : m_page->findChildren<ZNMessageDialog *>())
        QVERIFY2(!dialog->isVisible(), qPrintable(dialog->text()));
    QVERIFY(!grid()->isMarked(1, 10));
    // Tuesday tells the two buttons apart: it stays marked after Monday's button, where row is 1,
    // and is cleared with the week, where row is -1.
    QCOMPARE(grid()->isMarked(2, 10), row >= 0);
    // Clearing hours is an edit like any other and neither saves nor drops the new period.
    QVERIFY(m_page->isPending());
}

QTEST_MAIN(tst_OpenDoorTimeQuantum)
#include "tst_opendoortimequantum.moc"
