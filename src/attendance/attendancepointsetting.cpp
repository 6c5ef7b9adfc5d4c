/*
 * Shows the attendance points in a table and lets the operator add, edit and delete them through a
 * point dialog and a confirm dialog. A refresh asks the manager for the points, keeps them in
 * m_points, reads the groups again and fills the table, whose row keys are channel uids. Those
 * uids lead a row action back: an edit finds its point in m_points, a delete carries them through
 * the confirm dialog into the request. No action patches the table itself; after a successful
 * change the points are read again and the device tree is updated.
 */
#include "attendance/attendancepointsetting.h"

#include "attendance/attendanceforms.h"
#include "attendance/attendancelogkinds.h"
#include "attendance/attendancepointsetdlg.h"
#include "clientlib/attendance/daxclientattendancemanager.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/core/cudaxclientlogmanager.h"
#include "clientlib/device/devicetreeview.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znmessageboxflowdownwidget.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/attendancerecords.h"
#include "dm/devicerecords.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <map>


namespace {
// Goes with the log entry of a deletion, the one entry this page adds itself.
const QString kModule = QStringLiteral("TK_AttendanceConfig");
}

// The widgets are made first and initForm is called last, because its first step, retranslateUi,
// already writes to the title, both buttons and the table.
AttendancePointSetting::AttendancePointSetting(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("AttendancePointSetting"));
    resize(672, 398);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 9, 0, 9);
    root->addLayout(attendanceform::titleRow(this, labelTitle));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    attendanceAdd = attendanceform::iconButton(this, "attendanceAdd", ":/images/home/common/common_16/add_16.png");
    attendanceDelete = attendanceform::iconButton(this, "attendanceDelete", ":/images/home/common/common_16/delete_16.png");
    buttons->addWidget(attendanceAdd);
    buttons->addWidget(attendanceDelete);
    root->addLayout(buttons);
    tableView = namedChild<ZNTableView>(this, "tableView");
    root->addWidget(tableView, 1);
    initForm();
}

AttendancePointSetting::~AttendancePointSetting() = default;

// A further call would keep the one confirm dialog but connect the buttons and the table again,
// and one click would then run its slot twice.
void AttendancePointSetting::initForm()
{
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(labelTitle, 7);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line")), 14);
    if (!m_confirm) {
        m_confirm = new ZNMessageDialog(this);
        m_confirm->hide();
        // One dialog serves every deletion. The uids wait in its user data, and nothing is sent
        // until it reports the confirmation.
        connect(m_confirm, &ZNMessageDialog::signalConfirmed, this,
                [this] { deletePoints(m_confirm->userData().toStringList()); });
    }
    connect(attendanceAdd, &QPushButton::clicked, this, &AttendancePointSetting::slot_addAttendancePiont);
    connect(tableView, &ZNTableView::signalOperatorButtonClicked, this,
            &AttendancePointSetting::slot_OperatorButtonClicked);
    connect(attendanceDelete, &QPushButton::clicked, this, &AttendancePointSetting::slot_DeleteFaceComp);
}

void AttendancePointSetting::retranslateUi()
{
    labelTitle->setText(AppLanguageTr::translate("TK_AttendancePoint"));
    attendanceAdd->setText(AppLanguageTr::translate("TK_Add"));
    attendanceDelete->setText(AppLanguageTr::translate("TK_Delete"));
    initTableHeader();
}

void AttendancePointSetting::initTableHeader()
{
    const auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    const QVector<ZNTableColumn> columns = {{tr("TK_Id"), 0.1, ZNCompareNumber},
                                            {tr("TK_VideoCamera"), 0.3, ZNCompareText},
                                            {tr("TK_AttendanceGroup"), 0.45, ZNCompareText},
                                            {tr("TK_EnableStatus"), 0.2, ZNCompareText},
                                            {tr("TK_Operation"), 0.1, ZNCompareText}};
    // The flags tell whether the table has been set up: initTableView passes edit and delete, so
    // the first call builds the table and a later one, after a language switch, only updates the
    // headers.
    if (tableView->operatorFlags())
        tableView->updateTableHeader(columns, false);
    else
        tableView->initTableView(columns, true, ZNOperatorEdit | ZNOperatorDelete, true);
}

// Qt also sends a show event when a minimised window is restored, so the points are read again
// then too.
void AttendancePointSetting::showEvent(QShowEvent *event)
{
    BaseWidget::showEvent(event);
    refreshAttendancePoints();
}

