#include "ai/panel/aipanelpersonmanage.h"

#include "ai/panel/aipanelpersonsearchdlg.h"
#include "ai/panel/daxpanelfacelibmanager.h"
#include "ai/persons/facecarddownloads.h"
#include "ai/persons/personpageform.h"
#include "ai/sync/syncstatetext.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "common/filtertipslab.h"
#include "dm/devicerecords.h"
#include "message/aisyncmessages.h"

#include <QtCore/QDate>
#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

using PersonPageForm::kCardMode;
using PersonPageForm::kListMode;

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QVector<ZNTableColumn> tableColumns()
{
    return {{tr_("TK_Id"), 0.1, ZNCompareNumber},         {tr_("TK_Name"), 0.15, ZNCompareText},
            {tr_("TK_Gender"), 0.1, ZNCompareText},       {tr_("TK_Birthday"), 0.15, 6},
            {tr_("TK_IDcard"), 0.1, ZNCompareText},       {tr_("TK_Type"), 0.1, ZNCompareText},
            {tr_("TK_FaceLib"), 0.1, ZNCompareText},      {tr_("TK_ValidTime"), 0.2, ZNCompareText},
            {tr_("TK_IsAttachLocalCMU"), 0.1, ZNCompareText}, {tr_("TK_Remark"), 0.1, ZNCompareText}};
}

ZNTableData cell(const QString &text)
{
    ZNTableData d;
    d.text = text;
    return d;
}

} // namespace

AIPanelPersonManage::AIPanelPersonManage(QWidget *parent)
    : BaseWidget(parent), m_request(new TelvarGetFacePanelArchivesRequestMessage), m_downloads(new FaceCardDownloads(this))
{
    buildForm();
    m_loadingWidget = new ZNLoaddingWidget(m_personPage);
    m_loadingWidget->setObjectName(QStringLiteral("panelPersonLoading"));
    initForm();
}

AIPanelPersonManage::~AIPanelPersonManage() = default;

void AIPanelPersonManage::buildForm()
{
    setObjectName(QStringLiteral("AIPanelPersonManage"));
    resize(1336, 842);
    auto *row = new QHBoxLayout(this);
    row->setSpacing(10);
    QVBoxLayout *leftLayout = PersonPageForm::addLeftColumn(this, row);
    QWidget *left = leftLayout->parentWidget();
    m_faceLabel = new QLabel(left);
    m_faceLabel->setObjectName(QStringLiteral("faceLabel"));
    m_faceLabel->setFixedHeight(36);
    m_faceLabel->setIndent(15);
    m_tree = new AIPanelLibTreeView(left);
    m_tree->setObjectName(QStringLiteral("libTreeWidget"));
    leftLayout->addWidget(m_faceLabel, 1);
    leftLayout->addWidget(m_tree, 12);

    const PersonPageForm::PersonPage personPage = PersonPageForm::addPersonPage(this, row);
    m_stackLib = personPage.libraryStack;
    m_personPage = personPage.page;
    QVBoxLayout *page = personPage.layout;
    m_libName = personPage.libraryName;
    page->addWidget(m_libName);
    auto *tools = new QHBoxLayout;
    m_clean = button(m_personPage, "pushButtonClean");
    m_clean->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/clean_16.png")));
    m_filter = button(m_personPage, "pushButtonFilter");
    m_filter->setIcon(QIcon(QStringLiteral(":/images/home/common/sheet/sheet_filter.png")));
    m_listButton = button(m_personPage, "listPushButton");
    m_cardButton = button(m_personPage, "marginPushButton");
    m_listButton->setText(QStringLiteral("\u2630"));
    m_cardButton->setText(QStringLiteral("\u25a6"));
    for (QPushButton *b : {m_clean, m_filter}) {
        b->setMinimumSize(80, 30);
        tools->addWidget(b);
    }
    // The chips sit right of the filter button, placed by hand.
    tools->addStretch(1);
    for (QPushButton *b : {m_listButton, m_cardButton}) {
        b->setMinimumSize(30, 30);
        tools->addWidget(b);
    }
    page->addLayout(tools);
    m_line = new QFrame(m_personPage);
    m_line->setObjectName(QStringLiteral("line_2"));
    m_line->setFrameShape(QFrame::HLine);
    page->addWidget(m_line);

    const PersonPageForm::PersonViews views = PersonPageForm::addPersonViews(personPage);
    m_stack = views.stack;
    m_flow = views.cards;
    m_table = views.list;
    m_pageTool = views.pageTool;
    QMetaObject::connectSlotsByName(this);
}

