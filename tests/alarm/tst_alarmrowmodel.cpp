// The alarm lists' row model alone, under QAbstractItemModelTester: cells
// made from the list's layout (processed-only cells, keys, row buttons),
// rows whole, appended and pushed on top with the oldest trimmed, and the
// records behind the rows.

#include "alarm/models/alarmrowmodel.h"
#include "clientlib/alarm/alarmstates.h"
#include "clientlib/core/datetimeformat.h"
#include "tests/support/testenvironment.h"

#include <QtCore/QDateTime>
#include <QtTest/QAbstractItemModelTester>
#include <QtTest/QtTest>

namespace {

using Cell = AlarmRowModel::Cell;

// Builds alarms that differ only in id, status, note and uid, where id 41 gives "dev-41". The
// accepter and accept time are set even for status 0, so a blank processing cell can only come
// from the model looking at the status, not from missing data.
TelvarAlarmMessage alarm(int id, int status, const std::string &note = std::string())
{
    TelvarAlarmMessage a;
    a.set_id(id);
    a.set_alarm_status(status);
    a.set_alarm_time("2026-12-17 09:05:03");
    a.set_accept_time("2026-12-17 10:00:00");
    a.set_accepter("operator");
    a.set_device_name("Gate <1>");
    a.set_channel_name("Entrance");
    a.set_uid("dev-" + std::to_string(id));
    a.set_alarm_note(note);
    return a;
}

// The number is the position shown to the user and is independent of the alarm id. The result is
// filled for every status, again so that the model has to hide it. Left at -1, operators means
// that the row brings no buttons of its own.
AlarmRowModel::AlarmRow row(const TelvarAlarmMessage &a, int number, int operators = -1)
{
    AlarmRowModel::AlarmRow r;
    r.alarm = a;
    r.number = number;
    r.operators = operators;
    r.snapshot = QStringLiteral("/cache/snap.jpg");
    r.picture = QStringLiteral(":/nodata.png");
    r.information = QStringLiteral("Ada\nStaff\n87%");
    r.informationHint = QStringLiteral("All staff/Staff");
    r.temperature = QStringLiteral("<font>38.1</font>");
    r.result = QStringLiteral("37.0");
    return r;
}

} // namespace

class tst_AlarmRowModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cellsOfALayout_data();
    void cellsOfALayout();
    void rowsWholeAndAppended();
    void pushedRowsTrimTheOldest();
    void buttonsOnEveryCell();

private:
    // Both are owned by hand: init() makes them and cleanup() deletes them around each test
    // function and each data row, so no rows are left over from an earlier run.
    AlarmRowModel *m_model = nullptr;
    QAbstractItemModelTester *m_tester = nullptr;
};

void tst_AlarmRowModel::initTestCase()
{
    KelvaneTest::initTestEnvironment();
}

void tst_AlarmRowModel::init()
{
    m_model = new AlarmRowModel;
    // The position in this list is the column number that the tests pass to cell(): Number is 0,
    // Information 3, AlarmTime 5, State 6 and Empty 11. Moving an entry shifts the checks in
    // cellsOfALayout().
    const QVector<Cell> layout{Cell::Number, Cell::Snapshot, Cell::Picture, Cell::Information, Cell::Temperature,
                               Cell::AlarmTime, Cell::State, Cell::ProcessedExecutant, Cell::ProcessedTime,
                               Cell::Result, Cell::OneLineRemark, Cell::Empty};
    m_model->setLayout(layout);
    // One default column for each cell of the layout, 12 here; the two lists are kept at the same
    // length.
    m_model->setColumns(QVector<ZNTableColumn>(layout.size()));
    m_model->setCheckable(true);
    // Every change below is checked against the model contract as it happens.
    m_tester = new QAbstractItemModelTester(m_model, QAbstractItemModelTester::FailureReportingMode::QtTest);
}

void tst_AlarmRowModel::cleanup()
{
    // The tester observes the model, so it goes first.
    delete m_tester;
    delete m_model;
}

