#include "thermal/healthsearchwidget.h"

#include "clientlib/widgets/treenode.h"
#include "thermal/healthsearchmoreinfodlg.h"
#include "thermal/models/healthrows.h"
#include "thermal/writeexcelthread.h"

#include "common/zncalendarwidget.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/thermal/daxclienthealthrecords.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntableview.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/airecords.h"
#include "message/thermalmessages.h"
#include "util/wallclock.h"

#include <QtCore/QDebug>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace {
constexpr char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
} // namespace

struct HealthSearchWidget::Private
{
    QLabel *labelName = nullptr;
    QLineEdit *name = nullptr;
    QLabel *labelLib = nullptr;
    ZNComboBoxWithTree *group = nullptr;
    ZNTreeView *groupTree = nullptr;
    QLabel *labelNum = nullptr;
    QLineEdit *number = nullptr;
    QLabel *labelTime = nullptr;
    QLineEdit *time = nullptr;
    QCheckBox *subOrg = nullptr;
    QPushButton *search = nullptr;
    QPushButton *exportButton = nullptr;
    ZNTableView *table = nullptr;
    ZNPageToolView *pageTool = nullptr;
    ZNCalendarWidget *calendar = nullptr;
    HealthSearchMoreInfoDlg *dialog = nullptr;
    bool showSubOrg = false;
    ClientRequest::Ticket searching = 0;

    // The export under way: its conditions, page size, path and records.
    bool exporting = false;
    TelvarGetHealthArchiveRequestMessage exportQuery;
    QString exportPath;
    std::vector<PersonHealthArchive> exported;
    WriteExcelThread *writer = nullptr;
};

HealthSearchWidget::HealthSearchWidget(QWidget *parent) : BaseWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("HealthSearchWidget"));
    resize(1088, 380);
    auto *outer = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    const auto label = [this, row](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        row->addWidget(l);
        return l;
    };
    const auto edit = [this, row](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        row->addWidget(e);
        return e;
    };
    d->labelName = label("labelName");
    d->name = edit("lineEditName");
    d->name->setMaximumWidth(150);
    d->labelLib = label("labelLib");
    d->group = new ZNComboBoxWithTree(this);
    d->group->setObjectName(QStringLiteral("comboBoxPersonGroup"));
    d->group->setMinimumWidth(200);
    d->group->setMaximumWidth(250);
    row->addWidget(d->group, 1);
    d->labelNum = label("labelNum");
    d->number = edit("lineEditNum");
    row->addSpacing(40);
    d->labelTime = label("labelTime");
    d->time = edit("lineEdit");
    d->time->setMinimumWidth(360);
    row->addStretch(1);
    d->subOrg = new QCheckBox(this);
    d->subOrg->setObjectName(QStringLiteral("checkBoxShowSubOrg"));
    row->addWidget(d->subOrg);
    d->search = new QPushButton(this);
    d->search->setObjectName(QStringLiteral("pushButtonSearch"));
    d->search->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/autoSearch_16.png")));
    d->exportButton = new QPushButton(this);
    d->exportButton->setObjectName(QStringLiteral("pushButtonExport"));
    d->exportButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    for (QPushButton *b : {d->search, d->exportButton}) {
        b->setMinimumWidth(80);
        row->addWidget(b);
    }
    outer->addLayout(row);
    d->table = new ZNTableView(this);
    d->table->setObjectName(QStringLiteral("widgetHealthArchiveTable"));
    outer->addWidget(d->table, 1);
    d->pageTool = new ZNPageToolView(this);
    d->pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    outer->addWidget(d->pageTool);
    initForm();
}

HealthSearchWidget::~HealthSearchWidget()
{
    if (d->writer) {
        d->writer->wait();
        delete d->writer;
    }
}

HealthSearchMoreInfoDlg *HealthSearchWidget::moreInfoDialog() const
{
    return d->dialog;
}

bool HealthSearchWidget::isExporting() const
{
    return d->exporting;
}

void HealthSearchWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(d->exportButton, 4);
    AppStyleHelper::updateWidgetStyle(d->search, 4);
    connect(d->search, &QPushButton::clicked, this, &HealthSearchWidget::on_pushButtonSearch_clicked);
    connect(d->exportButton, &QPushButton::clicked, this, &HealthSearchWidget::on_pushButtonExport_clicked);
    connect(d->table, &ZNTableView::signalOperatorButtonClicked, this, &HealthSearchWidget::slotOperatorButtonClicked);
    d->time->installEventFilter(this);
    QAction *calendarAction = d->time->addAction(QIcon(QStringLiteral(":/images/other_svg/calendar.svg")),
                                                 QLineEdit::TrailingPosition);
    connect(calendarAction, &QAction::triggered, this, &HealthSearchWidget::showZNCalendarWidget);
    // The calendar plug-in is not there: the program's own picker stands in.
    d->calendar = new ZNCalendarWidget(this);
    d->calendar->setObjectName(QStringLiteral("searchCalendar"));
    connect(d->calendar, &ZNCalendarWidget::signalDataTimeChanged, this, &HealthSearchWidget::slotDataTimeChanged);
    const QDateTime now = WallClock::currentDateTime();
    slotDataTimeChanged(QDateTime(now.date().addDays(-1), QTime(0, 0)), now);
    connect(d->subOrg, &QCheckBox::stateChanged, this, &HealthSearchWidget::slotCheckBoxShowSubOrgChanged);
    d->dialog = new HealthSearchMoreInfoDlg(this);
    retranslateUi();
}

void HealthSearchWidget::retranslateUi()
{
    d->search->setText(AppLanguageTr::translate("TK_Search"));
    d->exportButton->setText(AppLanguageTr::translate("TK_Export"));
    d->labelName->setText(AppLanguageTr::translate("TK_Name"));
    d->labelLib->setText(AppLanguageTr::translate("TK_FaceLib"));
    d->labelNum->setText(AppLanguageTr::translate("TK_IDcard"));
    d->subOrg->setText(AppLanguageTr::translate("TK_ShowSubOrg"));
    d->name->setPlaceholderText(QString());
    d->number->setPlaceholderText(QString());
    const auto col = [](const char *key, double share, int kind) {
        return ZNTableColumn{AppLanguageTr::translate(key), share, kind};
    };
    d->table->initTableView({col("TK_Id", 0, 1), col("TK_Name", 0.1, 4), col("TK_Class", 0.1, 4),
                             col("TK_Number", 0.1, 4), col("TK_BodyTemperature", 0.08, 4),
                             col("TK_TemperatureMeasurementTime", 0.12, 4), col("TK_Height", 0.07, 4),
                             col("TK_Weight", 0.07, 4), col("TK_Sight", 0.07, 4), col("TK_ImportantIllness", 0.1, 1),
                             col("TK_FamilyIllness", 0.1, 4), col("TK_More", 0.09, 4)},
                            true, ZNOperatorConfig, true);
    d->table->setOperatorText(ZNOperatorConfig, QStringLiteral("TK_More"));
    updatePersonGroupCombo();
    d->labelTime->setText(AppLanguageTr::translate("TK_TemperatureMeasurementTime"));
}

void HealthSearchWidget::updatePersonGroupCombo()
{
    d->group->clear();
    const std::vector<TelvarPersonGroup> groups = DAXClientPersonLibManager::instance()->getPersonGroupList();
    if (groups.empty())
        return;
    const std::vector<NODE> nodes = DAXClientPersonLibManager::instance()->setPersonGroups(groups);
    if (d->groupTree)
        d->groupTree->deleteLater();
    d->groupTree = new ZNTreeView;
    d->group->setTreeView(d->groupTree);
    d->group->setMaxVisibleItems(25);
    d->groupTree->clearItemData();
    d->groupTree->appendItemData(nodes, true);
    d->groupTree->expandThree();
    d->groupTree->setRootAsCurrentItem();
    d->group->showTreeCurrent();
}

