#include "access/permissions/doorperiods.h"

#include <QtCore/QObject>

namespace doorperiods {

void whenKnown(QObject *context, std::function<void(const std::vector<Period> &)> ready)
{
    // No period store answers yet: none is known.
    if (context && ready)
        ready({});
}

QString nameOf(int)
{
    return QString();
}

} // namespace doorperiods
