/*
 * Puts up the client's open, save and folder dialogs, or asks an installed handler for the answer
 * in their place. A request settles a start path, takes its answer from one of the two sources and
 * hands it back. An answer that is not empty also leaves its folder behind as the start of the
 * next request. That folder and the handler are function-local statics, so all callers in the
 * process share them.
 */
#include "clientlib/widgets/filechooser.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QFileDialog>

namespace {
FileChooser::Handler &handler()
{
    static FileChooser::Handler h;
    return h;
}

QString &lastFolder()
{
    static QString folder;
    return folder;
}

// Passes the answer through unchanged, so it can wrap a return expression. An empty answer leaves
// the folder as it was, while "/a/b/c.txt" stores "/a/b".
QString remembered(const QString &chosen)
{
    if (!chosen.isEmpty())
        lastFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}
} // namespace

QString FileChooser::startFolder()
{
    // The folder may have been deleted or its drive removed since it was stored, so it is checked
    // on each call.
    if (!lastFolder().isEmpty() && QDir(lastFolder()).exists())
        return lastFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

QString FileChooser::proposedPath(const QString &fileName)
{
    return QDir(startFolder()).filePath(fileName);
}

QString FileChooser::getOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    const QString start = dir.isEmpty() ? startFolder() : dir;
    if (handler())
        return remembered(handler()(Open, title, start, filter));
    return remembered(QFileDialog::getOpenFileName(parent, title, start, filter));
}

QStringList FileChooser::getOpenFileNames(QWidget *parent, const QString &title, const QString &dir,
                                          const QString &filter)
{
    const QString start = dir.isEmpty() ? startFolder() : dir;
    // SkipEmptyParts turns an empty handler answer into an empty list; without it a cancel would
    // come back as one file with an empty name.
    const QStringList files = handler()
            ? handler()(OpenMany, title, start, filter).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            : QFileDialog::getOpenFileNames(parent, title, start, filter);
    if (!files.isEmpty())
        remembered(files.first());
    return files;
}

QString FileChooser::withExtension(const QString &path, const QString &filter)
{
    // An empty path must stay empty, or a cancel would turn into a file called ".pdf". The suffix
    // is whatever follows the last dot, so "report.v2" already has one and is returned as it is.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    // A wildcard such as "*.*" does not match, so "Excel (*.xlsx);;All (*.*)" still names the
    // single extension "xlsx".
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.([A-Za-z0-9]+))"));
    QStringList extensions;
    auto it = pattern.globalMatch(filter);
    while (it.hasNext()) {
        const QString extension = it.next().captured(1);
        // "*.jpg *.JPG" counts as one extension, in its first spelling; "*.jpg *.png" counts as
        // two, and the path stays unchanged.
        if (!extensions.contains(extension, Qt::CaseInsensitive))
            extensions << extension;
    }
    return extensions.size() == 1 ? path + QLatin1Char('.') + extensions.first() : path;
}

QString FileChooser::getSaveFileName(QWidget *parent, const QString &title, const QString &proposed,
                                     const QString &filter)
{
    // A bare name would open the dialog in the current directory, which is
    // the program's folder.
    QString start = proposed.isEmpty() || QFileInfo(proposed).isRelative() ? proposedPath(proposed) : proposed;
    // With nothing proposed, start is the folder itself, which must not be given an extension.
    if (!proposed.isEmpty())
        start = withExtension(start, filter);
    const QString chosen = handler() ? handler()(Save, title, start, filter)
                                     : QFileDialog::getSaveFileName(parent, title, start, filter);
    return remembered(withExtension(chosen, filter));
}

QString FileChooser::getExistingDirectory(QWidget *parent, const QString &title, const QString &dir)
{
    const QString start = dir.isEmpty() ? startFolder() : dir;
    const QString chosen = handler() ? handler()(Folder, title, start, QString())
                                     : QFileDialog::getExistingDirectory(parent, title, start, QFileDialog::ShowDirsOnly);
    // The folder itself is stored here; remembered() would take the path for a file and store its
    // parent, "/a" for "/a/b".
    if (!chosen.isEmpty())
        lastFolder() = QDir(chosen).absolutePath();
    return chosen;
}

void FileChooser::setHandler(Handler h)
{
    handler() = std::move(h);
}
