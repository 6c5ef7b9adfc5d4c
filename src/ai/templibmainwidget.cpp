#include "ai/templibmainwidget.h"
#include "ai/templibmainwidget_p.h"
#include "common/sunkenline.h"

TempLibMainWidget::TempLibMainWidget(QWidget *parent) : BaseWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("TempLibMainWidget"));
    // The analysis servers are known before the first result needs one's pictures.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
    setWindowTitle(QStringLiteral("Form"));
    resize(888, 481);
    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    d->title = new QLabel(this);
    d->title->setObjectName(QStringLiteral("labelTitle"));
    d->enableLabel = new QLabel(this);
    d->enableLabel->setObjectName(QStringLiteral("labelEnableAutoAdd"));
    d->enableSwitch = new ZNSwitchControl(this);
    d->enableSwitch->setObjectName(QStringLiteral("widgetSwitchAutoAdd"));
    d->enableSwitch->setMaximumSize(45, 25);
    d->enableSwitch->setMinimumWidth(45);
    top->addWidget(d->title);
    top->addStretch();
    top->addWidget(d->enableLabel);
    top->addWidget(d->enableSwitch);
    outer->addLayout(top);
    auto *line = flatLine(this, "line");
    AppStyleHelper::updateWidgetStyle(line, 14);
    outer->addWidget(line);
    auto *commands = new QHBoxLayout;
    const auto command = [this](const char *name, const char *icon) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(80, 30);
        if (icon) {
            b->setIcon(QIcon(QLatin1String(icon)));
            b->setIconSize(QSize(20, 20));
        }
        return b;
    };
    d->batch = command("pushButtonBatchEnroll", ":/images/home/common/common_16/export_16.png");
    d->settings = command("pushButtonTempLibSet", ":/images/home/common/common_16/set_16.png");
    d->remove = command("pushButtonDelete", ":/images/home/common/common_16/delete_16.png");
    d->filter = command("pushButtonFilter", ":/images/home/common/sheet/sheet_filter.png");
    d->manual = command("pushButtonManualUpdate", ":/images/home/common/common_16/syn_16.png");
    for (QPushButton *b : {d->batch, d->settings, d->remove, d->filter})
        commands->addWidget(b);
    commands->addStretch();
    commands->addWidget(d->manual);
    d->autoRefresh = new QCheckBox(this);
    d->autoRefresh->setObjectName(QStringLiteral("checkBoxAutoRefresh"));
    d->countDown = new QLabel(this);
    d->countDown->setObjectName(QStringLiteral("labelCountDown"));
    d->countDown->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    d->countDown->setMinimumWidth(40);
    commands->addWidget(d->autoRefresh);
    commands->addWidget(d->countDown);
    d->listButton = new QPushButton(QStringLiteral("\u2630"), this);
    d->listButton->setObjectName(QStringLiteral("listPushButton"));
    d->cardButton = new QPushButton(QStringLiteral("\u25a6"), this);
    d->cardButton->setObjectName(QStringLiteral("marginPushButton"));
    for (QPushButton *b : {d->listButton, d->cardButton}) {
        b->setMinimumSize(30, 30);
        commands->addWidget(b);
    }
    outer->addLayout(commands);
    d->stack = new QStackedWidget(this);
    d->stack->setObjectName(QStringLiteral("stackedWidget"));
    d->table = new ZNTableView(d->stack);
    d->table->setObjectName(QStringLiteral("widgetTable"));
    d->cardScroll = new QScrollArea(d->stack);
    d->cardScroll->setObjectName(QStringLiteral("scrollAreaPicMode"));
    d->cardScroll->setWidgetResizable(true);
    d->cardScroll->setFrameShape(QFrame::NoFrame);
    d->cards = new ZNFlowView(d->cardScroll, QMargins(60, 30, 60, 10), -1, 20, 20);
    d->cards->setObjectName(QStringLiteral("widgetPicMode"));
    d->cardScroll->setWidget(d->cards);
    d->stack->addWidget(d->table);
    d->stack->addWidget(d->cardScroll);
    outer->addWidget(d->stack, 1);
    d->pager = new ZNPageToolView(this);
    d->pager->setObjectName(QStringLiteral("widgetPageTool"));
    outer->addWidget(d->pager);
    d->loading = new ZNLoaddingWidget(this);
    d->shell = new SearchPageShell(this, {nullptr, nullptr, nullptr, d->pager, d->loading});
    d->chips = new SearchFilterChips(d->filter, this);
    connect(d->chips, &SearchFilterChips::closed, this, &TempLibMainWidget::FilterTipsclose);

    connect(d->listButton, &QPushButton::clicked, this, &TempLibMainWidget::on_listPushButton_clicked);
    connect(d->cardButton, &QPushButton::clicked, this, &TempLibMainWidget::on_marginPushButton_clicked);
    connect(d->autoRefresh, &QCheckBox::clicked, this, &TempLibMainWidget::on_checkBoxAutoRefresh_clicked);
    connect(d->filter, &QPushButton::clicked, this, &TempLibMainWidget::on_pushButtonFilter_clicked);
    connect(d->remove, &QPushButton::clicked, this, &TempLibMainWidget::on_pushButtonDelete_clicked);
    connect(d->batch, &QPushButton::clicked, this, &TempLibMainWidget::on_pushButtonBatchEnroll_clicked);
    connect(d->settings, &QPushButton::clicked, this, &TempLibMainWidget::on_pushButtonTempLibSet_clicked);
    connect(d->enableSwitch, &ZNSwitchControl::toggled, this, &TempLibMainWidget::slot_autoAddLibEnabled);
    connect(d->shell, &SearchPageShell::pageAsked, this, &TempLibMainWidget::slotGoToPage);
    initForm();
}

