#include "ai/templibmainwidget.h"
#include "common/search/searchfilterchips.h"
#include "common/search/searchpageshell.h"

#include "ai/kit/formaddpersoninfo.h"
#include "ai/templib/templibbatchadd.h"
#include "ai/templib/templibsetdialog.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/znswitchcontrol.h"
#include "clientlib/widgets/zntableview.h"
#include "common/archivegroupprivilege.h"
#include "common/filtertipslab.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/aimessages.h"
#include "message/usermanagemessages.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <map>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

// The stranger's face: the first path of its first picture entry (the
// lowest server uid), with that server.
bool faceOf(const TempGroupInfo &s, std::string *server, std::string *path)
{
    const auto first = s.get_pictures().begin();
    if (first == s.get_pictures().end() || first->second.empty())
        return false;
    *server = first->first;
    *path = first->second.front();
    return !path->empty();
}


QString occursLabel()
{
    return tr_("TK_Occurs") + QStringLiteral("(%1)").arg(tr_("TK_MoreThan"));
}

} // namespace

class TempLibMainWidget::Private
{
public:
    TempGroupInfo enrolling; // the stranger the person form enrols
    QLabel *title = nullptr;
    QLabel *enableLabel = nullptr;
    ZNSwitchControl *enableSwitch = nullptr;
    QPushButton *batch = nullptr;
    QPushButton *settings = nullptr;
    QPushButton *remove = nullptr;
    QPushButton *filter = nullptr;
    QPushButton *manual = nullptr;
    QCheckBox *autoRefresh = nullptr;
    QLabel *countDown = nullptr;
    QPushButton *listButton = nullptr;
    QPushButton *cardButton = nullptr;
    QStackedWidget *stack = nullptr;
    ZNTableView *table = nullptr;
    ZNFlowView *cards = nullptr;
    QScrollArea *cardScroll = nullptr;
    ZNPageToolView *pager = nullptr;

    TempGroupInfoList strangers;
    std::map<Piclab *, TempGroupInfo> cardMap;
    std::map<int, QString> shown;
    TempLibFilterParam condition;
    SearchFilterChips *chips = nullptr;
    // The page bar and the cover.
    SearchPageShell *shell = nullptr;
    // The current load's pictures are all asked (FileRequest has those still
    // to come).
    bool allIssued = false;
    // Each load takes a new number; a picture of an earlier load adds no card.
    int load = 0;
    ZNLoaddingWidget *loading = nullptr;
    // The page's question and the library right's; a newer load drops both.
    ClientRequest::Ticket loadTicket = 0;
    ClientRequest::Ticket rightTicket = 0;
    ClientRequest::Ticket deleteTicket = 0;
    // Whether the platform collects strangers, as last answered.
    bool collecting = false;
    // A filter search tells it has finished once its page is answered.
    bool announceFilter = false;
    QTimer *timer = nullptr;
    int countdown = 0;
    TempGroupInfoList toDelete;
    ZNMessageDialog *confirm = nullptr;
    TempLibSetDialog *setDialog = nullptr;
    TempLibBatchAdd *batchDialog = nullptr;
    FormAddPersonInfo *personForm = nullptr;
    TempLibFilterDlg *filterDialog = nullptr;
    bool setRight = false;
};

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
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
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
    const QVector<ZNTableColumn> columns{{tr_("TK_Id"), 0, ZNCompareNumber},
                                         {tr_("TK_Name"), 0.25, ZNCompareText},
                                         {tr_("TK_Device"), 0.25, ZNCompareText},
                                         {tr_("TK_Occurs"), 0.25, ZNCompareNumber},
                                         {tr_("TK_LastOccurTime"), 0.25, ZNCompareText},
                                         {tr_("TK_Operation"), 0.25, ZNCompareText}};
    d->table->initTableView(columns, true, ZNOperatorEnroll, true);
    d->title->setText(tr_("TK_TempLib"));
    d->batch->setText(tr_("TK_BatchEnroll"));
    d->settings->setText(tr_("TK_Set"));
    d->remove->setText(tr_("TK_Delete"));
    d->filter->setText(tr_("TK_Filter"));
    d->manual->setText(tr_("TK_ManualRefresh"));
    d->autoRefresh->setText(tr_("TK_AutoRefresh"));
    d->listButton->setToolTip(tr_("TK_ListMode"));
    d->cardButton->setToolTip(tr_("TK_CardMode"));
    d->enableLabel->setText(tr_(d->enableSwitch->isToggled() ? "TK_Use" : "TK_NoUse"));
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
                setTips(tr_("TK_GetPersonFailed") + error.text(), 2);
                loadEnded();
            });
}

