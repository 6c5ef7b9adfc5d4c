#include "ai/aipersonmanage.h"
#include "ai/aipersonmanage_p.h"

AIPersonManage::AIPersonManage(QWidget *parent)
    : PersonLibraryPage(QStringLiteral("AIPersonManage"), parent,
                        {"TK_PersonGroupDeleteConfirm", "TK_Notleaf", "TK_GroupBusy", "TK_PersonBusy", 2,
                         telvar::kUnsetInt}),
      m_confirm(new ZNMessageDialog(this)), m_model(new PersonListModel(this)),
      m_pictures(new PersonPictureLoader(m_model, this))
{
    qRegisterMetaType<TelvarGetArchiveRequestMessage>();
    m_confirm->setObjectName(QStringLiteral("confirmDialog"));
    buildForm();
    initForm();
    setWindowTitle(AppLanguageTr::translate("TK_PersonManage"));
}

AIPersonManage::~AIPersonManage() = default;

void AIPersonManage::buildForm()
{
    m_tree = buildLeftColumn<LibTreeView>(QStringLiteral("widgetLeft"), "addlibPushButton");
    m_tempLib = new TempLibMainWidget;
    m_tempLib->setObjectName(QStringLiteral("pageTempLib"));
    buildPersonPage(m_tempLib);
    addLibraryRow();
    QGridLayout *grid = addPersonGrid(14, "enterPushButton", "deletePushButton", "importPushButton",
                                      "exportPushButton", false);
    m_manualUpdate = addButton("pushButtonManualUpdate");
    m_setLib = addButton("pushButtonSetLib");
    m_setLib->setIconSize(QSize(16, 16));
    m_search = addButton("pushButtonSearch", ":/images/home/common/sheet/sheet_filter.png");
    m_search->setIconSize(QSize(20, 20));
    m_showSub = new QCheckBox(m_personPage);
    m_showSub->setObjectName(QStringLiteral("checkBoxShowSubOrg"));
    makeModeButtons();
    grid->setColumnStretch(4, 1);
    grid->addWidget(m_manualUpdate, 1, 5);
    grid->addWidget(m_setLib, 1, 6);
    grid->addWidget(m_search, 1, 7);
    grid->setColumnStretch(8, 3);
    grid->addWidget(m_showSub, 1, 11);
    grid->addWidget(m_listButton, 1, 12);
    grid->addWidget(m_cardButton, 1, 13);
    // Import follows the add right of the selected library, export any right
    // on it (applyPrivilege).
    m_import->hide();
    m_export->hide();
    QIcon sync(QStringLiteral(":/images/home/common/common_16/syn_16.png"));
    sync.addFile(QStringLiteral(":/images/home/common/common_16/syn_16_disabeld.png"), QSize(), QIcon::Disabled);
    m_manualUpdate->setIcon(sync);

    addViews([this](QWidget *scroll) {
        m_cards = new PersonCardView(scroll);
        m_cards->setModel(m_model);
        return m_cards;
    });
    m_table->setTableModel(m_model);
    m_loading = new ZNLoaddingWidget(m_personPage);
    m_loading->setObjectName(QStringLiteral("personPageLoading"));
    m_loadingDelay = new QTimer(this);
    m_loadingDelay->setSingleShot(true);
    m_loadingDelay->setInterval(personmanage::kLoadingSignDelayMs);
    connect(m_loadingDelay, &QTimer::timeout, m_loading, [this] { m_loading->start(0); });
    QMetaObject::connectSlotsByName(this);
}

