#include "access/search/accesscontrolsearchmainwidget.h"

#include "common/named.h"
#include "access/accessrecordrows.h"
#include "ai/kit/platformpersontree.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/search/searchpageshell.h"
#include "common/search/searchperiod.h"
#include "common/search/searchtree.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "message/accessrecordmessages.h"
#include "util/wallclock.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace searchaccess {
namespace {

const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString trKey(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace
} // namespace searchaccess


AccessControlSearchMainWidget::AccessControlSearchMainWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AccessControlSearchMainWidget"));
    buildForm();
    initForm();
}

AccessControlSearchMainWidget::~AccessControlSearchMainWidget() = default;

void AccessControlSearchMainWidget::buildForm()
{
    resize(992, 815);
    auto *root = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->setSpacing(9);
    root->addLayout(row);
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("widget"));
    panel->setFixedWidth(300);
    auto *conditions = new QVBoxLayout(panel);
    conditions->setContentsMargins(0, 0, 0, 0);
    row->addWidget(panel);

    auto *time = new QVBoxLayout;
    time->setSpacing(6);
    m_timeLabel = namedChild<QLabel>(panel, "timeLabel");
    m_start = new QDateTimeEdit(panel);
    m_start->setObjectName(QStringLiteral("dateTimeEditStart"));
    m_end = new QDateTimeEdit(panel);
    m_end->setObjectName(QStringLiteral("dateTimeEditEnd"));
    for (QDateTimeEdit *e : {m_start, m_end})
        e->setMinimumHeight(30);
    time->addWidget(m_timeLabel);
    time->addWidget(m_start);
    time->addWidget(m_end);
    conditions->addLayout(time);

    auto *devices = new QVBoxLayout;
    devices->setSpacing(6);
    m_deviceLabel = namedChild<QLabel>(panel, "deviceLabel");
    m_tree = new ZNTreeView(panel);
    m_tree->setObjectName(QStringLiteral("treeView"));
    devices->addWidget(m_deviceLabel);
    devices->addWidget(m_tree, 1);
    conditions->addLayout(devices, 1);

    m_personBlock = new QWidget(panel);
    m_personBlock->setObjectName(QStringLiteral("widgetPersonTree"));
    auto *persons = new QVBoxLayout(m_personBlock);
    persons->setSpacing(6);
    persons->setContentsMargins(0, 0, 0, 0);
    m_personLabel = namedChild<QLabel>(m_personBlock, "labelPerson");
    m_persons = new PlatformPersonTree(m_personBlock);
    m_persons->setObjectName(QStringLiteral("widgetPerson"));
    persons->addWidget(m_personLabel);
    persons->addWidget(m_persons, 1);
    conditions->addWidget(m_personBlock, 1);

    const auto field = [&](const char *labelName, QLabel *&l, QWidget *w) {
        auto *block = new QVBoxLayout;
        l = namedChild<QLabel>(panel, labelName);
        block->addWidget(l);
        block->addWidget(w);
        conditions->addLayout(block);
    };
    m_card = new QLineEdit(panel);
    m_card->setObjectName(QStringLiteral("lineEditCardNum"));
    field("labelCardNum", m_cardLabel, m_card);
    m_personType = new QComboBox(panel);
    m_personType->setObjectName(QStringLiteral("comboBoxPersonType"));
    field("labelPersonType", m_personTypeLabel, m_personType);
    m_searchType = new QComboBox(panel);
    m_searchType->setObjectName(QStringLiteral("comboBoxSearchType"));
    field("labelSearchType", m_searchTypeLabel, m_searchType);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(20);
    buttons->addStretch(1);
    m_reset = new QPushButton(panel);
    m_reset->setObjectName(QStringLiteral("pushButtonReset"));
    m_query = new QPushButton(panel);
    m_query->setObjectName(QStringLiteral("pushButtonQuery"));
    for (QPushButton *b : {m_reset, m_query}) {
        b->setFixedSize(80, 28);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    conditions->addLayout(buttons);

    auto *result = new QVBoxLayout;
    auto *titleRow = new QHBoxLayout;
    m_resultTitle = namedChild<QLabel>(this, "labelTitle");
    titleRow->addWidget(m_resultTitle);
    titleRow->addStretch(1);
    result->addLayout(titleRow);
    m_table = new ZNTableView(this);
    m_table->setObjectName(QStringLiteral("widgetTable"));
    result->addWidget(m_table, 1);
    m_pages = new ZNPageToolView(this);
    m_pages->setObjectName(QStringLiteral("widgetPageTool"));
    result->addWidget(m_pages);
    row->addLayout(result, 1);

    m_loading = new ZNLoaddingWidget(this, true);
    m_shell = new SearchPageShell(this, {m_start, m_end, nullptr, m_pages, m_loading});
    m_shell->period()->setDisplayFormat(searchaccess::kFormat);
    // Pages from 1, of 10 rows at least.
    m_shell->setPageRule([](int &page, int &size) {
        page = std::max(1, page);
        size = std::max(10, size);
    });
    connect(m_shell, &SearchPageShell::pageAsked, this, &AccessControlSearchMainWidget::slotGoToPage);
    connect(m_reset, &QPushButton::clicked, this, &AccessControlSearchMainWidget::on_pushButtonReset_clicked);
    connect(m_query, &QPushButton::clicked, this, &AccessControlSearchMainWidget::on_pushButtonQuery_clicked);
}

