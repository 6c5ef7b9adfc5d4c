/*
 * Runs a plate snapshot search from the form to the table and serves the buttons of the table's
 * rows. request() turns the conditions into a message; the model's answer reaches pageAnswered,
 * which takes over the counts and page numbers, and the end of the page reaches pageEnded, which
 * copies the records into m_displayed and builds the rows from them. A row's key starts with its
 * place in m_displayed, so a click or a tick finds its record through that vector. While
 * m_exporting is set, searches and paging are held back, because the export's walk keeps reading
 * m_total and m_exportRequest.
 */
#include "plate/aisearchwidget.h"
#include "plate/aisearchwidget_p.h"

namespace {

constexpr int kPlateImage = 3;

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

// The order matters: build() makes the widgets that setUpSearch, initForm and connectSlotsByName
// then use. The reset button has no connect of its own here; on_pushButtonReset_clicked is found
// by its name, so renaming the slot or the button silently cuts the link.
AiSearchWidget::AiSearchWidget(QWidget *parent)
    : SnapSearchPage(SnapRetrievalModel::Plates, parent), ui(new PlateSearchForm), m_track(new TrackReplay(this))
{
    installPlateEditorOpener();
    ui->build(this);
    setUpSearch({ui->dateTimeEditStart, ui->dateTimeEditEnd, ui->pushButtonFind, ui->LicensePlatePage, ui->loading},
                kPageSize);
    connect(m_shell, &SearchPageShell::stopAsked, this, [this] { stopSearch(nullptr); });
    connect(m_shell, &SearchPageShell::timedOut, this, [this] { stopSearch(nullptr); });
    connect(m_shell, &SearchPageShell::pageAsked, this, &AiSearchWidget::slot_GoToPage);
    m_walk = new SearchExportWalk(this);
    m_walk->setAskPage([this](int page) { exportBatch(page); });
    // Broken ends the export with the text exportBatch left in m_exportError. Aborted does
    // nothing, since endExport itself calls abort() and a write started from here would follow an
    // export already ended. The other endings write what was collected.
    connect(m_walk, &SearchExportWalk::ended, this, [this](SearchExportWalk::Ending ending) {
        if (ending == SearchExportWalk::Ending::Broken)
            endExport(false, m_exportError);
        else if (ending != SearchExportWalk::Ending::Aborted)
            startWriteFile();
    });
    initForm();
    QMetaObject::connectSlotsByName(this);
    connect(m_model, &SnapRetrievalModel::pageAnswered, this, &AiSearchWidget::pageAnswered);
    connect(m_model, &SnapRetrievalModel::searchEnded, this, &AiSearchWidget::pageEnded);
}

// Blocks until the writer thread has finished. This has to come first, as the writer's signals are
// connected to slots of this page.
AiSearchWidget::~AiSearchWidget()
{
    // A writer still at work is stopped and waited for: it holds the file.
    stopWriter();
    // Requests and transfers still on their way go with their contexts.
}

void AiSearchWidget::initForm()
{
    ui->labelCounty->hide();
    ui->lineEditCounty->hide();
    ui->pushButtonExport->setEnabled(false);
    m_displayed.clear();
    m_exportRecords.clear();
    AppStyleHelper::updateWidgetStyle(ui->pushButtonReset, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonFind, 1);
    AppStyleHelper::updateWidgetStyle(ui->labelSearchResult, 8);
    connect(ui->LicensePlateTable, &ZNTableView::signalOperatorButtonClicked, this,
            &AiSearchWidget::slot_OperatorButtonClicked);
    connect(ui->pushButtonExport, &QPushButton::clicked, this, &AiSearchWidget::slot_ExportLicensePlateInfo);
    connect(ui->pushButtonTrack, &QPushButton::clicked, this, &AiSearchWidget::slot_behaviorTrack);
    // The replay reports a text key, not a text, so it is translated at the moment it is shown.
    connect(m_track, &TrackReplay::refused, this, [this](const QString &key) { setTips(tk(qPrintable(key)), 2); });

    // The clip player comes from the video area when it is there.
    ui->player = ServiceRegistry::instance().make<AlarmClipPlayer>(this);
    // The player can be null, so every later use tests it first.
    if (ui->player) {
        connect(ui->player, &AlarmClipPlayer::download, this, &AiSearchWidget::download);
        connect(ui->player, &AlarmClipPlayer::lockscreen, this, &AiSearchWidget::lockscreen);
        ui->player->hide();
    }
    // No pages and no records yet: the page bar starts empty, at page 1.
    m_shell->showPages(0, 1, kPageSize, 0);
    retranslateUi();
}

// Also the last step of initForm, where it gives the device tree its first filling; m_displayed is
// still empty then, so relabelRows has nothing to do.
void AiSearchWidget::retranslateUi()
{
    m_shell->retranslate();
    initDeviceTree();
    ui->retranslate();
    relabelRows();
}

void AiSearchWidget::doAfterWidgetShow()
{
    // Filled again on showing, from the device and channel lists the session holds by then.
    initDeviceTree();
    // Asked now, so that a search finds the analysis servers known.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
}

// Only the clip is reset; a search or an export under way goes on.
void AiSearchWidget::releaseResource()
{
    if (ui->player)
        ui->player->resetPlayState();
}

// The predicate answers true for a device to drop. A plate camera stays at once; an analysis box
// stays when either detect type is set. With 4 set and 3 not, the test is true && false, so the
// box is kept.
void AiSearchWidget::filterPlateDevices(std::vector<TelvarDevice> &devices)
{
    devices.erase(std::remove_if(devices.begin(), devices.end(),
                                 [](const TelvarDevice &d) {
                                     const DeviceTypeFacts &type = DeviceTypeTable::facts(d.get_device_type_id());
                                     if (type.has(DeviceCap::Plate))
                                         return false;
                                     // An analysis box, by what it is set to detect.
                                     if (type.has(DeviceCap::MultiObject | DeviceCap::ChannelKinds))
                                         return !System::isHaveTheAIdetectType(d.get_ai_detect(), 3)
                                                && !System::isHaveTheAIdetectType(d.get_ai_detect(), 4);
                                     return true;
                                 }),
                  devices.end());
}

void AiSearchWidget::initDeviceTree()
{
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    filterPlateDevices(devices);
    searchtree::Options options;
    options.tickAll = true;
    searchtree::fill(ui->treeView, devices,
                     DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 3), options);
}

