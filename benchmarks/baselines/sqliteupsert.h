#pragma once

// The baseline of a batch write of stored groups (door settings copied to
// many doors): the same rows upserted into an indexed SQLite table in one
// transaction, without the project (see README.md).

#include <QtCore/QString>

#include <memory>

namespace bench::baseline {

class SqliteUpsert
{
public:
    // A table keyed by (device, channel, group) with a record of recordBytes
    // bytes, holding rows rows before the first upsert.
    SqliteUpsert(int devices, int channelsPerDevice, int groups, int recordBytes);
    ~SqliteUpsert();

    bool isOpen() const;
    // Every (device, channel, group) row written again with a fresh record,
    // in one transaction; the rows written, or -1 on failure.
    int upsertAll(int round);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace bench::baseline
