#include "ai/recorder/ainvrpersonmanage.h"
#include "ai/recorder/ainvrpersonmanage_p.h"

AINVRPersonManage::AINVRPersonManage(QWidget *parent)
    : PersonLibraryPage(QStringLiteral("AINVRPersonManage"), parent), m_confirm(new ZNMessageDialog(this)),
      m_model(new NvrPersonListModel(this)), m_guard(new QTimer(this)), m_lastQuery(new TelvarGetArchiveRequestMessage)
{
    qRegisterMetaType<NvrLibNode>();
    m_confirm->setObjectName(QStringLiteral("confirmDialog"));
    buildForm();
    m_pLoaddingWidget = new ZNLoaddingWidget(m_personPage);
    m_pLoaddingWidget->setObjectName(QStringLiteral("nvrPersonLoading"));
    initForm();
}

AINVRPersonManage::~AINVRPersonManage() = default;

void AINVRPersonManage::buildForm()
{
    m_tree = buildLeftColumn<AINVRLibTreeView>(QStringLiteral("widget"), "pushButtonAddLib_2", 40);
    buildPersonPage();
    addLibraryRow(QSize(80, 30));
    QGridLayout *grid = addPersonGrid(8, "pushButtonEnterPerson", "pushButtonDeletePerson", "pushButtonImport",
                                      "pushButtonExport", true);
    makeModeButtons();
    int column = 4;
    grid->setColumnStretch(column++, 1);
    grid->setColumnStretch(column++, 3);
    for (QPushButton *b : {m_listButton, m_cardButton}) {
        b->setMinimumSize(30, 30);
        grid->addWidget(b, 1, column++);
    }
    addViews();
    QMetaObject::connectSlotsByName(this);
}

void AINVRPersonManage::initForm()
{
    m_stack->setCurrentIndex(kListMode);
    m_guard->setSingleShot(true);
    m_guard->setInterval(kGuardMs);
    connect(m_guard, &QTimer::timeout, this, &AINVRPersonManage::slot_getPersonInfoTimeout, Qt::UniqueConnection);
    if (!m_importDlg)
        createImportDialog([this](const QString &file) { slot_ImportFile(file); }, [this] { slot_ShowAddLib(); });
    if (!m_libDlg) {
        m_libDlg = new AINVRAddLibWidget(this);
        m_libDlg->hide();
        connect(m_libDlg, &AINVRAddLibWidget::signalAddLib, this, &AINVRPersonManage::slot_finishAddLib);
        connect(m_libDlg, &AINVRAddLibWidget::signalModifyLib, this, &AINVRPersonManage::slot_finishEditLib);
    }
    if (!m_personDlg) {
        m_personDlg = new FormAddPersonInfo(this);
        m_personDlg->hide();
        m_personDlg->setDataSource(3);
        connect(m_personDlg, &FormAddPersonInfo::signalAddPerson, this, &AINVRPersonManage::slot_addPerson);
        connect(m_personDlg, &FormAddPersonInfo::signalModifyPerson, this, &AINVRPersonManage::slot_modifyPerson);
        connect(m_personDlg, &FormAddPersonInfo::reconnectSignal, this, &AINVRPersonManage::slot_reconnectSignal);
    }
    m_stackLib->setCurrentWidget(m_personPage);
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this,
            &AINVRPersonManage::slot_OperatorButtonClicked, Qt::UniqueConnection);
    m_table->initTableView(nvrpersons::tableColumns(), true, ZNOperatorEdit | ZNOperatorDelete, true);
    connect(m_tree, &AINVRLibTreeView::showWarningMessage, this, &AINVRPersonManage::slot_showWarningMessage,
            Qt::UniqueConnection);
    connect(m_tree, &AINVRLibTreeView::signalLibSelected, this, &AINVRPersonManage::slot_selectedLib,
            Qt::UniqueConnection);
    connect(m_tree, &AINVRLibTreeView::signalAddLib, this, &AINVRPersonManage::slot_showAddLib,
            Qt::UniqueConnection);
    connect(m_tree, &AINVRLibTreeView::signalDelLib, this, &AINVRPersonManage::slot_showDeleteLib,
            Qt::UniqueConnection);
    connect(m_tree, &AINVRLibTreeView::signalEditLib, this, &AINVRPersonManage::slot_showEditLib,
            Qt::UniqueConnection);
    connect(DAXClientNvrLibManager::instance(), &DAXClientNvrLibManager::signalNvrArchivesDownloadNotifyMessage, this,
            &AINVRPersonManage::slot_nvrArchivesDownloadNotifyMessage, Qt::UniqueConnection);
    // A recorder answers twenty persons a page at most: the page starts there.
    showPageInfo(0, 1, NvrPersonListModel::kMaxPageSize, 0);
    styleFrame(8);
    retranslateUi();
}