// Reads the widgets as they are now, so two calls can differ if the user edits in between. The
// export therefore works from the request that was answered, not from a new call.
TelvarGetSnapInfoRequestMessage AiSearchWidget::request(int page, int pageSize) const
{
    TelvarGetSnapInfoRequestMessage req;
    req.page_num = page;
    req.page_size = pageSize;
    req.setBeginTime(m_shell->period()->startText());
    req.setEndTime(m_shell->period()->endText());
    req.setImageName(ui->lineEditName->text().toStdString());
    TelvarRetrievalVehicle vehicle;
    const QString country = ui->lineEditCounty->text().trimmed();
    bool ok = false;
    const int code = country.toInt(&ok);
    // An empty or non-numeric country becomes the unset value instead of the 0 that toInt returns
    // on failure; "86" is sent as 86. initForm hides this field.
    vehicle.country = country.isEmpty() || !ok ? telvar::kUnsetInt : code;
    req.setVehicle(vehicle);
    req.setImageTypeList({kPlateImage});
    req.setChnUIDList(channelUids());
    return req;
}

QVector<NODE> AiSearchWidget::checkedChannels() const
{
    return ui->treeView->getItemDataChecked();
}

// False while an export runs: the answer to a new search would overwrite m_total and
// m_exportRequest, which the export reads for each batch. Otherwise the old rows go before the new
// search begins.
bool AiSearchWidget::searchStarting()
{
    if (m_exporting)
        return false;
    clearResults();
    return true;
}

// Comes before the rows are built: fillTable numbers them from m_currentPage and m_pageSize. Both
// are held at 1 or more, so the first number cannot fall below 1.
void AiSearchWidget::pageAnswered()
{
    m_total = m_model->totalCount();
    // Kept so that the export walks the search whose results are shown, even if the conditions
    // were edited since.
    m_exportRequest = m_model->answeredRequest();
    ui->pushButtonExport->setEnabled(!m_exporting);
    m_currentPage = std::max(1, m_model->pageNum());
    m_pageSize = std::max(1, m_model->pageSize());
    m_shell->showPages(m_model->pageCount(), m_currentPage, m_pageSize, m_total);
}

