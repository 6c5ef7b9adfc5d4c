#include "thermal/healthrecordswidget.h"

#include "clientlib/config/appconfigrecords.h"
#include "thermal/healthbaseinfowidget.h"
#include "thermal/healthchartviewwidget.h"
#include "thermal/healthdynamicwidget.h"
#include "thermal/healthsearchwidget.h"

#include "common/zncalendarwidget.h"

#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/airecords.h"
#include "message/aimessages.h"
#include "util/wallclock.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtWidgets/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kPersonNode = 1002;
constexpr int kOtherNode = 1001;
constexpr int kPageSize = 100;
} // namespace

struct HealthRecordsWidget::Private
{
    int selectedNodeId = -99999;
    int selectedNodeType = kOtherNode;
    QTabWidget *tabs = nullptr;
    ZNTreeView *tree = nullptr;
    HealthBaseInfoWidget *baseInfo = nullptr;
    HealthDynamicWidget *dynamic = nullptr;
    HealthChartViewWidget *chart = nullptr;
    HealthSearchWidget *search = nullptr;
    QLineEdit *dateBox = nullptr;
    ZNCalendarWidget *calendar = nullptr;
    bool tabConnected = false;
    int generation = 0;
    bool loading = false;
    std::vector<TelvarPersonGroup> groups;
    std::vector<TelvarArchive> persons;
};

HealthRecordsWidget::HealthRecordsWidget(QWidget *parent) : BaseWidget(parent), d(new Private)
{
    setObjectName(QStringLiteral("HealthRecordsWidget"));
    resize(873, 581);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    d->tabs = new QTabWidget(this);
    d->tabs->setObjectName(QStringLiteral("tabWidget"));
    outer->addWidget(d->tabs);
    auto *manage = new QWidget(d->tabs);
    manage->setObjectName(QStringLiteral("tabManage"));
    auto *manageLayout = new QHBoxLayout(manage);
    d->tree = new ZNTreeView(manage);
    d->tree->setObjectName(QStringLiteral("treeViewPersonGroup"));
    d->tree->setMinimumWidth(220);
    d->tree->setMaximumWidth(320);
    manageLayout->addWidget(d->tree);
    auto *right = new QVBoxLayout;
    auto *top = new QHBoxLayout;
    d->baseInfo = new HealthBaseInfoWidget(manage);
    d->dynamic = new HealthDynamicWidget(manage);
    top->addWidget(d->baseInfo, 4);
    top->addSpacing(6);
    top->addWidget(d->dynamic, 2);
    right->addLayout(top, 1);
    d->chart = new HealthChartViewWidget(manage);
    d->chart->setMinimumHeight(280);
    right->addWidget(d->chart, 1);
    manageLayout->addLayout(right, 1);
    d->tabs->addTab(manage, QString());
    auto *searchTab = new QWidget(d->tabs);
    auto *searchLayout = new QVBoxLayout(searchTab);
    d->search = new HealthSearchWidget(searchTab);
    searchLayout->addWidget(d->search);
    d->tabs->addTab(searchTab, QString());
    d->calendar = new ZNCalendarWidget(manage);
    d->calendar->setObjectName(QStringLiteral("curveCalendar"));
    initForm();
}

HealthRecordsWidget::~HealthRecordsWidget() = default;

HealthBaseInfoWidget *HealthRecordsWidget::baseInfo() const { return d->baseInfo; }
HealthDynamicWidget *HealthRecordsWidget::dynamic() const { return d->dynamic; }
HealthChartViewWidget *HealthRecordsWidget::chart() const { return d->chart; }
HealthSearchWidget *HealthRecordsWidget::search() const { return d->search; }
ZNTreeView *HealthRecordsWidget::tree() const { return d->tree; }
QTabWidget *HealthRecordsWidget::tabs() const { return d->tabs; }
int HealthRecordsWidget::selectedNodeId() const { return d->selectedNodeId; }
int HealthRecordsWidget::selectedNodeType() const { return d->selectedNodeType; }
bool HealthRecordsWidget::isLoadingTree() const { return d->loading; }