bool HealthSearchWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->time && event->type() == QEvent::MouseButtonPress) {
        showZNCalendarWidget(true);
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

void HealthSearchWidget::slotDataTimeChanged(QDateTime startTime, QDateTime stopTime)
{
    const QString format = DateTimeFormat::chosen(QLatin1String(kTimeFormat));
    d->time->setText(startTime.toString(format) + QLatin1Char('~') + stopTime.toString(format));
}

void HealthSearchWidget::showZNCalendarWidget(bool)
{
    const QString format = DateTimeFormat::chosen(QLatin1String(kTimeFormat));
    const QStringList parts = d->time->text().split(QLatin1Char('~'));
    QDateTime start = WallClock::currentDateTime().addDays(-1);
    QDateTime end = WallClock::currentDateTime();
    if (parts.size() == 2) {
        start = QDateTime::fromString(parts.at(0), format);
        end = QDateTime::fromString(parts.at(1), format);
    }
    d->calendar->move(mapToGlobal(QPoint(d->time->x(), d->time->y() + d->time->height() + 15)));
    d->calendar->showWithTimes(start, end);
}

void HealthSearchWidget::slotCheckBoxShowSubOrgChanged(int state)
{
    d->showSubOrg = state != 0;
    slotGoToPage(1, d->pageTool->getCurPageSize());
}

void HealthSearchWidget::refreshSearch()
{
    updatePersonGroupCombo();
    slotGoToPage(1, d->pageTool->getCurPageSize());
}

void HealthSearchWidget::on_pushButtonSearch_clicked()
{
    for (QLineEdit *e : {d->name, d->number}) {
        if (!e->text().isEmpty() && e->text().size() > 20) {
            e->clear();
            e->setPlaceholderText(AppLanguageTr::translate("TK_StringLengthRand") + QStringLiteral(" 1-20"));
            return;
        }
    }
    slotGoToPage(1, d->pageTool->getCurPageSize());
}

TelvarGetHealthArchiveRequestMessage HealthSearchWidget::buildQuery(int pageNum, int pageSize) const
{
    TelvarGetHealthArchiveRequestMessage request;
    NODE current;
    const int group = d->groupTree && d->groupTree->getCurrentItemData(current) && current.id > 0 ? current.id : 1;
    request.setListPAGroupID({group});
    request.pageNum = pageNum;
    request.pageSize = pageSize;
    request.queryFlag = 1;
    request.showSubOrg = d->showSubOrg;
    request.userId = ClientSession::getCurUserId();
    const QStringList parts = d->time->text().split(QLatin1Char('~'));
    if (parts.size() == 2) {
        const QString format = DateTimeFormat::chosen(QLatin1String(kTimeFormat));
        request.setSearchTime(QDateTime::fromString(parts.at(0), format).toString(QLatin1String(kTimeFormat)).toStdString());
        request.setSearchTimeEnd(QDateTime::fromString(parts.at(1), format).toString(QLatin1String(kTimeFormat)).toStdString());
    }
    if (!d->name->text().isEmpty())
        request.setName(d->name->text().toStdString());
    if (!d->number->text().isEmpty())
        request.setCertificateNo(d->number->text().toStdString());
    return request;
}

void HealthSearchWidget::slotGoToPage(int pageNum, int pageSize)
{
    pageNum = std::max(pageNum, 1);
    pageSize = std::max(pageSize, 10);
    qDebug() << "HealthSearchWidget::slotGoToPage req: pageNum " << pageNum << " pageSize " << pageSize;
    ClientRequest::cancel(d->searching);
    d->searching = ClientRequest::send<TelvarGetHealthArchiveResponseMessage>(
            buildQuery(pageNum, pageSize), this,
            [this](TelvarGetHealthArchiveResponseMessage &answer) {
                d->searching = 0;
                DAXClientHealthRecords::instance()->keepPageInfo(answer);
                if (answer.get_archiveList().empty())
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DataError"), this, 2, 0);
                d->table->updateDatas(health::searchRows(answer.get_archiveList(),
                                                         DAXClientPersonLibManager::instance()->getPersonGroupList()));
                updatePageTool();
                if (!answer.get_archiveList().empty())
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SearchFinished"), this, 1, 0);
                Q_EMIT searchFinished(true);
            },
            [this](const ClientRequestError &error) {
                d->searching = 0;
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2, 0);
                Q_EMIT searchFinished(false);
            });
}

