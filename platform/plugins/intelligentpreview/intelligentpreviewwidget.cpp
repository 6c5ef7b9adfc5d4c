#include "plugins/intelligentpreview/intelligentpreviewwidget.h"

#include "clientlib/ai/daxclientaitargetmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/core/savedpreviews.h"
#include "clientlib/core/clientsession.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/device/aidevicewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/formvideoplayer.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/zntreeview.h"
#include "dm/devicerecords.h"
#include "dm/devicetypetable.h"
#include "dm/pageids.h"
#include "message/platemessages.h"
#include "plugins/intelligentpreview/models/targetlistmodel.h"
#include "plugins/intelligentpreview/targetcarddelegate.h"
#include "plugins/intelligentpreview/targetscene.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>

#include <utility>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kMaxLogged = 128;

QString tk(const char *key)
{
    return AppLanguageTr::translate(QLatin1String(key));
}

// Server text cut before it reaches the log.
QString logged(const std::string &text)
{
    return QString::fromStdString(text).left(kMaxLogged).toHtmlEscaped();
}

} // namespace

IntelligentPreviewWidget::IntelligentPreviewWidget(QWidget *parent)
    : PreviewPluginPage(FunctionAIRecognition, parent)
{
    setObjectName(QStringLiteral("IntelligentPreviewWidget"));
    initForm();
}

IntelligentPreviewWidget::~IntelligentPreviewWidget() = default;

void IntelligentPreviewWidget::initForm()
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(6);

    const Column cameras = newColumn(QStringLiteral("widgetCameras"), 220, 300);
    QWidget *left = cameras.widget;
    QVBoxLayout *leftLayout = cameras.layout;
    m_tree = new AIDeviceWidget(left);
    leftLayout->addWidget(m_tree, 1);
    m_devConfig = new QPushButton(left);
    m_devConfig->setObjectName(QStringLiteral("pushButtonDevConfig"));
    leftLayout->addWidget(m_devConfig);
    row->addWidget(left);

    row->addWidget(centre(), 1);

    const Column targets = newColumn(QStringLiteral("widgetTargets"), 300, 360);
    QWidget *side = targets.widget;
    QVBoxLayout *sideLayout = targets.layout;
    auto *head = new QHBoxLayout;
    m_listTitle = new QLabel(side);
    m_listTitle->setObjectName(QStringLiteral("labelTargets"));
    m_kind = new QComboBox(side);
    m_kind->setObjectName(QStringLiteral("comboBoxKind"));
    m_kind->addItem(QString(), TargetListModel::kAllKinds);
    m_kind->addItem(QString(), TargetListModel::kPedestrian);
    m_kind->addItem(QString(), TargetListModel::kVehicle);
    head->addWidget(m_listTitle, 1);
    head->addWidget(m_kind);
    sideLayout->addLayout(head);
    m_targets = new TargetListModel(this);
    m_list = new QListView(side);
    m_list->setObjectName(QStringLiteral("listViewTargets"));
    m_list->setModel(m_targets);
    m_list->setItemDelegate(new TargetCardDelegate(m_list));
    // One size for every card: a new card is laid out without measuring the others.
    m_list->setUniformItemSizes(true);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    sideLayout->addWidget(m_list, 3);
    m_detailTitle = new QLabel(side);
    m_detailTitle->setObjectName(QStringLiteral("labelDetailTitle"));
    sideLayout->addWidget(m_detailTitle);
    m_scene = new TargetScene(side);
    m_scene->setObjectName(QStringLiteral("widgetScene"));
    m_scene->setMinimumHeight(170);
    sideLayout->addWidget(m_scene, 2);
    m_detail = new QLabel(side);
    m_detail->setObjectName(QStringLiteral("labelDetail"));
    m_detail->setTextFormat(Qt::PlainText);
    m_detail->setWordWrap(true);
    m_detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sideLayout->addWidget(m_detail, 1);
    row->addWidget(side);

    m_sceneContext = new QObject(this);
    m_addTimer = new QTimer(this);
    m_addTimer->setSingleShot(true);
    m_addTimer->setInterval(kAddIntervalMs);
    connect(m_addTimer, &QTimer::timeout, this, [this] {
        const QList<LiveTarget> arrived = std::exchange(m_arrived, {});
        m_targets->addTargets(arrived);
        Q_EMIT targetAdded(m_targets->keptCount());
    });

    streams()->attachTree(m_tree);
    connect(m_tree, &DeviceWidget::clickDevConfig, this, &IntelligentPreviewWidget::clickDevConfig);
    // The current node changes by a click and when the player selects a
    // window (its channel's node).
    connect(m_tree->treeView()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { m_devConfig->setEnabled(!currentDeviceUid().isEmpty()); });
    connect(m_tree->treeView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { m_devConfig->setEnabled(!currentDeviceUid().isEmpty()); });
    connect(m_devConfig, &QPushButton::clicked, this, &IntelligentPreviewWidget::openDeviceConfig);
    connect(m_kind, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
        m_targets->setKindFilter(m_kind->itemData(index).toInt());
    });
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { showDetail(current); });
    connect(m_targets, &QAbstractItemModel::modelReset, this, [this] { showDetail(QModelIndex()); });
    connect(DAXClientAITargetManager::instance(), &DAXClientAITargetManager::signalStructSnapNotifyReceived, this,
            &IntelligentPreviewWidget::takeTarget);

    // Configuring a camera is page 16's right.
    m_devConfig->setVisible(ClientSession::hasMenuPrivilege(FunctionDeviceConfig));
    m_devConfig->setEnabled(false);
    setSplit(4);
    retranslateUi();
}