void AIPanelPersonManage::initForm()
{
    m_stack->setCurrentIndex(kListMode);
    m_stackLib->setCurrentWidget(m_personPage);
    m_node = PanelLibNode();
    if (!m_filterDlg) {
        m_filterDlg = new AiPanelPersonSearchDlg(this);
        m_filterDlg->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        m_filterDlg->setWindowModality(Qt::WindowModal);
        connect(m_filterDlg, &AiPanelPersonSearchDlg::startFilterSearch, this,
                &AIPanelPersonManage::slot_startFilterSearch);
    }
    if (!m_confirm) {
        m_confirm = new ZNMessageDialog(this);
        m_confirm->setObjectName(QStringLiteral("confirmDialog"));
        connect(m_confirm, &ZNMessageDialog::signalConfirmed, this, &AIPanelPersonManage::slot_cleanPersonData);
    }
    // The page reads only: its rows take no ticks.
    m_table->initTableView(tableColumns(), false, 0, true);
    connect(m_tree, &AIPanelLibTreeView::signalLibSelected, this, &AIPanelPersonManage::slot_selectedLib,
            Qt::UniqueConnection);
    // Fifty persons a page at most: the pager starts there.
    m_pageTool->setPageInfo(0, 1, 50, 0);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &AIPanelPersonManage::slotGoToPage,
            Qt::UniqueConnection);
    AppStyleHelper::updateWidgetStyle(m_clean, 4);
    AppStyleHelper::updateWidgetStyle(m_filter, 4);
    AppStyleHelper::updateWidgetStyle(m_line, 14);
    AppStyleHelper::updateWidgetStyle(m_faceLabel, 9);
    AppStyleHelper::updateWidgetStyle(m_libName, 8);
    retranslateUi();
}

void AIPanelPersonManage::retranslateUi()
{
    m_table->updateTableHeader(tableColumns(), false);
    m_pageTool->translatePageTool();
    setWindowTitle(tr_("TK_PersonManage"));
    m_faceLabel->setText(tr_("TK_PanelFaceLib"));
    m_clean->setText(tr_("TK_CleanPersonData"));
    m_filter->setText(tr_("TK_Filter"));
    m_listButton->setToolTip(tr_("TK_ListMode"));
    m_cardButton->setToolTip(tr_("TK_CardMode"));
    // The rows hold translated texts: the page shown is read again.
    if (m_node.isValid() && m_table->getRowCount() > 0)
        slotGoToPage(m_pageTool->getCurPageNum() + 1, m_pageTool->getCurPageSize());
}

void AIPanelPersonManage::setButtonsEnabled(bool enabled)
{
    for (QPushButton *b : {m_clean, m_filter, m_listButton, m_cardButton})
        b->setEnabled(enabled);
    m_pageTool->setEnabled(enabled);
}

void AIPanelPersonManage::doAfterWidgetShow()
{
    m_tree->clearNotes();
    const bool any = m_tree->initLibTree() > 0;
    setButtonsEnabled(any);
    if (!any) {
        ClientRequest::cancel(m_ticket);
        m_ticket = 0;
        m_node = PanelLibNode();
        m_libName->clear();
        m_table->cleanDatas();
        clearPersonCards();
        m_pageTool->setPageInfo(0, 1, m_pageTool->getCurPageSize(), 0);
    }
}

QList<Piclab *> AIPanelPersonManage::cards() const
{
    QList<Piclab *> list;
    for (const auto &c : m_cards)
        list.append(c.first);
    return list;
}