void AccessControlSearchMainWidget::initForm()
{
    m_table->initTableView(accessrows::detailColumns(), false, 0, true);
    m_treeTimer = new QTimer(this);
    m_treeTimer->setSingleShot(true);
    connect(m_treeTimer, &QTimer::timeout, this, &AccessControlSearchMainWidget::slotRefreshDevTree);
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &AccessControlSearchMainWidget::slotDeviceInfoChanged);
    AppStyleHelper::updateWidgetStyle(m_reset, 1);
    AppStyleHelper::updateWidgetStyle(m_query, 1);
    retranslateUi();
}

void AccessControlSearchMainWidget::retranslateUi()
{
    m_timeLabel->setText(searchaccess::trKey("TK_Time"));
    m_deviceLabel->setText(searchaccess::trKey("TK_Device"));
    m_personLabel->setText(searchaccess::trKey("TK_Personnel"));
    m_cardLabel->setText(searchaccess::trKey("TK_CardNumber"));
    m_personTypeLabel->setText(searchaccess::trKey("TK_SearchType"));
    m_searchTypeLabel->setText(searchaccess::trKey("TK_SearchContent"));
    m_reset->setText(searchaccess::trKey("TK_Reset"));
    m_query->setText(searchaccess::trKey("TK_Search"));
    m_resultTitle->setText(searchaccess::trKey("TK_SearchResult"));
    retranslateComboBoxes();
    if (m_firstShowPending)
        return;
    m_shell->retranslate();
    initDevTree();
    m_table->updateTableHeader(m_searchType->currentData().toInt() == 0 ? accessrows::detailColumns()
                                                                         : accessrows::summaryColumns(),
                               false);
}

void AccessControlSearchMainWidget::retranslateComboBoxes()
{
    int index = std::max(0, m_searchType->currentIndex());
    m_searchType->clear();
    m_searchType->addItem(searchaccess::trKey("TK_RecordDetail"), 0);
    m_searchType->addItem(searchaccess::trKey("TK_StaticDetail"), 1);
    m_searchType->setCurrentIndex(index);
    if (m_personType->count() > 0)
        index = m_personType->currentIndex();
    else
        index = 0;
    disconnect(m_personType, QOverload<int>::of(&QComboBox::currentIndexChanged), this, nullptr);
    m_personType->clear();
    m_personType->addItem(searchaccess::trKey("TK_AllPerson"), 1);
    m_personType->addItem(searchaccess::trKey("TK_PartPerson"), 2);
    m_personType->setCurrentIndex(index);
    m_personBlock->setEnabled(m_personType->currentData().toInt() != 1);
    connect(m_personType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AccessControlSearchMainWidget::slotPersonTypeChanged);
}

void AccessControlSearchMainWidget::doAfterWidgetShow()
{
    m_firstShowPending = false;
    initDevTree();
}

void AccessControlSearchMainWidget::initDevTree()
{
    ++m_treeRebuilds;
    std::vector<TelvarDevice> devices;
    for (const TelvarDevice &d : SessionDevices::getCurUserDevices()) {
        const int type = d.get_device_type_id();
        if (DeviceTypeTable::hasAny(type, DeviceCap::Access | DeviceCap::FacePanel))
            devices.push_back(d);
    }
    searchtree::Options options;
    options.privilegeType = 1;
    options.devicesCheckable = true;
    searchtree::fill(m_tree, devices, SessionDevices::getCurUserChannels(), options);
}

void AccessControlSearchMainWidget::slotDeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType)
{
    qDebug().nospace() << "AccessControlSearchMainWidget::slotDeviceInfoChanged name:"
                       << QString::fromStdString(device.get_device_name()).left(64);
    const int type = device.get_device_type_id();
    if (DeviceTypeTable::hasAny(type, DeviceCap::Access | DeviceCap::FacePanel))
        m_treeTimer->start(1000);
}

void AccessControlSearchMainWidget::slotRefreshDevTree()
{
    m_treeTimer->stop();
    initDevTree();
}

void AccessControlSearchMainWidget::slotPersonTypeChanged(int)
{
    m_personBlock->setEnabled(m_personType->currentData().toInt() != 1);
}

void AccessControlSearchMainWidget::on_pushButtonReset_clicked()
{
    m_card->clear();
    m_personType->setCurrentIndex(0);
    m_searchType->setCurrentIndex(0);
    m_persons->reload(true);
}