void tst_AlarmRowModel::cellsOfALayout_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("executant");
    QTest::addColumn<QString>("result");
    QTest::newRow("untreated: no processing cells") << 0 << QString() << QString();
    QTest::newRow("processed: who, when and the result") << 2 << "operator" << "37.0";
}

void tst_AlarmRowModel::cellsOfALayout()
{
    QFETCH(int, status);
    QFETCH(QString, executant);
    QFETCH(QString, result);
    // Id and number differ on purpose, to show which one lands where: the key becomes "41" while
    // the visible text is "11".
    m_model->setAlarmRows({row(alarm(41, status, "left\nopen"), 11, 146)});
    const ZNTableData key = m_model->cell(0, 0);
    QVERIFY(key.isKey);
    QCOMPARE(key.key, QStringLiteral("41"));
    QCOMPARE(key.text, QStringLiteral("11"));
    QCOMPARE(key.operators, 146);
    QCOMPARE(m_model->cell(0, 1).imagePath, QStringLiteral("/cache/snap.jpg"));
    QCOMPARE(m_model->cell(0, 2).imagePath, QStringLiteral(":/nodata.png"));
    QCOMPARE(m_model->cell(0, 3).text, QStringLiteral("Ada\nStaff\n87%"));
    QCOMPARE(m_model->cell(0, 3).hint, QStringLiteral("All staff/Staff"));
    QCOMPARE(m_model->cell(0, 4).richText, QStringLiteral("<font>38.1</font>"));
    // The expected text is formatted the way the user's chosen format wants it, so the test holds
    // whatever that setting is. The model must parse the stored string and format it anew, not
    // pass it through.
    const QString shown = DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QCOMPARE(m_model->cell(0, 5).text, QDateTime(QDate(2026, 12, 17), QTime(9, 5, 3)).toString(shown));
    QCOMPARE(m_model->cell(0, 6).text, alarmstates::getAlarmStateStringAfterTrans(status));
    QCOMPARE(m_model->cell(0, 7).text, executant);
    // Only whether the cell is filled is checked: empty for status 0, filled for status 2.
    QCOMPARE(m_model->cell(0, 8).text.isEmpty(), status != 2);
    QCOMPARE(m_model->cell(0, 9).text, result);
    // OneLineRemark removes the line break without putting a space in its place, so "left\nopen"
    // becomes "leftopen".
    QCOMPARE(m_model->cell(0, 10).text, QStringLiteral("leftopen"));
    QCOMPARE(m_model->cell(0, 11).text, QString());
    // Asked on column 3 and not on the key column, because the roles answer for the row from any
    // of its cells.
    QCOMPARE(m_model->index(0, 3).data(AlarmRowModel::AlarmIdRole).toInt(), 41);
    QCOMPARE(m_model->index(0, 3).data(AlarmRowModel::AlarmStatusRole).toInt(), status);
}

void tst_AlarmRowModel::rowsWholeAndAppended()
{
    m_model->setAlarmRows({row(alarm(1, 0), 1), row(alarm(2, 0), 2)});
    QCOMPARE(m_model->rowCount(), 2);
    m_model->appendAlarmRow(row(alarm(3, 2), 3));
    QCOMPARE(m_model->rowCount(), 3);
    QCOMPARE(m_model->keyOfRow(2), QStringLiteral("3"));
    // alarmOf() reports by its return value whether the id is known and hands the record out
    // through this argument.
    TelvarAlarmMessage found;
    QVERIFY(m_model->alarmOf(3, found));
    QCOMPARE(found.get_alarm_status(), 2);
    QCOMPARE(m_model->alarms().size(), 3);
    // alarms() follows the order of the rows, so index 1 is the second row, with id 2.
    QCOMPARE(m_model->alarms().at(1).get_id(), 2);
    // A new page forgets the alarms of the one before.
    m_model->setAlarmRows({row(alarm(9, 0), 1)});
    QVERIFY(!m_model->alarmOf(3, found));
    QVERIFY(m_model->alarmOf(9, found));
    // Clearing has to empty the rows and the lookup by id together, which the three checks below
    // cover one by one.
    m_model->clearAlarms();
    QCOMPARE(m_model->rowCount(), 0);
    QVERIFY(!m_model->alarmOf(9, found));
    QVERIFY(m_model->alarms().isEmpty());
}

