#include "clientlib/widgets/filechooser.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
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

QString remembered(const QString &chosen)
{
    if (!chosen.isEmpty())
        lastFolder() = QFileInfo(chosen).absolutePath();
    return chosen;
}
} // namespace

QString FileChooser::startFolder()
{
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
    const QStringList files = handler()
            ? handler()(OpenMany, title, start, filter).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            : QFileDialog::getOpenFileNames(parent, title, start, filter);
    if (!files.isEmpty())
        remembered(files.first());
    return files;
}

QString FileChooser::getSaveFileName(QWidget *parent, const QString &title, const QString &proposed,
                                     const QString &filter)
{
    if (handler())
        return remembered(handler()(Save, title, proposed, filter));
    return remembered(QFileDialog::getSaveFileName(parent, title, proposed, filter));
}

QString FileChooser::getExistingDirectory(QWidget *parent, const QString &title, const QString &dir)
{
    if (handler())
        return handler()(Folder, title, dir, QString());
    return QFileDialog::getExistingDirectory(parent, title, dir, QFileDialog::ShowDirsOnly);
}

void FileChooser::setHandler(Handler h)
{
    handler() = std::move(h);
}