void AINVRPersonManage::retranslateUi()
{
    retranslateFrame("TK_NvrFaceLib", nvrpersons::tableColumns());
}

QList<QPushButton *> AINVRPersonManage::commandButtons() const
{
    return {m_addLibTop, m_addLib,  m_deleteLib, m_editLib, m_listButton,
            m_cardButton, m_enter, m_delete,    m_import,  m_export};
}

void AINVRPersonManage::reloadPage()
{
    clearPersons();
    m_node = NvrLibNode();
    m_libName->clear();
    const bool any = m_tree->initLibTree() > 0;
    for (QPushButton *b : commandButtons())
        b->setEnabled(any);
}

const TelvarGetArchiveRequestMessage &AINVRPersonManage::lastQuery() const
{
    return *m_lastQuery;
}

void AINVRPersonManage::setGuardInterval(int ms)
{
    m_guard->setInterval(ms);
}

bool AINVRPersonManage::isLoading() const
{
    return m_loading;
}

QList<Piclab *> AINVRPersonManage::cards() const
{
    return cardsOf(m_cards);
}

// ---------------------------------------------------------------------------
// Loading a page.

void AINVRPersonManage::slot_selectedLib(const NvrLibNode &node)
{
    const bool library = node.isLibrary();
    m_deleteLib->setVisible(library);
    m_editLib->setVisible(library);
    m_node = node;
    m_stackLib->setCurrentWidget(m_personPage);
    m_libName->setText(node.deviceId() > 0 ? node.node.name : QString());
    // Every choice loads the node's first page, the same node again too.
    reloadFirstPage();
}

void AINVRPersonManage::clearPersons()
{
    ClientRequest::cancel(m_queryTicket);
    m_queryTicket = 0;
    m_awaitingBatches = false;
    m_model->reset(1);
    m_table->cleanDatas();
    clearCards();
}

void AINVRPersonManage::clearCards()
{
    m_cards.clear();
    clearFlowCards();
}

void AINVRPersonManage::endLoading()
{
    m_guard->stop();
    m_pLoaddingWidget->stop();
    const bool was = m_loading;
    m_loading = false;
    if (was)
        Q_EMIT pageLoaded();
}

void AINVRPersonManage::slotGoToPage(int pageNum, int pageSize)
{
    m_nType = ToPage;
    m_pLoaddingWidget->start(0);
    m_guard->start();
    m_loading = true;
    const auto page = NvrPersonListModel::clampPage(pageNum, pageSize);
    m_firstNumber = (page.first - 1) * page.second + 1;
    slot_getPersonInfo(page.first, page.second);
}

void AINVRPersonManage::slot_getPersonInfo(int pageNum, int pageSize)
{
    clearPersons();
    m_model->reset(m_firstNumber);
    std::vector<ST_MSGFaceDatabaseInfo> libraries;
    for (int i = 0; i < m_node.libraryNames.size() && i < m_node.libraryIds.size(); ++i) {
        if (m_node.libraryNames.at(i).isEmpty())
            continue;
        ST_MSGFaceDatabaseInfo library;
        library.lib_name = m_node.libraryNames.at(i).toStdString();
        library.lib_id = m_node.libraryIds.at(i);
        libraries.push_back(library);
    }
    if (!m_node.isValid() || libraries.empty()) {
        // A recorder without libraries has no persons to ask for.
        showPageInfo(0, 1, pageSize, 0);
        endLoading();
        return;
    }
    TelvarGetArchiveRequestMessage request;
    request.page_no = pageNum;
    request.page_size = pageSize;
    request.nvr_kind = 2;
    ST_MsgChannelUidInfo device;
    device.device_id = m_node.deviceId();
    request.setDeviceInfo(device);
    request.user_id = ClientSession::getCurUserId();
    request.setNvrGroupInfoList(libraries);
    *m_lastQuery = request;
    m_queryTicket = ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, this,
            [this](TelvarGetArchiveResponseMessage &answer) {
                m_queryTicket = 0;
                showPageInfo(answer.get_page_count(), answer.get_page_no(), answer.get_page_size(),
                               answer.get_total_count());
                // A page past the last, or no person at all: nothing follows.
                if (answer.get_total_count() <= 0 || answer.get_page_no() > answer.get_page_count())
                    endLoading();
                else
                    m_awaitingBatches = true;
            },
            [this, pageSize](const ClientRequestError &error) {
                m_queryTicket = 0;
                showPageInfo(0, 1, pageSize, 0);
                endLoading();
                setTips(error.text(), 2);
            });
}

