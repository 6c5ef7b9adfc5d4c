/*
 * Manages plate libraries held as archive groups: it lists the plates of the selected library and
 * handles their editing, deletion, filtering, import and export. Each load goes through
 * slotGoToPage, which reads the library, the sub-library flag and both filters at the moment it
 * starts. While one load runs, m_busy makes further calls wait in m_nextLoad, and the finish
 * handler starts the last of them. Result tips are held back during a load and shown after it.
 * Workbook transfers are left to PlateLibWorkbooks, whose platesSent signal reloads the table.
 */
#include "plate/lib/licenseplatelib.h"
#include "plate/lib/licenseplatelib_p.h"
#include "plate/lib/platelibworkbooks.h"

LicensePlateLib::LicensePlateLib(QWidget *parent)
    : ArchiveLibraryPage(parent, {"TK_LicensePlateGroupDeleteConfirm", "TK_LicensePlateNotleaf", "TK_LicensePlateLibBusy",
                                  "TK_LicensePlateBusy", 1, 3}),
      ui(new LicensePlateLibForm)
{
    ui->setupUi(this);
    m_confirm = new ZNMessageDialog(this);
    m_confirm->setObjectName(QStringLiteral("confirmDialog"));
    initForm();
    setWindowTitle(AppLanguageTr::translate("TK_LicensePlateLibManage"));
}

LicensePlateLib::~LicensePlateLib() = default;

LicensePlateLibTrreView *LicensePlateLib::tree() const
{
    return ui->libTreeWidget;
}

// slotGetLicensePlate appends five cells per row in this order, so the two must change together.
// The remark column is filled from the record's address field.
QVector<ZNTableColumn> LicensePlateLib::columns()
{
    return {{AppLanguageTr::translate("TK_Id"), 0.1, ZNCompareNumber},
            {AppLanguageTr::translate("TK_LicensePlate"), 0.25, ZNCompareText},
            {AppLanguageTr::translate("TK_ValidTime"), 0.25, ZNCompareText},
            {AppLanguageTr::translate("TK_Remark"), 0.2, 6},
            {AppLanguageTr::translate("TK_Operation"), 0.2, ZNCompareText}};
}

// Wires the page once, with the editor left to its first use. It ends with updateUI and not
// retranslateUi, because the latter also reloads the tree and the plates.
void LicensePlateLib::initForm()
{
    qDebug() << "LicensePlateLib::initForm ";
    connect(ui->listWidgetMode, &ZNTableView::signalOperatorButtonClicked, this,
            &LicensePlateLib::slotOperatorButtonClicked);
    ui->listWidgetMode->initTableView(columns(), true, 6, true);
    LicensePlateLibTrreView *tree = ui->libTreeWidget;
    editLibrariesOn(tree, m_confirm, {ui->addlibPushButton, ui->pushButtonAddLib, ui->pushButtonDeleteLib});
    connect(tree, &LicensePlateLibTrreView::signalEditLib, this, &LicensePlateLib::slotEditLib);
    connect(tree, &LicensePlateLibTrreView::signalLibSelected, this, &LicensePlateLib::slotTreeSelect);
    m_filter = new LicensePlateSearchDlg(this);
    // The dialog flag makes the filter a window of its own although it has a parent, so move takes
    // screen coordinates, as on_pushButtonSearch_clicked supplies them.
    m_filter->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    m_filter->setWindowModality(Qt::WindowModal);
    m_filter->hide();
    connect(m_filter, &LicensePlateSearchDlg::startFilterSearch, this, &LicensePlateLib::slotStartFilterSearch);
    connect(ui->checkBoxShowSubOrg, &QCheckBox::stateChanged, this, &LicensePlateLib::slotCheckBoxShowSubOrgChanged);
    connect(ui->pushButtonSearch, &QPushButton::clicked, this, &LicensePlateLib::on_pushButtonSearch_clicked);
    connect(ui->enterPushButton, &QPushButton::clicked, this, &LicensePlateLib::on_enterPushButton_clicked);
    connect(ui->deletePushButton, &QPushButton::clicked, this, &LicensePlateLib::on_deletePushButton_clicked);
    connect(ui->pushButtonEditLib, &QPushButton::clicked, this, &LicensePlateLib::on_pushButtonEditLib_clicked);
    connect(ui->widgetPageTool, &ZNPageToolView::signalGoToPage, this, &LicensePlateLib::slotGoToPage);
    m_export = new ExportLicensePlateInfo(this);
    m_export->hide();
    connect(m_export, &ExportLicensePlateInfo::signalStartExportLicensePlate, this,
            &LicensePlateLib::slot_StartExportLicensePlate);
    connect(m_export, &ExportLicensePlateInfo::exportSuccess, this, &LicensePlateLib::slotExportSuccess);
    connect(ui->importPushButton, &QPushButton::clicked, this, &LicensePlateLib::on_importPushButton_clicked);
    connect(ui->exportPushButton, &QPushButton::clicked, this, &LicensePlateLib::on_exportPushButton_clicked);
    m_workbooks = new PlateLibWorkbooks(this, tree);
    connect(m_workbooks, &PlateLibWorkbooks::platesSent, this, &LicensePlateLib::slotRefreshTable);
    connect(m_workbooks, &PlateLibWorkbooks::exportPageAnswered, this, &LicensePlateLib::exportPageAnswered);
    connect(m_workbooks, &PlateLibWorkbooks::exportFinished, this, &LicensePlateLib::exportFinished);
    connect(m_workbooks, &PlateLibWorkbooks::importFinished, this, &LicensePlateLib::importFinished);
    updateUI();
}

