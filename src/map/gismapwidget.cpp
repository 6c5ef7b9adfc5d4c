#include "map/gismapwidget.h"

#include "clientlib/alarm/daxclientalarmmanager.h"
#include "clientlib/core/daxclient.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "dm/alarmrecords.h"
#include "dm/devicerecords.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/model/maprules.h"
#include "map/kit/model/maputil.h"

#include <QtCore/QDebug>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <memory>

namespace {

bool isGis(const TelvarLocalMap &m)
{
    return m.get_local_map_type() == TelvarLocalMap::kGisMap;
}

} // namespace

GisMapWidget::GisMapWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("GisMapWidget"));
    initForm();
}

GisMapWidget::~GisMapWidget() = default;

void GisMapWidget::initForm()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 4, 8, 4);
    m_up = new QPushButton(this);
    m_up->setObjectName(QStringLiteral("pushButtonUp"));
    m_up->setEnabled(false);
    m_path = new QLabel(this);
    m_path->setObjectName(QStringLiteral("labelMapName"));
    bar->addWidget(m_up);
    bar->addWidget(m_path, 1);
    layout->addLayout(bar);
    m_canvas = new GisMapGraphWidget(this);
    layout->addWidget(m_canvas, 1);
    m_pictures = new MapUtil(this);
    connect(m_up, &QPushButton::clicked, this, &GisMapWidget::goUp);
    // Later: the hot spot that was clicked goes with the map it stands on.
    connect(m_canvas, &GisMapGraphWidget::signalSubMapButtonClicked, this, [this](int mapId) { showMap(mapId); },
            Qt::QueuedConnection);
    connect(m_pictures, &MapUtil::downloadFinished, this, [this](int state) {
        if (state == 0)
            showCurrent();
        else
            setTips(DAXClientMapManager::instance()->getLastErrorString(), 2);
    });
    connect(DaxClientAlarmManager::instance(), &DaxClientAlarmManager::signalAlarmNotifyReceived, this,
            [this](const TelvarAlarmMessage &alarm, const QList<TelvarAlarmMessage> &) {
                if (isVisible())
                    alarmReceived(alarm);
            });
    retranslateUi();
}

void GisMapWidget::retranslateUi()
{
    m_up->setText(AppLanguageTr::translate(QStringLiteral("TK_ParentMap")));
}

void GisMapWidget::doAfterWidgetShow()
{
    if (m_asked)
        return;
    m_asked = true;
    DAXClientMapManager::instance()->whenMapsKnown(this, [this] { mapsKnown(); });
}

void GisMapWidget::appQuitProcess()
{
    m_canvas->saveTileCacheExpirations();
}

void GisMapWidget::mapsKnown()
{
    std::vector<TelvarLocalMap> maps = DAXClientMapManager::instance()->getMapList();
    MapRules::sortMaps(maps);
    // The root first: the one map that is its own parent and shortest code.
    for (const TelvarLocalMap &m : maps) {
        if (m.isRoot()) {
            showMap(m.get_id());
            return;
        }
    }
    if (maps.empty())
        setTips(AppLanguageTr::translate(QStringLiteral("TK_NoMapToShow")), 2);
}

bool GisMapWidget::showMap(int mapId)
{
    TelvarLocalMap map;
    if (!DAXClientMapManager::instance()->getMapById(mapId, map))
        return false;
    m_current = map;
    showCurrent();
    return true;
}

