#pragma once

// How a top-level window opens the local settings dialog without knowing the
// settings area: the area provides the LocalSettings service
// (serviceregistry.h, in registerSettingsPages), each window makes one in its
// initForm, as its child and hidden, and shows it from its settings button.

#include <QtCore/QMetaObject>

#include <functional>

class QObject;
class QWidget;

class LocalSettings
{
public:
    using Factory = std::function<LocalSettings *(QWidget *parent)>;

    virtual ~LocalSettings() = default;
    // Shows the dialog over its window; every showing reloads it from the
    // configuration.
    virtual void showSettings() = 0;
    // The dialog (owned by the parent it was made with).
    virtual QWidget *widget() = 0;
    // Runs handler, in context's thread and while context lives, after each
    // save the dialog accepted.
    virtual QMetaObject::Connection onSaved(QObject *context, std::function<void()> handler) = 0;
};