void AIPersonManage::initForm()
{
    m_customer = DAXClientAttendanceManager::instance()->getCustomizationFunc();
    qDebug() << "AIPersonManage::initForm ";
    styleFrame(7);
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &AIPersonManage::slotOperatorButtonClicked,
            Qt::UniqueConnection);
    connect(m_cards, &PersonCardView::editRequested, this, &AIPersonManage::slotEditPerson, Qt::UniqueConnection);
    connect(m_cards, &PersonCardView::deleteRequested, this, &AIPersonManage::slotDeletePerson, Qt::UniqueConnection);
    connect(m_pictures, &PersonPictureLoader::pictureMissing, this,
            [this] { setTips(AppLanguageTr::translate("TK_DownloadFailed"), 2); });
    m_table->initTableView(PersonListModel::tableColumns(m_customer), true, 6, true);
    m_stack->setCurrentIndex(kListMode);
    editLibrariesOn(m_tree, m_confirm, {m_addLibTop, m_addLib, m_deleteLib});
    connect(m_tree, &LibTreeView::signalEditLib, this, &AIPersonManage::slotEditLib, Qt::UniqueConnection);
    connect(m_tree, &LibTreeView::signalLibSelected, this, &AIPersonManage::slotTreeSelect, Qt::UniqueConnection);
    connect(m_tree, &LibTreeView::signalNoGroup, this, &AIPersonManage::slotNoGroup, Qt::UniqueConnection);
    if (!m_libSet) {
        m_libSet = new FormLibSet(this);
        m_libSet->hide();
    }
    if (!m_exportDlg) {
        m_exportDlg = new ExportPersons(this);
        connect(m_exportDlg, &ExportPersons::exportSuccess, this, &AIPersonManage::slotShowExport);
    }
    if (!m_importDlg)
        createImportDialog([this](const QString &file) { slotImportFile(file); }, [this] { slotShowAddLib(); });
    if (!m_filterDlg) {
        m_filterDlg = new PersonSearchDlg(this);
        m_filterDlg->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        m_filterDlg->setWindowModality(Qt::WindowModal);
        connect(m_filterDlg, &PersonSearchDlg::startFilterSearch, this, &AIPersonManage::slotStartFilterSearch);
    }
    for (QPushButton *b : {m_search, m_manualUpdate, m_setLib})
        AppStyleHelper::updateWidgetStyle(b, 4);
    m_operatorMask = 6;
    updateUI();
    m_stackLib->setCurrentWidget(m_personPage);
    connect(m_tempLib, &BaseWidget::gotoFunctionCard, this, &BaseWidget::gotoFunctionCard, Qt::UniqueConnection);
    // The libraries as they were when the page opened: a new library is
    // added to the strategies that named every one of them.
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this, [this](TelvarGetPersonGroupListResponseMessage &answer) {
                m_snapshot = DAXClientPersonLibManager::instance()->setPersonGroups(std::move(answer.person_groups));
            });
    connect(DAXClientPersonLibManager::instance(), &DAXClientPersonLibManager::signalPersonTypeChanged, this, &AIPersonManage::loadTypeNames,
            Qt::UniqueConnection);
    loadTypeNames();
    connect(m_showSub, &QCheckBox::stateChanged, this, &AIPersonManage::slotCheckBoxShowSubOrgChanged,
            Qt::UniqueConnection);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &AIPersonManage::slotGoToPage, Qt::UniqueConnection);
}

void AIPersonManage::loadTypeNames()
{
    TelvarGetPersonTypeRequestMessage request;
    request.set_user_id(ClientSession::getCurUserId());
    ClientRequest::send<TelvarGetPersonTypeResponseMessage>(
            request, this,
            [this](TelvarGetPersonTypeResponseMessage &answer) {
                QHash<int, QString> names;
                for (const TelvarPersonType &t : answer.get_types())
                    names.insert(t.get_type_code(), AppTranslationHelper::getStringAfterTranslation(t.get_type_name()));
                m_model->setTypeNames(names);
            },
            [](const ClientRequestError &error) { qDebug() << "AIPersonManage: no person types" << error.code(); });
}

void AIPersonManage::updateUI()
{
    retranslateFrame("TK_FaceLib", PersonListModel::tableColumns(m_customer));
    m_manualUpdate->setText(AppLanguageTr::translate("TK_ManualUpdate"));
    m_setLib->setText(AppLanguageTr::translate("TK_Set"));
    m_search->setText(AppLanguageTr::translate("TK_Filter"));
    m_showSub->setText(AppLanguageTr::translate("TK_ShowSubLib"));
}

void AIPersonManage::retranslateUi()
{
    updateUI();
    if (m_stackLib->currentWidget() == m_personPage && m_queryLibId != personmanage::kStranger)
        reloadFirstPage();
}

void AIPersonManage::doAfterWidgetShow()
{
    qDebug() << "AIPersonManage::doAfterWidgetShow ";
    ZNLoaddingWidget loading(this);
    loading.start();
    loading.stop();
}

