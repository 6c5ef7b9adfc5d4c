#include "shell/tabs/pluginpages.h"

#include "clientlib/core/pluginmanage.h"
#include "clientlib/widgets/basewidget.h"
#include "plugins/pageplugininterface.h"
#include "shell/tabs/pageregistry.h"

#include <QtCore/QDebug>
#include <QtCore/QMetaMethod>

#include <algorithm>

namespace pluginpages {

PluginPages::ObjectMaker &objectMaker()
{
    static PluginPages::ObjectMaker maker;
    return maker;
}

PagePlugin *makeObjectThroughManager(const QString &library, QObject *parent)
{
    PagePluginFactory *factory = PluginManage::instance()->pagePlugin(library);
    return factory ? factory->create(parent) : nullptr;
}

} // namespace pluginpages

void PluginPages::setObjectMaker(ObjectMaker maker)
{
    pluginpages::objectMaker() = std::move(maker);
}

BaseWidget *PluginPages::create(int id)
{
    auto it = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry &e) { return e.pageId == id; });
    if (it == m_entries.end()) {
        const char *library = PageIds::pluginLibrary(id);
        const ObjectMaker &maker = pluginpages::objectMaker();
        PagePlugin *object = maker ? maker(QLatin1String(library), m_owner)
                                   : pluginpages::makeObjectThroughManager(QLatin1String(library), m_owner);
        if (!object)
            return nullptr;
        m_entries.append(Entry{id, library, object, -1});
        it = m_entries.end() - 1;
    }

    // init() runs on every opening: the plug-in makes a fresh page each time
    // and names it by the number it returns.
    it->initResult = it->object->init(nullptr);
    if (it->initResult <= 0)
        return nullptr;
    return it->object->getWidget(it->initResult);
}

void PluginPages::connectByName(QObject *sender, const char *signal, QObject *receiver, const char *method)
{
    const QMetaObject *sm = sender->metaObject();
    const QMetaObject *rm = receiver->metaObject();
    const int si = sm->indexOfSignal(QMetaObject::normalizedSignature(signal).constData());
    const int ri = rm->indexOfMethod(QMetaObject::normalizedSignature(method).constData());
    if (si < 0 || ri < 0) {
        qWarning() << "TabWidget: cannot connect" << sm->className() << signal << "to" << rm->className() << method;
        return;
    }
    QObject::connect(sender, sm->method(si), receiver, rm->method(ri));
}
