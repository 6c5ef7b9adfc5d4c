#pragma once

// How the push rule editor lists groups, persons and users: each record
// once by id (a person in two groups is one entry), ordered by name in the
// Chinese collation and then by id, and names that several records share
// told apart by the record's number after the name, so that every record
// can be chosen.

#include <QtCore/QString>
#include <QtCore/QVector>

namespace pushrules {

struct NamedEntry
{
    int id = 0;
    QString name;  //< the record's own name
    QString shown; //< as listed: the name, or "name (id)" for a shared name
};

QVector<NamedEntry> sortedByName(const QVector<NamedEntry> &entries);

} // namespace pushrules