QString IntelligentPreviewWidget::currentDeviceUid() const
{
    // The highlighted node (the player's selected window selects its
    // channel's), else the current one.
    ZNTreeView *tree = m_tree->treeView();
    NODE node;
    const QModelIndexList selected = tree->selectionModel()->selectedRows();
    if (!selected.isEmpty())
        node = selected.first().data(ZNTreeView::NodeRole).value<NODE>();
    else if (!tree->getCurrentItemData(node))
        return QString();
    // A channel, a camera or a recorder: the device of its first channel.
    for (int channelId : m_tree->channelsBelow(node.uid)) {
        const TelvarChannel *channel = SessionDevices::getChannelById(channelId);
        const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
        if (device)
            return QString::fromStdString(device->get_device_uid());
    }
    return QString();
}

void IntelligentPreviewWidget::openDeviceConfig()
{
    const QString uid = currentDeviceUid();
    if (uid.isEmpty() || !ClientSession::hasMenuPrivilege(FunctionDeviceConfig))
        return;
    ParamMap params;
    params.insert(QStringLiteral("deviceUid"), uid);
    Q_EMIT clickDevConfig(FunctionDeviceConfig, params);
}

void IntelligentPreviewWidget::retranslateUi()
{
    retranslateSplits();
    m_listTitle->setText(tk("TK_AIRecognitionTargets"));
    m_kind->setItemText(0, tk("TK_ALL"));
    m_kind->setItemText(1, tk("TK_Pedestrian"));
    m_kind->setItemText(2, tk("TK_Vehicle"));
    m_detailTitle->setText(tk("TK_DetailInfo"));
    m_devConfig->setText(tk("TK_DeviceConfig"));
    // The cards' texts follow the language.
    m_targets->retranslate();
    showDetail(m_list->currentIndex());
}

void IntelligentPreviewWidget::doAfterWidgetShow()
{
    if (m_released || m_shownOnce)
        return;
    m_shownOnce = true;
    // Asked now, so that the targets' analysis servers are known when they come.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
    if (!replaySaved(QStringLiteral("-4")))
        playFirstCameras();
}

