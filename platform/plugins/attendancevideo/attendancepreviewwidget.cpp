#include "plugins/attendancevideo/attendancepreviewwidget.h"

#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/devicetreeview.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/formvideoplayer.h"
#include "dm/devicerecords.h"
#include "dm/pageids.h"
#include "message/attendancemessages.h"
#include "plugins/attendancevideo/models/attendancepunchmodel.h"
#include "plugins/attendancevideo/punchcelldelegate.h"
#include "util/wallclock.h"

#include <QtCore/QDate>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QTextDocument>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kPointEnabled = 2;

enum PointRole
{
    ChannelUidRole = Qt::UserRole + 1,
    EnabledRole,
    GroupKeysRole,
};
enum GroupRole
{
    GroupNameRole = Qt::UserRole + 1,
    ScheduledRole,
    PunchedRole,
};

QString tk(const char *key)
{
    return AppLanguageTr::translate(QLatin1String(key));
}

// A group's name as stored; the default group's key is translated.
QString groupText(const QString &stored)
{
    return stored == QLatin1String("TK_DefaultGroup") ? tk("TK_DefaultGroup") : stored;
}

// Server text for a tooltip, shown as the text it is.
QString tipOf(const QString &text)
{
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace

AttendancePreviewWidget::AttendancePreviewWidget(QWidget *parent)
    : PreviewPluginPage(FunctionAttendancePreview, parent)
{
    setObjectName(QStringLiteral("AttendancePreviewWidget"));
    initForm();
}

AttendancePreviewWidget::~AttendancePreviewWidget() = default;

void AttendancePreviewWidget::initForm()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(6);

    // Wide enough for the lists' headers and names whole; longer texts
    // have their whole text as tool tips.
    const Column points = newColumn(QStringLiteral("widgetPoints"), 400, 460);
    QWidget *left = points.widget;
    QVBoxLayout *leftLayout = points.layout;
    m_pointsTitle = new QLabel(left);
    m_pointsTitle->setObjectName(QStringLiteral("labelPoints"));
    leftLayout->addWidget(m_pointsTitle);
    m_points = new QTreeWidget(left);
    m_points->setObjectName(QStringLiteral("treeWidgetPoints"));
    m_points->setColumnCount(3);
    m_points->setRootIsDecorated(false);
    m_points->setUniformRowHeights(true);
    m_points->header()->setStretchLastSection(false);
    m_points->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_points->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_points->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    m_points->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    leftLayout->addWidget(m_points, 3);
    m_devConfig = new QPushButton(left);
    m_devConfig->setObjectName(QStringLiteral("pushButtonDevConfig"));
    leftLayout->addWidget(m_devConfig);
    m_groupsTitle = new QLabel(left);
    m_groupsTitle->setObjectName(QStringLiteral("labelGroups"));
    leftLayout->addWidget(m_groupsTitle);
    m_groups = new QTreeWidget(left);
    m_groups->setObjectName(QStringLiteral("treeWidgetGroups"));
    m_groups->setColumnCount(2);
    m_groups->setRootIsDecorated(false);
    m_groups->setHeaderHidden(true);
    m_groups->header()->setStretchLastSection(false);
    m_groups->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_groups->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    leftLayout->addWidget(m_groups, 2);
    m_status = new QLabel(left);
    m_status->setObjectName(QStringLiteral("labelStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    m_status->hide();
    leftLayout->addWidget(m_status);
    row->addWidget(left);

    row->addWidget(centre());

    // Beside the points and the windows at their least, the page fits a
    // window 1280 wide (at 720 its last columns lay beyond the window's
    // edge); it takes a wider window's room first, up to its widest, the
    // live windows the rest.
    const Column punches = newColumn(QStringLiteral("widgetPunches"), 480, 820);
    QWidget *right = punches.widget;
    QVBoxLayout *rightLayout = punches.layout;
    m_punchesTitle = new QLabel(right);
    m_punchesTitle->setObjectName(QStringLiteral("labelPunches"));
    rightLayout->addWidget(m_punchesTitle);
    m_punches = new AttendancePunchModel(this);
    m_punchView = new QTableView(right);
    m_punchView->setObjectName(QStringLiteral("tableViewPunches"));
    m_punchView->setModel(m_punches);
    m_punchView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_punchView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_punchView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_punchView->setWordWrap(false);
    m_punchView->setItemDelegate(new PunchCellDelegate(m_punchView));
    m_punchView->verticalHeader()->hide();
    // One height for every row: a new row is laid out without measuring the others.
    m_punchView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_punchView->verticalHeader()->setDefaultSectionSize(24);
    // The names share what the time, standing and temperature leave; those
    // get fixed widths from their texts (retranslateUi), so that a new row
    // measures nothing.
    m_punchView->horizontalHeader()->setStretchLastSection(false);
    m_punchView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int c : {int(AttendancePunchModel::TimeColumn), int(AttendancePunchModel::StandingColumn),
                  int(AttendancePunchModel::TemperatureColumn)})
        m_punchView->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
    m_punchView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rightLayout->addWidget(m_punchView, 1);
    row->addWidget(right, 1);

    m_figuresTimer = new QTimer(this);
    m_figuresTimer->setSingleShot(true);
    m_figuresTimer->setInterval(kFiguresDelayMs);
    connect(m_figuresTimer, &QTimer::timeout, this, &AttendancePreviewWidget::askView);

    connect(m_points, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item, int) { playItem(item); });
    connect(m_points, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current, QTreeWidgetItem *) {
        m_devConfig->setEnabled(!deviceUidOf(current).isEmpty());
    });
    connect(m_devConfig, &QPushButton::clicked, this, &AttendancePreviewWidget::openDeviceConfig);
    connect(DAXClientAttendanceManager::instance(), &DAXClientAttendanceManager::signalAttendancePunchNotify, this,
            &AttendancePreviewWidget::takePunch);
    // The attendance points changed on the configuration page: read them again.
    connect(DeviceTreeView::instance(), &DeviceTreeView::deviceTreeViewUpdated, this, [this](int kind) {
        if (kind == DeviceTreeView::kAttendancePoints)
            askView();
    });

    // Configuring a camera is page 16's right.
    m_devConfig->setVisible(ClientSession::hasMenuPrivilege(FunctionDeviceConfig));
    m_devConfig->setEnabled(false);
    setSplit(4);
    retranslateUi();
}

