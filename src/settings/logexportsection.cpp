#include "settings/logexportsection.h"

#include "settings/logexport.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/filechooser.h"
#include "util/ivlog.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtGui/QIcon>
#include <QtWidgets/QAction>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

namespace {

QString tk(const char *key)
{
    return AppLanguageTr::translate(QLatin1String(key));
}

} // namespace

LogExportSection::LogExportSection(QLineEdit *target, QPushButton *button)
    : QObject(target)
    , m_target(target)
    , m_button(button)
    , m_export(new LogExport(this))
{
    target->setReadOnly(true);
    target->setText(defaultPath());
    QAction *choose = target->addAction(QIcon(QStringLiteral(":/images/home/common/common_16/file_16.png")),
                                        QLineEdit::TrailingPosition);
    choose->setObjectName(QStringLiteral("actionExportPath"));
    connect(choose, &QAction::triggered, this, &LogExportSection::chooseTarget);
    connect(button, &QPushButton::clicked, this, &LogExportSection::start);
    connect(m_export, &LogExport::finished, this, &LogExportSection::finished);
}

QString LogExportSection::defaultPath()
{
    // Where the user keeps files (the last folder a file dialog used, else
    // the documents or home folder), not the hidden configuration folder.
    return QDir::toNativeSeparators(FileChooser::proposedPath(
            QStringLiteral("CU_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"))
            + QStringLiteral(".zip")));
}

void LogExportSection::reset()
{
    m_target->setText(defaultPath());
}

void LogExportSection::chooseTarget()
{
    const QString chosen = FileChooser::getSaveFileName(m_target->window(), tk("TK_SavePath"), defaultPath(),
                                                        QStringLiteral("*.zip"));
    if (chosen.isEmpty())
        return;
    m_target->setText(QDir::toNativeSeparators(chosen));
}

void LogExportSection::start()
{
    m_button->setEnabled(false);
    const QString target = QDir::fromNativeSeparators(m_target->text().trimmed());
    // The lines still cached go into the file first: the archive holds the
    // session up to the click.
    IV_WriteAllCacheLog();
    if (!m_export->start(AppConfigHelper::getAppConfigDirPath(), target)) {
        m_button->setEnabled(true);
        Q_EMIT tip(tk("TK_ExportFailed"), 2);
    }
}

void LogExportSection::finished(bool ok)
{
    m_button->setEnabled(true);
    if (ok)
        Q_EMIT tip(tk("TK_ExportSuccess"), 1);
    else
        Q_EMIT tip(tk("TK_ExportFailed"), 2);
}