void AIPanelPersonManage::slot_selectedLib(const PanelLibNode &node)
{
    m_node = node;
    m_stackLib->setCurrentWidget(m_personPage);
    if (node.node.id > 0)
        m_libName->setText(node.parentName.isEmpty() ? node.node.name
                                                      : node.parentName + QStringLiteral(" > ") + node.node.name);
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void AIPanelPersonManage::slot_refreshTree()
{
    QElapsedTimer timer;
    timer.start();
    m_tree->clearNotes();
    m_tree->initLibTree();
    qDebug() << "AIPanelPersonManage::slot_RefreshList load time " << timer.elapsed();
}

void AIPanelPersonManage::slot_refreshPersonTable()
{
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void AIPanelPersonManage::slotGoToPage(int pageNum, int pageSize)
{
    m_loadingWidget->start(0);
    m_loading = true;
    const auto page = syncstate::clampPanelPage(pageNum, pageSize);
    m_rowCounter = (page.first - 1) * page.second + 1;
    clearPersonCards();
    slot_getPersonInfo(page.first, page.second);
}

void AIPanelPersonManage::slot_getPersonInfo(int pageNum, int pageSize)
{
    QElapsedTimer timer;
    timer.start();
    m_request->with_picture = m_stack->currentIndex() == kCardMode ? 1 : 0;
    m_request->page_no = pageNum;
    m_request->page_size = pageSize;
    // The terminal by its device id always, by its channel when one is
    // attached: a terminal of several channels is still asked.
    ST_MsgChannelUidInfo device;
    device.channel_uid = m_node.channelUid.toStdString();
    device.device_id = m_node.deviceId;
    m_request->setDeviceInfo(device);
    m_table->cleanDatas();
    ClientRequest::cancel(m_ticket);
    if (!m_node.isValid()) {
        m_ticket = 0;
        m_loading = false;
        m_loadingWidget->stop();
        Q_EMIT pageLoaded();
        return;
    }
    m_ticket = DAXPanelFaceLibManager::instance()->getNvrPersonInfo(
            *m_request, this,
            [this, timer](TelvarGetFacePanelArchivesResponseMessage &answer) {
                m_ticket = 0;
                QVector<ZNTableRow> rows;
                for (const ST_MSGFacePanelArchive &p : answer.get_archives())
                    rows.append(tableRowOf(p, m_rowCounter++));
                m_table->appendDatas(rows);
                if (m_stack->currentIndex() == kCardMode)
                    for (const ST_MSGFacePanelArchive &p : answer.get_archives())
                        downloadPic(p);
                updatePageTool();
                qDebug() << "AIPanelPersonManage::slotGetPerson load time " << timer.elapsed();
                endLoadingWhenDone();
            },
            [this](const ClientRequestError &error) {
                m_ticket = 0;
                m_loadingWidget->stop();
                m_loading = false;
                setTips(tr_("TK_GetPersonFailed") + error.text(), 2);
                Q_EMIT pageLoaded();
            });
}

void AIPanelPersonManage::updatePageTool()
{
    const PageInfo &page = DAXPanelFaceLibManager::instance()->pageInfo();
    m_pageTool->disconnect(this);
    m_pageTool->setPageInfo(page.totalPage, page.curPage, page.pageSize, page.totalCount);
    connect(m_pageTool, &ZNPageToolView::signalGoToPage, this, &AIPanelPersonManage::slotGoToPage);
}

void AIPanelPersonManage::endLoadingWhenDone()
{
    if (!m_downloads->isEmpty() || m_ticket != 0)
        return;
    m_loadingWidget->stop();
    if (m_loading) {
        m_loading = false;
        Q_EMIT pageLoaded();
    }
}

ZNTableRow AIPanelPersonManage::tableRowOf(const ST_MSGFacePanelArchive &person, int number)
{
    ZNTableData key = cell(QString::number(number));
    key.isKey = true;
    key.key = QString::fromStdString(person.get_id_card_no());
    const QDate birthday = QDate::fromString(QString::fromStdString(person.get_birthday()).left(10),
                                             QStringLiteral("yyyy-MM-dd"));
    return {key,
            cell(QString::fromStdString(person.get_name())),
            cell(tr_(person.get_gender() == 1 ? "TK_Male" : "TK_female")),
            cell(birthday.isValid()
                         ? birthday.toString(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd")))
                         : QString()),
            cell(QString::fromStdString(person.get_id_card_no())),
            cell(tr_("TK_IdCard")),
            cell(tr_("TK_WhiteName")),
            cell(tr_("TK_PermanentValidity")),
            cell(tr_(person.get_attached_to_platform() != 0 ? "TK_DevYes" : "TK_DevNo")),
            cell(QString::fromStdString(person.get_remark()))};
}

void AIPanelPersonManage::on_listPushButton_clicked()
{
    m_stack->setCurrentIndex(kListMode);
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

void AIPanelPersonManage::on_marginPushButton_clicked()
{
    m_stack->setCurrentIndex(kCardMode);
    slotGoToPage(1, m_pageTool->getCurPageSize());
}

// ---------------------------------------------------------------------------
// Cards.

void AIPanelPersonManage::clearPersonCards()
{
    m_downloads->forget();
    m_cards.clear();
    // The flow view deletes its cards.
    m_flow->removeAll();
}

void AIPanelPersonManage::downloadPic(const ST_MSGFacePanelArchive &person)
{
    const std::vector<std::string> &pictures = person.get_pictures();
    if (pictures.empty() || pictures.front().empty()) {
        qDebug() << "AIPanelPersonManage::downloadPic isEmpty";
        setTips(tr_("TK_DownloadFailed"), 2);
        return;
    }
    m_downloads->fetch(QString::fromStdString(pictures.front()), [this, person](const QString &picture) {
        addPersonCard(person, picture);
        endLoadingWhenDone();
    });
}

void AIPanelPersonManage::addPersonCard(const ST_MSGFacePanelArchive &person, const QString &picture)
{
    auto *card = new Piclab(m_flow);
    // The face card, without edit or delete: this page changes no person.
    card->setType(5);
    card->setOperators(ZNOperatorNone);
    // Nothing here acts on ticked cards.
    if (auto *tick = card->findChild<QCheckBox *>())
        tick->hide();
    card->setFirstInfo(QString::fromStdString(person.get_name()));
    card->setPicurl(picture, false);
    m_cards.append({card, QString::fromStdString(person.get_name())});
    m_flow->addWidget(card);
}

// ---------------------------------------------------------------------------
// Filter.

void AIPanelPersonManage::on_pushButtonFilter_clicked()
{
    const QPoint corner = m_filter->mapToGlobal(QPoint(0, m_filter->height() + 1));
    m_filterDlg->move(corner);
    if (m_filterDlg->isHidden())
        m_filterDlg->show();
    else
        m_filterDlg->hide();
}

void AIPanelPersonManage::slot_startFilterSearch(const TelvarGetFacePanelArchivesRequestMessage &request)
{
    *m_request = request;
    for (FilterTipsLab *chip : qAsConst(m_chips)) {
        chip->hide();
        chip->deleteLater();
    }
    m_chips.clear();
    m_chipTexts.clear();
    QStringList texts;
    if (!request.get_name().empty())
        texts << QStringLiteral(" ") + tr_("TK_Name") + QLatin1Char(':') + QString::fromStdString(request.get_name());
    if (request.get_gender() != telvar::kUnsetInt)
        texts << QStringLiteral(" ") + tr_("TK_Gender") + QLatin1Char(':') + m_filterDlg->genderText();
    const QRect filter = m_filter->geometry();
    const QPoint origin = m_filter->parentWidget()->mapTo(m_personPage, filter.topLeft());
    int x = origin.x() + filter.width() + 25;
    for (const QString &text : texts) {
        auto *chip = new FilterTipsLab(text, m_personPage);
        chip->setObjectName(QStringLiteral("filterChip"));
        const QSize size = chip->sizeHint();
        chip->setGeometry(x, origin.y() + (filter.height() - size.height()) / 2 + 1, size.width(), size.height());
        x += size.width() + 8;
        chip->show();
        chip->raise();
        connect(chip, &FilterTipsLab::delbuttonclicked, this, &AIPanelPersonManage::slot_filterTipsClose);
        m_chips.append(chip);
        m_chipTexts.append(text);
    }
    slotGoToPage(1, m_pageTool->getCurPageSize());
    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_FilterFinished"), this, 1, 0);
}

void AIPanelPersonManage::slot_filterTipsClose(const QString &text)
{
    const QString label = text.section(QLatin1Char(':'), 0, 0);
    TelvarGetFacePanelArchivesRequestMessage next;
    next.name = m_request->get_name();
    next.gender = m_request->get_gender();
    auto counts = [&](const QString &key) {
        if (!label.contains(key))
            return false;
        for (const QString &chip : qAsConst(m_chipTexts))
            if (chip.contains(key))
                return true;
        return false;
    };
    if (counts(tr_("TK_Name"))) {
        next.name.clear();
        m_filterDlg->setName(QString());
    } else if (counts(tr_("TK_Gender"))) {
        next.gender = telvar::kUnsetInt;
        m_filterDlg->setGender(telvar::kUnsetInt);
    }
    slot_startFilterSearch(next);
}

// ---------------------------------------------------------------------------
// Cleaning.

void AIPanelPersonManage::on_pushButtonClean_clicked()
{
    m_confirm->showDialog(QString(), tr_("TK_ConfirmToCleanPersonData"), 1, QVariant());
}

void AIPanelPersonManage::slot_cleanPersonData()
{
    const TelvarDevice *device = m_node.isValid() ? DaxClient::instance()->getDevicesById(m_node.deviceId) : nullptr;
    if (!device)
        return;
    TelvarSetFacePanelResetFaceArchivesRequestMessage request;
    request.device_id = device->get_id();
    DAXPanelFaceLibManager::instance()->cleanPanelPersonInfo(
            request, this,
            [this](TelvarSetFacePanelResetFaceArchivesResponseMessage &) {
                slotGoToPage(1, m_pageTool->getCurPageSize());
            },
            [this](const ClientRequestError &error) { setTips(tr_("TK_CleanPersonDataFailed") + error.text(), 2); });
}

#include "moc_aipanelpersonmanage.cpp"