// Goes from the channel to its device and then to all channels of that device, since their number
// decides the name: a device with one channel gives its own name, one with four gives the name of
// the channel asked for.
QString AttendancePointSetting::getCameraName(const std::string &uid)
{
    TelvarChannel *channel = SessionDevices::getChannelByUid(attendanceform::utf8(uid));
    if (!channel)
        return QString();
    TelvarDevice *device = SessionDevices::getDevicesById(channel->get_device_id());
    if (!device)
        return QString();
    std::vector<TelvarChannel> channels;
    SessionDevices::getChannelsByDeviceId(device->get_id(), channels);
    return channels.size() == 1 ? attendanceform::utf8(device->get_device_name()) : attendanceform::utf8(channel->get_channel_name());
}

// Only 1 reads as disabled; 0 and every other value read as enabled.
QString AttendancePointSetting::getEnableStatusText(int state)
{
    return AppLanguageTr::translate(state == 1 ? "TK_StrategyDisabled" : "TK_StrategyEnabled");
}

// The points are read first and the groups second, and fill runs last because it needs both. A
// failed read of the points skips the groups.
void AttendancePointSetting::refreshAttendancePoints()
{
    // The loading widget is a child of the page, and fill deletes it. QPointer turns null if it is
    // already gone by then, and deleting null does nothing.
    QPointer<ZNLoaddingWidget> loading = new ZNLoaddingWidget(this);
    loading->start(0);
    const auto fill = [this, loading] {
        delete loading.data();
        // One row per channel, the last record of a uid winning.
        std::map<std::string, ST_MSGAttendanceMapDeviceStrategy> byUid;
        // With records B, A and B again the table gets row 1 for A and row 2 for B, with the
        // groups and state of the later record. The map sorts by uid, so the numbers follow the
        // uids and not the order of the answer; m_points keeps all three.
        for (const auto &p : m_points)
            byUid[p.get_dev_chn_uid()] = p;
        const std::vector<TelvarAttendanceGroup> groups = DAXClientAttendanceManager::instance()->getAttendanceGroupList();
        QVector<ZNTableRow> rows;
        int n = 0;
        for (const auto &entry : byUid) {
            const ST_MSGAttendanceMapDeviceStrategy &p = entry.second;
            // Four cells for five columns: the operation column gets no text from here. The uid is
            // the key of the first cell, and the slots below take it as the row's id.
            ZNTableRow row(4);
            row[0].isKey = true;
            row[0].text = QString::number(++n);
            row[0].key = attendanceform::utf8(p.get_dev_chn_uid());
            row[1].text = getCameraName(p.get_dev_chn_uid());
            QStringList names;
            // The names follow the order of the point's ids. An id without a matching group is
            // left out: ids 1, 7 and 2 show two names when there is no group 7.
            for (const int id : p.get_attendance_group_ids()) {
                const auto g = std::find_if(groups.begin(), groups.end(),
                                            [id](const TelvarAttendanceGroup &x) { return x.get_id() == id; });
                if (g != groups.end())
                    names << attendanceform::groupName(*g);
            }
            row[2].text = names.join(QStringLiteral(", "));
            row[3].text = getEnableStatusText(p.get_enable_state());
            rows.push_back(row);
        }
        tableView->cleanDatas();
        tableView->updateDatas(rows);
        // Also emitted after a failed read, with the table empty.
        Q_EMIT loaded();
    };
    TelvarGetAttendanceMapDeviceStrategyRequestMessage request;
    request.set_user_id(ClientSession::getCurUserId());
    DAXClientAttendanceManager::instance()->getAttendanceMapDeviceStrategy(
            request, this,
            [this, fill](TelvarGetAttendanceMapDeviceStrategyResponseMessage &answer) {
                m_points = answer.get_strategies();
                // The group names come from the session's groups, read again.
                DAXClientAttendanceManager::instance()->initAttendanceGroup(this, fill);
            },
            [this, fill](const ClientRequestError &error) {
                ZNMessageBoxFlowDownWidget::showMessage(error.text(), this, 1, 0);
                // Without this, fill would show the rows of the earlier read again, and usedUids
                // would go on naming their channels.
                m_points.clear();
                fill();
            });
}

