#include "access/terminal/historicalrecord.h"
#include "access/accessforms.h"
#include "common/search/searchpageshell.h"
#include "common/search/searchperiod.h"

#include "access/terminal/cardpicture.h"
#include "access/terminal/previewhistpersondlg.h"
#include "access/terminal/terminalrows.h"

#include "clientlib/access/daxclientaccessterminalmanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "message/accessterminalmessages.h"
#include "util/wallclock.h"

#include <QtCore/QDebug>
#include <QtGui/QTextCharFormat>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using accessform::named;

namespace {

constexpr int kFirstPageSize = 50;

using terminalrows::trKey;

const char *const kCaptionKeys[] = {"TK_Time", "TK_Name", "TK_CardNumber", "TK_PunchType", "TK_Device",
                                    "TK_SearchResult"};

} // namespace

struct HistoricalRecord::Private
{
    std::vector<ST_MSGHistoryAlarmInfo> records;
};

HistoricalRecord::HistoricalRecord(QWidget *parent) : BaseWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("HistoricalRecord"));
    auto *layout = named(new QHBoxLayout(this), "horizontalLayout_3");
    auto *conditions = named(new QWidget(this), "widget");
    auto *results = named(new QWidget(this), "widget_2");
    layout->addWidget(conditions, 1);
    layout->addWidget(results, 5);
    auto *column = named(new QVBoxLayout(conditions), "verticalLayout");
    static const char *const captionNames[] = {"timeText", "labelName", "labelCardNumber", "labelPunchType",
                                               "deviceText", "labelSearchResult"};
    for (int i = 0; i < 6; ++i)
        m_captions[i] = named(new QLabel(i == 5 ? results : conditions), captionNames[i]);
    m_start = named(new QDateTimeEdit(conditions), "dateTimeEditStart");
    m_end = named(new QDateTimeEdit(conditions), "dateTimeEditEnd");
    m_name = named(new QLineEdit(conditions), "lineEditName");
    m_card = named(new QLineEdit(conditions), "lineEditCardNumber");
    m_name->setMaxLength(20);
    m_card->setMaxLength(20);
    m_type = named(new QComboBox(conditions), "comboBoxAlmType");
    m_tree = named(new DeviceWidget(conditions), "treeView");
    m_tree->setPlayActions(false);
    m_tree->setShowDevicesType(20);
    m_reset = named(new QPushButton(conditions), "pushButtonReset");
    for (QPushButton *b : {m_reset}) {
        b->setMinimumSize(80, 28);
        AppStyleHelper::updateWidgetStyle(b, 1);
    }
    column->addWidget(m_captions[0]);
    column->addWidget(m_start);
    column->addWidget(m_end);
    column->addWidget(m_captions[1]);
    column->addWidget(m_name);
    column->addWidget(m_captions[2]);
    column->addWidget(m_card);
    column->addWidget(m_captions[3]);
    column->addWidget(m_type);
    column->addWidget(m_captions[4]);
    column->addWidget(m_tree, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_reset);
    buttons->addStretch();
    column->addLayout(buttons);
    auto *resultColumn = named(new QVBoxLayout(results), "verticalLayout_2");
    m_resultLabel = m_captions[5];
    resultColumn->addWidget(m_resultLabel);
    m_table = named(new ZNTableView(results), "widgetView");
    m_paging = named(new ZNPageToolView(results), "widgetPage");
    resultColumn->addWidget(m_table, 1);
    resultColumn->addWidget(m_paging);
    m_loading = new ZNLoaddingWidget(this);
    for (QDateTimeEdit *edit : {m_start, m_end})
        edit->setMinimumHeight(30);
    m_shell = new SearchPageShell(this, {m_start, m_end, nullptr, m_paging, m_loading});
    m_shell->period()->setDisplayFormat(DateTimeFormat::chosen(terminalrows::wireTimeFormat()));

    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &HistoricalRecord::slotOperatorButtonClicked);
    m_table->initTableView(terminalrows::punchColumns(), true, ZNOperatorView, true);
    for (int code = 0; code <= punchtype::Last; ++code)
        m_type->addItem(terminalrows::punchTypeText(code));
    connect(m_reset, &QPushButton::clicked, this, &HistoricalRecord::slot_reset);
    connect(m_tree->treeView(), &ZNTreeView::signalNodeClicked, this, &HistoricalRecord::treeItemClickedSlot);
    connect(m_shell, &SearchPageShell::pageAsked, this, &HistoricalRecord::slotGoToPage);
    retranslateUi();
}

