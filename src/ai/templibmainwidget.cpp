#include "ai/templibmainwidget.h"
#include "ai/templibmainwidget_p.h"

TempLibMainWidget::TempLibMainWidget(QWidget *parent) : BaseWidget(parent), d(new Private), ui(new TempLibPageForm)
{
    setObjectName(QStringLiteral("TempLibMainWidget"));
    // The analysis servers are known before the first result needs one's pictures.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
    ui->build(this);
    d->shell = new SearchPageShell(this, {nullptr, nullptr, nullptr, ui->pager, ui->loading});
    d->chips = new SearchFilterChips(ui->filter, this);
    connect(d->chips, &SearchFilterChips::closed, this, &TempLibMainWidget::FilterTipsclose);

    connect(ui->listButton, &QPushButton::clicked, this, &TempLibMainWidget::on_listPushButton_clicked);
    connect(ui->cardButton, &QPushButton::clicked, this, &TempLibMainWidget::on_marginPushButton_clicked);
    connect(ui->autoRefresh, &QCheckBox::clicked, this, &TempLibMainWidget::on_checkBoxAutoRefresh_clicked);
    connect(ui->filter, &QPushButton::clicked, this, &TempLibMainWidget::on_pushButtonFilter_clicked);
    connect(ui->remove, &QPushButton::clicked, this, &TempLibMainWidget::on_pushButtonDelete_clicked);
    connect(ui->batch, &QPushButton::clicked, this, &TempLibMainWidget::on_pushButtonBatchEnroll_clicked);
    connect(ui->settings, &QPushButton::clicked, this, &TempLibMainWidget::on_pushButtonTempLibSet_clicked);
    connect(ui->enableSwitch, &ZNSwitchControl::toggled, this, &TempLibMainWidget::slot_autoAddLibEnabled);
    connect(d->shell, &SearchPageShell::pageAsked, this, &TempLibMainWidget::slotGoToPage);
    initForm();
}

TempLibMainWidget::~TempLibMainWidget() = default;

void TempLibMainWidget::initForm()
{
    for (QPushButton *b : {ui->batch, ui->settings, ui->remove, ui->filter, ui->manual})
        AppStyleHelper::updateWidgetStyle(b, 4);
    AppStyleHelper::updateWidgetStyle(ui->enableSwitch, 19);
    connect(ui->table, &ZNTableView::signalOperatorButtonClicked, this, &TempLibMainWidget::slotOperatorButtonClicked,
            Qt::UniqueConnection);
    if (!d->personForm) {
        d->personForm = new FormAddPersonInfo(this);
        connect(d->personForm, &FormAddPersonInfo::signalAddPerson, this, &TempLibMainWidget::strangerEnrolled);
    }
    ui->enableSwitch->setToggle(false);
    if (!d->filterDialog) {
        d->filterDialog = new TempLibFilterDlg(this);
        connect(d->filterDialog, &TempLibFilterDlg::startFilterSearch, this, &TempLibMainWidget::slotStartFilterSearch);
    }
    ui->stack->setCurrentWidget(ui->cardScroll);
    if (!d->timer) {
        d->timer = new QTimer(this);
        connect(d->timer, &QTimer::timeout, this, &TempLibMainWidget::slot_CheckAutoRefreshFaceLibTimer);
    }
    connect(ui->manual, &QPushButton::clicked, this, &TempLibMainWidget::slot_refreshUI, Qt::UniqueConnection);
    retranslateUi();
}

void TempLibMainWidget::retranslateUi()
{
    ui->retranslate();
    d->shell->retranslate();
}

void TempLibMainWidget::refresh()
{
    slotGoToPage(1, ui->pager->getCurPageSize());
}

const TempGroupInfoList &TempLibMainWidget::strangers() const
{
    return d->strangers;
}

const TempLibFilterParam &TempLibMainWidget::condition() const
{
    return d->condition;
}

bool TempLibMainWidget::downloadsPending() const
{
    return FileRequest::pendingCount(this) > 0;
}

QWidget *TempLibMainWidget::cardOf(int strangerId) const
{
    for (const auto &card : d->cardMap)
        if (card.second.get_id() == strangerId)
            return card.first;
    return nullptr;
}

void TempLibMainWidget::checkSetPrivilege()
{
    TelvarGetArchiveGroupRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    request.type = 3;
    ClientRequest::cancel(d->rightTicket);
    const auto showRight = [this](bool edit) {
        d->rightTicket = 0;
        d->setRight = edit;
        ui->settings->setVisible(edit);
    };
    d->rightTicket = ClientRequest::send<TelvarGetArchiveGroupResponseMessage>(
            request, this,
            [showRight](TelvarGetArchiveGroupResponseMessage &answer) {
                bool add = false;
                bool remove = false;
                bool edit = false;
                bool view = false;
                if (!answer.get_groups().empty())
                    parseArchiveGroupPrivilege(answer.get_groups().front().get_archive_group_privilege(), add, remove,
                                               edit, view);
                showRight(edit);
            },
            [showRight](const ClientRequestError &) { showRight(false); });
}

