#pragma once

// Qt's messages of every thread kept for a test that checks what reaches
// the log (a secret never does), and passed on to the handler before.

#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

namespace KelvaneTest {

namespace messagelog {
inline QMutex &mutex()
{
    static QMutex m;
    return m;
}
inline QStringList &lines()
{
    static QStringList l;
    return l;
}
inline QtMessageHandler &previous()
{
    static QtMessageHandler p = nullptr;
    return p;
}
inline void keep(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker lock(&mutex());
        lines() << text;
    }
    if (previous())
        previous()(type, context, text);
}
} // namespace messagelog

// From here on, until releaseMessages.
inline void catchMessages()
{
    messagelog::previous() = qInstallMessageHandler(messagelog::keep);
}
inline void releaseMessages()
{
    qInstallMessageHandler(messagelog::previous());
}
inline QStringList caughtMessages()
{
    QMutexLocker lock(&messagelog::mutex());
    return messagelog::lines();
}
inline void clearCaughtMessages()
{
    QMutexLocker lock(&messagelog::mutex());
    messagelog::lines().clear();
}

} // namespace KelvaneTest
