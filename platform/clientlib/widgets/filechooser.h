#pragma once

// The file dialogs of the client, with a seam for tests: a handler set with
// setHandler answers instead of the modal dialog (an empty answer is a
// cancel; for OpenMany it gives the files one per line).

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class QWidget;

class FileChooser
{
public:
    enum Mode { Open, Save, Folder, OpenMany };
    using Handler = std::function<QString(Mode mode, const QString &title, const QString &proposed,
                                          const QString &filter)>;

    static QString getOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter);
    // Several existing files at once; empty when cancelled.
    static QStringList getOpenFileNames(QWidget *parent, const QString &title, const QString &dir,
                                        const QString &filter);
    // A proposed bare name starts in startFolder(); where the filter names
    // one extension ("Excel (*.xlsx)"), the proposal and the answer carry it.
    static QString getSaveFileName(QWidget *parent, const QString &title, const QString &proposed,
                                   const QString &filter);
    // A folder (only folders shown); the handler gets an empty filter. An
    // empty dir starts in startFolder(); the folder chosen is remembered.
    static QString getExistingDirectory(QWidget *parent, const QString &title, const QString &dir);
    // An empty handler restores the real dialogs.
    static void setHandler(Handler handler);

    // Where a dialog starts: the folder of the last file chosen in this run,
    // else the user's documents folder, else the home folder.
    static QString startFolder();
    // fileName in the start folder, to propose in a save dialog.
    static QString proposedPath(const QString &fileName);
    // path with the filter's extension when the filter names exactly one and
    // path has none ("report" and "*.pdf" give "report.pdf").
    static QString withExtension(const QString &path, const QString &filter);
};