void TempLibMainWidget::slotGoToPage(int pageNum, int pageSize)
{
    // The newest load wins: the answer of a load it replaces is dropped, so
    // the list shown is always the one last asked for.
    ClientRequest::cancel(d->loadTicket);
    ++m_refreshes;
    d->shell->cover(true);
    checkSetPrivilege();

    ST_TempGroupRetrievalParam param;
    param.min_occurs = std::max(0, d->condition.occurs);
    param.query_kind = d->condition.startTime.isEmpty() ? 1 : 2;
    if (!d->condition.startTime.isEmpty()) {
        param.start_time = d->condition.startTime.toStdString();
        param.end_time = d->condition.endTime.toStdString();
    }
    param.channel_uids = d->condition.channelUids;
    TelvarGetTemporaryGroupInfoRequestMessage request;
    request.setRetrievalParam(param);
    const int page = pageNum >= 1 ? pageNum : 1;
    const int size = pageSize >= 10 ? pageSize : 50;
    request.page_no = page;
    request.page_size = size;
    request.user_id = ClientSession::getCurUserId();
    d->loadTicket = ClientRequest::send<TelvarGetTemporaryGroupInfoResponseMessage>(
            request, this,
            [this, page, size](TelvarGetTemporaryGroupInfoResponseMessage &answer) {
                showPage(answer, page, size);
                loadEnded();
            },
            [this](const ClientRequestError &error) {
                clearPage();
                setTips(templib::tr_("TK_GetPersonFailed") + error.text(), 2);
                loadEnded();
            });
}

void TempLibMainWidget::loadEnded()
{
    d->loadTicket = 0;
    d->shell->cover(false);
    if (d->announceFilter) {
        d->announceFilter = false;
        ZNMessageBoxFlowDownWidget::showMessage(templib::tr_("TK_FilterFinished"), this, 1, 0);
    }
}

void TempLibMainWidget::clearPage()
{
    ui->cards->removeAll();
    d->cardMap.clear();
    d->shown.clear();
    d->strangers.clear();
    ui->table->cleanDatas();
    ++d->load;
    // The pictures of an earlier load add no card.
    FileRequest::cancelAll(this);
    d->allIssued = false;
}

void TempLibMainWidget::showPage(const TelvarGetTemporaryGroupInfoResponseMessage &answer, int page, int size)
{
    clearPage();
    const DAXClientAIAlarmManager::PageInfo info = DAXClientAIAlarmManager::PageInfo::of(answer);
    d->shell->showPages(info.pageCount, info.pageNo, size, info.total);
    applyEnable(answer.get_enable() == 1);
    if (answer.get_enable() != 1)
        return;
    d->strangers = answer.get_temp_groups();
    QVector<ZNTableRow> rows;
    int number = (page - 1) * size + 1;
    for (const TempGroupInfo &s : d->strangers)
        rows << strangerrows::tableRow(s, number++);
    ui->pager->enablePageTool(false);
    // The list is walked as it was answered; downloads report later, by task id.
    const TempGroupInfoList walked = d->strangers;
    for (const TempGroupInfo &s : walked) {
        std::string server;
        std::string path;
        if (!strangerrows::faceOf(s, &server, &path)) {
            qDebug() << "TempLibMainWidget::slotGoToPage" << s.get_id() << " without face!";
            continue;
        }
        downloadPic(QString::fromStdString(path), s);
    }
    d->allIssued = true;
    if (!downloadsPending())
        ui->pager->enablePageTool(true);
    if (ui->stack->currentWidget() == ui->table)
        ui->table->updateDatas(rows);
}

void TempLibMainWidget::applyEnable(bool on)
{
    d->collecting = on;
    {
        QSignalBlocker block(ui->enableSwitch);
        ui->enableSwitch->setToggle(on);
    }
    ui->enableLabel->setText(templib::tr_(on ? "TK_Use" : "TK_NoUse"));
    for (QWidget *w : std::initializer_list<QWidget *>{ui->batch, ui->settings, ui->listButton, ui->cardButton,
                                                       ui->filter, ui->remove, ui->manual, ui->autoRefresh})
        w->setEnabled(on);
    // A deletion on its way keeps its button off until its answer.
    if (d->deleteTicket)
        ui->remove->setEnabled(false);
    if (!on) {
        ui->autoRefresh->setChecked(false);
        d->timer->stop();
        ui->countDown->clear();
    }
}

