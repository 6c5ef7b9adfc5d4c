#pragma once

#include "clientlib/widgets/pageparams.h"

#include <QtCore/QVector>

class BaseWidget;
struct AppConfigLogin;

// A tab's page as the saved layout sees it: the page and its live-view or
// screening instance number (-1 for an unnumbered page).
struct TabPageOfLayout
{
    BaseWidget *page;
    int instance;
};

// The saved layout's entries of one window's pages, in tab order: numbered
// live views (only when the live view is the initial page), screening pages,
// the pages of fixed entry kinds, and, while the operator restores layouts,
// the other single menu pages by page id. A page whose entry asks for it is
// told the program quits (appQuitProcess), since its entry is the last save.
QVector<PREVIEWCONFIGPARAM> savedLayoutEntries(const QVector<TabPageOfLayout> &pages, const AppConfigLogin &login);
