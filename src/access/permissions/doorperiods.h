#pragma once

// The session's open-door time periods as the permission pages read them:
// id and name, read from the server at each use (so a page that never
// showed the period tab still has them) and kept for the rows' names.

#include <QtCore/QString>

#include <functional>
#include <utility>
#include <vector>

class QObject;

namespace doorperiods {

using Period = std::pair<int, QString>;

// ready runs once with the periods: at once when they are cached, else
// after they were read (empty when the read failed); never after the
// context is gone.
void whenKnown(QObject *context, std::function<void(const std::vector<Period> &)> ready);

// The cached period's name, "" when none has that id.
QString nameOf(int periodId);

} // namespace doorperiods
