#include "ai/import/importimage.h"
#include "common/buttonrow.h"

#include "ai/import/importnvrpersoninfotask.h"
#include "ai/import/importpersoninfotask.h"
#include "ai/ailogkinds.h"
#include "ai/kit/personsheet.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/widgets/devprogressdialog.h"
#include "clientlib/widgets/filechooser.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

ImportImage::ImportImage(QWidget *parent)
    : ZNDialog(parent), m_head(makeTitleRow(this, "labelIcon", "labelTitle")),
      m_folderLabel(new QLabel(this)), m_folder(new QLineEdit(this)), m_folderButton(new QPushButton(this)),
      m_nameTips(new QLabel(this)), m_nameFormat(new QLabel(this)), m_tips(new QPushButton(this)),
      m_exampleTips(new QLabel(this)), m_exampleFormat(new QLabel(this)), m_containsLabel(new QLabel(this)),
      m_contains(new QLabel(this)), m_import(new QPushButton(this)), m_cancel(new QPushButton(this))
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("ImportImage"));
    resize(520, 330);
    m_head.icon->setPixmap(QPixmap(QStringLiteral(":/images/home/common/common_16/import_16.png")));
    m_folderLabel->setObjectName(QStringLiteral("labelFolder"));
    m_folder->setObjectName(QStringLiteral("lineEditFolder"));
    m_folderButton->setObjectName(QStringLiteral("pushButtonFolder"));
    m_folderButton->setText(QStringLiteral("..."));
    m_nameTips->setObjectName(QStringLiteral("labelNameTips"));
    m_nameFormat->setObjectName(QStringLiteral("labelNameFormat"));
    m_tips->setObjectName(QStringLiteral("pushButtonTips"));
    m_tips->setIcon(QIcon(QStringLiteral(":/images/home/main/menu/drop_help.png")));
    m_exampleTips->setObjectName(QStringLiteral("labelExampleTips"));
    m_exampleFormat->setObjectName(QStringLiteral("labelExampleFormat"));
    m_containsLabel->setObjectName(QStringLiteral("labelImageContains"));
    m_contains->setObjectName(QStringLiteral("labelContains"));
    m_import->setObjectName(QStringLiteral("pushButtonImportImage"));
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_import, m_cancel})
        b->setMinimumSize(80, 28);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    grid->addWidget(m_folderLabel, 0, 0);
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(m_folderButton);
    grid->addLayout(folderRow, 0, 1);
    grid->addWidget(m_nameTips, 1, 0, Qt::AlignTop);
    auto *formatRow = new QHBoxLayout;
    formatRow->addWidget(m_nameFormat, 1);
    formatRow->addWidget(m_tips, 0, Qt::AlignTop);
    grid->addLayout(formatRow, 1, 1);
    grid->addWidget(m_exampleTips, 2, 0, Qt::AlignTop);
    grid->addWidget(m_exampleFormat, 2, 1);
    grid->addWidget(m_containsLabel, 3, 0);
    grid->addWidget(m_contains, 3, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = buttonsAtRight({m_import, m_cancel});
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 10, 20, 15);
    layout->addLayout(m_head.row);
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    QMetaObject::connectSlotsByName(this);
    initForm();
}

void ImportImage::initForm()
{
    m_folder->setReadOnly(true);
    AppStyleHelper::updateWidgetStyle(m_head.title, 7);
    AppStyleHelper::updateWidgetStyle(m_folderButton, 1);
    AppStyleHelper::updateWidgetStyle(m_tips, 4);
    for (QPushButton *b : {m_import, m_cancel})
        AppStyleHelper::updateWidgetStyle(b, 1);
    m_nameFormat->setWordWrap(true);
    m_exampleFormat->setWordWrap(true);
    m_tips->installEventFilter(this);
    retranslateUi();
}

