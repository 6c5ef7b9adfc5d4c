#pragma once

// What the screening page's files share.

#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>

namespace epidemicpage {

// Snapshots arriving within this go into the lists together.
constexpr int kArrivalBatchMs = 100;

inline void setStated(QPushButton *button, const char *state)
{
    button->setProperty("stated", QLatin1String(state));
    button->style()->unpolish(button);
    button->style()->polish(button);
}

} // namespace epidemicpage