TempLibMainWidget::~TempLibMainWidget() = default;

void TempLibMainWidget::initForm()
{
    for (QPushButton *b : {d->batch, d->settings, d->remove, d->filter, d->manual})
        AppStyleHelper::updateWidgetStyle(b, 4);
    AppStyleHelper::updateWidgetStyle(d->enableSwitch, 19);
    connect(d->table, &ZNTableView::signalOperatorButtonClicked, this, &TempLibMainWidget::slotOperatorButtonClicked,
            Qt::UniqueConnection);
    if (!d->personForm) {
        d->personForm = new FormAddPersonInfo(this);
        connect(d->personForm, &FormAddPersonInfo::signalAddPerson, this, &TempLibMainWidget::strangerEnrolled);
    }
    d->enableSwitch->setToggle(false);
    if (!d->filterDialog) {
        d->filterDialog = new TempLibFilterDlg(this);
        connect(d->filterDialog, &TempLibFilterDlg::startFilterSearch, this, &TempLibMainWidget::slotStartFilterSearch);
    }
    d->stack->setCurrentWidget(d->cardScroll);
    if (!d->timer) {
        d->timer = new QTimer(this);
        connect(d->timer, &QTimer::timeout, this, &TempLibMainWidget::slot_CheckAutoRefreshFaceLibTimer);
    }
    connect(d->manual, &QPushButton::clicked, this, &TempLibMainWidget::slot_refreshUI, Qt::UniqueConnection);
    retranslateUi();
}

void TempLibMainWidget::retranslateUi()
{
    const QVector<ZNTableColumn> columns{{templib::tr_("TK_Id"), 0, ZNCompareNumber},
                                         {templib::tr_("TK_Name"), 0.25, ZNCompareText},
                                         {templib::tr_("TK_Device"), 0.25, ZNCompareText},
                                         {templib::tr_("TK_Occurs"), 0.25, ZNCompareNumber},
                                         {templib::tr_("TK_LastOccurTime"), 0.25, ZNCompareText},
                                         {templib::tr_("TK_Operation"), 0.25, ZNCompareText}};
    d->table->initTableView(columns, true, ZNOperatorEnroll, true);
    d->title->setText(templib::tr_("TK_TempLib"));
    d->batch->setText(templib::tr_("TK_BatchEnroll"));
    d->settings->setText(templib::tr_("TK_Set"));
    d->remove->setText(templib::tr_("TK_Delete"));
    d->filter->setText(templib::tr_("TK_Filter"));
    d->manual->setText(templib::tr_("TK_ManualRefresh"));
    d->autoRefresh->setText(templib::tr_("TK_AutoRefresh"));
    d->listButton->setToolTip(templib::tr_("TK_ListMode"));
    d->cardButton->setToolTip(templib::tr_("TK_CardMode"));
    d->enableLabel->setText(templib::tr_(d->enableSwitch->isToggled() ? "TK_Use" : "TK_NoUse"));
    d->shell->retranslate();
}

