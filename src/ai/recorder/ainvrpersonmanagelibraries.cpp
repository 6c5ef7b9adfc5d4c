#include "ai/recorder/ainvrpersonmanage.h"
#include "ai/recorder/ainvrpersonmanage_p.h"

// The recorder's person page: its libraries, and the import and export of their
// persons.

// ---------------------------------------------------------------------------
// Libraries.

void AINVRPersonManage::openLibDialog(int mode, const NvrLibNode &node)
{
    if (!m_libDlg || !node.isValid())
        return;
    // The new name must not repeat a library of the same recorder.
    const NvrLibNode recorder = m_tree->nodeOf(node.node.uid.left(3));
    m_libDlg->showLibDialog(mode, node, recorder.isValid() ? recorder.libraryNames : node.libraryNames);
}

void AINVRPersonManage::on_pushButtonAddLib_clicked()
{
    openLibDialog(AINVRAddLibWidget::AddMode, m_node);
}

void AINVRPersonManage::on_pushButtonAddLib_2_clicked()
{
    m_tree->slot_AddLib();
}

void AINVRPersonManage::slot_showAddLib(const NvrLibNode &node)
{
    openLibDialog(AINVRAddLibWidget::AddMode, node);
}

void AINVRPersonManage::slot_showEditLib(const NvrLibNode &node)
{
    openLibDialog(AINVRAddLibWidget::EditMode, node);
}

void AINVRPersonManage::on_pushButtonEditLib_clicked()
{
    if (m_node.isValid() && m_node.isLibrary())
        openLibDialog(AINVRAddLibWidget::EditMode, m_node);
}

void AINVRPersonManage::on_pushButtonDeleteLib_clicked()
{
    if (m_node.isValid())
        slot_showDeleteLib(m_node);
}

void AINVRPersonManage::slot_showDeleteLib(const NvrLibNode &node)
{
    // Only a library is deleted; a recorder node names all of them.
    if (!node.isLibrary())
        return;
    m_node = node;
    confirm(QStringLiteral("TK_PersonGroupDeleteConfirm"), &AINVRPersonManage::slot_finishDeleteLib);
}

void AINVRPersonManage::slot_finishDeleteLib()
{
    if (m_node.deviceId() <= 0 || !m_node.isLibrary())
        return;
    ST_MSGFaceDatabaseInfo library;
    library.lib_name = m_node.node.name.toStdString();
    if (!m_node.libraryIds.isEmpty())
        library.lib_id = m_node.libraryIds.first();
    TelvarDelArchiveGroupRequestMessage request;
    ST_MsgChannelUidInfo device;
    device.device_id = m_node.deviceId();
    request.setDeviceInfo(device);
    request.setNvrGroupList({library});
    const QString name = m_node.node.name;
    ClientRequest::send<TelvarDelArchiveGroupResponseMessage>(
            request, this,
            [this, name](TelvarDelArchiveGroupResponseMessage &) {
                slot_refreshTree();
                setTips(nvrpersons::tr_("TK_DeleteSuccess"), 1);
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteRecorderLibrary, name, nvrpersons::kLogModule);
            },
            [this](const ClientRequestError &error) { setTips(error.text(), 2); });
}

void AINVRPersonManage::slot_finishAddLib()
{
    slot_refreshTree();
    setTips(nvrpersons::tr_("TK_AddSuccess"), 1);
}

void AINVRPersonManage::slot_finishEditLib()
{
    slot_refreshTree();
    setTips(nvrpersons::tr_("TK_ModifySuccess"), 1);
}

void AINVRPersonManage::slot_refreshTree()
{
    QElapsedTimer timer;
    timer.start();
    clearPersons();
    m_node = NvrLibNode();
    m_tree->clearNotes();
    m_tree->initLibTree();
    qDebug() << "AINVRPersonManage::slot_RefreshList load time " << timer.elapsed();
}

void AINVRPersonManage::slot_ShowAddLib()
{
    slot_refreshTree();
}

// ---------------------------------------------------------------------------
// Import and export.

void AINVRPersonManage::on_pushButtonImport_clicked()
{
    if (!m_importDlg || !m_node.isValid())
        return;
    m_importDlg->setImportTarget(1, m_node.deviceId());
    m_importDlg->showZNDialog();
}

void AINVRPersonManage::slot_ImportFile(QString file)
{
    if (file.isEmpty())
        return;
    // One import at a time: a second would race the first for the same
    // recorder's types and libraries.
    if (m_importTask) {
        setTips(nvrpersons::tr_("TK_ImportRunning"), 2);
        return;
    }
    auto *task = new ImportNVRPersonInfoTask(this);
    task->setFilePath(QDir::fromNativeSeparators(file));
    task->setDeviceId(m_node.deviceId());
    connect(task, &ImportPersonTaskBase::refreshTree, this, &AINVRPersonManage::slot_ShowAddLib);
    connect(task, &ImportPersonTaskBase::transResult, this, &AINVRPersonManage::showImportProgress);
    connect(task, &ImportPersonTaskBase::exportPath, this, &AINVRPersonManage::slot_ChoicePath);
    connect(task, &ImportPersonTaskBase::errorInfo, this, [this](const QString &text, const int &kind) { setTips(text, kind); });
    connect(task, &QThread::finished, this, &AINVRPersonManage::importFinished);
    connect(task, &QThread::finished, task, &QObject::deleteLater);
    m_importTask = task;
    task->start(QThread::InheritPriority);
}

void AINVRPersonManage::slot_ChoicePath(QString tmpPath)
{
    finishImport(tmpPath, nvrpersons::tr_("TK_ImportCompleted"));
}

void AINVRPersonManage::on_pushButtonExport_clicked()
{
    if (!m_node.isValid())
        return;
    if (!m_exportDlg) {
        m_exportDlg = new AINVRExportPersons(this);
        connect(m_exportDlg, &ExportPersons::exportSuccess, this, &AINVRPersonManage::slot_ShowExport);
    }
    if (m_exportDlg->isExporting())
        return;
    // The page's own query is dropped: the recorder's batches now belong to
    // the export.
    ClientRequest::cancel(m_queryTicket);
    m_queryTicket = 0;
    m_awaitingBatches = false;
    endLoading();
    m_nType = ToExportDialog;
    m_exportDlg->setNode(m_node);
    m_exportDlg->showZNDialog();
}

void AINVRPersonManage::slot_ShowExport(bool ok)
{
    m_nType = ToPage;
    if (ok)
        setTips(nvrpersons::tr_("TK_Exportcompleted"), 1);
    else
        setTips(nvrpersons::tr_("TK_ExportFailed"), 2);
}