void AINVRPersonManage::slot_nvrArchivesDownloadNotifyMessage(const TelvarNvrArchivesDownloadNotifyMessage &notify)
{
    const std::vector<ST_MSGNvrPersonIndex> &batch = notify.get_persons();
    // Without numbers or birthdays: person data stays out of the log.
    qDebug() << "AINVRPersonManage::slot_nvrArchivesDownloadNotifyMessage, size =" << batch.size()
             << ", m_nType =" << m_nType << ", nNotifyStatus ="
             << (batch.empty() ? 100 : batch.front().get_notify_status()) << ", currentIndex"
             << m_stack->currentIndex();
    // Whoever asked takes the batch: the dialogs and the page each take
    // batches only between the answer to their own query and its end
    // record, and the connection answers in order, so a batch is never
    // taken by the wrong one.
    if (m_nType == ToPersonDialog && m_personDlg)
        m_personDlg->nvrArchivesDownloadNotifyMessage(batch);
    if (m_exportDlg && m_exportDlg->isExporting())
        m_exportDlg->nvrArchivesDownloadNotifyMessage(batch);
    // Batches of a query this page replaced, or of another recorder.
    if (!m_awaitingBatches || notify.get_device_id() != m_node.deviceId())
        return;
    bool ended = false;
    if (m_stack->currentIndex() == kListMode) {
        const int first = m_model->rowCount();
        ended = m_model->appendBatch(batch);
        QVector<ZNTableRow> rows;
        for (int row = first; row < m_model->rowCount(); ++row)
            rows.append(nvrpersonentries::tableRow(m_model->persons().at(size_t(row)), m_firstNumber + row));
        if (!rows.isEmpty())
            m_table->appendDatas(rows);
    } else {
        for (const ST_MSGNvrPersonIndex &p : batch) {
            if (p.get_notify_status() == 2)
                ended = true;
            else
                downloadPic(p);
        }
    }
    if (ended) {
        m_awaitingBatches = false;
        endLoading();
    }
}

void AINVRPersonManage::slot_getPersonInfoTimeout()
{
    // The batches never came (or not to the end): the page is given up as a
    // whole rather than shown in part.
    ClientRequest::cancel(m_queryTicket);
    m_queryTicket = 0;
    m_awaitingBatches = false;
    m_model->reset(m_firstNumber);
    m_table->cleanDatas();
    clearCards();
    endLoading();
    setTips(nvrpersons::tr_("TK_GetPersonFailed") + DAXErrorCodeTranslator::getErrorString(nvrpersons::kTransferLost), 2);
}

void AINVRPersonManage::slot_showWarningMessage(const QString &text)
{
    ZNMessageBoxFlowDownWidget::showMessage(text, this, 2, 0);
}

// ---------------------------------------------------------------------------
// Cards.

void AINVRPersonManage::downloadPic(const ST_MSGNvrPersonIndex &person)
{
    fetchCardPicture(person.get_pictures(), "AINVRPersonManage::downloadPic",
                     [this, person](const QString &picture) { slot_addWidget(person, picture); });
}

void AINVRPersonManage::slot_addWidget(const ST_MSGNvrPersonIndex &person, const QString &picture)
{
    auto *card = new Piclab(m_flow);
    card->setType(5);
    card->setFirstInfo(QString::fromStdString(person.get_person_name()));
    card->setPicurl(picture, false);
    card->setOperators(ZNOperatorEdit | ZNOperatorDelete);
    connect(card, &Piclab::signalDelete, this, &AINVRPersonManage::slot_DeletePerson);
    connect(card, &Piclab::signalEdit, this, &AINVRPersonManage::slot_EditPerson);
    m_cards.append({card, person});
    m_flow->addWidget(card);
}

// ---------------------------------------------------------------------------
// Persons.

void AINVRPersonManage::on_pushButtonEnterPerson_clicked()
{
    if (m_personDlg && m_node.isValid())
        m_personDlg->showDialog(0, m_node, ST_MSGNvrPersonIndex());
}

