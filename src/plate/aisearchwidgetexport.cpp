#include "plate/aisearchwidget.h"
#include "plate/aisearchwidget_p.h"

// The plate search's export: every page walked, the plate pictures of each
// batch fetched once, and the workbook written.

namespace {

QString &lastExportFolder()
{
    static QString folder;
    return folder;
}

} // namespace

// ---------------------------------------------------------------------------
// Export batches: a batch's plate pictures, each counted once.

void AiSearchWidget::startExportBatch(const std::vector<TelvarSnapRetrieval> &batch)
{
    if (!m_walk->isRunning())
        return;
    // The search's total: the walk ends on it or on an empty batch, whose
    // records before are written.
    m_walk->pageAnswered(m_total, -1, int(batch.size()));
    auto *ai = DAXClientAIAlarmManager::instance();
    QObject *context = m_walk->pageContext();
    for (const TelvarSnapRetrieval &record : batch) {
        const QString local = platePictureCachePath(record.get_card_url());
        const long handle = record.get_iau_uid().empty() ? 0 : ai->getIAUServerHandle(record.get_iau_uid());
        if (handle <= 0 || local.isEmpty()) {
            qDebug().noquote() << "AiSearchWidget::downloadPic ConnectIAUFaile!"
                               << QString::fromStdString(record.get_iau_uid()).left(64);
            exportPictureEnded(record, QString());
            continue;
        }
        FileRequest::download(
                FileTask::file(local, QString::fromStdString(record.get_card_url()), int(handle)), context,
                [this, record, local] { exportPictureEnded(record, local); },
                [this, record](const FileRequestError &) { exportPictureEnded(record, QString()); });
    }
}

void AiSearchWidget::exportPictureEnded(TelvarSnapRetrieval record, const QString &local)
{
    QImage picture;
    if (local.isEmpty()) {
        m_walk->itemEnded(false);
    } else if (!ImageFile::tryLoad(local, picture) || picture.isNull()) {
        qDebug().noquote() << "AiSearchWidget pixmap is null url" << local;
        // Counted as a failed picture: the record stays out of the workbook.
        m_walk->itemEnded(false);
    } else {
        record.card_url = local.toStdString();
        m_exportRecords.push_back(record);
        m_walk->itemEnded(true);
    }
}


// ---------------------------------------------------------------------------
// Export.

QString AiSearchWidget::defaultExportName(const QString &folder, const QDateTime &now)
{
    return QStringLiteral("%1/LicensePlateInfoExport_%2.xlsx")
            .arg(folder, now.toString(QStringLiteral("yyyyMMdd_hhmmss")));
}

QString AiSearchWidget::exportFolder()
{
    if (!lastExportFolder().isEmpty())
        return lastExportFolder();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may not be made yet.
    return documents.isEmpty() || !QDir().mkpath(documents) ? QDir::homePath() : documents;
}

void AiSearchWidget::setExportFileChooser(std::function<QString(const QString &)> chooser)
{
    m_chooseFile = std::move(chooser);
}

void AiSearchWidget::slot_ExportLicensePlateInfo(bool)
{
    if (m_exporting)
        return;
    const QString proposal = defaultExportName(exportFolder(), QDateTime::currentDateTime());
    const QString path = m_chooseFile ? m_chooseFile(proposal)
                                      : QFileDialog::getSaveFileName(this, AppLanguageTr::translate("TK_SaveImportResult"), proposal,
                                                                     QStringLiteral("*.xlsx"));
    if (path.isEmpty())
        return;
    // The chosen file must be writable; the workbook replaces it only when
    // complete, so a failed export leaves an existing file as it was.
    const QFileInfo chosen(path);
    const bool writable = chosen.exists() ? chosen.isFile() && chosen.isWritable()
                                          : QFileInfo(chosen.absolutePath()).isWritable();
    if (!writable) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteFileOpenFaile"), this, 2, 0);
        Q_EMIT exportEnded(false, AppLanguageTr::translate("TK_SeleteFileOpenFaile"));
        return;
    }
    lastExportFolder() = QFileInfo(path).absolutePath();
    m_exportPath = path;
    m_exporting = true;
    // No search while the export runs.
    if (m_shell->isSearching())
        stopSearch(nullptr);
    ui->pushButtonFind->setEnabled(false);
    ui->pushButtonExport->setEnabled(false);
    ui->LicensePlatePage->setEnabled(false);
    m_exportRecords.clear();
    m_exportError.clear();
    m_walk->setProgressTitle(AppLanguageTr::translate("TK_DownloadingPic"));
    m_walk->start();
}