// Handles two endings: a refusal stops the search and shows the code, a finished page fills the
// table. Any other ending leaves rows and buttons alone.
void AiSearchWidget::pageEnded(quint64 generation, AsyncSearchListModel::Ending ending, int code)
{
    if (ending == AsyncSearchListModel::Ending::Refused) {
        qWarning().noquote() << "AiSearchWidget::slot_GetSnapInfo error" << ClientRequestError(code).text();
        // Stopped without a tip, so that the refusal on the next line is the one message given.
        stopSearch(nullptr);
        m_shell->refuse(code);
        Q_EMIT searchRefused(code);
        return;
    }
    if (ending != AsyncSearchListModel::Ending::Finished)
        return;
    // The page's pictures are all in: its rows, or none with the records
    // behind them (an empty page, or one whose pictures all failed).
    m_displayed.clear();
    // Copied in the model's row order, which becomes the table's order and the index in the row
    // keys.
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_displayed.push_back(m_model->record(row));
    if (m_displayed.empty())
        ui->LicensePlateTable->cleanDatas();
    else
        fillTable();
    ui->pushButtonFind->setEnabled(!m_exporting);
    m_shell->finish();
    Q_EMIT pageFilled(generation, int(m_displayed.size()));
}

// Page 0 with size 50 becomes page 1 with size 1; page 3 with size -1 becomes page 3 with size 1.
// A size of 0 on a valid page passes unchanged.
void AiSearchWidget::pageAsked(int &page, int &size)
{
    if (page < 1) {
        page = 1;
        size = 1;
    } else if (size < 0) {
        size = 1;
    }
}

// Does nothing without a checked channel or during an export. Between the clearing here and the
// end of the new page the table has rows but m_displayed has none, which is why index lookups
// elsewhere test their bounds.
void AiSearchWidget::slot_GoToPage(int page, int size)
{
    if (channelsByServer().empty() || m_exporting)
        return;
    // A new page replaces the page before on its way; the rows stay in the
    // table until the new ones come.
    m_displayed.clear();
    pageAsked(page, size);
    slot_GetSnapInfo(page, size);
}

void AiSearchWidget::stopSearch(const char *tipKey)
{
    // The page's request and pictures still to come are dropped.
    m_model->stop();
    // An idle shell is left alone unless there is a tip to show.
    if (m_shell->isSearching() || tipKey)
        m_shell->stop(tipKey);
    // The export sets m_exporting before it calls stopSearch, so the button stays disabled there.
    ui->pushButtonFind->setEnabled(!m_exporting);
}

void AiSearchWidget::clearResults()
{
    m_displayed.clear();
    ui->LicensePlateTable->cleanDatas();
}

void AiSearchWidget::on_pushButtonReset_clicked()
{
    clearResults();
    ui->lineEditName->clear();
    ui->pushButtonFind->setEnabled(!m_exporting);
    m_shell->period()->reset();
    initDeviceTree();
}

// The index is put in first and the two texts together in one arg call, so a "%" sequence inside a
// uid or URL is not taken for a placeholder. The fifth row gives "5#uid#url".
QString AiSearchWidget::rowKey(int index, const TelvarSnapRetrieval &record)
{
    return QStringLiteral("%1#%2#%3")
            .arg(index)
            .arg(QString::fromStdString(record.get_channel_uid()), QString::fromStdString(record.get_card_url()));
}

int AiSearchWidget::rowOperators(const TelvarSnapRetrieval &record)
{
    return ZNOperatorPlayback | ZNOperatorThermalSnap
           | (record.get_lib_name().empty() ? ZNOperatorAddPlate : ZNOperatorSeePlate);
}

