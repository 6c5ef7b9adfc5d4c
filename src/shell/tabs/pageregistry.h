#pragma once

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>

class BaseWidget; // pages derive from BaseWidget (platform/clientlib/widgets/basewidget.h)
class QWidget;

// The page classes of the page ids. Each area library registers the pages
// of its ids once at start-up, in one function `void register<Area>Pages()`
// that src/main/pages.cpp calls; the tab widget's factory then builds pages
// by id without knowing any area.
//
// Ids are normalised (PageIds::normalize) on every call, so ids that name
// the home page all reach the factory of id 0. A factory of an id with a
// mode (PageIds::mode) sets that mode on the page itself right after
// construction. Plug-in ids (PageIds::isPluginPage) are built by the tab
// widget's plug-in objects and need no factory here.
//
// GUI thread only.
class PageRegistry
{
public:
    using Factory = std::function<QWidget *()>; // builds the page without a parent

    static PageRegistry &instance();

    // Registers the factory of an id from 0 to 56 that names its own page;
    // home-page aliases (13, 15, 20, 21, 22) and ids out of range are
    // refused with a warning, as is an empty factory. A second registration
    // of an id replaces the first, with a warning.
    void registerPage(int pageId, Factory factory);
    bool isRegistered(int pageId) const;
    // A new page without a parent, owned by the caller; nullptr when no
    // factory is registered for the id or the factory made none.
    QWidget *create(int pageId) const;
    void clear(); // tests

private:
    PageRegistry() = default;
    QHash<int, Factory> m_factories;
};

// The page-id table: what each page id names.
namespace PageIds {

constexpr int kFirstId = 0;
constexpr int kLastId = 56;

// 13, 15, 20, 21, 22, below 1 and above 56 -> 0 (the home page); others unchanged.
int normalize(int pageId);
bool isHomePage(int pageId);
// 6, 23, 39, 55, 56: pages that plug-in libraries give.
bool isPluginPage(int pageId);
// The mode handed to a page class that serves several ids (statistics
// 12/34/35 -> 0/2/1, strategies 32/33/42/43 -> 0..3, attendance 40/41 -> 1/2);
// -1 for every other id.
int mode(int pageId);
// The translation key of the tab title; "TK_NewPage" for home-page ids.
const char *titleKey(int pageId);
// The page class of the id, for log messages.
QString className(int pageId);
// The translated tab title. Id 1: title, "-", N, always (the first live view
// is "...-1"); id 46: title, and "-" N only when N > 1; others: the title.
QString tabTitle(int pageId, int instance);
// How many pages of the id may be open at once: 4 for 1, 2 for 46, else 1.
int maxInstances(int pageId);

} // namespace PageIds
