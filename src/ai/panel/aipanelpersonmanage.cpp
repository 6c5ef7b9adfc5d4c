#include "ai/panel/aipanelpersonmanage.h"

#include "ai/panel/aipanelpersonsearchdlg.h"
#include "ai/panel/daxpanelfacelibmanager.h"
#include "ai/sync/syncstatetext.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/device/sessiondevices.h"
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
#include "common/search/searchfilterchips.h"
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

QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}

QVector<ZNTableColumn> tableColumns()
{
    QVector<ZNTableColumn> columns = PersonLibraryPage::personColumns(0.1);
    columns << ZNTableColumn{tr_("TK_IsAttachLocalCMU"), 0.1, ZNCompareText}
            << ZNTableColumn{tr_("TK_Remark"), 0.1, ZNCompareText};
    return columns;
}

} // namespace

AIPanelPersonManage::AIPanelPersonManage(QWidget *parent)
    : PersonLibraryPage(QStringLiteral("AIPanelPersonManage"), parent), m_request(new TelvarGetFacePanelArchivesRequestMessage)
{
    buildForm();
    m_loadingWidget = new ZNLoaddingWidget(m_personPage);
    m_loadingWidget->setObjectName(QStringLiteral("panelPersonLoading"));
    initForm();
}

AIPanelPersonManage::~AIPanelPersonManage() = default;

void AIPanelPersonManage::buildForm()
{
    m_tree = buildLeftColumn<AIPanelLibTreeView>(QStringLiteral("widget"));
    buildPersonPage();
    m_pageLayout->addWidget(m_libName);
    auto *tools = new QHBoxLayout;
    m_clean = addButton("pushButtonClean", ":/images/home/common/common_16/clean_16.png");
    m_filter = addButton("pushButtonFilter", ":/images/home/common/sheet/sheet_filter.png");
    m_chips = new SearchFilterChips(m_filter, m_personPage);
    connect(m_chips, &SearchFilterChips::closedType, this, &AIPanelPersonManage::slot_filterTipsClose);
    makeModeButtons();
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
    m_pageLayout->addLayout(tools);
    m_pageLayout->addWidget(addLine());
    addViews();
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
    styleFrame(8);
    retranslateUi();
}

void AIPanelPersonManage::retranslateUi()
{
    retranslateFrame("TK_PanelFaceLib", tableColumns());
    m_clean->setText(tr_("TK_CleanPersonData"));
    m_filter->setText(tr_("TK_Filter"));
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
    return cardsOf(m_cards);
}

void AIPanelPersonManage::slot_selectedLib(const PanelLibNode &node)
{
    m_node = node;
    m_stackLib->setCurrentWidget(m_personPage);
    if (node.node.id > 0)
        m_libName->setText(node.parentName.isEmpty() ? node.node.name
                                                      : node.parentName + QStringLiteral(" > ") + node.node.name);
    reloadFirstPage();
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
    reloadFirstPage();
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
    m_ticket = DAXPanelFaceLibManager::instance()->send<TelvarGetFacePanelArchivesResponseMessage>(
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
                const PageInfo &page = DAXPanelFaceLibManager::instance()->pageInfo();
                showPageInfo(page.totalPage, page.curPage, page.pageSize, page.totalCount);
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

void AIPanelPersonManage::endLoadingWhenDone()
{
    if (cardPicturesPending() || m_ticket != 0)
        return;
    m_loadingWidget->stop();
    if (m_loading) {
        m_loading = false;
        Q_EMIT pageLoaded();
    }
}

ZNTableRow AIPanelPersonManage::tableRowOf(const ST_MSGFacePanelArchive &person, int number)
{
    const QDate birthday = QDate::fromString(QString::fromStdString(person.get_birthday()).left(10),
                                             QStringLiteral("yyyy-MM-dd"));
    return {numberCell(number, QString::fromStdString(person.get_id_card_no())),
            textCell(QString::fromStdString(person.get_name())),
            textCell(tr_(person.get_gender() == 1 ? "TK_Male" : "TK_female")),
            textCell(birthday.isValid()
                         ? birthday.toString(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd")))
                         : QString()),
            textCell(QString::fromStdString(person.get_id_card_no())),
            textCell(tr_("TK_IdCard")),
            textCell(tr_("TK_WhiteName")),
            textCell(tr_("TK_PermanentValidity")),
            textCell(tr_(person.get_attached_to_platform() != 0 ? "TK_DevYes" : "TK_DevNo")),
            textCell(QString::fromStdString(person.get_remark()))};
}

// ---------------------------------------------------------------------------
// Cards.

void AIPanelPersonManage::clearPersonCards()
{
    m_cards.clear();
    clearFlowCards();
}

void AIPanelPersonManage::downloadPic(const ST_MSGFacePanelArchive &person)
{
    fetchCardPicture(person.get_pictures(), "AIPanelPersonManage::downloadPic", [this, person](const QString &picture) {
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
    QStringList texts, keys;
    if (!request.get_name().empty()) {
        texts << QStringLiteral(" ") + tr_("TK_Name") + QLatin1Char(':') + QString::fromStdString(request.get_name());
        keys << QStringLiteral("Name");
    }
    if (request.get_gender() != telvar::kUnsetInt) {
        texts << QStringLiteral(" ") + tr_("TK_Gender") + QLatin1Char(':') + m_filterDlg->genderText();
        keys << QStringLiteral("Gender");
    }
    m_chips->show(texts, keys);
    reloadFirstPage();
    ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_FilterFinished"), this, 1, 0);
}

QList<FilterTipsLab *> AIPanelPersonManage::chips() const
{
    return m_chips->chips();
}

void AIPanelPersonManage::slot_filterTipsClose(const QString &key)
{
    TelvarGetFacePanelArchivesRequestMessage next;
    next.name = m_request->get_name();
    next.gender = m_request->get_gender();
    if (key == QLatin1String("Name")) {
        next.name.clear();
        m_filterDlg->setName(QString());
    } else if (key == QLatin1String("Gender")) {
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
    const TelvarDevice *device = m_node.isValid() ? SessionDevices::getDevicesById(m_node.deviceId) : nullptr;
    if (!device)
        return;
    TelvarSetFacePanelResetFaceArchivesRequestMessage request;
    request.device_id = device->get_id();
    DAXPanelFaceLibManager::instance()->send<TelvarSetFacePanelResetFaceArchivesResponseMessage>(
            request, this,
            [this](TelvarSetFacePanelResetFaceArchivesResponseMessage &) {
                reloadFirstPage();
            },
            [this](const ClientRequestError &error) { setTips(tr_("TK_CleanPersonDataFailed") + error.text(), 2); });
}

#include "moc_aipanelpersonmanage.cpp"
