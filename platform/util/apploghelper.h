#pragma once

#include <QtCore/QString>
#include <QtCore/QtGlobal>

class QMessageLogContext;

// Sends the program's Qt messages (qDebug, qInfo, qWarning, qCritical,
// qFatal) to the POCO logger "CU" of the utility library's log system, which
// writes them to <configuration directory>/log/ as the [Log] section of
// "config.ini" says (see ivlog.h). Messages issued before the first
// instance() go to Qt's default output.
class AppLogHelper
{
public:
    // The one helper of the process. The first call starts the log system and
    // installs the message handler; later calls only return it. Thread-safe.
    static AppLogHelper *instance();

    // Directory that holds "config.ini" and receives "log/". Takes effect only
    // when set before the first instance(). Default:
    // QStandardPaths::AppConfigLocation.
    static void setConfigDirPath(const QString &path);
    static QString configDirPath();

    // The installed Qt message handler. Debug goes to the logger's debug
    // level, warnings to warning, critical and fatal messages to error, info
    // to information with one blank before the text. The message context is
    // not written. Safe from any thread; after a fatal message it writes the
    // cached lines out, because Qt ends the process when it returns.
    static void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

private:
    AppLogHelper();
    Q_DISABLE_COPY(AppLogHelper)
};
