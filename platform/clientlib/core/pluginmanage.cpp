#include "clientlib/core/pluginmanage.h"

#include "plugins/pageplugininterface.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPluginLoader>
#include <QtCore/QRegularExpression>

PluginManage *PluginManage::instance()
{
    static PluginManage *manager = new PluginManage;
    return manager;
}

bool PluginManage::loadAllStaticPlugins()
{
    bool ok = true;
    const QObjectList plugins = QPluginLoader::staticInstances();
    for (const QObject *plugin : plugins) {
        if (!plugin)
            ok = false;
    }
    qDebug() << "PluginManage: static plug-ins:" << plugins.size();
    return ok;
}

QString PluginManage::pagePluginDir() const
{
    if (!m_pageDir.isEmpty())
        return m_pageDir;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/pages");
}

void PluginManage::setPagePluginDir(const QString &dir)
{
    m_pageDir = dir;
    // A name missing from the old folder may be found in the new one.
    m_failed.clear();
}

PagePluginFactory *PluginManage::pagePlugin(const QString &libraryName)
{
    if (QPluginLoader *loader = m_loaders.value(libraryName))
        return qobject_cast<PagePluginFactory *>(loader->instance());
    if (m_failed.contains(libraryName))
        return nullptr;

    // The name becomes part of a path: a bare library name only, never a path.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plainName.match(libraryName).hasMatch()) {
        qWarning() << "PluginManage: not a library name:" << libraryName;
        m_failed.insert(libraryName);
        return nullptr;
    }

    const QString file = QDir(pagePluginDir()).filePath(QStringLiteral("lib%1.so").arg(libraryName));
    if (!QFileInfo::exists(file)) {
        qWarning() << "PluginManage: no page library" << file;
        m_failed.insert(libraryName);
        return nullptr;
    }
    // The loader lives as long as the process: unloading would pull the code
    // from under plug-in objects and pages still alive.
    auto *loader = new QPluginLoader(file);
    PagePluginFactory *factory = qobject_cast<PagePluginFactory *>(loader->instance());
    if (!factory) {
        qWarning() << "PluginManage: no page library" << file << loader->errorString();
        if (loader->isLoaded())
            loader->unload();
        delete loader;
        m_failed.insert(libraryName);
        return nullptr;
    }
    m_loaders.insert(libraryName, loader);
    return factory;
}

QString PluginManage::widgetPluginDir() const
{
    if (!m_widgetDir.isEmpty())
        return m_widgetDir;
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins");
}

void PluginManage::setWidgetPluginDir(const QString &dir)
{
    m_widgetDir = dir;
    m_widgetFailed.clear();
}

QObject *PluginManage::getSpecifiedPlugin(const QString &name)
{
    if (QPluginLoader *loader = m_widgetLoaders.value(name))
        return loader->instance();
    if (m_widgetFailed.contains(name))
        return nullptr;
    m_widgetFailed.insert(name);
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plainName.match(name).hasMatch()) {
        qWarning() << "PluginManage: not a plug-in name:" << name.left(64);
        return nullptr;
    }
    const QString folder = QFileInfo(widgetPluginDir()).canonicalFilePath();
    const QString file = QDir(widgetPluginDir()).filePath(QStringLiteral("lib%1.so").arg(name));
    const QString real = QFileInfo(file).canonicalFilePath();
    // Only code of the program's own folder runs: a link to a library
    // elsewhere is refused.
    if (folder.isEmpty() || real.isEmpty() || QFileInfo(real).absolutePath() != folder) {
        qWarning() << "PluginManage: no plug-in" << file;
        return nullptr;
    }
    auto *loader = new QPluginLoader(real);
    QObject *plugin = loader->instance();
    if (!plugin) {
        qWarning() << "PluginManage: no plug-in" << file << loader->errorString();
        delete loader;
        return nullptr;
    }
    m_widgetFailed.remove(name);
    m_widgetLoaders.insert(name, loader);
    return plugin;
}