void TempLibMainWidget::loadEnded()
{
    d->loadTicket = 0;
    d->shell->cover(false);
    if (d->announceFilter) {
        d->announceFilter = false;
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_FilterFinished"), this, 1, 0);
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
        id.operators = faceOf(s, &server, &path) ? -1 : 0;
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
        if (!faceOf(s, &server, &path)) {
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
    d->enableLabel->setText(tr_(on ? "TK_Use" : "TK_NoUse"));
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
        setTips(tr_("TK_DownloadFailed"), 2);
        return;
    }
    const QString local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(picPath);
    std::string server;
    std::string path;
    if (!faceOf(stranger, &server, &path) || server.empty() || local.isEmpty())
        return;
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    const long handle = ai->getIAUServerHandle(QString::fromStdString(server));
    if (handle <= 0) {
        setTips(tr_("TK_ConnectIAUFaile!") + QString::fromStdString(server), 2);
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
    if (!faceOf(stranger, &server, &path) || d->shown.count(stranger.get_id()))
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
                d->enableLabel->setText(tr_(enable ? "TK_Use" : "TK_NoUse"));
                setTips(tr_("TK_SaveSuccess"), 1);
                slotGoToPage(1, d->pager->getCurPageSize());
            },
            [this, enable](const ClientRequestError &error) {
                d->enableSwitch->setEnabled(true);
                QSignalBlocker block(d->enableSwitch);
                d->enableSwitch->setToggle(!enable);
                setTips(error.text(), 2);
            });
}

void TempLibMainWidget::on_pushButtonFilter_clicked()
{
    d->filterDialog->move(mapToGlobal(QPoint(d->filter->x(), d->filter->y() + d->filter->height() + 1)));
    if (d->filterDialog->isHidden()) {
        d->filterDialog->show();
        d->filterDialog->doAfterWidgetShow();
    } else {
        d->filterDialog->hide();
    }
}

void TempLibMainWidget::slotStartFilterSearch(TempLibFilterParam param)
{
    d->condition = param;
    QStringList texts;
    if (param.deviceText != tr_("TK_SelectAll") && param.deviceText != tr_("TK_UNSelectAll"))
        texts << QLatin1Char(' ') + tr_("TK_DevName") + QLatin1Char(':') + tr_("TK_HaveSelected");
    if (param.deviceText == tr_("TK_UNSelectAll"))
        texts << QLatin1Char(' ') + tr_("TK_DevName") + QLatin1Char(':') + tr_("TK_UNSelectAll");
    if (param.occurs != 0)
        texts << QLatin1Char(' ') + occursLabel() + QLatin1Char(':') + QString::number(param.occurs);
    if (!param.startTime.isEmpty())
        texts << QLatin1Char(' ') + tr_("TK_SnapTime") + QLatin1Char(':') + param.startTime + QLatin1Char('~')
                         + param.endTime;
    d->chips->show(texts);
    d->announceFilter = true;
    slotGoToPage(1, d->pager->getCurPageSize());
}

void TempLibMainWidget::FilterTipsclose(QString strcontent)
{
    const QString key = strcontent.section(QLatin1Char(':'), 0, 0);
    TempLibFilterParam param = d->condition;
    if (key.contains(tr_("TK_DevName"))) {
        param.deviceText = tr_("TK_SelectAll");
        param.channelUids.clear();
        const QVector<NODE> all = d->filterDialog->getAllDevices();
        for (const NODE &n : all)
            if (const TelvarChannel *c = SessionDevices::getChannelById(n.id))
                param.channelUids.push_back(c->get_channel_uid());
        d->filterDialog->setSelectedDevices(all);
        d->filterDialog->setSavedDevices(all);
    }
    if (key.contains(occursLabel())) {
        param.occurs = 0;
        d->filterDialog->setOccurs(0);
        d->filterDialog->setSavedOccurs(0);
    }
    if (key.contains(tr_("TK_SnapTime"))) {
        param.startTime.clear();
        param.endTime.clear();
        d->filterDialog->setTimeTypeIndex(0);
        d->filterDialog->setSavedTimeType(0);
    }
    slotStartFilterSearch(param);
}

TempGroupInfoList TempLibMainWidget::chosen() const
{
    TempGroupInfoList out;
    if (d->stack->currentWidget() == d->table) {
        for (const QString &id : d->table->getIdsSelected())
            for (const TempGroupInfo &s : d->strangers)
                if (s.get_id() == id.toInt()) {
                    out.push_back(s);
                    break;
                }
        return out;
    }
    for (const auto &card : d->cardMap)
        if (card.first->isCheck())
            out.push_back(card.second);
    return out;
}

void TempLibMainWidget::on_pushButtonDelete_clicked()
{
    const TempGroupInfoList list = chosen();
    if (list.empty()) {
        setTips(tr_("TK_SeletePersonfaceToDelete"), 1);
        return;
    }
    slot_ConfirmToDeletePerson(list);
}

void TempLibMainWidget::slot_ConfirmToDeletePerson(TempGroupInfoList p_groupInfoList)
{
    d->toDelete = p_groupInfoList;
    if (!d->confirm) {
        d->confirm = new ZNMessageDialog(this);
        d->confirm->setObjectName(QStringLiteral("confirmDeleteStrangers"));
    }
    d->confirm->ask(this, tr_("TK_TempLib"), tr_("TK_PersonDeleteConfim"), [this] { slot_ConfirmToDeletePersons(); });
}

