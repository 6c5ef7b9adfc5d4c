#pragma once

// The file dialogs of the client, with a seam for tests: a handler set with
// setHandler answers instead of the modal dialog (an empty answer is a
// cancel).

#include <QtCore/QString>

#include <functional>

class QWidget;

class FileChooser
{
public:
    enum Mode { Open, Save, Folder };
    using Handler = std::function<QString(Mode mode, const QString &title, const QString &proposed,
                                          const QString &filter)>;

    static QString getOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter);
    static QString getSaveFileName(QWidget *parent, const QString &title, const QString &proposed,
                                   const QString &filter);
    // A folder (only folders shown); the handler gets an empty filter.
    static QString getExistingDirectory(QWidget *parent, const QString &title, const QString &dir);
    // An empty handler restores the real dialogs.
    static void setHandler(Handler handler);
};