int AiSearchWidget::exportFailedCount() const
{
    return m_walk->failedCount();
}

void AiSearchWidget::exportBatch(int page)
{
    TelvarGetSnapInfoRequestMessage req = m_exportRequest;
    req.page_num = page;
    req.page_size = kPageSize;
    ClientRequest::send<TelvarGetSnapInfoResponseMessage>(
            req, m_walk->pageContext(),
            [this](TelvarGetSnapInfoResponseMessage &answer) { startExportBatch(answer.get_snap_list()); },
            [this](const ClientRequestError &error) {
                qWarning().noquote() << "AiSearchWidget::exprotLogicProcessing error " << error.text();
                // A lost batch ends the export: a workbook with a gap would say it is complete.
                m_exportError = AppLanguageTr::translate("TK_GetFailed") + error.text();
                m_walk->pageFailed();
            });
}

void AiSearchWidget::startWriteFile()
{
    auto *worker = new TimeConsumingWork;
    auto *thread = new QThread;
    worker->setFilePath(m_exportPath);
    worker->setRecords(m_exportRecords);
    connect(thread, &QThread::started, worker, &TimeConsumingWork::slot_doLongTimeWork);
    connect(worker, &TimeConsumingWork::signal_process, this, &AiSearchWidget::slot_writeFileResponse);
    connect(worker, &TimeConsumingWork::signal_complete, this, &AiSearchWidget::slot_writeFileFinished);
    connect(worker, &TimeConsumingWork::signal_complete, worker, &QObject::deleteLater);
    connect(worker, &QObject::destroyed, thread, &QThread::quit);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    worker->moveToThread(thread);
    m_writerThread = thread;
    thread->start();
}

void AiSearchWidget::stopWriter()
{
    if (!m_writerThread)
        return;
    QThread *thread = m_writerThread;
    thread->requestInterruption();
    // The worker ends its slice, says so and goes; its thread then quits.
    thread->quit();
    thread->wait();
}

void AiSearchWidget::slot_writeFileResponse(int total, int current)
{
    if (!ui->writeProgress) {
        ui->writeProgress = new DevProgressDialog(this);
        ui->writeProgress->setWindowTitle(AppLanguageTr::translate("TK_WriteFile"));
        ui->writeProgress->showAddProcessBar(0, total);
    }
    ui->writeProgress->changeProcess(total, 0, current);
}

void AiSearchWidget::slot_writeFileFinished(bool ok, const QString &error)
{
    const QString message = ok ? AppLanguageTr::translate("TK_ExportSuccess") : AppLanguageTr::translate("TK_ExportFailed") + error;
    endExport(ok, message);
}

void AiSearchWidget::endExport(bool ok, const QString &message)
{
    m_exporting = false;
    // The batch's pictures still on their way are dropped.
    m_walk->abort();
    delete ui->writeProgress;
    ui->writeProgress = nullptr;
    ui->pushButtonFind->setEnabled(true);
    ui->pushButtonExport->setEnabled(true);
    ui->LicensePlatePage->setEnabled(true);
    ZNMessageBoxFlowDownWidget::showMessage(message, this, ok ? 1 : 2, 0);
    Q_EMIT exportEnded(ok, message);
}
