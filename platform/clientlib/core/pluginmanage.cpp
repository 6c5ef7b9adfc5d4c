#include "clientlib/core/pluginmanage.h"

#include "plugins/pageplugininterface.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPluginLoader>
#include <QtCore/QRegularExpression>

namespace {

// Loads lib<name>.so of dir, kind saying in the log what was looked for.
// The name becomes part of a path: a bare library name only, never a path;
// and only code of that folder runs: a link to a library elsewhere is
// refused. Null, the reason logged, when no Qt plug-in loads.
QPluginLoader *loadFromFolder(const QString &dir, const QString &name, const char *kind)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!plainName.match(name).hasMatch()) {
        qWarning().noquote() << "PluginManage: not a" << kind << "name:" << name.left(64);
        return nullptr;
    }
    const QString folder = QFileInfo(dir).canonicalFilePath();
    const QString file = QDir(dir).filePath(QStringLiteral("lib%1.so").arg(name));
    const QString real = QFileInfo(file).canonicalFilePath();
    if (folder.isEmpty() || real.isEmpty() || QFileInfo(real).absolutePath() != folder) {
        qWarning().noquote() << "PluginManage: no" << kind << file;
        return nullptr;
    }
    auto *loader = new QPluginLoader(real);
    if (!loader->instance()) {
        qWarning().noquote() << "PluginManage: no" << kind << file << loader->errorString();
        delete loader;
        return nullptr;
    }
    return loader;
}

} // namespace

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

    // The loader lives as long as the process: unloading would pull the code
    // from under plug-in objects and pages still alive.
    QPluginLoader *loader = loadFromFolder(pagePluginDir(), libraryName, "page library");
    PagePluginFactory *factory = loader ? qobject_cast<PagePluginFactory *>(loader->instance()) : nullptr;
    if (!factory) {
        if (loader) {
            qWarning().noquote() << "PluginManage: no page library" << loader->fileName() << "(no page factory)";
            loader->unload();
            delete loader;
        }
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
    QPluginLoader *loader = loadFromFolder(widgetPluginDir(), name, "plug-in");
    if (!loader) {
        m_widgetFailed.insert(name);
        return nullptr;
    }
    QObject *plugin = loader->instance();
    m_widgetLoaders.insert(name, loader);
    return plugin;
}