void tst_AlarmRowModel::pushedRowsTrimTheOldest()
{
    // Replaces the layout from init() while the model still has no rows. The column numbers below
    // refer to this list: Id is 0, LooseAlarmTime 1, Device 2, AlarmType 4 and Remark 7.
    m_model->setLayout({Cell::Id, Cell::LooseAlarmTime, Cell::Device, Cell::TranslatedChannel, Cell::AlarmType,
                        Cell::Executant, Cell::State, Cell::Remark, Cell::Empty});
    m_model->setColumns(QVector<ZNTableColumn>(9));
    // The last argument is the row limit. Each row goes on top, so ids 1, 2 and 3 end up as 3, 2,
    // 1. The second push of 2 makes four rows, and the bottom one, 1, is dropped: 2, 3, 2.
    for (int id : {1, 2, 3})
        m_model->prependAlarmRow(row(alarm(id, 0), 0), 3);
    // The same alarm pushed again gets a row of its own; the oldest row goes.
    m_model->prependAlarmRow(row(alarm(2, 0, "again"), 0), 3);
    QCOMPARE(m_model->rowCount(), 3);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QStringList{m_model->keyOfRow(0), m_model->keyOfRow(1), m_model->keyOfRow(2)}),
             (QStringList{"2", "3", "2"}));
    TelvarAlarmMessage found;
    QVERIFY(!m_model->alarmOf(1, found));
    // The newest record of an alarm stands behind each of its rows.
    QVERIFY(m_model->alarmOf(2, found));
    QCOMPARE(found.get_alarm_note(), std::string("again"));
    // One entry for each row and not for each distinct alarm: id 2 counts twice.
    QCOMPARE(m_model->alarms().size(), 3);
    QCOMPARE(m_model->alarms().last().get_id(), 2);
    // Pushing 3's only row out forgets it; 2 keeps a row.
    m_model->prependAlarmRow(row(alarm(4, 0), 0), 2);
    // The smaller limit drops two rows in one push: 2, 3, 2 becomes 4, 2, 3, 2 and is then cut to
    // 4, 2. The lookup may forget an id only when its last row goes, so removing the lower row of
    // 2 must not take the record away from the upper one.
    QCOMPARE(m_model->rowCount(), 2);
    QVERIFY(!m_model->alarmOf(3, found));
    QVERIFY(m_model->alarmOf(2, found));
    // The key cell shows the id; the remark stays as written.
    QCOMPARE(m_model->cell(0, 0).text, QStringLiteral("4"));
    QCOMPARE(m_model->cell(1, 7).text, QStringLiteral("again"));
    // A pushed time without leading zeros reads as well.
    const QString shown = DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QCOMPARE(m_model->cell(0, 1).text, QDateTime(QDate(2026, 12, 17), QTime(9, 5, 3)).toString(shown));
    // The angle brackets arrive unescaped, because the name is shown as plain text and not as rich
    // text.
    QCOMPARE(m_model->cell(0, 2).text, QStringLiteral("Gate <1>"));
    // No type cache without a session: the type's placeholder.
    QCOMPARE(m_model->cell(0, 4).text, QStringLiteral("unknow"));
}

void tst_AlarmRowModel::buttonsOnEveryCell()
{
    // With this set, the row's buttons are repeated in each of its cells. Otherwise they belong to
    // the key cell alone, as the second row shows: 146 in column 0 and -1 in column 1.
    AlarmRowModel::AlarmRow r = row(alarm(5, 2), 1, 16530);
    r.operatorsOnEveryCell = true;
    m_model->setAlarmRows({r, row(alarm(6, 0), 2, 146)});
    for (int c = 0; c < m_model->layout().size(); ++c)
        QCOMPARE(m_model->cell(0, c).operators, 16530);
    QCOMPARE(m_model->cell(1, 0).operators, 146);
    QCOMPARE(m_model->cell(1, 1).operators, -1);
}

QTEST_MAIN(tst_AlarmRowModel)
#include "tst_alarmrowmodel.moc"
