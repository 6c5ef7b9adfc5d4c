#include "clientlib/widgets/filechooser.h"

#include <QtWidgets/QFileDialog>

namespace {
FileChooser::Handler &handler()
{
    static FileChooser::Handler h;
    return h;
}
} // namespace

QString FileChooser::getOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    if (handler())
        return handler()(Open, title, dir, filter);
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QString FileChooser::getSaveFileName(QWidget *parent, const QString &title, const QString &proposed,
                                     const QString &filter)
{
    if (handler())
        return handler()(Save, title, proposed, filter);
    return QFileDialog::getSaveFileName(parent, title, proposed, filter);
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