void AccessControlSearchMainWidget::on_pushButtonQuery_clicked()
{
    const QString card = m_card->text();
    if (card.isEmpty() || accessrows::isValidCardNumber(card)) {
        slotGoToPage(1, 50);
        return;
    }
    m_card->clear();
    m_card->setPlaceholderText(searchaccess::trKey("TK_OnlyInputNumber"));
    Q_EMIT pageLoaded(1);
}

std::vector<std::string> AccessControlSearchMainWidget::checkedDoors() const
{
    std::vector<std::string> uids;
    for (const NODE &n : m_tree->getItemDataChecked()) {
        for (const QString &uid : accessrows::doorUidsOf(n))
            if (std::find(uids.begin(), uids.end(), uid.toStdString()) == uids.end())
                uids.push_back(uid.toStdString());
    }
    return uids;
}

void AccessControlSearchMainWidget::stopAt(const char *key)
{
    ZNMessageBoxFlowDownWidget::showMessage(searchaccess::trKey(key), this, 2, 0);
}

void AccessControlSearchMainWidget::slotGoToPage(int pageNum, int pageSize)
{
    pageNum = std::max(1, pageNum);
    pageSize = std::max(10, pageSize);
    qDebug().nospace() << "AccessControlSearchMainWidget::slotGoToPage slotGoToPage req: pageNum " << pageNum
                       << " pageSize " << pageSize;
    m_table->cleanDatas();
    m_shell->showPages(0, 1, 50, 0);
    const int searchType = m_searchType->currentData().toInt();
    m_table->initTableView(searchType == 0 ? accessrows::detailColumns() : accessrows::summaryColumns(), false, 0,
                           true);
    if (m_tree->getItemDataChecked().isEmpty()) {
        stopAt("TK_NoDeviceSelected");
        Q_EMIT pageLoaded(1);
        return;
    }
    const std::vector<std::string> doors = checkedDoors();
    const std::string start = m_shell->period()->startText();
    const std::string end = m_shell->period()->endText();
    const int userId = ClientSession::getCurUserId();
    const auto failed = [this](int code) {
        ZNMessageBoxFlowDownWidget::showMessage(ClientRequestError(code).text(), this, 2, 0);
        Q_EMIT pageLoaded(code);
    };
    // Either answer: the newest only; its rows numbered across the pages.
    const auto show = [this, pageNum, pageSize, failed](int asked, int code, const auto &a, auto rowOf) {
        if (!m_shell->takesPage(asked))
            return;
        if (code != 0)
            return failed(code);
        if (a.get_recordList().empty()) {
            stopAt("TK_NoData");
            Q_EMIT pageLoaded(0);
            return;
        }
        QVector<ZNTableRow> rows;
        int i = 0;
        for (const auto &r : a.get_recordList())
            rows.push_back(rowOf(r, (pageNum - 1) * pageSize + ++i));
        m_table->updateDatas(rows);
        m_shell->showPages(a.get_page_count(), a.get_page_no(), a.get_page_size(), a.get_total_count());
        Q_EMIT pageLoaded(0);
    };
    if (searchType != 0) {
        ST_MSGACAccessControlRecordSummaryReq info;
        info.userId = userId;
        info.startTime = start;
        info.endTime = end;
        info.doorUids = doors;
        TelvarGetAccessControlRecordSummaryRequestMessage request;
        request.setQueryInfo(info);
        request.setPageNum(pageNum);
        request.setPageSize(pageSize);
        const int asked = m_shell->beginPage();
        DAXClientAccessControlManager::instance()->getAccessControlRecordSummary(
                request, this, [show, asked](int code, const TelvarGetAccessControlRecordSummaryResponseMessage &a) {
                    show(asked, code, a, [](const ST_MSGACAccessControlRecordSummary &r, int n) {
                        return accessrows::summaryRow(r, n);
                    });
                });
        return;
    }
    ST_MSGACAccessControlRecordDetailReq info;
    info.personType = m_personType->currentData().toInt();
    info.userId = userId;
    info.startTime = start;
    info.endTime = end;
    info.cardNumber = m_card->text().toStdString();
    info.doorUids = doors;
    if (info.personType == 2) {
        std::vector<int> personIds, groupIds;
        m_persons->getCheckedItems(personIds, groupIds);
        if (personIds.empty()) {
            stopAt("TK_SelectPersonFirst");
            Q_EMIT pageLoaded(1);
            return;
        }
        info.personIds = personIds;
    }
    TelvarGetAccessControlRecordDetailRequestMessage request;
    request.setQueryInfo(info);
    request.setPageNum(pageNum);
    request.setPageSize(pageSize);
    const int asked = m_shell->beginPage();
    DAXClientAccessControlManager::instance()->getAccessControlRecordDetail(
            request, this, [show, asked](int code, const TelvarGetAccessControlRecordDetailResponseMessage &a) {
                show(asked, code, a, [](const ST_MSGACAccessControlRecordDetail &r, int n) {
                    return accessrows::detailRow(r, n);
                });
            });
}
