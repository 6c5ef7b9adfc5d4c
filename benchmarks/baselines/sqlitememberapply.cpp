/*
 * Gives every member of a group one more schedule, on SQLite tables seeded by the constructor. A
 * call to applyToGroup reads the member ids, then for each member reads the schedules already held
 * and inserts a new one, all in one transaction. The rows stay between calls, so each successful
 * round leaves one more schedule per member for the next round to read.
 */
#include "benchmarks/baselines/sqlitememberapply.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QByteArray>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

#include <vector>

namespace bench::baseline {

namespace {
QAtomicInt g_connections;
}

class SqliteMemberApply::Private
{
public:
    QTemporaryDir dir;
    QString connection = QStringLiteral("baseline-apply-%1").arg(g_connections.fetchAndAddRelaxed(1));
    // Kept from the constructor so that later schedules carry records of the same size as the
    // seeded ones.
    int recordBytes = 0;
    bool open = false;
};

SqliteMemberApply::SqliteMemberApply(int members, int recordBytes) : d(new Private)
{
    d->recordBytes = recordBytes;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connection);
    db.setDatabaseName(d->dir.filePath(QStringLiteral("apply.sqlite")));
    if (!d->dir.isValid() || !db.open())
        return;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("CREATE TABLE member (id INTEGER PRIMARY KEY, grp INTEGER, record BLOB)"));
    q.exec(QStringLiteral("CREATE INDEX member_group ON member (grp, id)"));
    q.exec(QStringLiteral("CREATE TABLE schedule (id INTEGER PRIMARY KEY, person INTEGER, start TEXT, record BLOB)"));
    // Matches the lookup in applyToGroup: one person's rows, already ordered by start and id.
    q.exec(QStringLiteral("CREATE INDEX schedule_person ON schedule (person, start, id)"));
    if (!db.transaction())
        return;
    const QByteArray record(recordBytes, 'a');
    QSqlQuery member(db);
    member.prepare(QStringLiteral("INSERT INTO member (id, grp, record) VALUES (?, 1, ?)"));
    QSqlQuery schedule(db);
    schedule.prepare(QStringLiteral("INSERT INTO schedule (person, start, record) VALUES (?, '2024-01-01', ?)"));
    for (int i = 0; i < members; ++i) {
        // Members are numbered from 100000, so three of them get 100000 to 100002. Each starts
        // with one schedule under the same number as its person.
        member.bindValue(0, 100000 + i);
        member.bindValue(1, record);
        schedule.bindValue(0, 100000 + i);
        schedule.bindValue(1, record);
        if (!member.exec() || !schedule.exec()) {
            db.rollback();
            return;
        }
    }
    // Set only after the commit, so a failed seeding leaves the object closed.
    d->open = db.commit();
}

SqliteMemberApply::~SqliteMemberApply()
{
    QSqlDatabase::database(d->connection, false).close();
    QSqlDatabase::removeDatabase(d->connection);
}

bool SqliteMemberApply::isOpen() const
{
    return d->open;
}

int SqliteMemberApply::applyToGroup(int round)
{
    QSqlDatabase db = QSqlDatabase::database(d->connection, false);
    if (!db.isOpen() || !db.transaction())
        return -1;
    QSqlQuery members(db);
    // The ids are collected first, so the member query has been read to its end before the writing
    // starts.
    std::vector<int> ids;
    if (!members.exec(QStringLiteral("SELECT id, record FROM member WHERE grp = 1 ORDER BY id"))) {
        db.rollback();
        return -1;
    }
    while (members.next())
        ids.push_back(members.value(0).toInt());
    QSqlQuery held(db);
    held.prepare(QStringLiteral("SELECT id, start, record FROM schedule WHERE person = ? ORDER BY start, id"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO schedule (person, start, record) VALUES (?, ?, ?)"));
    // The fill letter changes with the round, which must not be negative: round 27 writes 'b'.
    const QByteArray record(d->recordBytes, char('a' + round % 26));
    // The month follows the round: 0 gives 2025-01-01 and 13 gives 2025-02-01. Dates repeat after
    // twelve rounds, which the table accepts because its index is not unique.
    const QString start = QStringLiteral("2025-%1-01").arg(round % 12 + 1, 2, 10, QLatin1Char('0'));
    int written = 0;
    for (const int id : ids) {
        held.bindValue(0, id);
        if (!held.exec()) {
            db.rollback();
            return -1;
        }
        // The records are read and dropped, so that fetching what a member already holds is part
        // of the work.
        while (held.next())
            held.value(2).toByteArray();
        insert.bindValue(0, id);
        insert.bindValue(1, start);
        insert.bindValue(2, record);
        if (!insert.exec()) {
            db.rollback();
            return -1;
        }
        ++written;
    }
    // The count is returned only if the commit succeeds; a group without members gives 0, not -1.
    return db.commit() ? written : -1;
}

} // namespace bench::baseline