void AttendancePreviewWidget::retranslateUi()
{
    retranslateSplits();
    m_pointsTitle->setText(tk("TK_AttendanceLivePoints"));
    m_groupsTitle->setText(tk("TK_AttendanceLiveToday"));
    m_punchesTitle->setText(tk("TK_AttendanceLivePunches"));
    m_devConfig->setText(tk("TK_DeviceConfig"));
    m_points->setHeaderLabels({tk("TK_ChannelName"), tk("TK_AttendanceGroup"), tk("TK_State")});
    retranslateLists();
    m_punches->retranslate();
    const QFontMetrics metrics(m_punchView->font());
    auto widthOf = [&metrics](const QStringList &texts) {
        int w = 0;
        for (const QString &t : texts)
            w = qMax(w, metrics.horizontalAdvance(t));
        return w + 18;
    };
    auto header = [this](int column) {
        return m_punches->headerData(column, Qt::Horizontal).toString();
    };
    m_punchView->setColumnWidth(AttendancePunchModel::TimeColumn,
                                widthOf({QStringLiteral("00:00:00"), header(AttendancePunchModel::TimeColumn)}));
    m_punchView->setColumnWidth(AttendancePunchModel::StandingColumn,
                                widthOf({AttendancePunchModel::standingText(1), AttendancePunchModel::standingText(3),
                                         AttendancePunchModel::standingText(4),
                                         header(AttendancePunchModel::StandingColumn)}));
    m_punchView->setColumnWidth(AttendancePunchModel::TemperatureColumn,
                                widthOf({AttendancePunchModel::temperatureText(36.5),
                                         header(AttendancePunchModel::TemperatureColumn)}));
}

