#pragma once

#include "shell/pageapi/pagedescriptor.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

// The areas' pages, and the libraries only they use (the players with
// GStreamer and Qt Multimedia, Qt Charts, printing, SVG, the workbooks), are
// the module plugins/areas/libkelvane_areas.so beside the program, which the
// start-up loads once its login window is shown: the login window needs
// none of them, and the dynamic loader's work for them (about 30 libraries)
// would otherwise come before main(). The module takes the program's own
// platform singletons (the client library, the page API, the message
// registry): the program exports what the module imports.
//
// load() opens the module on a thread of its own, every symbol bound there
// at once; its entry then runs on the thread the object lives in (the GUI
// thread): it registers every area's pages through the registrar and starts
// the stream decoders' loading. loaded() follows, also when the module
// could not be opened (logged), in which case no page is registered.
class AreaModule : public QObject
{
    Q_OBJECT
public:
    // The function the module defines, under kEntry.
    using Entry = void (*)(const PageRegistrar *registrar);
    static constexpr const char *kEntry = "kelvaneRegisterAreas";

    // path: the module; registrar: where its pages go (outlives the object).
    AreaModule(QString path, PageRegistrar registrar, QObject *parent = nullptr);
    // Waits for a load under way (its entry is not run then).
    ~AreaModule() override;

    // plugins/areas/libkelvane_areas.so in the program's folder.
    static QString besideProgram();

    // Starts the load; returns at once. Once only.
    void load();
    bool isLoaded() const { return m_loaded; }
    QString errorString() const { return m_error; }

Q_SIGNALS:
    // The module's pages are registered (ok), or it could not be opened.
    void loaded(bool ok);

private:
    void finish(void *handle, const QString &error);

    class Loader;
    QString m_path;
    PageRegistrar m_registrar;
    std::unique_ptr<Loader> m_loader;
    bool m_started = false;
    bool m_loaded = false;
    QString m_error;
};
