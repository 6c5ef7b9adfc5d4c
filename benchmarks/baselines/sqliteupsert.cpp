/*
 * Writes device by channel by group rows into a SQLite file in a temporary directory and rewrites
 * them on request. The constructor creates the table and its unique key, then fills it through
 * upsertAll with round 0, so later rounds find each row present and update it. Methods share one
 * named connection, looked up again by its name.
 */
#include "benchmarks/baselines/sqliteupsert.h"

#include <QtCore/QAtomicInt>
#include <QtCore/QByteArray>
#include <QtCore/QTemporaryDir>
#include <QtCore/QVariant>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>

namespace bench::baseline {

namespace {
QAtomicInt g_connections;
}

class SqliteUpsert::Private
{
public:
    QTemporaryDir dir;
    // The counter gives each instance its own connection name, as Qt replaces an existing
    // connection when another is added under the same name.
    QString connection = QStringLiteral("baseline-upsert-%1").arg(g_connections.fetchAndAddRelaxed(1));
    int devices = 0;
    int channels = 0;
    int groups = 0;
    int recordBytes = 0;
    bool open = false;
};

SqliteUpsert::SqliteUpsert(int devices, int channelsPerDevice, int groups, int recordBytes) : d(new Private)
{
    d->devices = devices;
    d->channels = channelsPerDevice;
    d->groups = groups;
    d->recordBytes = recordBytes;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connection);
    db.setDatabaseName(d->dir.filePath(QStringLiteral("groups.sqlite")));
    if (!d->dir.isValid() || !db.open())
        return;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("CREATE TABLE param (id INTEGER PRIMARY KEY, device INTEGER, channel INTEGER, "
                          "grp INTEGER, record BLOB)"));
    q.exec(QStringLiteral("CREATE UNIQUE INDEX param_key ON param (device, channel, grp)"));
    d->open = upsertAll(0) >= 0;
}

SqliteUpsert::~SqliteUpsert()
{
    // Closed before the members go, so the database file is no longer open when QTemporaryDir
    // deletes the directory.
    QSqlDatabase::database(d->connection, false).close();
    QSqlDatabase::removeDatabase(d->connection);
}

bool SqliteUpsert::isOpen() const
{
    return d->open || QSqlDatabase::database(d->connection, false).isOpen();
}

int SqliteUpsert::upsertAll(int round)
{
    QSqlDatabase db = QSqlDatabase::database(d->connection, false);
    if (!db.isOpen() || !db.transaction())
        return -1;
    QSqlQuery q(db);
    // ON CONFLICT needs a unique index on exactly these columns, which param_key supplies.
    q.prepare(QStringLiteral("INSERT INTO param (device, channel, grp, record) VALUES (?, ?, ?, ?) "
                             "ON CONFLICT (device, channel, grp) DO UPDATE SET record = excluded.record"));
    // Round 0 fills with 'a', round 1 with 'b' and round 26 with 'a' again, so neighbouring rounds
    // differ.
    const QByteArray record(d->recordBytes, char('a' + round % 26));
    int written = 0;
    for (int device = 1; device <= d->devices; ++device) {
        for (int channel = 1; channel <= d->channels; ++channel) {
            for (int group = 0; group < d->groups; ++group) {
                q.bindValue(0, device);
                q.bindValue(1, channel);
                q.bindValue(2, group);
                q.bindValue(3, record);
                if (!q.exec()) {
                    db.rollback();
                    return -1;
                }
                ++written;
            }
        }
    }
    return db.commit() ? written : -1;
}

} // namespace bench::baseline