void AiSearchWidget::fillTable()
{
    // Shown numbers run on over the pages: page 3 at 50 a page has base 100 and starts at 101. The
    // key's index starts again at 1 on each page, as it points into m_displayed.
    const int base = (m_currentPage - 1) * m_pageSize;
    QVector<ZNTableRow> rows;
    for (int i = 0; i < int(m_displayed.size()); ++i) {
        const TelvarSnapRetrieval &r = m_displayed[size_t(i)];
        const QString library = QString::fromStdString(r.get_lib_name());
        ZNTableRow row(7);
        row[0].isKey = true;
        row[0].text = QString::number(base + i + 1);
        row[0].key = rowKey(i + 1, r);
        row[0].operators = rowOperators(r);
        row[1].text = QString::fromStdString(r.get_channel_name());
        row[2].text = snapconditions::displayTime(r.get_snap_time());
        row[3].text = QString::fromStdString(r.get_vehicle().get_plate());
        row[4].imagePath = QString::fromStdString(r.get_card_url());
        // Columns 5 and 6; relabelRows rewrites the same two, so they have to move together.
        libraryTexts(r, row[5].text, row[6].text);
        rows << row;
    }
    ui->LicensePlateTable->updateDatas(rows);
}

// The validity is worked out from the stored library name, not from its translation, so it does
// not depend on the language.
void AiSearchWidget::libraryTexts(const TelvarSnapRetrieval &r, QString &library, QString &validity)
{
    const QString name = QString::fromStdString(r.get_lib_name());
    library = name.isEmpty() ? tk("TK_NoEnterLib") : AppTranslationHelper::getStringAfterTranslation(name);
    validity = PlateValidity::text(name, QString::fromStdString(r.get_valid_time_begin()),
                                   QString::fromStdString(r.get_valid_time_end()));
}

void AiSearchWidget::relabelRows()
{
    // In place, so that the ticks of the rows stay.
    ZNTableView *table = ui->LicensePlateTable;
    // The smaller count, since the table can still hold rows after m_displayed was emptied for a
    // new page.
    const int rows = qMin(table->getRowCount(), int(m_displayed.size()));
    for (int i = 0; i < rows; ++i) {
        QString texts[2];
        libraryTexts(m_displayed[size_t(i)], texts[0], texts[1]);
        for (int c = 0; c < 2; ++c) {
            if (table->getTableData(i, 5 + c).text != texts[c])
                table->updateCellData(i, 5 + c, texts[c]);
        }
    }
}

// ---------------------------------------------------------------------------
// Row operations.

TelvarSnapRetrieval AiSearchWidget::getDisplayedRecord(int index) const
{
    if (index < 0 || index >= int(m_displayed.size()))
        return TelvarSnapRetrieval();
    return m_displayed[size_t(index)];
}

CarBigImageWidget *AiSearchWidget::bigImageWidget() const
{
    return m_bigImage.data();
}

AddLicensePlateInfo *AiSearchWidget::addDialog() const
{
    return m_addDialog.data();
}

AddLicensePlateInfo *AiSearchWidget::viewDialog() const
{
    return m_viewDialog.data();
}

void AiSearchWidget::slot_OperatorButtonClicked(ZNOperatorType type, const QString &key)
{
    // "5#uid#url" gives 5 and so index 4. A key without a leading number gives 0 and so -1, for
    // which getDisplayedRecord returns a default record.
    const int index = key.section(QLatin1Char('#'), 0, 0).toInt() - 1;
    const TelvarSnapRetrieval record = getDisplayedRecord(index);
    TelvarArchive plate;
    plate.set_name(record.get_vehicle().get_plate());
    plate.set_valid_time_begin(record.get_valid_time_begin());
    plate.set_valid_time_end(record.get_valid_time_end());
    switch (int(type)) {
    case ZNOperatorPlayback: {
        // A missing player and a clip that cannot be played end in the same tip; the player is
        // shown only once playing has started.
        const bool played = ui->player
                            && ui->player->playAlarmVideo(16, QString::fromStdString(record.get_channel_uid()),
                                                          QString::fromStdString(record.get_snap_time()),
                                                          QString::fromStdString(record.get_channel_name()), true);
        if (played)
            ui->player->setVisible(true);
        else
            setTips(tk("TK_DeviceNotExist"), 2);
        break;
    }
    case ZNOperatorThermalSnap:
        downloadMaxPic(index);
        break;
    case ZNOperatorAddPlate:
        // Made on first use and then reused, so the success signal is connected once and one save
        // gives one message.
        if (!m_addDialog) {
            m_addDialog = new AddLicensePlateInfo(this, 0, false);
            m_addDialog->setTitle(tk("TK_AddLicensePlateInfo"));
            m_addDialog->setWindowModality(Qt::ApplicationModal);
            connect(m_addDialog, &AddLicensePlateInfo::signalAddLicensePlateInfo, this,
                    &AiSearchWidget::slot_addToLibSuccess);
        }
        m_addDialog->setLicensePlateInfo(plate);
        m_addDialog->show();
        break;
    case ZNOperatorSeePlate:
        if (!m_viewDialog) {
            // 14 is 2 + 4 + 8: view only, no Save, no Cancel.
            m_viewDialog = new AddLicensePlateInfo(this, 14, false);
            m_viewDialog->setTitle(tk("TK_SeeLicensePlateInfo"));
            m_viewDialog->setWindowModality(Qt::ApplicationModal);
        }
        m_viewDialog->setLicensePlateInfo(plate);
        m_viewDialog->setLibName(AppTranslationHelper::getStringAfterTranslation(record.get_lib_name()));
        m_viewDialog->show();
        break;
    default:
        break;
    }
}