void LicensePlateLib::updateUI()
{
    ui->listWidgetMode->updateTableHeader(columns(), false);
    setWindowTitle(AppLanguageTr::translate("TK_LicensePlateLibManage"));
    ui->retranslate();
}

// Unlike updateUI this reloads the data too. If refreshing the tree has already started a load,
// the last call is queued behind it.
void LicensePlateLib::retranslateUi()
{
    slotRefreshList();
    updateUI();
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
}

void LicensePlateLib::doAfterWidgetShow()
{
    // The tree reads the libraries on its own show and selects one, which
    // loads its plates (slotTreeSelect).
    ui->libTreeWidget->initLibTree();
}

// Keeps the button's screen position current after a change of size. Moving the window changes it
// without a resize, so the search click works it out again.
void LicensePlateLib::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    m_searchPos = ui->pushButtonSearch->mapToGlobal(QPoint(0, 0));
}

// ---- workbooks ---------------------------------------------------------------

bool LicensePlateLib::isTransferring() const
{
    return m_workbooks->isTransferring();
}

void LicensePlateLib::on_importPushButton_clicked()
{
    const QString path = FileChooser::getOpenFileName(this, AppLanguageTr::translate("TK_OpenFile"), QString(),
                                                      QStringLiteral("Excel (*.xlsx *.xls)"));
    // An empty path means the user cancelled. Backslashes become slashes, so "C:\a\b.xlsx" is
    // passed on as "C:/a/b.xlsx".
    if (!path.isEmpty())
        slotImportFileSelected(QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')));
}

void LicensePlateLib::slotImportFileSelected(QString path)
{
    m_workbooks->importFile(path);
}

void LicensePlateLib::on_exportPushButton_clicked()
{
    if (m_export)
        m_export->showZNDialog();
}

void LicensePlateLib::slotExportSuccess()
{
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportSuccess"), this, 1, 0);
}

void LicensePlateLib::slot_StartExportLicensePlate(QString filepath)
{
    // Checked before hiding, so during a running transfer the dialog stays open and the request is
    // ignored. The library and the sub-library flag define the export; the text filters are not
    // passed along.
    if (m_workbooks->isTransferring())
        return;
    m_export->hide();
    m_workbooks->exportLibrary(filepath, m_curLibId, m_includeSub);
}

// ---- plates -----------------------------------------------------------------

void LicensePlateLib::slotTreeSelect(int LibId)
{
    // Set before slotGoToPage, since the request takes its library from this member. If a load is
    // still running, the queued one also reads it only when it starts and so gets the newest
    // choice.
    m_curLibId = LibId;
    m_curNode = ui->libTreeWidget->getCurrentNode();
    m_lastNodes = ui->libTreeWidget->nodes();
    if (m_curNode.id > 0)
        ui->libName->setText(m_curNode.name);
    showLibButtons(m_curNode.privilege);
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
    if (m_editor)
        m_editor->setCurrentLibId(LibId);
}

// Three rights control six buttons: adding covers both library buttons and the plate button,
// removing covers plates and libraries, editing covers the library alone. The buttons are hidden,
// not greyed out.
void LicensePlateLib::showLibButtons(int privilege)
{
    const PlateLibRules::Buttons rights = PlateLibRules::buttonsOf(privilege);
    ui->addlibPushButton->setVisible(rights.add);
    ui->pushButtonAddLib->setVisible(rights.add);
    ui->enterPushButton->setVisible(rights.add);
    ui->deletePushButton->setVisible(rights.remove);
    ui->pushButtonDeleteLib->setVisible(rights.remove);
    ui->pushButtonEditLib->setVisible(rights.edit);
}

void LicensePlateLib::slotRefreshTable()
{
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
}

void LicensePlateLib::slotRefreshList()
{
    QElapsedTimer timer;
    timer.start();
    ui->libTreeWidget->ClearNotes();
    ui->libTreeWidget->initLibTree();
    qDebug() << "LicensePlateLib::slotRefreshList load time " << timer.elapsed();
}

void LicensePlateLib::slotCheckBoxShowSubOrgChanged(int state)
{
    // Qt's unchecked state is 0, so a partly checked box would count as on.
    m_includeSub = state != 0;
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
}

// At most one load runs and at most one waits. If pages 2, 3 and 5 are asked for during a load,
// only 5 is fetched afterwards, as each call overwrites the pair before it.
void LicensePlateLib::slotGoToPage(int pageNum, int pageSize)
{
    if (m_busy) {
        // The latest choice made meanwhile is read when the load ends.
        m_nextLoad = qMakePair(pageNum, pageSize);
        return;
    }
    m_busy = true;
    const PlateLibRules::PageAsk ask = PlateLibRules::pageAsk(pageNum, pageSize);
    TelvarArchiveGroupIDList ids{m_curLibId};
    slotGetLicensePlate(ids, ask.page, ask.size);
}

// Sends the search and fills the table from the answer. The caller must have set m_busy; both
// handlers call finish, which alone releases it and removes the loading widget. Skipping finish on
// a new path would leave the page waiting for good.
void LicensePlateLib::slotGetLicensePlate(TelvarArchiveGroupIDList &Idlist, int pageNum, int pageSize)
{
    auto *loading = new ZNLoaddingWidget(this, false);
    loading->start(0);
    // Shared because finish is copied into both handlers and the timer must outlive this method.
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    TelvarGetArchiveRequestMessage request;
    request.setListGroupID(Idlist);
    request.page_no = pageNum;
    request.page_size = pageSize;
    request.include_sub = m_includeSub ? 1 : 0;
    request.user_id = ClientSession::getCurUserId();
    request.with_faces = 0;
    request.with_access = 0;
    request.setArchiveName(m_plateFilter.toStdString());
    request.setNote(m_remarkFilter.toStdString());
    auto finish = [this, loading, timer](bool ok) {
        loading->stop();
        loading->deleteLater();
        qDebug() << "LicensePlateLib::slotGetLicensePlate load time " << timer->elapsed();
        // A refusal's tip stays: "Search finished" over it would hide why
        // the table is empty.
        if (ok)
            setTips(AppLanguageTr::translate("TK_SearchFinished"), 1);
        // Must come before the slotGoToPage call below, which would otherwise put its own request
        // back into the queue and start nothing.
        m_busy = false;
        if (m_nextLoad) {
            // What was asked meanwhile: this answer is already out of date.
            const QPair<int, int> next = *m_nextLoad;
            // Emptied before the next load starts, or the end of that load would find the same
            // pair and repeat it. A held result tip is not touched on this path, so it appears
            // after the last load.
            m_nextLoad.reset();
            Q_EMIT platesLoaded(ok);
            slotGoToPage(next.first, next.second);
            return;
        }
        if (ok && !m_outcomeTip.isEmpty())
            setTips(m_outcomeTip, m_outcomeKind);
        // Cleared after a failure as well: the tip is then dropped, so that it neither covers the
        // error nor turns up after some later load.
        m_outcomeTip.clear();
        Q_EMIT platesLoaded(ok);
    };
    ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, this,
            [this, finish, pageNum, pageSize](TelvarGetArchiveResponseMessage &answer) {
                // The records are moved out of the answer, which is used below only for its page
                // numbers. m_plates keeps them because the edit button needs the full record.
                m_plates = std::move(answer.archives);
                // Taken once, so all rows of a page are judged against the same moment.
                const QDateTime now = QDateTime::currentDateTime();
                QVector<ZNTableRow> rows;
                rows.reserve(int(m_plates.size()));
                for (size_t i = 0; i < m_plates.size(); ++i) {
                    const TelvarArchive &p = m_plates[i];
                    ZNTableRow row;
                    ZNTableData key;
                    key.isKey = true;
                    // The record id is the key of the row. It comes back as text from the row
                    // buttons and from the ticked rows, and is turned into a number there.
                    key.key = QString::number(p.get_id());
                    key.text = QString::number(PlateLibRules::rowNumber(pageNum, pageSize, int(i)));
                    row << key;
                    ZNTableData cell;
                    cell.text = QString::fromStdString(p.get_name());
                    row << cell;
                    cell.text = PlateLibRules::validityText(p.get_valid_time_begin(), p.get_valid_time_end(), now);
                    row << cell;
                    cell.text = QString::fromStdString(p.get_address());
                    row << cell;
                    cell.text.clear();
                    row << cell;
                    rows << row;
                }
                ui->listWidgetMode->updateDatas(rows);
                // The bar shows the page the server reports, which need not be the one asked for.
                ui->widgetPageTool->setPageInfo(answer.get_page_count(), answer.get_page_no(),
                                                answer.get_page_size(), answer.get_total_count());
                finish(true);
            },
            [this, finish](const ClientRequestError &error) {
                setTips(AppLanguageTr::translate("TK_GetPersonFailed") + error.text(), 2);
                ui->listWidgetMode->cleanDatas();
                finish(false);
            });
}

