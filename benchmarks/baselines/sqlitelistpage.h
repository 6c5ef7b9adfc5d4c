#pragma once

// The baseline of a paged list other than the alarms' (snapshots, log
// entries, persons): the same page straight from an indexed SQLite table of
// the same rows, without the project (see README.md).

#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

namespace bench::baseline {

class SqliteListPage
{
public:
    // A table of count rows in a temporary folder, each with the time and
    // the key rowOf gives it (the list's filter: a channel, a library) and a
    // record of recordBytes bytes as the simulator's rows carry; an index on
    // (key, time, id) and one on (time, id).
    SqliteListPage(int count, int recordBytes, const std::function<void(int i, QString *time, qint64 *key)> &rowOf);
    ~SqliteListPage();
    bool isOpen() const;

    // The count and one page (from 1) of the rows of the key (any key when
    // unset) between the two times (no bound when empty), newest first or in
    // id order; the page's rows read. The rows read, or -1 on failure.
    int page(std::optional<qint64> key, const QString &from, const QString &to, bool newestFirst, int pageNo,
             int pageSize, int *total);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace bench::baseline