void HealthRecordsWidget::initForm()
{
    d->tabs->setCurrentIndex(0);
    connect(d->tree, &ZNTreeView::signalNodeClicked, this, &HealthRecordsWidget::treeItemClicked);
    d->dateBox = new QLineEdit(this);
    d->dateBox->setObjectName(QStringLiteral("curveDateEdit"));
    d->dateBox->setReadOnly(true);
    d->dateBox->resize(240, 32);
    d->dateBox->hide();
    d->dateBox->installEventFilter(this);
    QAction *action = d->dateBox->addAction(QIcon(QStringLiteral(":/images/other_svg/calendar.svg")),
                                            QLineEdit::TrailingPosition);
    connect(action, &QAction::triggered, this, &HealthRecordsWidget::slot_showCurveZNCalendarWidget);
    d->calendar->setSelectMode(3);
    d->calendar->resize(400, 300);
    connect(d->calendar, &ZNCalendarWidget::signalDataTimeChanged, this, &HealthRecordsWidget::slot_CurveCalendarChanged);
    d->dateBox->setText(WallClock::currentDate().toString(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd"))));
    connect(d->chart, &HealthChartViewWidget::sig_mouseMove, this, &HealthRecordsWidget::slot_mouseMove);
    retranslateUi();
}

void HealthRecordsWidget::retranslateUi()
{
    d->tabs->setTabText(0, AppLanguageTr::translate("TK_HealthManage"));
    d->tabs->setTabText(1, AppLanguageTr::translate("TK_HealthSearch"));
}

void HealthRecordsWidget::doAfterWidgetShow()
{
    if (AppConfigHelper::instance()->getOEMConfig().healthWeekPaging && d->tabs->currentIndex() == 0) {
        placeDateBox();
        d->dateBox->show();
        d->dateBox->raise();
    }
    initPersonGroup();
    if (!d->tabConnected) {
        d->tabConnected = true;
        connect(d->tabs, &QTabWidget::currentChanged, this, &HealthRecordsWidget::showTabChanged);
    }
}

void HealthRecordsWidget::resizeEvent(QResizeEvent *event)
{
    placeDateBox();
    BaseWidget::resizeEvent(event);
}

void HealthRecordsWidget::placeDateBox()
{
    d->dateBox->move(width() - d->dateBox->width() - 30, height() - d->chart->height() - 20);
}

bool HealthRecordsWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == d->dateBox && event->type() == QEvent::MouseButtonPress) {
        slot_showCurveZNCalendarWidget(true);
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

void HealthRecordsWidget::initPersonGroup()
{
    const int generation = ++d->generation;
    d->loading = true;
    d->tree->clearItemData();
    d->persons.clear();
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this,
            [this, generation](TelvarGetPersonGroupListResponseMessage &answer) {
                if (generation != d->generation)
                    return;
                d->groups = answer.get_person_groups();
                const std::vector<NODE> nodes = DAXClientPersonLibManager::instance()->setPersonGroups(d->groups);
                d->tree->appendItemData(nodes, true);
                d->search->refreshSearch();
                if (d->groups.empty()) {
                    d->loading = false;
                    Q_EMIT treeLoaded(0);
                    return;
                }
                fetchPersons(1, generation);
            },
            [this, generation](const ClientRequestError &) {
                if (generation != d->generation)
                    return;
                d->loading = false;
                Q_EMIT treeLoaded(0);
            });
}

void HealthRecordsWidget::fetchPersons(int pageNum, int generation)
{
    TelvarGetArchiveRequestMessage request;
    for (const TelvarPersonGroup &g : d->groups)
        request.list_group_id.push_back(g.get_id());
    request.page_no = pageNum;
    request.page_size = kPageSize;
    request.with_faces = 0;
    request.with_access = 0;
    const auto finish = [this] {
        std::vector<NODE> nodes;
        DAXClientPersonLibManager::organizePersonNodes(nodes, d->persons, d->groups);
        d->tree->addNode(QVector<NODE>(nodes.begin(), nodes.end()));
        d->tree->expandThree();
        d->tree->setRootAsCurrentItem();
        d->loading = false;
        Q_EMIT treeLoaded(int(nodes.size()));
    };
    ClientRequest::send<TelvarGetArchiveResponseMessage>(
            request, this,
            [this, pageNum, generation, finish](TelvarGetArchiveResponseMessage &answer) {
                if (generation != d->generation)
                    return;
                for (const TelvarArchive &p : answer.get_archives())
                    d->persons.push_back(p);
                qDebug() << "HealthRecordsWidget::initPersonGroup() personList size " << d->persons.size();
                if (qint64(pageNum) * kPageSize < answer.get_total_count() && !answer.get_archives().empty())
                    fetchPersons(pageNum + 1, generation);
                else
                    finish();
            },
            [this, generation, finish](const ClientRequestError &) {
                if (generation == d->generation)
                    finish();
            });
}

void HealthRecordsWidget::treeItemClicked(const Node node)
{
    const int type = node.type == NodeTypePerson ? kPersonNode : kOtherNode;
    if (node.id == d->selectedNodeId && type == d->selectedNodeType)
        return;
    d->selectedNodeId = node.id;
    d->selectedNodeType = type;
    if (type == kPersonNode) {
        d->chart->queryPersonTemperature(node.id);
        d->baseInfo->queryHealthArchive(node.id);
        d->dynamic->queryOvertempDiagnosis(node.id);
    } else {
        d->chart->clearChart();
        d->baseInfo->clearShowData();
        d->dynamic->clearDiagnosis();
    }
}

void HealthRecordsWidget::showTabChanged(int index)
{
    if (index == 1) {
        d->dateBox->hide();
        d->search->refreshSearch();
    } else if (AppConfigHelper::instance()->getOEMConfig().healthWeekPaging) {
        placeDateBox();
        d->dateBox->show();
    }
}

void HealthRecordsWidget::slot_showCurveZNCalendarWidget(bool)
{
    const QPoint topLeft = mapToGlobal(QPoint(d->dateBox->x() + d->dateBox->width() - d->calendar->width(), d->dateBox->y()));
    d->calendar->move(topLeft);
    const QDate day = QDate::fromString(d->dateBox->text(), DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd")));
    d->calendar->showWithTimes(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
}

void HealthRecordsWidget::slot_CurveCalendarChanged(QDateTime start, QDateTime end)
{
    if (end.date().day() != WallClock::currentDate().day())
        end = QDateTime(start.date(), QTime(23, 59, 59));
    if (end.date() > start.date()) {
        end = QDateTime(start.date(), QTime(23, 59, 59));
        setTips(AppLanguageTr::translate("TK_TimeInterval(1 day)"), 2);
    }
    d->dateBox->setText(start.date().toString(DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd"))));
    start.setTime(QTime(23, 59, 59));
    d->chart->setCurveEndTime(start.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // Only a person has a trend: a group shows its empty days.
    if (d->selectedNodeType == kPersonNode)
        d->chart->queryPersonTemperature(d->selectedNodeId);
    else
        d->chart->clearChart();
    d->calendar->hide();
}

void HealthRecordsWidget::slot_mouseMove(int direction)
{
    if (!AppConfigHelper::instance()->getOEMConfig().healthWeekPaging)
        return;
    const QDate day = QDate::fromString(d->dateBox->text(), DateTimeFormat::chosen(QStringLiteral("yyyy-MM-dd")));
    if (direction == 1) {
        const QDateTime next = day < WallClock::currentDate().addDays(-7) ? QDateTime(day.addDays(7), QTime(23, 59, 59))
                                                                      : WallClock::currentDateTime();
        slot_CurveCalendarChanged(next, next);
    } else if (direction == 2) {
        const QDateTime previous(day.addDays(-7), QTime(0, 0));
        slot_CurveCalendarChanged(previous, previous);
    }
}
