#include "ai/recorder/ainvrlibtreeview.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "message/aiimportmessages.h"
#include "util/system.h"

#include <QtCore/QDebug>
#include <QtGui/QCursor>
#include <QtWidgets/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QMenu>

namespace {
const QString kIcon = QStringLiteral(":images/home/common/tree/tree_organization.png");

QString threeDigits(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0'));
}
} // namespace

AINVRLibTreeView::AINVRLibTreeView(QWidget *parent)
    : BaseWidget(parent), m_tree(new ZNTreeView(this)), m_addAction(new QAction(this)),
      m_delAction(new QAction(this)), m_editAction(new QAction(this))
{
    qRegisterMetaType<NvrLibNode>();
    setObjectName(QStringLiteral("AINVRLibTreeView"));
    resize(400, 300);
    m_tree->setObjectName(QStringLiteral("treeView"));
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    m_addAction->setObjectName(QStringLiteral("actionAddLib"));
    m_delAction->setObjectName(QStringLiteral("actionDeleteLib"));
    m_editAction->setObjectName(QStringLiteral("actionEditLib"));
    initForm();
    retranslateUi();
}

AINVRLibTreeView::~AINVRLibTreeView() = default;

void AINVRLibTreeView::initForm()
{
    connect(m_addAction, &QAction::triggered, this, &AINVRLibTreeView::slot_AddLib, Qt::UniqueConnection);
    connect(m_delAction, &QAction::triggered, this, &AINVRLibTreeView::slot_DelteLib, Qt::UniqueConnection);
    connect(m_editAction, &QAction::triggered, this, &AINVRLibTreeView::slot_EditLib, Qt::UniqueConnection);
    connect(m_tree, &ZNTreeView::signalNodeClicked, this, &AINVRLibTreeView::slot_treeItemClicked,
            Qt::UniqueConnection);
    connect(m_tree, &QWidget::customContextMenuRequested, this, &AINVRLibTreeView::slot_contextMenuEvent,
            Qt::UniqueConnection);
}

void AINVRLibTreeView::retranslateUi()
{
    m_addAction->setText(AppLanguageTr::translate("TK_AddLib"));
    m_delAction->setText(AppLanguageTr::translate("TK_DeleteLib"));
    m_editAction->setText(AppLanguageTr::translate("TK_EditLib"));
}

void AINVRLibTreeView::doAfterWidgetShow()
{
    // Built when first shown; afterwards the page rebuilds it when it needs
    // to, so showing the tab again keeps the operator's selection.
    if (m_nodes.isEmpty() && pendingRecorders() == 0)
        initLibTree();
}

bool AINVRLibTreeView::isListed(const TelvarDevice &device)
{
    const int state = device.get_device_state();
    return state != 0 && state != 3 && System::isHaveTheAIdetectType(device.get_ai_detect(), 1);
}

QList<NvrLibNode> AINVRLibTreeView::nodesOf(int position, int deviceId, const QString &recorderName,
                                            const QStringList &names, const QList<int> &ids)
{
    QList<NvrLibNode> nodes;
    NvrLibNode recorder;
    recorder.node.id = deviceId;
    recorder.node.icon = kIcon;
    recorder.node.uid = threeDigits(position);
    recorder.node.name = recorderName;
    recorder.node.type = NodeTypeRecorder;
    recorder.node.topLevel = true;
    recorder.libraryNames = names;
    recorder.libraryIds = ids;
    nodes.append(recorder);
    for (int i = 0; i < names.size() && i < ids.size(); ++i) {
        NvrLibNode library;
        library.node.id = deviceId;
        library.node.icon = kIcon;
        library.node.uid = recorder.node.uid + threeDigits(i + 1);
        library.node.name = names.at(i);
        library.node.type = NodeTypePersonGroup;
        library.libraryNames = QStringList{names.at(i)};
        library.libraryIds = QList<int>{ids.at(i)};
        nodes.append(library);
    }
    return nodes;
}