// Reflects the last answered read, so it is empty before the first answer and after a failed one.
QStringList AttendancePointSetting::usedUids() const
{
    QStringList uids;
    for (const auto &p : m_points)
        uids << attendanceform::utf8(p.get_dev_chn_uid());
    return uids;
}

// The dialog is made at the first add or edit and then kept, so dialog() is null until then. The
// connects stand behind the early return so that each signal reaches its slot once.
void AttendancePointSetting::ensureDialog()
{
    if (m_dialog)
        return;
    m_dialog = new AttendancePointSetDlg(this);
    connect(m_dialog, &AttendancePointSetDlg::signal_newAttendancePointSuccess, this,
            &AttendancePointSetting::slot_newAttendancePointSuccess);
    connect(m_dialog, &AttendancePointSetDlg::signal_modifyAttendancePointSuccess, this,
            &AttendancePointSetting::slot_modifyAttendancePointSuccess);
}

void AttendancePointSetting::slot_addAttendancePiont(bool)
{
    ensureDialog();
    // Handed over at every opening, because the dialog is kept while the points may have been read
    // again since.
    m_dialog->setUsedChannelUids(usedUids());
    m_dialog->showDialog(0);
}

void AttendancePointSetting::slot_OperatorButtonClicked(ZNOperatorType type, QString id)
{
    if (type == ZNOperatorEdit) {
        ensureDialog();
        // The loop runs on after a match, so of several records with one uid the last is set, the
        // same one the table shows.
        for (const auto &p : m_points) {
            if (attendanceform::utf8(p.get_dev_chn_uid()) == id)
                m_dialog->setAttendancePoint(p);
        }
        m_dialog->setUsedChannelUids(usedUids());
        m_dialog->showDialog(1);
    } else if (type == ZNOperatorDelete) {
        askDelete({id});
    }
}

void AttendancePointSetting::slot_DeleteFaceComp(bool)
{
    const QStringList uids = tableView->getIdsSelected();
    if (uids.isEmpty()) {
        ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_SeleteDeviceToDelete"), this, 2, 0);
        return;
    }
    askDelete(uids);
}

// The uids travel as the dialog's user data and come back in the handler connected in initForm, so
// ticks changed in the meantime do not alter what is deleted.
void AttendancePointSetting::askDelete(const QStringList &uids)
{
    m_confirm->showDialog(AppLanguageTr::translate("TK_AttendanceLib"), AppLanguageTr::translate("TK_DevDeleteConfim"),
                          1, QVariant(uids));
}

void AttendancePointSetting::deletePoints(const QStringList &uids)
{
    if (uids.isEmpty())
        return;
    TelvarDelAttendanceMapDeviceStrategyRequestMessage request;
    QStringList names;
    // The names are looked up before the request goes out and captured by value, as the log entry
    // is written only after the points are deleted.
    for (const QString &uid : uids) {
        request.addDevChnUID(uid.toStdString());
        names << QString::fromUtf8(DeviceTreeView::getNameByChannelUID(uid));
    }
    DAXClientAttendanceManager::instance()->delAttendanceMapDeviceStrategy(
            request, this,
            [this, names](TelvarDelAttendanceMapDeviceStrategyResponseMessage &) {
                DeviceTreeView::instance()->updateDeviceTreeView(DeviceTreeView::kAttendancePoints);
                refreshAttendancePoints();
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeleteSuccess"), this, 1, 0);
                CuDAXClientLogManager::instance()->addLog(LogKind::DeleteAttendancePoint, names.join(QLatin1Char(',')),
                                                          kModule);
            },
            [this](const ClientRequestError &error) {
                ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_DeleteFailed") + error.text(), this,
                                                        2, 0);
            });
}

// The signal carries no point; the new row comes from the refresh, which replaces m_points as a
// whole.
void AttendancePointSetting::slot_newAttendancePointSuccess()
{
    refreshAttendancePoints();
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_AddSuccess"), this, 1, 0);
    DeviceTreeView::instance()->updateDeviceTreeView(DeviceTreeView::kAttendancePoints);
}

// Changed groups or a changed state reach the table through the refresh, as for a new point.
void AttendancePointSetting::slot_modifyAttendancePointSuccess()
{
    refreshAttendancePoints();
    ZNMessageBoxFlowDownWidget::showMessage(AppLanguageTr::translate("TK_ModifySuccess"), this, 1, 0);
    DeviceTreeView::instance()->updateDeviceTreeView(DeviceTreeView::kAttendancePoints);
}
