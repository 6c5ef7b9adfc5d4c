#include "main/areamodule.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QMetaObject>

#include <dlfcn.h>

#include <thread>

class AreaModule::Loader
{
public:
    explicit Loader(std::thread thread) : m_thread(std::move(thread)) {}
    ~Loader()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::thread m_thread;
};

AreaModule::AreaModule(QString path, PageRegistrar registrar, QObject *parent)
    : QObject(parent), m_path(std::move(path)), m_registrar(std::move(registrar))
{
}

AreaModule::~AreaModule()
{
    // Joined before the object goes: the hand-back queued meanwhile is
    // dropped with the object's posted events.
    m_loader.reset();
}

QString AreaModule::besideProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/plugins/areas/libkelvane_areas.so");
}

void AreaModule::load()
{
    if (m_started)
        return;
    m_started = true;
    const QByteArray path = m_path.toLocal8Bit();
    m_loader = std::make_unique<Loader>(std::thread([this, path] {
        // Global: the page libraries loaded later take the players from it.
        // Bound now, on this thread, so that a symbol the program does not
        // export fails here, named, and not at its first call.
        void *handle = dlopen(path.constData(), RTLD_NOW | RTLD_GLOBAL);
        const QString error = handle ? QString() : QString::fromLocal8Bit(dlerror());
        QMetaObject::invokeMethod(this, [this, handle, error] { finish(handle, error); }, Qt::QueuedConnection);
    }));
}

void AreaModule::finish(void *handle, const QString &error)
{
    m_loader.reset();
    const auto entry = handle ? reinterpret_cast<Entry>(dlsym(handle, kEntry)) : nullptr;
    if (!entry) {
        m_error = handle ? QStringLiteral("%1 defines no %2").arg(m_path, QLatin1String(kEntry)) : error;
        qWarning().noquote() << "The areas' pages could not be loaded:" << m_error;
        Q_EMIT loaded(false);
        return;
    }
    // Never closed: the pages' code and the players stay until the end.
    entry(&m_registrar);
    m_loaded = true;
    Q_EMIT loaded(true);
}