void LicensePlateLib::on_pushButtonSearch_clicked()
{
    m_searchPos = ui->pushButtonSearch->mapToGlobal(QPoint(0, 0));
    m_filter->move(m_searchPos + QPoint(0, ui->pushButtonSearch->height() + 1));
    // Works as a switch: a second click on the button hides the filter again.
    m_filter->setVisible(m_filter->isHidden());
}

// Stores both filters before loading, since the request reads them from the members. The result
// starts at page 1 because the old page number may not exist in the filtered list.
void LicensePlateLib::slotStartFilterSearch(LicensePlateLibFilterParam filterParam)
{
    m_plateFilter = filterParam.licensePlate;
    m_remarkFilter = filterParam.remark;
    if (!m_filterChips) {
        m_filterChips = new SearchFilterChips(ui->pushButtonSearch, this);
        connect(m_filterChips, &SearchFilterChips::closed, this, &LicensePlateLib::FilterTipsclose);
    }
    m_filterChips->show(PlateLibRules::chipTexts({m_plateFilter, m_remarkFilter}));
    slotGoToPage(1, ui->widgetPageTool->getCurPageSize());
}

QList<FilterTipsLab *> LicensePlateLib::chips() const
{
    return m_filterChips ? m_filterChips->chips() : QList<FilterTipsLab *>();
}

