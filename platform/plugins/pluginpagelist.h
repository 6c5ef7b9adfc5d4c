#pragma once

// The pages a plug-in object made, by the numbers its init() gave them
// (1, 2, ...). The pages have no parent; whoever shows one owns it, and a
// page released meanwhile is forgotten.
//
// PagePluginOf<Page> is the plug-in object of a library with one page
// class, PagePluginFactoryOf<Plugin> (WidgetPagePluginFactoryOf<Plugin> for a
// plug-in object that is a widget) its root object's create(): a library
// declares the two QObject classes (their names are the page table's) on
// top of them and writes no other code for them.

#include "plugins/pageplugininterface.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QObject;

template<class Page>
class PluginPageList
{
public:
    int add(Page *page)
    {
        for (auto it = m_pages.begin(); it != m_pages.end();) {
            if (it.value().isNull())
                it = m_pages.erase(it);
            else
                ++it;
        }
        m_pages.insert(++m_lastNumber, page);
        return m_lastNumber;
    }
    // Null for a number never given or a page gone since.
    Page *page(int number) const { return m_pages.value(number); }

private:
    int m_lastNumber = 0;
    QMap<int, QPointer<Page>> m_pages;
};

// Each init() makes a new Page, named by a number getWidget() turns into it.
template<class Page>
class PagePluginOf : public PagePlugin
{
public:
    int init(QWidget *parent) override { return m_pages.add(new Page(parent)); }
    BaseWidget *getWidget(const int &pageNumber) override { return m_pages.page(pageNumber); }

private:
    PluginPageList<Page> m_pages;
};

// create() makes a Plugin owned by parent.
template<class Plugin>
class PagePluginFactoryOf : public PagePluginFactory
{
public:
    PagePlugin *create(QObject *parent) override { return new Plugin(parent); }
};

// The same for a widget-based Plugin: its parent must be a widget, and any
// other parent gets null.
template<class Plugin>
class WidgetPagePluginFactoryOf : public PagePluginFactory
{
public:
    PagePlugin *create(QObject *parent) override
    {
        auto *widget = qobject_cast<QWidget *>(parent);
        return widget ? new Plugin(widget) : nullptr;
    }
};