void IntelligentPreviewWidget::playFirstCameras()
{
    // A first opening plays the first analysed cameras of the user, one a window.
    QVector<QPair<int, int>> cells;
    for (const TelvarDevice &device : SessionDevices::getCurUserDevices()) {
        if (device.get_iau_id() <= 0 || device.get_device_state() != 1
            || !DeviceTypeTable::has(device.get_device_type_id(), DeviceCap::Video))
            continue;
        std::vector<TelvarChannel> channels;
        SessionDevices::getChannelsByDeviceId(device.get_id(), channels);
        for (const TelvarChannel &c : channels) {
            if (cells.size() < split())
                cells.append(qMakePair(c.get_id(), cells.size() + 1));
        }
    }
    playCells(cells);
}

void IntelligentPreviewWidget::releaseResource()
{
    m_released = true;
    FileRequest::cancelAll(this);
    FileRequest::cancelAll(m_sceneContext);
    m_addTimer->stop();
    m_arrived.clear();
    streams()->release();
}


int IntelligentPreviewWidget::pendingPictures() const
{
    return FileRequest::pendingCount(this) + FileRequest::pendingCount(m_sceneContext) + m_arrived.size();
}

void IntelligentPreviewWidget::takeTarget(const TelvarSnapRetrieval &snap)
{
    if (m_released)
        return;
    const QString remote = QString::fromStdString(snap.get_card_url());
    // Server paths become cache paths only through the cache's path rule.
    const QString local = SnapCache::localPath(remote);
    if (local.isEmpty()) {
        qWarning().noquote() << "IntelligentPreviewWidget: a target's picture path leaves the cache, dropped:"
                             << logged(snap.get_card_url());
        return;
    }
    const long handle = snap.get_iau_uid().empty()
            ? 0
            : DAXClientAIAlarmManager::instance()->getIAUServerHandle(snap.get_iau_uid());
    if (handle <= 0) {
        qWarning().noquote() << "IntelligentPreviewWidget: a target of an unknown analysis server, dropped:"
                             << logged(snap.get_iau_uid());
        return;
    }
    auto ended = [this, snap, local](bool ok) {
        LiveTarget target;
        target.snap = snap;
        if (ok && ImageFile::tryLoad(local, target.card) && !target.card.isNull()) {
            target.cardPath = local;
            target.card = target.card.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        } else {
            target.pictureFailed = true;
            target.card = QImage(TargetListModel::placeholderPicture())
                                  .scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        m_arrived.append(target);
        if (!m_addTimer->isActive())
            m_addTimer->start();
    };
    FileRequest::download(FileTask::file(local, remote, int(handle)), this, [ended] { ended(true); },
                          [ended](const FileRequestError &) { ended(false); });
}

void IntelligentPreviewWidget::showDetail(const QModelIndex &index)
{
    FileRequest::cancelAll(m_sceneContext);
    const LiveTarget *target = index.isValid() ? m_targets->target(index.row()) : nullptr;
    if (!target) {
        m_scene->setScene(QImage(), QRect());
        m_detail->clear();
        return;
    }
    const TelvarSnapRetrieval snap = target->snap;
    QStringList lines{TargetListModel::kindText(snap.get_image_type())};
    lines << TargetListModel::attributeTexts(snap) << TargetListModel::cameraText(snap)
          << TargetListModel::timeText(snap);
    m_detail->setText(lines.join(QLatin1Char('\n')));
    // The card stands in until the scene has come.
    m_scene->setScene(target->card, QRect());
    const QString remote = QString::fromStdString(snap.get_scene_url());
    const QString local = SnapCache::localPath(remote);
    const long handle = snap.get_iau_uid().empty()
            ? 0
            : DAXClientAIAlarmManager::instance()->getIAUServerHandle(snap.get_iau_uid());
    if (local.isEmpty() || handle <= 0) {
        Q_EMIT sceneShown(false);
        return;
    }
    const QRect box(snap.get_target_x(), snap.get_target_y(), snap.get_target_width(), snap.get_target_height());
    FileRequest::download(
            FileTask::file(local, remote, int(handle)), m_sceneContext,
            [this, local, box] {
                QImage scene;
                const bool ok = ImageFile::tryLoad(local, scene) && !scene.isNull();
                if (ok)
                    m_scene->setScene(scene, box);
                Q_EMIT sceneShown(ok);
            },
            [this](const FileRequestError &) { Q_EMIT sceneShown(false); });
}
