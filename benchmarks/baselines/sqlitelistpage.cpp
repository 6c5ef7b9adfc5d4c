/*
 * Seeds a temporary SQLite table with rows whose time and key come from the caller, then serves
 * filtered pages from it. The page method builds one condition text and one list of bound values,
 * and uses both for the count and for the page itself, so the total and the rows follow the same
 * filter. Each object has its own folder and connection name, so several can exist side by side.
 */
#include "benchmarks/baselines/sqlitelistpage.h"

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

class SqliteListPage::Private
{
public:
    QTemporaryDir dir;
    QString connection = QStringLiteral("baseline-list-page-%1").arg(g_connections.fetchAndAddRelaxed(1));
    bool open = false;
};

SqliteListPage::SqliteListPage(int count, int recordBytes,
                               const std::function<void(int, QString *, qint64 *)> &rowOf)
    : d(new Private)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connection);
    db.setDatabaseName(d->dir.filePath(QStringLiteral("list.sqlite")));
    if (!d->dir.isValid() || !db.open())
        return;
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("CREATE TABLE list (id INTEGER PRIMARY KEY, time TEXT, key INTEGER, record BLOB)"));
    // Serves pages limited to one key; the index on time below serves those without a key.
    q.exec(QStringLiteral("CREATE INDEX list_key ON list (key, time, id)"));
    q.exec(QStringLiteral("CREATE INDEX list_time ON list (time, id)"));
    const QByteArray record(recordBytes, 'r');
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO list (time, key, record) VALUES (?, ?, ?)"));
    for (int i = 0; i < count; ++i) {
        QString time;
        qint64 key = 0;
        rowOf(i, &time, &key);
        // An empty time is stored as NULL. Such a row matches no time bound, so it appears only in
        // pages asked for without from and to.
        q.bindValue(0, time.isEmpty() ? QVariant(QVariant::String) : QVariant(time));
        q.bindValue(1, key);
        q.bindValue(2, record);
        q.exec();
    }
    db.commit();
    d->open = true;
}

SqliteListPage::~SqliteListPage()
{
    QSqlDatabase::database(d->connection, false).close();
    QSqlDatabase::removeDatabase(d->connection);
}

bool SqliteListPage::isOpen() const
{
    return d->open;
}

int SqliteListPage::page(std::optional<qint64> key, const QString &from, const QString &to, bool newestFirst,
                         int pageNo, int pageSize, int *total)
{
    QSqlDatabase db = QSqlDatabase::database(d->connection, false);
    // An always-true first term, so that each filter can be appended with AND and the text stays
    // valid when there is none.
    QString where = QStringLiteral("1");
    // Holds the values in the order of their placeholders, so each filter must add its text and
    // its value together.
    QVariantList binds;
    if (key) {
        where += QStringLiteral(" AND key = ?");
        binds << *key;
    }
    if (!from.isEmpty()) {
        where += QStringLiteral(" AND time >= ?");
        binds << from;
    }
    if (!to.isEmpty()) {
        where += QStringLiteral(" AND time <= ?");
        binds << to;
    }
    QSqlQuery count(db);
    count.prepare(QStringLiteral("SELECT COUNT(*) FROM list WHERE ") + where);
    for (const QVariant &v : binds)
        count.addBindValue(v);
    if (!count.exec() || !count.next())
        return -1;
    *total = count.value(0).toInt();
    // The id settles ties between equal times, which keeps rows from moving between pages. The
    // order is applied twice, because the outer query does not inherit it from the inner one.
    const QString order = newestFirst ? QStringLiteral("time DESC, id DESC") : QStringLiteral("id");
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // The page's ids from an index alone, then only their rows.
    q.prepare(QStringLiteral("SELECT id, time, key, record FROM list WHERE id IN (SELECT id FROM list WHERE %1"
                             " ORDER BY %2 LIMIT ? OFFSET ?) ORDER BY %2")
                      .arg(where, order));
    for (const QVariant &v : binds)
        q.addBindValue(v);
    // The limit and offset come last, after the filter's values, as their placeholders do.
    q.addBindValue(pageSize);
    q.addBindValue(qint64(pageNo - 1) * pageSize);
    if (!q.exec())
        return -1;
    int rows = 0;
    // The records are copied out of the result and kept until the return, so their cost is part of
    // the page's.
    std::vector<QByteArray> records;
    while (q.next()) {
        records.push_back(q.value(3).toByteArray());
        ++rows;
    }
    // Fewer than pageSize on the last page, and 0 beyond it.
    return rows;
}

} // namespace bench::baseline