HistoricalRecord::~HistoricalRecord()
{
    delete d;
}

const std::vector<ST_MSGHistoryAlarmInfo> &HistoricalRecord::pageRecords() const
{
    return d->records;
}

void HistoricalRecord::retranslateUi()
{
    for (int i = 0; i < 6; ++i)
        m_captions[i]->setText(trKey(kCaptionKeys[i]));
    m_reset->setText(trKey("TK_Reset"));
    for (int code = 0; code < m_type->count(); ++code)
        m_type->setItemText(code, terminalrows::punchTypeText(code));
    m_table->updateTableHeader(terminalrows::punchColumns(), false);
    ZNTableModel *model = m_table->tableModel();
    if (model->rowCount() == int(d->records.size()))
        for (int row = 0; row < model->rowCount(); ++row)
            terminalrows::retranslatePunchType(model, row, terminalrows::kPunchTypeColumn,
                                               d->records[size_t(row)].get_punch_type());
    m_shell->retranslate();
}

void HistoricalRecord::treeItemClickedSlot(const NODE &node)
{
    const int terminal = terminalrows::terminalOfNode(node);
    if (terminal <= 0)
        return;
    m_deviceId = terminal;
    slotGoToPage(1, kFirstPageSize);
}

void HistoricalRecord::slotGoToPage(int pageNum, int pageSize)
{
    if (m_deviceId <= 0)
        return;
    ST_MSGQueryHistoryAlarmReq query;
    query.start_time = m_shell->period()->startText();
    query.end_time = m_shell->period()->endText();
    query.card_no = m_card->text().trimmed().toStdString();
    query.name = m_name->text().trimmed().toStdString();
    query.punch_type = m_type->currentIndex();
    TelvarGetDeviceHistoryAlarmsRequestMessage request;
    request.setQueryInfo(query);
    ST_MsgChannelUidInfo device;
    device.device_id = m_deviceId;
    request.setDeviceInfo(device);
    request.page_no = std::max(1, pageNum);
    request.page_size = std::min(100, std::max(10, pageSize));
    const int serial = m_shell->beginPage();
    DAXClientAccessTerminalManager::instance()->getEntranceGuardHistoryRecord(
            request, this, [this, serial](int code, const TelvarGetDeviceHistoryAlarmsResponseMessage &answer) {
                const SearchPageShell::PageAnswer outcome = m_shell->takePage(serial, code, answer);
                if (outcome == SearchPageShell::PageAnswer::Stale)
                    return;
                if (outcome == SearchPageShell::PageAnswer::Loaded) {
                    d->records = answer.get_records();
                    m_table->updateDatas(terminalrows::punchRows(d->records));
                }
                Q_EMIT pageLoaded(outcome == SearchPageShell::PageAnswer::Loaded);
            });
}

void HistoricalRecord::slot_reset()
{
    m_shell->period()->reset();
    m_card->clear();
    m_name->clear();
    m_type->setCurrentIndex(0);
    m_shell->dropPage();
    d->records.clear();
    m_table->cleanDatas();
}

void HistoricalRecord::slotOperatorButtonClicked(ZNOperatorType type, QString userData)
{
    if (type != ZNOperatorView)
        return;
    // The key starts with the row's place on the page: the clicked row's
    // own record, whatever other rows share its card.
    bool ok = false;
    const int row = userData.section(QLatin1Char('#'), 0, 0).toInt(&ok);
    if (ok && row >= 0 && row < int(d->records.size()))
        showRecord(row);
}

void HistoricalRecord::showRecord(int row)
{
    const ST_MSGHistoryAlarmInfo record = d->records[size_t(row)];
    cardpicture::fetch(this, m_deviceId, record.get_card_no(), [this, record](const QString &local, bool fetchFailed) {
        if (fetchFailed)
            setTips(trKey("TK_DownloadFailed"), 2);
        showRecordPreview(record, local);
    });
}

void HistoricalRecord::showRecordPreview(const ST_MSGHistoryAlarmInfo &record, const QString &picturePath)
{
    if (!m_preview)
        m_preview = new PreviewHistPersonDlg(this);
    m_preview->setInfo(record, picturePath);
    m_preview->showZNDialog();
    Q_EMIT recordShown();
}
