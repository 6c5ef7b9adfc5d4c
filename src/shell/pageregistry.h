#pragma once

// Interim copy of the page registry's announced interface, so the tab widget
// builds before the registry's own branch lands; that branch's files replace
// these two on merge.

#include <QtCore/QHash>
#include <QtCore/QString>

#include <functional>

class QWidget;

// Each subsystem's library registers the page classes of its ids; the page
// factory builds pages through it.
class PageRegistry
{
public:
    using Factory = std::function<QWidget *()>; // builds the page without a parent
    static PageRegistry &instance();
    void registerPage(int pageId, Factory factory);
    bool isRegistered(int pageId) const;
    QWidget *create(int pageId) const; // nullptr when not registered
    void clear();                      // tests

private:
    QHash<int, Factory> m_factories;
};

namespace PageIds {
int normalize(int pageId); // 13, 15, 20, 21, 22, < 1, > 56 -> 0 (home page)
bool isHomePage(int pageId);
bool isPluginPage(int pageId); // 6, 23, 39, 55, 56
int mode(int pageId);          // the mode of a class serving several ids; -1 when none
const char *titleKey(int pageId);
QString className(int pageId);
QString tabTitle(int pageId, int instance);
int maxInstances(int pageId);
} // namespace PageIds