void AINVRLibTreeView::clearNotes()
{
    for (quint64 ticket : qAsConst(m_tickets))
        ClientRequest::cancel(ticket);
    m_tickets.clear();
    ++m_generation;
    m_tree->clearItemData();
    m_nodes.clear();
    m_recorderCount = 0;
}

int AINVRLibTreeView::initLibTree()
{
    clearNotes();
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, 12);
    const int generation = m_generation;
    int asked = 0;
    for (const TelvarDevice &device : devices) {
        if (!isListed(device))
            continue;
        ++asked;
        const int deviceId = device.get_id();
        // Recorder names are shown as plain text, whatever they hold.
        const QString name = QString::fromStdString(device.get_device_name().empty() ? device.get_device_ip()
                                                                                      : device.get_device_name());
        TelvarGetNvrLibGroupRequestMessage request;
        request.device_id = deviceId;
        m_tickets.append(ClientRequest::send<TelvarGetNvrLibGroupResponseMessage>(
                request, this,
                [this, generation, deviceId, name](TelvarGetNvrLibGroupResponseMessage &answer) {
                    if (generation != m_generation)
                        return;
                    QStringList names;
                    QList<int> ids;
                    for (const ST_MSGFaceDatabaseInfo &l : answer.get_libraries()) {
                        names << QString::fromStdString(l.get_lib_name());
                        ids << l.get_lib_id();
                    }
                    addRecorder(name, deviceId, names, ids);
                },
                [this, generation](const ClientRequestError &error) {
                    if (generation == m_generation)
                        Q_EMIT showWarningMessage(error.text());
                }));
    }
    return asked;
}

int AINVRLibTreeView::pendingRecorders() const
{
    return ClientRequest::pendingCount(this);
}

void AINVRLibTreeView::addRecorder(const QString &name, int deviceId, const QStringList &names, const QList<int> &ids)
{
    const QList<NvrLibNode> nodes = nodesOf(++m_recorderCount, deviceId, name, names, ids);
    QVector<NODE> plain;
    for (const NvrLibNode &n : nodes) {
        m_nodes.insert(n.node.uid, n);
        plain.append(n.node);
    }
    m_tree->appendItemData(plain, true);
    m_tree->expandThree();
    Q_EMIT recorderAdded(deviceId);
    // The first recorder to answer is selected, so the page shows persons
    // without a click.
    if (m_recorderCount == 1 && m_tree->setRootAsCurrentItem()) {
        m_current = nodes.first();
        Q_EMIT signalLibSelected(m_current);
    }
}

NvrLibNode AINVRLibTreeView::nodeOf(const QString &uid) const
{
    return m_nodes.value(uid);
}

void AINVRLibTreeView::slot_treeItemClicked(const NODE &node)
{
    const auto it = m_nodes.constFind(node.uid);
    if (it == m_nodes.constEnd())
        return;
    m_current = it.value();
    Q_EMIT signalLibSelected(m_current);
}

void AINVRLibTreeView::slot_AddLib()
{
    Q_EMIT signalAddLib(m_current);
}

void AINVRLibTreeView::slot_DelteLib()
{
    Q_EMIT signalDelLib(m_current);
}

void AINVRLibTreeView::slot_EditLib()
{
    Q_EMIT signalEditLib(m_current);
}

QList<QAction *> AINVRLibTreeView::menuActionsFor(const NvrLibNode &node) const
{
    if (!node.isValid() || node.isRecorder())
        return {};
    return {node.node.uid.size() > 3 ? m_editAction : m_addAction, m_delAction};
}

void AINVRLibTreeView::slot_contextMenuEvent(const QPoint &pos)
{
    NODE at;
    if (!m_tree->getNodeAt(pos, at))
        return;
    const auto it = m_nodes.constFind(at.uid);
    if (it == m_nodes.constEnd())
        return;
    m_current = it.value();
    const QList<QAction *> actions = menuActionsFor(m_current);
    if (actions.isEmpty())
        return;
    QMenu menu(this);
    menu.addActions(actions);
    menu.exec(QCursor::pos());
}
