#pragma once

// How one area makes what another area provides without linking it. A
// service is an interface in the page API (AlarmProcessor, RecordDownloader,
// AlarmClipPlayer, the device-configuration hosts and tab pages, ...) that
// declares its factory's signature:
//
//   class RecordDownloader {
//   public:
//       using Factory = std::function<RecordDownloader *(QWidget *parent)>;
//       ...
//   };
//
// The area that implements it provides a factory when it registers its
// pages, and whoever needs one makes it:
//
//   ServiceRegistry::instance().provide<RecordDownloader>([](QWidget *parent) { ... });
//   RecordDownloader *d = ServiceRegistry::instance().make<RecordDownloader>(this); // null: nobody provides one
//
// Services of which there are several (tab pages by object name, hosts by
// device kind) are provided and made under a name (provideNamed, makeNamed).
// A later factory for the same service and name replaces the earlier one.
//
// Filled at start-up; GUI thread only.

#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <utility>

class ServiceRegistry
{
public:
    static ServiceRegistry &instance();

    template<class Service>
    void provide(typename Service::Factory factory)
    {
        provideNamed<Service>(QString(), std::move(factory));
    }

    template<class Service>
    void provideNamed(const QString &name, typename Service::Factory factory)
    {
        if (!factory) {
            withdrawNamed<Service>(name);
            return;
        }
        m_factories[key<Service>(name)] = std::make_shared<typename Service::Factory>(std::move(factory));
    }

    // What the provided factory makes, or null when no area provides the service.
    template<class Service, class... Args>
    auto make(Args &&...args) const
    {
        return makeNamed<Service>(QString(), std::forward<Args>(args)...);
    }

    template<class Service, class... Args>
    auto makeNamed(const QString &name, Args &&...args) const
    {
        const auto *factory = find<Service>(name);
        using Made = decltype((*factory)(std::forward<Args>(args)...));
        return factory ? (*factory)(std::forward<Args>(args)...) : Made(nullptr);
    }

    template<class Service>
    bool provides(const QString &name = QString()) const
    {
        return find<Service>(name) != nullptr;
    }

    template<class Service>
    void withdraw()
    {
        withdrawNamed<Service>(QString());
    }

    template<class Service>
    void withdrawNamed(const QString &name)
    {
        m_factories.erase(key<Service>(name));
    }

    void clear() { m_factories.clear(); } // tests

private:
    using Key = std::pair<std::type_index, QString>;

    ServiceRegistry() = default;

    template<class Service>
    static Key key(const QString &name)
    {
        return Key(std::type_index(typeid(Service)), name);
    }

    template<class Service>
    const typename Service::Factory *find(const QString &name) const
    {
        const auto it = m_factories.find(key<Service>(name));
        return it == m_factories.end() ? nullptr : static_cast<const typename Service::Factory *>(it->second.get());
    }

    // Each value is the Service::Factory of its key's service.
    std::map<Key, std::shared_ptr<void>> m_factories;
};