// Clears only the matching field of the filter dialog and does not touch the stored filters;
// slotStartFilterSearch sets those. A text that belongs to no field gives a negative number and is
// ignored.
void LicensePlateLib::FilterTipsclose(QString strcontent)
{
    const int field = PlateLibRules::chipField(strcontent);
    if (field >= 0)
        m_filter->clearFilterText(field);
}

// Does nothing while an editor exists, so the signals are connected once per editor. After
// slot_closeLicensePlateDlg the pointer is null and the next call builds a new one.
void LicensePlateLib::createAddLicensePlateInfoWidget()
{
    if (m_editor)
        return;
    m_editor = new AddLicensePlateInfo(this, 0);
    connect(m_editor, &AddLicensePlateInfo::signalAddLicensePlateInfo, this, &LicensePlateLib::slotAddPerson);
    connect(m_editor, &AddLicensePlateInfo::signalModifyLicensePlateInfo, this, &LicensePlateLib::slotModifyPerson);
    connect(m_editor, &AddLicensePlateInfo::signal_closeDlg, this, &LicensePlateLib::slot_closeLicensePlateDlg);
}

void LicensePlateLib::on_enterPushButton_clicked()
{
    createAddLicensePlateInfoWidget();
    m_editor->setCurrentLibId(m_curLibId);
    m_editor->showDialog(-1, -1, QStringLiteral("001"));
}

