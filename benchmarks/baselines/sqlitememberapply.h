#pragma once

// The baseline of a schedule given to every member of a group: the members
// read from an indexed SQLite table, each member's stored schedules looked up
// and a new row written for each member, in one transaction, without the
// project (see README.md).

#include <QtCore/QString>

#include <memory>

namespace bench::baseline {

class SqliteMemberApply
{
public:
    // members rows of one group, each with one stored schedule of
    // recordBytes bytes.
    SqliteMemberApply(int members, int recordBytes);
    ~SqliteMemberApply();

    bool isOpen() const;
    // A row for every member, after reading its stored rows; the rows
    // written, or -1 on failure.
    int applyToGroup(int round);

private:
    class Private;
    std::unique_ptr<Private> d;
};

} // namespace bench::baseline
