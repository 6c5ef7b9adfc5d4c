#pragma once

// The contract between the program and its plug-in page libraries.
//
// Each library (lib<Name>.so in <program folder>/plugins/pages) is a Qt
// plug-in whose root object implements PagePluginFactory. The factory makes
// the library's one plug-in object class (LogWidgetPlugin,
// IntelligentpreviewPlugin, AttendanceVideoPlugin, ThermalPreviewPlugin,
// ThermalPatrolPlugin). The tab widget makes that object once, with itself as
// Qt parent, calls init(nullptr) on every opening of the page and hands the
// positive result to getWidget() to get the page.
//
// A library does not link the platform libraries: it uses the program's own
// DaxClient, managers, message registry and translation, so the program (or
// test) that loads one is linked as a plug-in host (kelvane_plugin_host).
// The libraries' names (PagePluginLibrary) are in the page table.

#include "dm/pagetable.h"

#include <QtCore/QtPlugin>

class BaseWidget;
class QObject;
class QWidget;

class PagePlugin
{
public:
    virtual ~PagePlugin() = default;

    // Makes a page and returns a number (> 0) naming it for getWidget(); 0 or
    // less when no page could be made. parent is null when the tab widget calls.
    virtual int init(QWidget *parent) = 0;
    // The page init() named, without a parent (the tab widget takes it); null
    // for a number init() never gave or a page that has been released since.
    virtual BaseWidget *getWidget(const int &pageNumber) = 0;
};

class PagePluginFactory
{
public:
    virtual ~PagePluginFactory() = default;

    // The library's plug-in object, owned by parent. The two widget-based
    // plug-ins (intelligent preview, attendance video) need a QWidget parent
    // and give null for anything else.
    virtual PagePlugin *create(QObject *parent) = 0;
};

#define PagePluginFactory_iid "org.kelvane.Plugin.PagePluginFactory/1.0"
Q_DECLARE_INTERFACE(PagePluginFactory, PagePluginFactory_iid)
