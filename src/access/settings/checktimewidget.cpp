/*
 * Fills a paged table with controller clocks and starts clock tasks for the ticked rows. Paging,
 * the read button and the first show all end in slotGoToPage, whose answer builds the rows. Each
 * row's key packs the device id, uid and daily error, and sendTimeTask unpacks it again, so a task
 * is built from the ticks without asking the server first. Both requests answer in callbacks,
 * which enable the buttons that were disabled when the request went out.
 */
#include "access/settings/checktimewidget.h"
#include "access/accessforms.h"

#include "access/accesslogkinds.h"
#include "access/settings/filterchips.h"
#include "access/uploadprogressdialog.h"

#include "clientlib/access/daxclientaccesscontrolmanager.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntabledata.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/devicerecords.h"
#include "dm/userrecords.h"
#include "message/accessmessages.h"

#include <QtCore/QDebug>
#include <QtGui/QIcon>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using accessform::tr_;

namespace {

// Stands in the table for a controller time or last correction that came back empty.
const QString kDots = QStringLiteral("......");

} // namespace

// The order matters: the buttons and the list must exist before initForm runs, because it connects
// the buttons and, through retranslateUi, writes their texts and the column titles.
CheckTimeWidget::CheckTimeWidget(QWidget *parent) : AccessListTab(parent)
{
    setObjectName(QStringLiteral("CheckTimeWidget"));
    resize(901, 535);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(8);
    auto *top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout_2"));
    top->setSpacing(12);
    top->addWidget(filterButton());
    top->addStretch(1);
    // Takes the member pointer by reference, so the new button is stored in m_read, m_verify or
    // m_adjust as well as added to the top row.
    const auto button = [&](QPushButton *&b, const char *name, int width) {
        b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumSize(width, 28);
        top->addWidget(b);
    };
    button(m_read, "pushButtonReadTime", 100);
    button(m_verify, "pushButtonVerifyTime", 100);
    button(m_adjust, "pushButtonVerifyAndAdjustTime", 170);
    outer->addLayout(top);
    addList(outer, columns());
    initForm();
}

void CheckTimeWidget::initForm()
{
    for (QPushButton *b : {m_read, m_verify, m_adjust})
        AppStyleHelper::updateWidgetStyle(b, 1);
    // The bar counts its pages from 0: the page shown is its number + 1.
    connect(m_read, &QPushButton::clicked, this,
            [this] { slotGoToPage(m_pages->getCurPageNum() + 1, m_pages->getCurPageSize()); });
    // The two set buttons run the same code and differ only in the mode sent, which also picks the
    // kind of log entry.
    connect(m_verify, &QPushButton::clicked, this, [this] { sendTimeTask(accessconfig::kTimeSet); });
    connect(m_adjust, &QPushButton::clicked, this, [this] { sendTimeTask(accessconfig::kTimeSetAndAdjust); });
    retranslateUi();
}

// The column order is relied on elsewhere: sendTimeTask reads the device name from column 1, and
// slotGoToPage records translated cells for columns 2 (group) and 6 (daily error). Moving a column
// means changing those numbers too.
QVector<ZNTableColumn> CheckTimeWidget::columns() const
{
    return {{tr_("TK_Id"), 0, 1},
            {tr_("TK_DevName"), 0.2, 4},
            {tr_("TK_SubordinateGroup"), 0.15, 4},
            {tr_("TK_ControllerTime"), 0.15, 4},
            {tr_("TK_ComputerTime"), 0.15, 4},
            {tr_("TK_LastCorrectTime"), 0.15, 4},
            {tr_("TK_EveryDayError"), 0.2, 4}};
}

// Builds the columns anew, since their titles are translated when columns() runs and would
// otherwise stay in the former language.
void CheckTimeWidget::retranslateUi()
{
    filterButton()->setText(tr_("TK_Filter"));
    m_read->setText(tr_("TK_ReadTime"));
    m_verify->setText(tr_("TK_CalibrationTime"));
    m_adjust->setText(tr_("TK_CalibrationTimeAndAdjust"));
    retranslateList(columns());
}

void CheckTimeWidget::doAfterWidgetShow()
{
    // The base goes first so that a relabel left pending by a language change is done before the
    // first page of 20 rows is asked for.
    AccessListTab::doAfterWidgetShow();
    slotGoToPage(1, 20);
}

