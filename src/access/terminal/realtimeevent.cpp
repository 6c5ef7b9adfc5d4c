#include "access/terminal/realtimeevent.h"
#include "access/accessforms.h"

#include "access/terminal/personinfodlg.h"
#include "access/terminal/terminalrows.h"

#include "clientlib/access/daxclientaccessterminalmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/device/devicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntablemodel.h"
#include "clientlib/widgets/zntableview.h"
#include "dm/accessterminalrecords.h"
#include "message/alarmmessages.h"

#include <QtCore/QDebug>
#include <QtGui/QImage>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace {

bool loads(const QString &path)
{
    return ImageFile::fits(path);
}

} // namespace

RealTimeEvent::RealTimeEvent(QWidget *parent)
    : BaseWidget(parent), m_events(new std::deque<TelvarCompareNotifyMessage>)
{
    setObjectName(QStringLiteral("RealTimeEvent"));
    auto *layout = named(new QHBoxLayout(this), "horizontalLayout_2");
    m_tree = named(new DeviceWidget(this), "treeView");
    m_tree->setPlayActions(false);
    m_tree->setShowDevicesType(20);
    auto *right = named(new QWidget(this), "widget_2");
    layout->addWidget(m_tree, 1);
    layout->addWidget(right, 5);
    auto *column = named(new QVBoxLayout(right), "verticalLayout");
    auto *top = named(new QHBoxLayout, "horizontalLayout");
    m_stop = named(new QCheckBox(right), "checkBox");
    top->addStretch();
    top->addWidget(m_stop);
    column->addLayout(top);
    m_table = named(new ZNTableView(right), "widgetTabView");
    column->addWidget(m_table, 1);
    connect(m_table, &ZNTableView::signalOperatorButtonClicked, this, &RealTimeEvent::slotOperatorButtonClicked);
    m_table->initTableView(terminalrows::eventColumns(), true, ZNOperatorView, true);
    // From construction on, whether the tab is shown or not.
    connect(DAXClientAccessTerminalManager::instance(),
            &DAXClientAccessTerminalManager::signalEntranceGuardCompareNotifyReceived, this,
            &RealTimeEvent::slot_CompareNotifyReceived);
    retranslateUi();
}

RealTimeEvent::~RealTimeEvent()
{
    delete m_events;
}

int RealTimeEvent::eventCount() const
{
    return int(m_events->size());
}

void RealTimeEvent::retranslateUi()
{
    m_stop->setText(AppLanguageTr::translate("TK_StopRefresh"));
    m_table->updateTableHeader(terminalrows::eventColumns(), false);
    ZNTableModel *model = m_table->tableModel();
    for (const TelvarCompareNotifyMessage &event : *m_events) {
        const int row = model->rowOfKey(terminalrows::eventKey(event));
        if (row >= 0)
            terminalrows::retranslatePunchType(model, row, terminalrows::kEventTypeColumn,
                                               event.get_snap_target().get_attr6());
    }
}

void RealTimeEvent::slot_CompareNotifyReceived(const TelvarCompareNotifyMessageList &events)
{
    for (const TelvarCompareNotifyMessage &event : events)
        addEventRow(event);
}

void RealTimeEvent::addEventRow(const TelvarCompareNotifyMessage &event)
{
    if (m_stop->isChecked())
        return;
    if (int(m_events->size()) >= kMaxEvents)
        m_events->pop_front();
    m_events->push_back(event);
    m_table->pushDatas({terminalrows::eventRow(m_counter++, event)}, kMaxEvents);
}

void RealTimeEvent::slotOperatorButtonClicked(ZNOperatorType type, QString key)
{
    if (type != ZNOperatorView)
        return;
    for (const TelvarCompareNotifyMessage &event : *m_events) {
        if (terminalrows::eventKey(event) == key) {
            const TelvarCompareNotifyMessage copy = event;
            if (copy.get_snap_target().get_attr6() == punchtype::FaceSuccess)
                showDetail(copy);
            else
                showDialog(copy, QString(), QString());
            return;
        }
    }
}

// Each request keeps its own two paths, so a download that ends after a
// later one was asked shows its own pictures; one picture missing on the
// server still shows the other.
void RealTimeEvent::showDetail(const TelvarCompareNotifyMessage &event)
{
    const QString registeredRemote = event.get_list_archive().empty()
            ? QString()
            : QString::fromStdString(event.get_list_archive().front().get_archive_image_url());
    const QString snapshotRemote = QString::fromStdString(event.get_snap_target().get_snap_url());
    if (registeredRemote.isEmpty() && snapshotRemote.isEmpty()) {
        setTips(AppLanguageTr::translate("TK_DownloadFailed"), 2);
        return;
    }
    const QString registered =
            registeredRemote.isEmpty() ? QString() : terminalrows::localPicture(registeredRemote);
    const QString snapshot =
            snapshotRemote.isEmpty() ? QString() : terminalrows::localPicture(snapshotRemote);
    FileTask task;
    if (!registered.isEmpty() && !loads(registered))
        task.files << FileTask::File{registered, registeredRemote};
    if (!snapshot.isEmpty() && !loads(snapshot))
        task.files << FileTask::File{snapshot, snapshotRemote};
    if (task.files.isEmpty())
        return showDialog(event, registered, snapshot);
    auto shown = [this, event, registered, snapshot] { showDialog(event, registered, snapshot); };
    FileRequest::download(task, this, shown, [shown](const FileRequestError &error) {
        qDebug() << " RealTimeEvent::download  fail" << error.code();
        shown();
    });
}

void RealTimeEvent::showDialog(const TelvarCompareNotifyMessage &event, const QString &registered,
                               const QString &snapshot)
{
    if (!m_dialog)
        m_dialog = new PersonInfoDlg(this);
    m_dialog->setInfo(event, registered, snapshot);
    m_dialog->showZNDialog();
    Q_EMIT detailShown();
}

#include "moc_realtimeevent.cpp"

using accessform::named;
