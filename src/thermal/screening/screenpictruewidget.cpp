/*
 * Shows one server picture by fetching it to disk and letting the label's style sheet draw it from
 * there. Each call to setPicture takes a new number, and a finished download compares its number
 * with that of the last picture shown, so answers may arrive in any order. The path helpers are
 * static and hold the rules for where a server path may land locally.
 */
#include "thermal/screening/screenpictruewidget.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/core/imagefile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

ScreenPictrueWidget::ScreenPictrueWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ScreenPictrueWidget"));
    resize(480, 286);
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(2, 2, 2, 2);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setScaledContents(true);
    layout->addWidget(m_label);
}

QString ScreenPictrueWidget::localPictureDir()
{
    const QString dir = AppConfigHelper::getAppConfigDirPath() + QStringLiteral("/cmu_pic/voice");
    // Permissions are narrowed only when the folder is made here; an existing folder keeps the
    // ones it has.
    if (!QDir(dir).exists()) {
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    return QDir(dir).absolutePath();
}

QString ScreenPictrueWidget::localPicturePath(const QString &serverPath)
{
    if (serverPath.isEmpty() || QDir::isAbsolutePath(serverPath) || serverPath.startsWith(QLatin1Char('\\')))
        return QString();
    // Backslashes become slashes only for this check, so "a\..\b" is refused like "a/../b". The
    // path returned below keeps its original separators.
    const QStringList parts = QString(serverPath).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    if (parts.contains(QStringLiteral("..")))
        return QString();
    return localPictureDir() + QLatin1Char('/') + serverPath;
}

QString ScreenPictrueWidget::serverPicturePath(const QString &fileName)
{
    return QStringLiteral("cmu_pic/voice/") + fileName;
}

void ScreenPictrueWidget::setPicture(const QString &serverPath)
{
    if (serverPath.isEmpty()) {
        m_label->setStyleSheet(QStringLiteral("QLabel{}"));
        m_shown.clear();
        // Clearing takes a number too. If request 4 is still loading, the clear becomes 5, and the
        // late answer 4 is dropped because 4 < 5.
        m_shownRequest = ++m_requests;
        return;
    }
    const QString local = localPicturePath(serverPath);
    if (local.isEmpty())
        return;
    // A server path may carry folders of its own, so the parent folder is made before the download
    // starts.
    QDir().mkpath(QFileInfo(local).absolutePath());
    const quint64 request = ++m_requests;
    // A failed download, or an older one finishing after a newer one showed,
    // leaves the picture as it is.
    FileRequest::download(FileTask::file(local, serverPath, ClientSession::getCurClientHandle()), this,
                          [this, request, local] {
                              if (request < m_shownRequest)
                                  return;
                              m_shownRequest = request;
                              m_shown = local;
                              // The style sheet decodes it whole: only a
                              // picture whose header is within bounds.
                              if (!ImageFile::fits(local))
                                  return;
                              m_label->setStyleSheet(QStringLiteral("QLabel{image:url(%1)}").arg(local));
                          });
}