void AIPersonManage::slot_errorInfo(const QString &p_strError, const int &p_nMessageType)
{
    setTips(p_strError, p_nMessageType);
}

// ---------------------------------------------------------------------------
// Selection and rights.

void AIPersonManage::slotTreeSelect(int libId)
{
    m_queryLibId = libId;
    m_selected = m_tree->getCurNode();
    if (libId == personmanage::kStranger) {
        m_stackLib->setCurrentWidget(m_tempLib);
        m_tempLib->refresh();
        return;
    }
    m_stackLib->setCurrentWidget(m_personPage);
    if (m_selected.id > 0)
        m_libName->setText(m_selected.name);
    if (libId > 0 && m_importDlg)
        m_importDlg->setImportTarget(0, libId);
    applyPrivilege(m_selected.privilege);
    reloadFirstPage();
}

void AIPersonManage::slotNoGroup()
{
    applyPrivilege(telvar::kUnsetInt);
}

int AIPersonManage::operatorMaskOf(int privilege)
{
    bool add = false, del = false, edit = false, fourth = false;
    parseArchiveGroupPrivilege(privilege, add, del, edit, fourth);
    return (del ? 4 : 0) | (edit ? 2 : 0);
}

void AIPersonManage::applyPrivilege(int privilege)
{
    bool add = false, del = false, edit = false, fourth = false;
    parseArchiveGroupPrivilege(privilege, add, del, edit, fourth);
    m_operatorMask = operatorMaskOf(privilege);
    m_addLibTop->setVisible(add);
    m_addLib->setVisible(add);
    m_enter->setVisible(add);
    m_import->setVisible(add);
    m_delete->setVisible(del);
    m_deleteLib->setVisible(del);
    m_editLib->setVisible(edit);
    m_table->resetTableOperator(m_operatorMask);
    m_cards->setOperators(m_operatorMask);
    // A library with rights shows again what one without rights hid.
    const bool any = add || del || edit || fourth;
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_search, m_cardButton, m_listButton, m_setLib, m_line, m_export})
        w->setVisible(any);
}

// ---------------------------------------------------------------------------
// Loading a page.

QPair<int, int> AIPersonManage::normalisedPage(int pageNum, int pageSize)
{
    const int num = pageNum < 1 ? 1 : pageNum;
    int size = pageNum < 1 ? 50 : pageSize;
    if (size < 10)
        size = 50;
    return {num, size};
}

void AIPersonManage::slotRefreshTable()
{
    reloadFirstPage();
}

void AIPersonManage::slotRefreshList()
{
    m_tree->ClearNotes();
    m_tree->initLibTree();
}

bool AIPersonManage::isLoading() const
{
    return ClientRequest::pendingCount(this) > 0 || m_tree->isLoading();
}

const std::vector<TelvarArchive> &AIPersonManage::pagePersons() const
{
    return m_model->persons();
}

void AIPersonManage::slotGoToPage(int pageNum, int pageSize)
{
    const QPair<int, int> page = normalisedPage(pageNum, pageSize);
    if (m_stack->currentIndex() != kListMode)
        clearFlowLayout();
    TelvarPersonGroupIDList ids{m_queryLibId};
    slotGetPerson(ids, page.first, page.second);
}

void AIPersonManage::slotGetPerson(TelvarPersonGroupIDList &ids, int pageNum, int pageSize)
{
    m_request.setListGroupID(ids);
    m_request.set_page_no(pageNum);
    m_request.set_page_size(pageSize);
    m_request.set_include_sub(m_includeSub ? 1 : 0);
    m_request.set_user_id(ClientSession::getCurUserId());
    m_request.set_with_faces(1);
    m_request.set_with_access(1);
    // Only the newest question's answer is shown.
    ClientRequest::cancel(m_pageTicket);
    m_loadingDelay->start();
    m_pageTicket = ClientRequest::send<TelvarGetArchiveResponseMessage>(
            m_request, this,
            [this, pageNum, pageSize](TelvarGetArchiveResponseMessage &answer) { showPage(answer, pageNum, pageSize); },
            [this, pageSize](const ClientRequestError &error) {
                m_pageTicket = 0;
                setTips(error.text(), 2);
                m_pictures->forget();
                m_model->clearPage(pageSize);
                showPageTool(0, 1, pageSize, 0);
            });
}