void TempLibMainWidget::downloadPic(const QString &picPath, const TempGroupInfo &stranger)
{
    if (picPath.isEmpty()) {
        qDebug() << "TempLibMainWidget::downloadPic() picPath empty";
        setTips(templib::tr_("TK_DownloadFailed"), 2);
        return;
    }
    const QString local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(picPath);
    std::string server;
    std::string path;
    if (!strangerrows::faceOf(stranger, &server, &path) || server.empty() || local.isEmpty())
        return;
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    const long handle = ai->getIAUServerHandle(QString::fromStdString(server));
    if (handle <= 0) {
        setTips(templib::tr_("TK_ConnectIAUFaile!") + QString::fromStdString(server), 2);
        return;
    }
    QDir().mkpath(QFileInfo(local).absolutePath());
    const int id = stranger.get_id();
    const int load = d->load;
    FileRequest::download(
            FileTask::file(local, picPath, int(handle)), this, [this, id, load] { downloadEnded(id, load, true); },
            [this, id, load](const FileRequestError &error) {
                qDebug() << " TempLibMainWidget::download fail" << error.code();
                downloadEnded(id, load, false);
            });
}

void TempLibMainWidget::downloadEnded(int strangerId, int load, bool ok)
{
    // Only the current load's pictures count; earlier ones are gone from the list.
    if (load != d->load)
        return;
    if (ok) {
        for (const TempGroupInfo &s : d->strangers)
            if (s.get_id() == strangerId) {
                addPicCard(s);
                break;
            }
    }
    if (!downloadsPending() && d->allIssued)
        ui->pager->enablePageTool(true);
}

void TempLibMainWidget::addPicCard(const TempGroupInfo &stranger)
{
    std::string server;
    std::string path;
    if (!strangerrows::faceOf(stranger, &server, &path) || d->shown.count(stranger.get_id()))
        return;
    d->shown[stranger.get_id()] = QString::fromStdString(path);
    auto *card = new Piclab(this);
    card->setType(13);
    card->setOpenSearch(true);
    card->setFirstInfo(QString::fromStdString(stranger.get_name()));
    card->setPicurl(DAXClientPersonLibManager::convertToLocalRegistAbsPath(QString::fromStdString(path)), false);
    card->setLeftTopInfo(QString::number(stranger.get_occurs()));
    connect(card, &Piclab::signalTopAdd, this, &TempLibMainWidget::slot_picLabAdd);
    connect(card, &Piclab::signalSearch, this, &TempLibMainWidget::slot_picLabSearch);
    ui->cards->addWidget(card);
    card->show();
    d->cardMap[card] = stranger;
}

void TempLibMainWidget::on_listPushButton_clicked()
{
    ui->stack->setCurrentWidget(ui->table);
    slotGoToPage(1, ui->pager->getCurPageSize());
}

void TempLibMainWidget::on_marginPushButton_clicked()
{
    ui->stack->setCurrentWidget(ui->cardScroll);
}

void TempLibMainWidget::slot_refreshUI()
{
    slotGoToPage(ui->pager->getCurPageNum() + 1, ui->pager->getCurPageSize());
}

void TempLibMainWidget::on_checkBoxAutoRefresh_clicked(bool checked)
{
    if (checked) {
        startAutoRefresh();
        return;
    }
    d->timer->stop();
    ui->countDown->clear();
}

void TempLibMainWidget::startAutoRefresh()
{
    d->countdown = 60;
    ui->countDown->setText(QStringLiteral("(%1s)").arg(d->countdown));
    d->timer->start(1000);
    slotGoToPage(ui->pager->getCurPageNum() + 1, ui->pager->getCurPageSize());
}

void TempLibMainWidget::slot_CheckAutoRefreshFaceLibTimer()
{
    --d->countdown;
    if (d->countdown < 0) {
        startAutoRefresh();
        return;
    }
    ui->countDown->setText(QStringLiteral("(%1s)").arg(d->countdown));
}

void TempLibMainWidget::slot_autoAddLibEnabled(bool enable)
{
    TelvarSetTemporaryGroupInfoRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    request.enable = enable ? 1 : 0;
    // The switch waits for its answer: a second toggle meanwhile would race the first.
    ui->enableSwitch->setEnabled(false);
    ClientRequest::send<TelvarSetTemporaryGroupInfoResponseMessage>(
            request, this,
            [this, enable](TelvarSetTemporaryGroupInfoResponseMessage &) {
                ui->enableSwitch->setEnabled(true);
                ui->enableLabel->setText(templib::tr_(enable ? "TK_Use" : "TK_NoUse"));
                setTips(templib::tr_("TK_SaveSuccess"), 1);
                slotGoToPage(1, ui->pager->getCurPageSize());
            },
            [this, enable](const ClientRequestError &error) {
                ui->enableSwitch->setEnabled(true);
                QSignalBlocker block(ui->enableSwitch);
                ui->enableSwitch->setToggle(!enable);
                setTips(error.text(), 2);
            });
}