void AiSearchWidget::downloadMaxPic(int index)
{
    // Tested before the cancel, so a bad index leaves a scene already on its way untouched.
    if (index < 0 || index >= int(m_displayed.size())) {
        qWarning() << "downloadMaxPic:: Error";
        return;
    }
    // The scene is a transfer of its own: the page's counts stay, and a
    // newer scene replaces it.
    FileRequest::cancel(m_sceneTicket);
    m_sceneTicket = 0;
    // A copy, because m_displayed may be cleared or refilled before the transfer ends.
    TelvarSnapRetrieval record = m_displayed[size_t(index)];
    const QString local = platePictureCachePath(record.get_scene_url());
    auto *ai = DAXClientAIAlarmManager::instance();
    // Without an analysis server uid the manager is not asked; 0 then counts as no connection,
    // like any handle that is not positive.
    const long handle = record.get_iau_uid().empty() ? 0 : ai->getIAUServerHandle(record.get_iau_uid());
    if (handle <= 0 || local.isEmpty()) {
        qDebug().noquote() << "AiSearchWidget::downloadPic ConnectIAUFaile!"
                           << QString::fromStdString(record.get_iau_uid()).left(64);
        return;
    }
    // Taken before the next line replaces the record's scene URL with the local file, which is
    // what the viewer is given.
    const QString remote = QString::fromStdString(record.get_scene_url());
    record.scene_url = local.toStdString();
    m_sceneTicket = FileRequest::download(FileTask::file(local, remote, int(handle)), this, [this, record, local] {
        m_sceneTicket = 0;
        QImage picture;
        if (ImageFile::tryLoad(local, picture) && !picture.isNull())
            showBigPicture(record);
        else
            qDebug().noquote() << "AiSearchWidget pixmap is null url" << local;
    });
}

void AiSearchWidget::showBigPicture(const TelvarSnapRetrieval &record)
{
    if (!m_bigImage)
        m_bigImage = new CarBigImageWidget(this);
    m_bigImage->show();
    m_bigImage->raise();
    // Asked again, since the connection may have changed during the transfer; -1 tells the viewer
    // there is none.
    const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(record.get_iau_uid());
    m_bigImage->setCarInfo(record, handle > 0 ? int(handle) : -1);
    Q_EMIT bigPictureShown();
}

void AiSearchWidget::slot_addToLibSuccess()
{
    ZNMessageBoxFlowDownWidget::showMessage(tk("TK_AddSuccess"), this, 1, 0);
}

void AiSearchWidget::slot_behaviorTrack()
{
    QList<TrackHit> hits;
    for (const QString &key : ui->LicensePlateTable->getIdsSelected()) {
        // The row by its index: channel uids hold "#" themselves, so the
        // key's other parts are not read back.
        bool ok = false;
        // "3#cam#1#url" still yields 3 and so index 2, whatever the uid holds. Keys that do not
        // parse or lie outside m_displayed are skipped, and the other rows still replay.
        const int index = key.section(QLatin1Char('#'), 0, 0).toInt(&ok) - 1;
        if (!ok || index < 0 || index >= int(m_displayed.size()))
            continue;
        const TelvarSnapRetrieval &r = m_displayed[size_t(index)];
        // In row order: the hits carry no time, so the replay keeps it.
        hits << TrackHit{QString::fromStdString(r.get_channel_uid()), QDateTime(), QString::fromStdString(r.get_card_url())};
    }
    m_track->replay(hits);
}
