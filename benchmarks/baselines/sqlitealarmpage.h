#pragma once

// The baseline of a paged alarm list: the same page straight from an indexed
// SQLite table, without the project (see README.md).

#include <QtCore/QString>

#include <memory>
#include <vector>

namespace bench::baseline {

struct AlarmRow
{
    qint64 id;
    QString time;
    int type;
    int status;
    QString channel;
    QString deviceName;
    QByteArray record;
};

class SqliteAlarmPage
{
public:
    // A table of count alarms in a temporary folder: one every 6 s back
    // from now over a week, types 201 to 206 in turn, each carrying a record
    // of recordBytes bytes as the simulator's rows do.
    SqliteAlarmPage(int count, int recordBytes);
    ~SqliteAlarmPage();
    bool isOpen() const;

    // The count and one page (from 1), newest first, of the alarms between
    // the two times with one of the six types; the page's rows read.
    int page(const QString &from, const QString &to, int pageNo, int pageSize, std::vector<AlarmRow> *rows);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace bench::baseline