void TempLibMainWidget::slot_ConfirmToDeletePersons()
{
    if (d->toDelete.empty()) {
        setTips(tr_("TK_SeletePersonfaceToDelete"), 1);
        qDebug() << "slotConfirmToDeletePersons m_idlist is empty";
        return;
    }
    slot_DeletePersonAndFace(d->toDelete);
}

void TempLibMainWidget::slot_DeletePersonAndFace(TempGroupInfoList &p_groupInfoList)
{
    // One deletion at a time: a confirmation while one is on its way sends nothing.
    if (d->deleteTicket)
        return;
    std::vector<int> ids;
    for (const TempGroupInfo &s : p_groupInfoList)
        ids.push_back(s.get_id());
    TelvarDelTemporaryGroupRequestMessage request;
    request.setobjArchiveID(ids);
    d->remove->setEnabled(false);
    const auto ended = [this] {
        d->deleteTicket = 0;
        d->remove->setEnabled(d->collecting);
    };
    d->deleteTicket = ClientRequest::send<TelvarDelTemporaryGroupResponseMessage>(
            request, this,
            [this, ended](TelvarDelTemporaryGroupResponseMessage &) {
                ended();
                slotGoToPage(1, d->pager->getCurPageSize());
                setTips(tr_("TK_DeleteSuccess"), 1);
            },
            [this, ended](const ClientRequestError &error) {
                ended();
                setTips(tr_("TK_personDeleteFailed") + error.text(), 2);
            });
}

void TempLibMainWidget::on_pushButtonBatchEnroll_clicked()
{
    if (!d->batchDialog) {
        d->batchDialog = new TempLibBatchAdd(this);
        connect(d->batchDialog, &TempLibBatchAdd::batchAddFinished, this, &TempLibMainWidget::slotAddPersonFinished);
    }
    const TempGroupInfoList list = chosen();
    if (list.empty()) {
        setTips(tr_("TK_NoSelectItem"), 1);
        return;
    }
    d->batchDialog->showBatchAdd(list);
}

void TempLibMainWidget::enrollOne(const TempGroupInfo &stranger)
{
    std::string server;
    std::string path;
    if (!faceOf(stranger, &server, &path))
        return;
    const QString local = DAXClientPersonLibManager::convertToLocalRegistAbsPath(QString::fromStdString(path));
    // A new person (of the library chosen in the form) named as the
    // stranger; the stranger leaves the temporary library once it is stored,
    // as a batch enrolment does. The form adds the person: the stranger's id
    // is not the person's.
    d->enrolling = stranger;
    TelvarArchive archive;
    archive.gender = 1;
    archive.name = stranger.get_name();
    d->personForm->showDialog(-1, QString());
    d->personForm->setData(archive, {}, TelvarArchiveAccessInfo(), false, true);
    d->personForm->addPic(local);
}

void TempLibMainWidget::slotOperatorButtonClicked(ZNOperatorType type, QString data)
{
    if (type != ZNOperatorEnroll)
        return;
    for (const TempGroupInfo &s : d->strangers)
        if (s.get_id() == data.toInt()) {
            enrollOne(s);
            return;
        }
}

void TempLibMainWidget::slot_picLabAdd()
{
    const auto it = d->cardMap.find(qobject_cast<Piclab *>(sender()));
    if (it != d->cardMap.end())
        enrollOne(it->second);
}

void TempLibMainWidget::slot_picLabSearch()
{
    auto *card = qobject_cast<Piclab *>(sender());
    if (!card)
        return;
    ParamMap params;
    params.insert(QStringLiteral("url"), card->getPicurl());
    Q_EMIT gotoFunctionCard(FunctionFaceSearch, params);
}

void TempLibMainWidget::strangerEnrolled()
{
    const TempGroupInfo stranger = d->enrolling;
    d->enrolling = TempGroupInfo();
    if (stranger.get_id() <= 0) {
        slotAddPersonFinished();
        return;
    }
    TempLibBatchAdd::removeEnrolledStranger(this, stranger, [this](const QString &error) {
        if (error.isEmpty()) {
            slotAddPersonFinished();
            return;
        }
        setTips(error, 2);
        slotGoToPage(1, d->pager->getCurPageSize());
    });
}

void TempLibMainWidget::slotAddPersonFinished()
{
    setTips(tr_("TK_AddSuccess"), 1);
    slotGoToPage(1, d->pager->getCurPageSize());
}

void TempLibMainWidget::on_pushButtonTempLibSet_clicked()
{
    if (!d->setDialog) {
        d->setDialog = new TempLibSetDialog(this);
        connect(d->setDialog, &TempLibSetDialog::tempSetFinished, this, &TempLibMainWidget::slotTempSetFinished);
    }
    d->setDialog->showSetDialog();
}

void TempLibMainWidget::slotTempSetFinished()
{
    setTips(tr_("TK_SaveSuccess"), 1);
    slotGoToPage(1, d->pager->getCurPageSize());
}