void HealthSearchWidget::updatePageTool()
{
    DAXClientHealthRecords *m = DAXClientHealthRecords::instance();
    disconnect(d->pageTool, &ZNPageToolView::signalGoToPage, this, &HealthSearchWidget::slotGoToPage);
    d->pageTool->setPageInfo(m->pageCount(), m->pageNum(), m->pageSize(), m->totalCount());
    connect(d->pageTool, &ZNPageToolView::signalGoToPage, this, &HealthSearchWidget::slotGoToPage);
}

void HealthSearchWidget::slotOperatorButtonClicked(ZNOperatorType operatorType, QString dataId)
{
    if (operatorType == ZNOperatorConfig && d->dialog)
        d->dialog->showMoreInfo(dataId.toInt());
    else
        qDebug() << "HealthSearchWidget slotOperatorButtonClicked() unknow operator type";
}

void HealthSearchWidget::on_pushButtonExport_clicked()
{
    if (d->exporting)
        return;
    const QString proposed = QStringLiteral("HealthExport_%1.xlsx")
                                     .arg(WallClock::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    const QString path = FileChooser::getSaveFileName(this, AppLanguageTr::translate("TK_SaveImportResult"), proposed,
                                                      QStringLiteral("Excel (*.xlsx)"));
    if (path.isEmpty())
        return;
    d->exporting = true;
    d->exportButton->setEnabled(false);
    d->exportPath = QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".xlsx") : path;
    d->exported.clear();
    // The conditions on screen now, not those of the last search.
    d->exportQuery = buildQuery(1, std::max(d->pageTool->getCurPageSize(), 10));
    exportPage(1);
}

void HealthSearchWidget::exportPage(int pageNum)
{
    TelvarGetHealthArchiveRequestMessage request = d->exportQuery;
    request.pageNum = pageNum;
    ClientRequest::send<TelvarGetHealthArchiveResponseMessage>(
            request, this,
            [this, pageNum](TelvarGetHealthArchiveResponseMessage &answer) {
                for (PersonHealthArchive &a : answer.archiveList)
                    d->exported.push_back(std::move(a));
                if (qint64(pageNum) * d->exportQuery.get_pageSize() < answer.get_totalCount()
                    && !answer.get_archiveList().empty()) {
                    exportPage(pageNum + 1);
                    return;
                }
                if (d->exported.empty()) {
                    d->exporting = false;
                    d->exportButton->setEnabled(true);
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DataError"), this, 2, 0);
                    Q_EMIT exportFinished(QString());
                    return;
                }
                writeWorkbook();
            },
            [this](const ClientRequestError &error) {
                d->exporting = false;
                d->exportButton->setEnabled(true);
                d->exported.clear();
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 2, 0);
                Q_EMIT exportFinished(QString());
            });
}

void HealthSearchWidget::writeWorkbook()
{
    ExcelDataList rows;
    health::appendExportRows(d->exported, DAXClientPersonLibManager::instance()->getPersonGroupList(), rows);
    d->exported.clear();
    const QString part = d->exportPath + QStringLiteral(".part.xlsx");
    d->writer = new WriteExcelThread(part, rows);
    connect(d->writer, &WriteExcelThread::exportFinished, this,
            [this, part] {
                d->writer->wait();
                const bool ok = d->writer->succeeded() && (!QFile::exists(d->exportPath) || QFile::remove(d->exportPath))
                                && QFile::rename(part, d->exportPath);
                delete d->writer;
                d->writer = nullptr;
                d->exporting = false;
                d->exportButton->setEnabled(true);
                if (!ok) {
                    QFile::remove(part);
                    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteFileOpenFaile"), this, 2, 0);
                    Q_EMIT exportFinished(QString());
                    return;
                }
                qDebug() << "HealthSearchWidget::on_pushButtonExport_clicked Export Path:"
                         << QFileInfo(d->exportPath).absoluteFilePath();
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ExportSuccess"), this, 1, 0);
                Q_EMIT exportFinished(d->exportPath);
            },
            Qt::QueuedConnection);
    d->writer->start();
}