void AINVRPersonManage::editPerson(const ST_MSGNvrPersonIndex &person)
{
    if (!m_personDlg)
        return;
    m_nType = ToPersonDialog;
    m_personDlg->showDialog(1, m_node, person);
}

void AINVRPersonManage::slot_EditPerson()
{
    for (const auto &c : qAsConst(m_cards)) {
        if (c.first == sender()) {
            editPerson(c.second);
            return;
        }
    }
}

void AINVRPersonManage::slot_OperatorButtonClicked(ZNOperatorType type, QString personid)
{
    const ST_MSGNvrPersonIndex *person = nvrpersonentries::personOfNumber(m_model->persons(), personid);
    if (!person)
        return;
    if (type == ZNOperatorEdit)
        editPerson(*person);
    else if (type == ZNOperatorDelete)
        slot_confirmToDeletePerson({nvrpersonentries::deleteEntry(*person)});
}

void AINVRPersonManage::slot_addPerson()
{
    m_nType = ToPage;
    reloadFirstPage();
    setTips(nvrpersons::tr_("TK_AddSuccess"), 1);
}

void AINVRPersonManage::slot_modifyPerson()
{
    m_nType = ToPage;
    reloadFirstPage();
    setTips(nvrpersons::tr_("TK_ModifySuccess"), 1);
}

void AINVRPersonManage::slot_reconnectSignal()
{
    m_nType = ToPage;
}

void AINVRPersonManage::on_pushButtonDeletePerson_clicked()
{
    ST_MSGDelNvrPersonIndexList entries;
    if (m_stack->currentIndex() != kCardMode) {
        for (const QString &id : m_table->getIdsSelected())
            if (const ST_MSGNvrPersonIndex *p = nvrpersonentries::personOfNumber(m_model->persons(), id))
                entries.push_back(nvrpersonentries::deleteEntry(*p));
    } else {
        for (const auto &c : qAsConst(m_cards))
            if (c.first->isCheck())
                entries.push_back(nvrpersonentries::deleteEntry(c.second));
    }
    if (entries.empty()) {
        setTips(nvrpersons::tr_("TK_SeletePersonfaceToDelete"), 1);
        return;
    }
    slot_confirmToDeletePerson(entries);
}

void AINVRPersonManage::slot_DeletePerson()
{
    for (const auto &c : qAsConst(m_cards)) {
        if (c.first == sender()) {
            slot_confirmToDeletePerson({nvrpersonentries::deleteEntry(c.second)});
            return;
        }
    }
    setTips(nvrpersons::tr_("TK_SenderInvalid"), 1);
}

void AINVRPersonManage::confirm(const QString &key, void (AINVRPersonManage::*slot)())
{
    m_confirm->ask(this, windowTitle(), AppLanguageTr::translate(key.toUtf8().constData()),
                   [this, slot] { (this->*slot)(); });
}

void AINVRPersonManage::slot_confirmToDeletePerson(const ST_MSGDelNvrPersonIndexList &entries)
{
    m_idlist = entries;
    confirm(QStringLiteral("TK_PersonDeleteConfim"), &AINVRPersonManage::slot_confirmToDeletePersons);
}

void AINVRPersonManage::slot_confirmToDeletePersons()
{
    if (m_idlist.empty()) {
        setTips(nvrpersons::tr_("TK_SeletePersonfaceToDelete"), 1);
        qDebug() << "slot_ConfirmToDeletePersons m_idlist is empty";
        return;
    }
    slot_deletePersonAndFace(m_idlist);
}

void AINVRPersonManage::slot_deletePersonAndFace(const ST_MSGDelNvrPersonIndexList &entries)
{
    TelvarDelArchiveRequestMessage request;
    request.setDelInfoNvrIndexList(entries);
    ST_MsgChannelUidInfo device;
    device.device_id = m_node.deviceId();
    request.setDeviceInfo(device);
    const QString logText = nvrpersonentries::deleteLogText(m_node.node.name, entries);
    ClientRequest::send<TelvarDelArchiveResponseMessage>(
            request, this,
            [this, logText](TelvarDelArchiveResponseMessage &) {
                reloadFirstPage();
                setTips(nvrpersons::tr_("TK_DeleteSuccess"), 1);
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteRecorderPersons, logText, nvrpersons::kLogModule);
            },
            [this](const ClientRequestError &error) { setTips(error.text(), 2); });
}