// Asks for one page under the current filter and shows it when the answer comes. Calls may
// overlap: each takes a number from pageAsked, and only the answer to the latest one reaches the
// table.
void CheckTimeWidget::slotGoToPage(int pageNum, int pageSize)
{
    // Raised to their minimum before anything uses them, as the callback also computes the row
    // numbers from these values.
    pageNum = qMax(pageNum, 1);
    pageSize = qMax(pageSize, 10);
    qDebug().nospace() << "CheckTimeWidget::slotGoToPage slotGoToPage req: pageNum " << pageNum << " pageSize "
                       << pageSize;
    TelvarGetAccessControlTimeRequestMessage request;
    request.setCMUID(ClientSession::getLoginServerUid());
    request.setQueryMode(accessconfig::kTimePage);
    request.setPageNum(pageNum);
    request.setPageSize(pageSize);
    request.setDeviceGroupIDList(filterOrgIds());
    request.setDeviceName(filterDeviceName());
    const int asked = pageAsked();
    m_read->setEnabled(false);
    DAXClientAccessControlManager::instance()->getAccessControlTime(
            request, this,
            [this, asked, pageNum, pageSize](int code, const TelvarGetAccessControlTimeResponseMessage &answer) {
                // An outdated answer leaves before touching m_read: the later request still holds
                // the button disabled, and its own answer enables it.
                if (!isLatestPage(asked))
                    return;
                m_read->setEnabled(true);
                if (!pageAnswered(asked, code))
                    return;
                QVector<ZNTableRow> rows;
                QVector<TranslatedCell> translated;
                int index = 0;
                for (const ST_MSGACDeviceTimeInfo &t : answer.get_timeInfoList()) {
                    ZNTableRow row;
                    ZNTableData id;
                    id.isKey = true;
                    // Device 12 with uid "ab" and daily error 3 gives "12|ab|3". sendTimeTask
                    // splits this at the bars and takes the parts by position, so both places must
                    // change together.
                    id.key = QStringLiteral("%1|%2|%3")
                                     .arg(t.get_deviceId())
                                     .arg(QString::fromStdString(t.get_deviceUid()))
                                     .arg(t.get_dailyError());
                    // Numbers run on across pages: with 20 rows a page, the first row of page 3 is
                    // 20 * 2 + 0 + 1 = 41.
                    id.text = QString::number(pageSize * (pageNum - 1) + index++ + 1);
                    row << id;
                    ZNTableData name;
                    // A device the session does not know leaves the name cell empty, but its row
                    // is still shown and can be ticked.
                    if (const TelvarDevice *d = SessionDevices::getDevicesByUid(t.get_deviceUid()))
                        name.text = QString::fromStdString(d->get_device_name());
                    ZNTableData org;
                    if (const TelvarGroup *g = SessionDevices::getOrgaInfoById(t.get_organisationId())) {
                        org.text = AppTranslationHelper::getStringAfterTranslation(g->get_group_name());
                        // Keeps the untranslated group name, because a later language change has
                        // to translate from the source and not from the text now shown.
                        translated.append({id.key, 2, QString::fromStdString(g->get_group_name())});
                    }
                    ZNTableData device;
                    device.text = t.get_deviceTime().empty() ? kDots : QString::fromStdString(t.get_deviceTime());
                    ZNTableData server;
                    server.text = QString::fromStdString(t.get_serverTime());
                    ZNTableData corrected;
                    corrected.text = t.get_lastCorrectTime().empty() ? kDots
                                                                      : QString::fromStdString(t.get_lastCorrectTime());
                    ZNTableData error;
                    error.text = t.get_dailyError() > 0 ? QString::number(t.get_dailyError()) : tr_("TK_NoWuCha");
                    // Only the text for "no error" depends on the language; a positive error is a
                    // plain number and needs no entry.
                    if (t.get_dailyError() <= 0)
                        translated.append({id.key, 6, QStringLiteral("TK_NoWuCha")});
                    row << name << org << device << server << corrected << error;
                    rows << row;
                }
                showPage(rows, answer.get_page_count(), answer.get_page_no(), pageSize, answer.get_total_count(),
                         translated);
            });
}

// Sends one clock task for all ticked rows, taking the controllers from the row keys. Nothing is
// sent when no row is ticked or no key can be read.
void CheckTimeWidget::sendTimeTask(int mode)
{
    const QStringList ids = m_table->getIdsSelected();
    if (ids.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(tr_("TK_NoSelectItem"), this, 2, 0);
        return;
    }
    std::vector<ST_MSGACTimeDevice> controllers;
    QStringList names;
    for (const QString &id : ids) {
        const QStringList parts = id.split(QLatin1Char('|'));
        if (parts.size() != 3)
            continue;
        ST_MSGACTimeDevice d;
        d.deviceId = parts.at(0).toInt();
        d.uid = parts.at(1).toStdString();
        d.dailyError = parts.at(2).toInt();
        controllers.push_back(d);
        const int row = m_table->getRowIndexByUUID(id);
        // The names serve the log entry only. A key whose row is not found adds no name, yet its
        // controller stays in the task.
        if (row >= 0)
            names << m_table->getTableData(row, 1).text;
    }
    if (controllers.empty())
        return;
    TelvarSetAccessControlTimeRequestMessage request;
    request.setCMUID(ClientSession::getLoginServerUid());
    request.setTimeMode(mode);
    request.setACTimeDeviceList(controllers);
    // Both buttons stay disabled until the answer, so this tab cannot start a second task
    // meanwhile. The callback enables them before it looks at the code, so a refusal does not
    // leave them locked.
    m_verify->setEnabled(false);
    m_adjust->setEnabled(false);
    DAXClientAccessControlManager::instance()->setAccessControlTime(
            request, this, [this, request, names, mode](int code, const TelvarSetAccessControlTimeResponseMessage &answer) {
                // The lambda holds its own copies of the request and the names, so an answer
                // arriving after sendTimeTask has returned still finds them.
                m_verify->setEnabled(true);
                m_adjust->setEnabled(true);
                if (code != 0) {
                    showFailure(code);
                    return;
                }
                progressDialog()->openUploadTask(accessupload::TaskClock, &request, &answer);
                // Logged only after an answer with code 0, so a refused task leaves no entry here.
                CuDAXClientLogManager::instance()->addLog(mode == accessconfig::kTimeSetAndAdjust
                                                                  ? LogKind::AdjustControllerTime
                                                                  : LogKind::CheckControllerTime,
                                                          names.join(QLatin1Char(',')),
                                                          QStringLiteral("TK_AccessControlSet"));
            });
}
