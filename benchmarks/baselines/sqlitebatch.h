#pragma once

// The baseline of a batch of keyed rows checked and written (a plate
// camera's list): each row looked up by its unique key in an indexed SQLite
// table, then inserted or deleted, the batch in one transaction, without the
// project (see README.md).

#include <QtCore/QString>

#include <memory>

namespace bench::baseline {

class SqliteBatch
{
public:
    // A table of rows keyed by (owner, key) with a record of recordBytes bytes.
    explicit SqliteBatch(int recordBytes);
    ~SqliteBatch();

    bool isOpen() const;
    // Adds the keys key(first) .. key(first + count - 1) under owner, each
    // looked up first (a key held already fails the batch); false on failure.
    bool add(int owner, int first, int count);
    // Removes those keys, each looked up first; false when one is missing.
    bool remove(int owner, int first, int count);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace bench::baseline