void AIPersonManage::showPage(const TelvarGetArchiveResponseMessage &answer, int pageNum, int pageSize)
{
    m_pageTicket = 0;
    PersonListModel::Page page;
    page.persons = answer.get_archives();
    page.faces = answer.get_faces();
    page.access = answer.get_access();
    page.firstNumber = (pageNum - 1) * pageSize + 1;
    page.pageCount = answer.get_page_count();
    page.pageNo = answer.get_page_no();
    page.pageSize = answer.get_page_size();
    page.totalCount = answer.get_total_count();
    for (const TelvarArchive &p : page.persons) {
        const auto it = page.faces.find(p.get_id());
        if (it == page.faces.end() || it->second.empty())
            qWarning().noquote() << " slotGetPerson failed! person " + QString::number(p.get_id()) + " with out face!!";
    }
    m_pictures->forget();
    m_model->setPage(std::move(page), m_customer, [this](int libraryId) { return m_tree->getLibPath(libraryId, 1); });
    // Cards come with their pictures; the list needs none.
    if (m_stack->currentIndex() != kListMode)
        m_pictures->loadPage();
    showPageTool(m_model->pageCount(), m_model->pageNo(), m_model->pageSize(), m_model->totalCount());
}

void AIPersonManage::showPageTool(int pageCount, int pageNum, int pageSize, int total)
{
    m_loadingDelay->stop();
    m_loading->stop();
    showPageInfo(pageCount, pageNum, pageSize, total);
    if (m_announceFilter) {
        m_announceFilter = false;
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_FilterFinished"), this, 1, 0);
    }
    Q_EMIT pageLoaded();
}

QString AIPersonManage::genderText(int gender)
{
    return PersonListModel::genderText(gender);
}

QString AIPersonManage::birthdayText(const std::string &birthday)
{
    return PersonListModel::birthdayText(birthday);
}

QString AIPersonManage::validityText(const std::string &begin, const std::string &end, const QDateTime &now)
{
    return PersonListModel::validityText(begin, end, now);
}

// ---------------------------------------------------------------------------
// Cards.

QList<Piclab *> AIPersonManage::cards() const
{
    return m_cards->cards();
}

void AIPersonManage::slotAddWidget(TelvarPersonFaceInfo *FaceInfo)
{
    // A picture for a person no longer on the page, or a second one, changes nothing.
    const QString path = QString::fromStdString(FaceInfo->picPath);
    m_model->setPicture(FaceInfo->personId,
                        path.startsWith(QLatin1Char(':')) ? path : DAXClientPersonLibManager::convertToLocalRegistAbsPath(path));
}

void AIPersonManage::clearFlowLayout()
{
    m_pictures->forget();
    m_cards->clearCards();
    qDebug() << "AIPersonManage::clearFlowLayout";
}

void AIPersonManage::modeChanging(int mode)
{
    if (mode == kListMode)
        clearFlowLayout();
}

void AIPersonManage::slotCheckBoxShowSubOrgChanged(int state)
{
    m_includeSub = state != 0;
    reloadFirstPage();
}

// ---------------------------------------------------------------------------
// Persons.

void AIPersonManage::createPersonWidget()
{
    ZNLoaddingWidget loading(this);
    loading.start();
    if (!m_personDlg) {
        m_personDlg = new FormAddPersonInfo(this);
        connect(m_personDlg, &FormAddPersonInfo::signalAddPerson, this, &AIPersonManage::slotAddPerson);
        connect(m_personDlg, &FormAddPersonInfo::signalModifyPerson, this, &AIPersonManage::slotModifyPerson);
    }
    loading.stop();
}

void AIPersonManage::on_enterPushButton_clicked()
{
    createPersonWidget();
    m_personDlg->showDialog(-1, m_tree->getCurLibCode());
}

void AIPersonManage::openPersonEditor(const TelvarArchive &person)
{
    createPersonWidget();
    m_personDlg->showDialog(person.get_id(), m_tree->getCurLibCode());
    m_personDlg->setData(person, m_model->facesOf(person.get_id()), m_model->accessOf(person.get_id()), false, false);
}