void GisMapWidget::showCurrent()
{
    const std::vector<TelvarLocalMap> &maps = DAXClientMapManager::instance()->getMapList();
    const TelvarLocalMap &map = m_current;
    // All GIS maps share one canvas: the root's cameras and the hot spots of
    // every GIS map, centred on the chosen one.
    const bool gis = isGis(map);
    int placedOn = map.get_id();
    if (gis) {
        for (const TelvarLocalMap &m : maps)
            if (m.isRoot() && isGis(m))
                placedOn = m.get_id();
    }
    std::vector<std::unique_ptr<GisMapGraphWidget::SubMapItemInfo>> subMaps;
    QList<GisMapGraphWidget::SubMapItemInfo *> subMapList;
    for (const TelvarLocalMap &m : maps) {
        if (isGis(m))
            continue;
        // A picture map whose parent the user does not see stands at the top
        // of its tree: on the GIS map, by the map's default centre.
        const bool top = m.isRoot();
        const TelvarLocalMap parent = MapRules::findMapInList(maps, m.get_parent_map_id());
        const bool below = gis ? top || isGis(parent) : !top && m.get_parent_map_id() == map.get_id();
        if (!below)
            continue;
        const QPointF at = top ? QPointF() : QPointF(m.get_local_map_postion_x(), m.get_local_map_position_y());
        subMaps.push_back(std::make_unique<GisMapGraphWidget::SubMapItemInfo>(
                GisMapGraphWidget::SubMapItemInfo{m.get_id(), QString::fromStdString(m.get_map_name()), at}));
        subMapList << subMaps.back().get();
    }
    std::map<int, TelvarChannel> channels;
    DaxClient::instance()->getChannelsByMapId(placedOn, channels);
    std::vector<std::unique_ptr<GisMapGraphWidget::IpcItemInfo>> cameras;
    QList<GisMapGraphWidget::IpcItemInfo *> cameraList;
    for (const auto &[id, c] : channels) {
        cameras.push_back(std::make_unique<GisMapGraphWidget::IpcItemInfo>(GisMapGraphWidget::IpcItemInfo{
                id, QString::fromStdString(c.get_channel_name()),
                MapRules::textToPointF(QString::fromStdString(c.get_position())),
                MapRules::textToPoint(QString::fromStdString(c.get_point1())),
                MapRules::textToPoint(QString::fromStdString(c.get_point2()))}));
        cameraList << cameras.back().get();
    }
    // Every camera type the platform has is shown until the filter panel comes.
    MapResourcesFilter all = m_canvas->resourceFilter();
    for (const auto &[id, c] : channels)
        if (!all.channelTypes.contains(c.get_channel_type_id()))
            all.channelTypes << c.get_channel_type_id();
    m_canvas->slotResourceFilter(all);

    if (gis) {
        m_canvas->setGisMapInfo(subMapList, cameraList);
        m_canvas->setCenterAndZoom(QPointF(map.get_local_map_postion_x(), map.get_local_map_position_y()),
                                   map.get_local_map_zoomlevel());
    } else {
        const QString url = QString::fromStdString(map.get_local_map_url());
        if (!MapUtil::isLocalMapExist(url)) {
            if (!m_pictures->isDownloading() && !m_pictures->startMapDownload(url)) {
                qWarning().noquote() << "GisMapWidget: the picture of map" << map.get_id() << "was not fetched:"
                                     << DAXClientMapManager::instance()->getLastErrorCode();
                setTips(DAXClientMapManager::instance()->getLastErrorString(), 2);
            }
            return;
        }
        m_canvas->setMapInfo(MapUtil::getLocalMapPath(url), subMapList, cameraList);
    }
    m_canvas->setEditMode(0);
    const QString label = MapRules::mapPathLabel(maps, QString::fromStdString(map.get_local_map_code()));
    if (!label.isEmpty())
        m_path->setText(label);
    m_up->setEnabled(upOf(map) != telvar::kUnsetInt);
    emit mapShown(map.get_id());
}

int GisMapWidget::upOf(const TelvarLocalMap &map) const
{
    const std::vector<TelvarLocalMap> &maps = DAXClientMapManager::instance()->getMapList();
    if (!map.isRoot())
        return MapRules::findMapInList(maps, map.get_parent_map_id()).get_id();
    // A picture map at the top of the user's tree goes up to the GIS map.
    if (isGis(map))
        return telvar::kUnsetInt;
    for (const TelvarLocalMap &m : maps)
        if (m.isRoot() && isGis(m))
            return m.get_id();
    return telvar::kUnsetInt;
}

void GisMapWidget::goUp()
{
    showMap(upOf(m_current));
}

void GisMapWidget::alarmReceived(const TelvarAlarmMessage &alarm)
{
    // By the channel's uid, or the device's for a device's alarm.
    const QString uid = QString::fromStdString(alarm.get_uid());
    for (const auto &[id, item] : m_canvas->ipcItems().toStdMap()) {
        Q_UNUSED(item)
        const TelvarChannel *channel = DaxClient::instance()->getChannelById(id);
        if (!channel)
            continue;
        const TelvarDevice *device = DaxClient::instance()->getDevicesById(channel->get_device_id());
        if (QString::fromStdString(channel->get_channel_uid()) == uid
            || (device && QString::fromStdString(device->get_device_uid()) == uid))
            m_canvas->startAlarm(id);
    }
}
