/*
 * Seeds a temporary SQLite database with alarms and reads pages of them back. The constructor
 * creates the table and indexes, then fills them in one transaction; page looks the connection up
 * by name, counts the matches and reads the rows asked for. The database lives in the object's own
 * folder and goes with it.
 */
#include "benchmarks/baselines/sqlitealarmpage.h"

#include <QtCore/QDateTime>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace bench::baseline {

class SqliteAlarmPage::Private
{
public:
    QTemporaryDir dir;
    // The name is fixed, so only one object of this class may exist at a time.
    QString connection = QStringLiteral("baseline-alarm-page");
    bool open = false;
};

SqliteAlarmPage::SqliteAlarmPage(int count, int recordBytes) : d(new Private)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connection);
    db.setDatabaseName(d->dir.filePath(QStringLiteral("alarms.sqlite")));
    if (!d->dir.isValid() || !db.open())
        return;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("CREATE TABLE alarms (id INTEGER PRIMARY KEY, time TEXT, type INTEGER, status INTEGER,"
                          " channel TEXT, device_name TEXT, record BLOB)"));
    // Each of these indexes leads with a filter column and continues with the page's sort order.
    for (const char *column : {"type", "status", "channel"})
        q.exec(QStringLiteral("CREATE INDEX alarms_%1 ON alarms (%1, time, id)").arg(QLatin1String(column)));
    // Carrying type as well lets the count and the choice of ids be answered without reading the
    // table's rows.
    q.exec(QStringLiteral("CREATE INDEX alarms_time ON alarms (time, id, type, status)"));
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray record(recordBytes, 'r');
    // Without a surrounding transaction each insert would be committed on its own.
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO alarms (time, type, status, channel, device_name, record)"
                             " VALUES (?, ?, 0, ?, 'Bench recorder', ?)"));
    for (int i = 0; i < count; ++i) {
        // Starts a week ago and moves 6 s forward per row, so row 100800 falls on now. Texts in
        // this format sort in time order, which the range comparisons need.
        q.bindValue(0, now.addSecs(-7 * 24 * 3600 + i * 6).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
        // The types cycle through 201 to 206: row 7 gets 202.
        q.bindValue(1, 201 + i % 6);
        q.bindValue(2, QStringLiteral("bench-%1").arg(i % 40));
        q.bindValue(3, record);
        q.exec();
    }
    db.commit();
    d->open = true;
}

SqliteAlarmPage::~SqliteAlarmPage()
{
    // The connection is closed through a temporary handle, gone before removeDatabase runs; the
    // folder is deleted later, with d.
    QSqlDatabase::database(d->connection, false).close();
    QSqlDatabase::removeDatabase(d->connection);
}

bool SqliteAlarmPage::isOpen() const
{
    return d->open;
}

int SqliteAlarmPage::page(const QString &from, const QString &to, int pageNo, int pageSize,
                          std::vector<AlarmRow> *rows)
{
    QSqlDatabase db = QSqlDatabase::database(d->connection, false);
    const QString where = QStringLiteral("time >= ? AND time <= ? AND type IN (201, 202, 203, 204, 205, 206)");
    QSqlQuery count(db);
    count.prepare(QStringLiteral("SELECT COUNT(*) FROM alarms WHERE ") + where);
    count.addBindValue(from);
    count.addBindValue(to);
    if (!count.exec() || !count.next())
        return -1;
    const int total = count.value(0).toInt();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The page's ids from the index alone, then only their rows: reading
    // whole rows while skipping to a deep page would cost the skipped rows.
    q.prepare(QStringLiteral("SELECT id, time, type, status, channel, device_name, record FROM alarms WHERE id IN"
                             " (SELECT id FROM alarms WHERE ") + where
              + QStringLiteral(" ORDER BY time DESC, id DESC LIMIT ? OFFSET ?) ORDER BY time DESC, id DESC"));
    q.addBindValue(from);
    q.addBindValue(to);
    q.addBindValue(pageSize);
    // Page 3 of 50 rows skips 100. The product is computed in 64 bits so that a deep page cannot
    // overflow.
    q.addBindValue(qint64(pageNo - 1) * pageSize);
    q.exec();
    rows->clear();
    while (q.next()) {
        rows->push_back({q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt(),
                         q.value(4).toString(), q.value(5).toString(), q.value(6).toByteArray()});
    }
    // The result is the number of matches over all pages, not the number of rows read.
    return total;
}

} // namespace bench::baseline