void AIPersonManage::slotOperatorButtonClicked(ZNOperatorType type, QString personid)
{
    m_lastRowPersonId = personid;
    if (type == ZNOperatorEdit) {
        if (!(m_operatorMask & 2))
            return;
        if (const TelvarArchive *p = m_model->personById(personid.toInt()))
            openPersonEditor(*p);
        else
            setTips(AppLanguageTr::translate("TK_AIPersonEditFailed"), 2);
    } else if (type == ZNOperatorDelete) {
        if (!(m_operatorMask & 4))
            return;
        slotConfirmToDeletePerson({personid.toInt()});
    } else {
        setTips(AppLanguageTr::translate("TK_UnknowType"), 2);
    }
}

void AIPersonManage::slotEditPerson(int personId)
{
    const TelvarArchive *p = m_model->personById(personId);
    if (!p) {
        setTips(AppLanguageTr::translate("TK_SenderInvalid"), 1);
        return;
    }
    if (!(m_operatorMask & 2))
        return;
    openPersonEditor(*p);
}

void AIPersonManage::slotDeletePerson(int personId)
{
    if (!m_model->personById(personId)) {
        setTips(AppLanguageTr::translate("TK_SenderInvalid"), 1);
        return;
    }
    if (!(m_operatorMask & 4))
        return;
    slotConfirmToDeletePerson({personId});
}

void AIPersonManage::on_deletePushButton_clicked()
{
    TelvarIDList ids;
    if (m_stack->currentIndex() == kListMode) {
        for (const QString &id : m_table->getIdsSelected())
            ids.push_back(id.toInt());
    } else {
        ids = m_cards->checkedPersonIds();
    }
    if (ids.empty()) {
        setTips(AppLanguageTr::translate("TK_SeletePersonfaceToDelete"), 1);
        return;
    }
    slotConfirmToDeletePerson(ids);
}

void AIPersonManage::slotConfirmToDeletePerson(TelvarIDList Idlist)
{
    m_idlist = Idlist;
    m_confirm->ask(this, windowTitle(), AppLanguageTr::translate("TK_PersonDeleteConfim"),
                   [this] { slotConfirmToDeletePersons(); });
}

void AIPersonManage::slotConfirmToDeletePersons()
{
    if (m_idlist.empty()) {
        setTips(AppLanguageTr::translate("TK_SeletePersonfaceToDelete"), 1);
        qDebug() << "slotConfirmToDeletePersons m_idlist is empty";
        return;
    }
    slotDeletePersonAndFace(m_idlist);
}

void AIPersonManage::slotDeletePersonAndFace(TelvarIDList &ids)
{
    TelvarDelPersonRequestMessage request;
    request.setListID(ids);
    // The log names the persons as the page showed them when asked.
    QStringList deleted;
    for (const TelvarArchive &p : m_model->persons())
        if (std::find(ids.begin(), ids.end(), p.get_id()) != ids.end())
            deleted << QStringLiteral("%1_%2").arg(QString::fromStdString(p.get_name()),
                                                   QString::fromStdString(p.get_certificate_no()));
    const QString library = m_selected.name;
    ClientRequest::send<TelvarDelPersonResponseMessage>(
            request, this,
            [this, library, deleted](TelvarDelPersonResponseMessage &) {
                DAXClientPersonLibManager::instance()->notifyPersonsDeleted();
                reloadFirstPage();
                setTips(AppLanguageTr::translate("TK_DeleteSuccess"), 1);
                CuDAXClientLogManager::instance()->addLog(
                        LogKind::DeletePersons, QStringLiteral("%1__%2").arg(library, deleted.join(QLatin1Char(','))),
                        QString::fromLatin1(personmanage::kLogModule));
            },
            [this](const ClientRequestError &error) { setTips(error.text(), 2); });
}

void AIPersonManage::slotAddPerson()
{
    reloadFirstPage();
    setTips(AppLanguageTr::translate("TK_AddSuccess"), 1);
}

void AIPersonManage::slotModifyPerson()
{
    reloadFirstPage();
    setTips(AppLanguageTr::translate("TK_ModifySuccess"), 1);
}