void TempLibMainWidget::refresh()
{
    slotGoToPage(1, d->pager->getCurPageSize());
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
        d->settings->setVisible(edit);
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
    d->cards->removeAll();
    d->cardMap.clear();
    d->shown.clear();
    d->strangers.clear();
    d->table->cleanDatas();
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
    for (const TempGroupInfo &s : d->strangers) {
        ZNTableRow row;
        ZNTableData id;
        id.isKey = true;
        id.key = QString::number(s.get_id());
        id.text = QString::number(number++);
        std::string server;
        std::string path;
        id.operators = templib::faceOf(s, &server, &path) ? -1 : 0;
        row << id;
        ZNTableData name;
        name.text = QString::fromStdString(s.get_name());
        row << name;
        QStringList channels;
        for (const std::string &uid : s.get_channel_uids()) {
            const TelvarChannel *c = SessionDevices::getChannelByUid(QString::fromStdString(uid));
            channels << (c ? QString::fromStdString(c->get_channel_name()) : QString::fromStdString(uid));
        }
        ZNTableData devices;
        devices.text = channels.join(QLatin1Char(','));
        row << devices;
        ZNTableData occurs;
        occurs.text = QString::number(s.get_occurs());
        row << occurs;
        ZNTableData last;
        last.text = QString::fromStdString(s.get_last_occur_time());
        row << last;
        // The operation column: the row's enrol button.
        row << ZNTableData();
        rows << row;
    }
    d->pager->enablePageTool(false);
    // The list is walked as it was answered; downloads report later, by task id.
    const TempGroupInfoList walked = d->strangers;
    for (const TempGroupInfo &s : walked) {
        std::string server;
        std::string path;
        if (!templib::faceOf(s, &server, &path)) {
            qDebug() << "TempLibMainWidget::slotGoToPage" << s.get_id() << " without face!";
            continue;
        }
        downloadPic(QString::fromStdString(path), s);
    }
    d->allIssued = true;
    if (!downloadsPending())
        d->pager->enablePageTool(true);
    if (d->stack->currentWidget() == d->table)
        d->table->updateDatas(rows);
}

void TempLibMainWidget::applyEnable(bool on)
{
    d->collecting = on;
    {
        QSignalBlocker block(d->enableSwitch);
        d->enableSwitch->setToggle(on);
    }
    d->enableLabel->setText(templib::tr_(on ? "TK_Use" : "TK_NoUse"));
    for (QWidget *w : std::initializer_list<QWidget *>{d->batch, d->settings, d->listButton, d->cardButton, d->filter,
                                                       d->remove, d->manual, d->autoRefresh})
        w->setEnabled(on);
    // A deletion on its way keeps its button off until its answer.
    if (d->deleteTicket)
        d->remove->setEnabled(false);
    if (!on) {
        d->autoRefresh->setChecked(false);
        d->timer->stop();
        d->countDown->clear();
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
    if (!templib::faceOf(stranger, &server, &path) || server.empty() || local.isEmpty())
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
        d->pager->enablePageTool(true);
}

void TempLibMainWidget::addPicCard(const TempGroupInfo &stranger)
{
    std::string server;
    std::string path;
    if (!templib::faceOf(stranger, &server, &path) || d->shown.count(stranger.get_id()))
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
    d->cards->addWidget(card);
    card->show();
    d->cardMap[card] = stranger;
}

void TempLibMainWidget::on_listPushButton_clicked()
{
    d->stack->setCurrentWidget(d->table);
    slotGoToPage(1, d->pager->getCurPageSize());
}

void TempLibMainWidget::on_marginPushButton_clicked()
{
    d->stack->setCurrentWidget(d->cardScroll);
}

void TempLibMainWidget::slot_refreshUI()
{
    slotGoToPage(d->pager->getCurPageNum() + 1, d->pager->getCurPageSize());
}

void TempLibMainWidget::on_checkBoxAutoRefresh_clicked(bool checked)
{
    if (checked) {
        startAutoRefresh();
        return;
    }
    d->timer->stop();
    d->countDown->clear();
}

void TempLibMainWidget::startAutoRefresh()
{
    d->countdown = 60;
    d->countDown->setText(QStringLiteral("(%1s)").arg(d->countdown));
    d->timer->start(1000);
    slotGoToPage(d->pager->getCurPageNum() + 1, d->pager->getCurPageSize());
}

void TempLibMainWidget::slot_CheckAutoRefreshFaceLibTimer()
{
    --d->countdown;
    if (d->countdown < 0) {
        startAutoRefresh();
        return;
    }
    d->countDown->setText(QStringLiteral("(%1s)").arg(d->countdown));
}

void TempLibMainWidget::slot_autoAddLibEnabled(bool enable)
{
    TelvarSetTemporaryGroupInfoRequestMessage request;
    request.user_id = ClientSession::getCurUserId();
    request.enable = enable ? 1 : 0;
    // The switch waits for its answer: a second toggle meanwhile would race the first.
    d->enableSwitch->setEnabled(false);
    ClientRequest::send<TelvarSetTemporaryGroupInfoResponseMessage>(
            request, this,
            [this, enable](TelvarSetTemporaryGroupInfoResponseMessage &) {
                d->enableSwitch->setEnabled(true);
                d->enableLabel->setText(templib::tr_(enable ? "TK_Use" : "TK_NoUse"));
                setTips(templib::tr_("TK_SaveSuccess"), 1);
                slotGoToPage(1, d->pager->getCurPageSize());
            },
            [this, enable](const ClientRequestError &error) {
                d->enableSwitch->setEnabled(true);
                QSignalBlocker block(d->enableSwitch);
                d->enableSwitch->setToggle(!enable);
                setTips(error.text(), 2);
            });
}