void ImportImage::retranslateUi()
{
    m_head.title->setText(AppLanguageTr::translate("TK_ImageImport"));
    m_folderLabel->setText(AppLanguageTr::translate("TK_Folder"));
    m_nameTips->setText(AppLanguageTr::translate("TK_ImageNameTips"));
    m_nameFormat->setText(AppLanguageTr::translate("TK_ImageNameFormat"));
    m_exampleTips->setText(AppLanguageTr::translate("TK_Example"));
    m_exampleFormat->setText(AppLanguageTr::translate("TK_ExampleFormat"));
    m_containsLabel->setText(AppLanguageTr::translate("TK_ImageContains"));
    m_import->setText(AppLanguageTr::translate("TK_Import"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void ImportImage::setImportTarget(const int &kind, const int &id)
{
    m_kind = kind;
    m_targetId = id;
}

QObject *ImportImage::lastTask() const
{
    if (m_kind == 1)
        return m_pNvrImportPersonThread.data();
    return m_pimportPersonThread.data();
}

bool ImportImage::eventFilter(QObject *watched, QEvent *event)
{
    const bool handled = ZNDialog::eventFilter(watched, event);
    if (watched == m_tips && event->type() == QEvent::HoverMove) {
        const QString text = QStringLiteral("<style> p{line-height=10px} </style> <p style=\"font-size:14px\"> %1</p>")
                                     .arg(AppLanguageTr::translate("TK_ImportImageHelp"))
                             + QStringLiteral("<p style=\"font-size:12px\"> %1</p>")
                                       .arg(AppLanguageTr::translate("TK_ImportImageHelp2"))
                             + QStringLiteral("\n<p style=\"font-size:12px\"> %1</p>")
                                       .arg(AppLanguageTr::translate("TK_ImportImageHelp3"));
        const QPoint at(m_tips->x() + 70, m_tips->y() + m_tips->height() - 10);
        QToolTip::showText(mapToGlobal(at), text, m_tips);
    }
    return handled;
}

void ImportImage::on_pushButtonFolder_clicked()
{
    chooseFolder(FileChooser::getExistingDirectory(this, AppLanguageTr::translate("TK_OpenDirectory"),
                                                   FileChooser::startFolder()));
}

void ImportImage::chooseFolder(const QString &folder)
{
    if (folder.isEmpty()) {
        qDebug() << " ImportImage::on_pushButtonFolder_clicked  dir is empty";
        return;
    }
    m_folder->setText(folder);
    const QStringList pictures = PersonSheet::listPictureFiles(
            folder, {QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.bmp")});
    m_contains->setText(QString::number(pictures.size()));
}

void ImportImage::shortcutEnter()
{
    on_pushButtonImportImage_clicked();
}

void ImportImage::on_pushButtonImportImage_clicked()
{
    QString folder = m_folder->text().trimmed();
    if (folder.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_PathEmpty"), 1);
        return;
    }
    folder = QDir::fromNativeSeparators(folder);
    qDebug() << "ImportImage::on_pushButtonImportImage_clicked" << folder;
    ImportPersonTaskBase *task = nullptr;
    if (m_kind == 1) {
        auto *nvr = new ImportNVRPersonInfoTask(this);
        nvr->setPictureFolderMode(true);
        nvr->setFilePath(folder);
        nvr->setDeviceId(m_targetId);
        m_pNvrImportPersonThread = nvr;
        task = nvr;
    } else {
        auto *platform = new ImportPersonInfoTask(this);
        platform->setPictureFolderMode(true);
        platform->setFilePath(folder);
        platform->setLibraryId(m_targetId);
        m_pimportPersonThread = platform;
        task = platform;
    }
    connect(task, &ImportPersonTaskBase::refreshTree, this, &ImportImage::refreshTree);
    connect(task, &ImportPersonTaskBase::transResult, this, &ImportImage::slotUpdatetransResult);
    connect(task, &ImportPersonTaskBase::exportPath, this, &ImportImage::slotChoicePath);
    connect(task, &ImportPersonTaskBase::errorInfo, this,
            [this](const QString &text, const int &kind) { slot_errorInfo(text, kind); });
    connect(task, &QThread::finished, task, &QObject::deleteLater);
    task->start(QThread::InheritPriority);
    CuDAXClientLogManager::instance()->addLog(m_kind == 1 ? LogKind::ImportRecorderPersons : LogKind::ImportPersons,
                                              QFileInfo(folder).fileName(), QStringLiteral("TK_PersonFaceLibManage"));
    close();
    Q_EMIT closeParentDialog();
    Q_EMIT errorInfo(AppLanguageTr::translate("TK_ImportImageWait"), 1);
}

namespace {
// The dialogs of the import close when it starts: progress and the save
// dialog go over the first ancestor still shown (the page).
QWidget *shownOwner(QWidget *self)
{
    QWidget *w = self;
    while (w->parentWidget() && !w->isVisible())
        w = w->parentWidget();
    return w;
}
} // namespace

void ImportImage::slotUpdatetransResult(int totalTocal, int failtCount, int successCount)
{
    if (!m_progress)
        m_progress = new DevProgressDialog(shownOwner(this));
    if (m_progress->total() != totalTocal || !m_progress->isVisible())
        m_progress->showAddProcessBar(0, totalTocal);
    m_progress->changeProcess(totalTocal, failtCount, successCount);
    m_counts[0] = totalTocal;
    m_counts[1] = failtCount;
    m_counts[2] = successCount;
}

QString ImportImage::completedText(int total, int failed, int succeeded)
{
    return AppLanguageTr::translate("TK_ImportCompletedCounts").arg(succeeded).arg(total).arg(failed);
}

int ImportImage::saveResultCopy(QWidget *parent, const QString &tmpPath)
{
    const QString proposed = FileChooser::proposedPath(QFileInfo(tmpPath).completeBaseName() + QStringLiteral(".xlsx"));
    const QString chosen = FileChooser::getSaveFileName(parent, AppLanguageTr::translate("TK_SaveImportResult"),
                                                        proposed, QStringLiteral("*.xlsx  *.xls"));
    if (chosen.isEmpty())
        return 0;
    // The dialog asked before an existing file is replaced.
    if (QFileInfo(chosen).absoluteFilePath() != QFileInfo(tmpPath).absoluteFilePath() && QFile::exists(chosen))
        QFile::remove(chosen);
    const bool ok = QFile::copy(tmpPath, chosen);
    qDebug() << (ok ? "save import result success" : "save import result fail");
    return ok ? 1 : -1;
}

void ImportImage::slotChoicePath(QString tmpPath)
{
    qDebug() << "ImportImage::slotChoicePath " << tmpPath;
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
        m_progress = nullptr;
    }
    if (saveResultCopy(shownOwner(this), tmpPath) < 0)
        Q_EMIT errorInfo(AppLanguageTr::translate("TK_SaveImportResultFailed"), 2);
    else
        Q_EMIT errorInfo(completedText(m_counts[0], m_counts[1], m_counts[2]), 1);
}

void ImportImage::slot_errorInfo(QString p_strError, int p_nMessageType)
{
    Q_EMIT errorInfo(p_strError, p_nMessageType);
}

void ImportImage::cancelBehaviour()
{
    m_folder->clear();
    m_contains->clear();
    close();
}

void ImportImage::on_pushButtonCancel_clicked()
{
    cancelBehaviour();
}

void ImportImage::on_pushButtonClose_clicked()
{
    cancelBehaviour();
}

void ImportImage::shortcutClose()
{
    cancelBehaviour();
}
