#pragma once

#include <QtCore/QString>
#include <QtCore/QVector>

#include <functional>

class BaseWidget;
class PagePlugin;
class QObject;

// The plug-in page objects of one tab widget: one per plug-in page id, made
// at the first request from its library and kept for the owner's life.
class PluginPages
{
public:
    // Makes the plug-in object of a page library (file "lib<library>.so"),
    // owned by parent; null when the library is missing.
    using ObjectMaker = std::function<PagePlugin *(const QString &library, QObject *parent)>;
    // Replaces how plug-in objects are made (tests); an empty maker restores
    // the client library's plug-in manager.
    static void setObjectMaker(ObjectMaker maker);

    // owner parents the plug-in objects.
    explicit PluginPages(QObject *owner) : m_owner(owner) {}

    // A fresh page of the plug-in page id; null when its library is missing
    // or its init() refused.
    BaseWidget *create(int id);

    // Plug-in pages come from libraries built apart from the program, so the
    // one connection some of them make with the tab widget goes by signature.
    static void connectByName(QObject *sender, const char *signal, QObject *receiver, const char *method);

private:
    // initResult holds the object's last init().
    struct Entry
    {
        int pageId;
        const char *library;
        PagePlugin *object;
        int initResult;
    };

    QObject *m_owner;
    QVector<Entry> m_entries;
};