void LicensePlateLib::slotOperatorButtonClicked(ZNOperatorType type, QString personid)
{
    if (type == ZNOperatorEdit) {
        m_operatedId = personid;
        const int id = personid.toInt();
        // Only the loaded page is searched. If the id is not on it, no editor is opened.
        for (const TelvarArchive &p : m_plates) {
            if (p.get_id() != id)
                continue;
            createAddLicensePlateInfoWidget();
            m_editor->showDialog(id, -1, QStringLiteral("001"));
            // The plate's own library is used, not the selected one: with sub-libraries included,
            // a row may belong to a library further down.
            m_editor->setCurrentLibId(p.get_archive_group_id());
            m_editor->setLicensePlateInfo(p);
            return;
        }
        return;
    }
    if (type == ZNOperatorDelete) {
        slotConfirmToDeletePerson(TelvarIDList{personid.toInt()});
        return;
    }
    setTips(AppLanguageTr::translate("TK_UnknowType"), 2);
}

// Callers start a reload first, so the page is normally busy and the tip is parked. Shown at once,
// it would be covered by the "search finished" tip of that load. A second result during the same
// load replaces the first.
void LicensePlateLib::showOutcome(const QString &text, int kind)
{
    if (!m_busy) {
        setTips(text, kind);
        return;
    }
    m_outcomeTip = text;
    m_outcomeKind = kind;
}

void LicensePlateLib::slotAddPerson()
{
    slotRefreshTable();
    showOutcome(AppLanguageTr::translate("TK_AddSuccess"), 1);
}

void LicensePlateLib::slotModifyPerson()
{
    slotRefreshTable();
    showOutcome(AppLanguageTr::translate("TK_ModifySuccess"), 1);
}

void LicensePlateLib::slot_closeLicensePlateDlg()
{
    if (!m_editor)
        return;
    m_editor->hide();
    // The slot is run by a signal of the editor itself, so the object may not be deleted directly;
    // deleteLater waits until control is back in the event loop.
    m_editor->deleteLater();
    m_editor = nullptr;
}

void LicensePlateLib::on_deletePushButton_clicked()
{
    m_idlist.clear();
    TelvarIDList ids;
    for (const QString &id : ui->listWidgetMode->getIdsSelected())
        ids.push_back(id.toInt());
    if (ids.empty()) {
        setTips(AppLanguageTr::translate("TK_SeletePersonfaceToDelete"), 1);
        return;
    }
    slotConfirmToDeletePerson(ids);
}

// The ids go into a member because the question is answered after this method has returned.
void LicensePlateLib::slotConfirmToDeletePerson(TelvarIDList Idlist)
{
    m_idlist = std::move(Idlist);
    m_confirm->ask(this, windowTitle(), AppLanguageTr::translate("TK_LicensePlateDeleteConfim"),
                   [this] { slotConfirmToDeletePersons(); });
}

void LicensePlateLib::slotConfirmToDeletePersons()
{
    if (m_idlist.empty()) {
        setTips(AppLanguageTr::translate("TK_SeletePersonfaceToDelete"), 1);
        qDebug() << "slotConfirmToDeletePersons m_idlist is empty";
        return;
    }
    slotDeletePersonAndFace(m_idlist);
}

void LicensePlateLib::slotDeletePersonAndFace(TelvarIDList &Idlist)
{
    TelvarDelArchiveRequestMessage request;
    request.setListID(Idlist);
    // Copied when the request is sent: by the time the answer arrives another library may be
    // selected, and the log entry must name the one the plates were deleted from.
    const QString library = m_curNode.name;
    ClientRequest::send<TelvarDelArchiveResponseMessage>(
            request, this,
            [this, library](TelvarDelArchiveResponseMessage &answer) {
                // The request holds only ids, so the names for the log come from the answer.
                QStringList names;
                for (const std::string &n : answer.get_names())
                    names << QString::fromStdString(n);
                m_idlist.clear();
                // The reload sets m_busy, which is why showOutcome has to follow it; the tip then
                // waits for the new page.
                slotRefreshTable();
                showOutcome(AppLanguageTr::translate("TK_DeleteSuccess"), 1);
                // With library "North" and the plates A1 and B2 the entry reads "North_A1,B2".
                // Both values are filled in by one arg call, so a "%2" inside a library name is
                // not taken for a placeholder.
                CuDAXClientLogManager::instance()->addLog(
                        LogKind::DeletePlate, QStringLiteral("%1_%2").arg(library, names.join(QLatin1Char(','))),
                        QLatin1String(PlateLibRules::kLogModule));
            },
            [this](const ClientRequestError &error) {
                // After a refusal the table is not reloaded, so the ticked rows remain for another
                // try.
                setTips(AppLanguageTr::translate("TK_personDeleteFailed") + error.text(), 2);
            });
}
