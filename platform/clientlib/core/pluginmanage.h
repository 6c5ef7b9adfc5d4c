#pragma once

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

class PagePluginFactory;
class QObject;
class QPluginLoader;

// Finds the program's plug-ins: the static ones linked in, and the page
// libraries in <program folder>/plugins/pages. Loaded libraries stay loaded
// for the life of the process (their objects live as long as the windows).
// GUI thread only.
class PluginManage
{
public:
    static PluginManage *instance();

    // Start-up: instantiates the plug-ins linked into the program. True when
    // every one of them could be made (none are linked in yet).
    bool loadAllStaticPlugins();

    // The factory of the page library lib<libraryName>.so, loaded on first
    // use; null when the library is missing, its real file lies outside the
    // folder (a link leading out) or it is no page library (logged once per
    // name; the page then does not open).
    PagePluginFactory *pagePlugin(const QString &libraryName);

    // The folder of the page libraries; by default
    // QCoreApplication::applicationDirPath() + "/plugins/pages".
    QString pagePluginDir() const;
    // For tests and tools: another folder. Libraries loaded already stay.
    void setPagePluginDir(const QString &dir);

    // The root object of the widget plug-in lib<name>.so of the program's
    // plug-in folder, loaded on first use (the calendar, "CalendarWidgetPlugin");
    // null, logged once per name, for a name that is not a plain library
    // name, a missing library, one whose real file lies outside the folder
    // (a link leading out) or one that is no Qt plug-in.
    QObject *getSpecifiedPlugin(const QString &name);
    // By default QCoreApplication::applicationDirPath() + "/plugins".
    QString widgetPluginDir() const;
    void setWidgetPluginDir(const QString &dir);

private:
    PluginManage() = default;

    QString m_pageDir;
    QString m_widgetDir;
    QHash<QString, QPluginLoader *> m_widgetLoaders;
    QSet<QString> m_widgetFailed;
    QHash<QString, QPluginLoader *> m_loaders;
    QSet<QString> m_failed;
};