void AttendancePreviewWidget::retranslateLists()
{
    for (int i = 0; i < m_points->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_points->topLevelItem(i);
        QStringList groups;
        for (const QString &g : item->data(0, GroupKeysRole).toStringList())
            groups << groupText(g);
        item->setText(1, groups.join(QStringLiteral(", ")));
        item->setToolTip(1, tipOf(item->text(1)));
        item->setText(2, tk(item->data(0, EnabledRole).toBool() ? "TK_AttendanceLiveOn" : "TK_AttendanceLiveOff"));
    }
    for (int i = 0; i < m_groups->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_groups->topLevelItem(i);
        item->setText(0, groupText(item->data(0, GroupNameRole).toString()));
        item->setToolTip(0, tipOf(item->text(0)));
        item->setText(1, tk("TK_AttendanceLiveCount")
                                 .arg(item->data(0, PunchedRole).toInt())
                                 .arg(item->data(0, ScheduledRole).toInt()));
    }
}

void AttendancePreviewWidget::doAfterWidgetShow()
{
    if (m_released || m_shownOnce)
        return;
    m_shownOnce = true;
    reload();
}

void AttendancePreviewWidget::reload()
{
    if (m_released)
        return;
    askView();
    askPunches();
}

QString AttendancePreviewWidget::today() const
{
    return WallClock::currentDateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

void AttendancePreviewWidget::askView()
{
    if (m_released)
        return;
    TelvarGetAttendanceLiveViewRequestMessage request;
    request.set_day(today().toStdString());
    DAXClientAttendanceManager::instance()->getAttendanceLiveView(
            request, this,
            [this](TelvarGetAttendanceLiveViewResponseMessage &answer) {
                m_status->hide();
                showView(answer);
                Q_EMIT viewLoaded(true);
            },
            [this](const ClientRequestError &error) {
                m_status->setText(tk("TK_AttendanceLiveLoadFailed").arg(error.text()));
                m_status->show();
                Q_EMIT viewLoaded(false);
            });
}

void AttendancePreviewWidget::askPunches()
{
    TelvarGetAttendanceLivePunchesRequestMessage request;
    request.set_day(today().toStdString());
    request.set_page_no(1);
    request.set_page_size(kPunchPageSize);
    DAXClientAttendanceManager::instance()->getAttendanceLivePunches(
            request, this,
            [this](TelvarGetAttendanceLivePunchesResponseMessage &answer) {
                m_punches->takePage(answer.get_punches());
                Q_EMIT punchesLoaded(true);
            },
            [this](const ClientRequestError &error) {
                m_status->setText(tk("TK_AttendanceLiveLoadFailed").arg(error.text()));
                m_status->show();
                Q_EMIT punchesLoaded(false);
            });
}

void AttendancePreviewWidget::showView(const TelvarGetAttendanceLiveViewResponseMessage &view)
{
    const QString current = m_points->currentItem() ? m_points->currentItem()->data(0, ChannelUidRole).toString()
                                                    : QString();
    m_points->clear();
    for (const ST_MSGAttendanceLivePoint &p : view.get_points()) {
        auto *item = new QTreeWidgetItem(m_points);
        const QString uid = QString::fromStdString(p.get_dev_chn_uid());
        QString name = QString::fromStdString(p.get_channel_name());
        if (name.isEmpty())
            name = uid;
        item->setText(0, name);
        item->setToolTip(0, tipOf(name));
        item->setData(0, ChannelUidRole, uid);
        item->setData(0, EnabledRole, p.get_enable_state() == kPointEnabled);
        QStringList groups;
        for (const std::string &g : p.get_attendance_group_names())
            groups << QString::fromStdString(g);
        item->setData(0, GroupKeysRole, groups);
        if (p.get_enable_state() != kPointEnabled)
            item->setForeground(0, QColor(140, 140, 140));
        if (uid == current)
            m_points->setCurrentItem(item);
    }
    m_groups->clear();
    for (const ST_MSGAttendanceLiveGroup &g : view.get_groups()) {
        auto *item = new QTreeWidgetItem(m_groups);
        item->setData(0, GroupNameRole, QString::fromStdString(g.get_attendance_group_name()));
        item->setData(0, ScheduledRole, g.get_scheduled());
        item->setData(0, PunchedRole, g.get_punched());
    }
    // The punches' texts stay as they are: only the lists are new.
    retranslateLists();
    m_devConfig->setEnabled(!deviceUidOf(m_points->currentItem()).isEmpty());
    if (!m_viewArrived) {
        m_viewArrived = true;
        if (!replaySaved(QStringLiteral("-6")))
            playPoints();
    }
}

void AttendancePreviewWidget::playPoints()
{
    // A first opening plays the enabled points' cameras, one a window.
    QVector<QPair<int, int>> cells;
    for (int i = 0; i < m_points->topLevelItemCount() && cells.size() < split(); ++i) {
        QTreeWidgetItem *item = m_points->topLevelItem(i);
        if (!item->data(0, EnabledRole).toBool())
            continue;
        if (const TelvarChannel *channel = SessionDevices::getChannelByUid(item->data(0, ChannelUidRole).toString()))
            cells.append(qMakePair(channel->get_id(), cells.size() + 1));
    }
    playCells(cells);
}

void AttendancePreviewWidget::playItem(QTreeWidgetItem *item)
{
    if (!item || m_released)
        return;
    const TelvarChannel *channel = SessionDevices::getChannelByUid(item->data(0, ChannelUidRole).toString());
    // In the selected window, whatever it plays now.
    if (channel)
        Q_EMIT player()->playWndVideo(player()->getSelectedWndId(), channel->get_id(), PlayType_Live, QString(),
                                      QString(), QString(), 1);
}

QString AttendancePreviewWidget::deviceUidOf(QTreeWidgetItem *item) const
{
    if (!item)
        return QString();
    const TelvarChannel *channel = SessionDevices::getChannelByUid(item->data(0, ChannelUidRole).toString());
    const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
    return device ? QString::fromStdString(device->get_device_uid()) : QString();
}

void AttendancePreviewWidget::openDeviceConfig()
{
    const QString uid = deviceUidOf(m_points->currentItem());
    if (uid.isEmpty() || !ClientSession::hasMenuPrivilege(FunctionDeviceConfig))
        return;
    ParamMap params;
    params.insert(QStringLiteral("deviceUid"), uid);
    Q_EMIT clickDevConfig(FunctionDeviceConfig, params);
}

void AttendancePreviewWidget::takePunch(const ST_MSGAttendanceLivePunch &punch)
{
    if (m_released || !m_shownOnce)
        return;
    // Only today's punches at the points shown.
    if (QString::fromStdString(punch.get_time()).left(10) != today())
        return;
    if (m_punches->addPunch(punch))
        Q_EMIT punchAdded(m_punches->rowCount());
    // The group figures follow, read again at most every few seconds.
    if (!m_figuresTimer->isActive())
        m_figuresTimer->start();
}

void AttendancePreviewWidget::releaseResource()
{
    m_released = true;
    m_figuresTimer->stop();
    disconnect(DAXClientAttendanceManager::instance(), nullptr, this, nullptr);
    disconnect(DeviceTreeView::instance(), nullptr, this, nullptr);
    streams()->release();
}


int AttendancePreviewWidget::pendingRequests() const
{
    return ClientRequest::pendingCount(this);
}
