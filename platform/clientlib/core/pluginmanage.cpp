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
