#pragma once

// The code of a new child library: the parent's code followed by the first
// free three digits ("001" to "999") among its children; empty when the
// parent has no free code left. Works on any library record with get_id()
// and get_code() (face and plate libraries).

#include <QtCore/QString>

#include <set>
#include <string>
#include <vector>

template<class Group>
QString childLibraryCode(int parentId, const std::vector<Group> &records)
{
    std::string parentCode;
    for (const Group &g : records)
        if (g.get_id() == parentId)
            parentCode = g.get_code();
    std::set<int> taken;
    for (const Group &g : records) {
        const std::string &code = g.get_code();
        if (code.size() == parentCode.size() + 3 && code.compare(0, parentCode.size(), parentCode) == 0)
            taken.insert(QString::fromStdString(code.substr(parentCode.size())).toInt());
    }
    for (int index = 1; index <= 999; ++index)
        if (!taken.count(index))
            return QStringLiteral("%1%2").arg(QString::fromStdString(parentCode)).arg(index, 3, 10, QLatin1Char('0'));
    return QString();
}
