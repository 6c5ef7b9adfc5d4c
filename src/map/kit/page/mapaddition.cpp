// A map page's additions: a picture map below the map shown, or with no map
// yet the GIS map, chosen in the add-map dialog.

#include "map/kit/page/mapaddition.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/dialogs/gisaddnewmapdialog.h"
#include "map/kit/model/maprules.h"
#include "map/kit/model/maputil.h"
#include "map/kit/page/mappagewidget.h"
#include "map/kit/tools/mapplaceholders.h"
#include "map/kit/tree/gismaptreeview.h"

#include <QtCore/QDebug>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

// The dialog's choice calls addPictureMap or addGisMap, and an upload's end comes back to
// pictureUploaded. The dialog is a child of the page, the MapUtil a child of this object.
MapAddition::MapAddition(MapPageWidget *page)
    : QObject(page)
    , m_page(page)
    , m_upload(new MapUtil(this))
    , m_dialog(new GisAddNewMapDialog(page))
{
    connect(m_dialog, &GisAddNewMapDialog::signalMapSelectFinished, this, &MapAddition::addPictureMap);
    connect(m_dialog, &GisAddNewMapDialog::gisMapModeSelected, this, &MapAddition::addGisMap);
    connect(m_upload, &MapUtil::uploadFinished, this, &MapAddition::pictureUploaded);
}

// Defined here, where QTemporaryDir is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
MapAddition::~MapAddition() = default;

void MapAddition::start(QPointF position)
{
    if (!m_page->canEditMaps() || m_addingBusy)
        return;
    const std::vector<TelvarLocalMap> &maps = DAXClientMapManager::instance()->cachedMaps();
    const TelvarLocalMap selected = m_page->mapTree()->getOperatorMap(false);
    if (MapRules::pictureMapTooDeep(maps, selected.get_id())) {
        m_page->message(AppLanguageTr::translate(QStringLiteral("TK_TooMuchSubMap")), MapPageWidget::kMessageWarning);
        return;
    }
    // The default GIS place stands for the view's centre.
    if (qAbs(position.x() - GisMapTreeView::kDefaultGisPosition.x()) < 1e-12
        && qAbs(position.y() - GisMapTreeView::kDefaultGisPosition.y()) < 1e-12)
        position = m_page->canvas()->getCenterLatLon();
    // A fresh record, so nothing of an earlier, perhaps refused, addition is left in it.
    // addPictureMap relies on the place set here and sets none itself.
    m_adding = TelvarLocalMap();
    m_adding.set_local_map_postion_x(position.x());
    m_adding.set_local_map_position_y(position.y());
    m_dialog->showDialog(maps.empty());
}

void MapAddition::addPictureMap(const QString &mapName, const QString &mapPath)
{
    if (!m_page->canEditMaps() || m_addingBusy)
        return;
    m_page->savePendingChanges();
    const std::vector<TelvarLocalMap> &maps = DAXClientMapManager::instance()->cachedMaps();
    // With no map yet the parent is 0 and organizeMapCode gives "001"; otherwise the new map goes
    // below the one selected in the tree now, read again rather than kept from start.
    const int parentId = maps.empty() ? 0 : m_page->mapTree()->getOperatorMap(false).get_id();
    // A picture that does not decode never goes to the server.
    QImage picture;
    if (!ImageFile::tryLoad(mapPath, picture)) {
        qDebug().noquote() << "MapAddition::addPictureMap() Load" << mapPath << "failed!";
        m_page->message(AppLanguageTr::translate(QStringLiteral("TK_ImageLoadFaile")), MapPageWidget::kMessageError);
        emit added(0);
        return;
    }
    const QString refusal = m_page->checkMapName(mapName, parentId, 0);
    if (!refusal.isEmpty()) {
        m_page->message(refusal, MapPageWidget::kMessageError);
        emit added(0);
        return;
    }
    MapRules::CodeRefusal why = MapRules::CodeRefusal::None;
    // Below "001" the first child gets "001001", the next "001002". An empty code means refusal,
    // and why then picks the message.
    const QString code = MapRules::organizeMapCode(maps, parentId, &why);
    if (code.isEmpty()) {
        m_page->message(AppLanguageTr::translate(why == MapRules::CodeRefusal::NoFreeIndex ? QStringLiteral("TK_NoFreeMapIndex")
                                                                                : QStringLiteral("TK_SubMapNotFound")),
                MapPageWidget::kMessageError);
        emit added(0);
        return;
    }
    // The suffix goes into the request for a server name and into the copy's file name, from which
    // QImage::save picks the format. "plan.JPEG" becomes jpg, while "plan.bmp" is written as png.
    QString suffix = QFileInfo(mapPath).suffix().toLower();
    if (suffix == QLatin1String("jpeg"))
        suffix = QStringLiteral("jpg");
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("png"))
        suffix = QStringLiteral("png");
    m_adding.set_local_map_name(mapName.toStdString());
    m_adding.set_local_map_code(code.toStdString());
    m_adding.set_local_map_width(picture.width());
    m_adding.set_local_map_height(picture.height());
    m_adding.set_local_map_note(std::string());
    m_adding.set_parent_map_id(parentId);
    m_adding.set_local_map_type(TelvarLocalMap::kPictureMap);
    // Set before the request, so a second start or addPictureMap is turned away while this one is
    // under way. Each end of the addition has to clear it, or no further picture map could be
    // added.
    m_addingBusy = true;
    // The picture goes under a name the server hands out for it.
    DAXClientMapManager::instance()->requestNewPictureName(
            suffix, this,
            [this, picture, code, suffix](const QString &remote) {
                // A folder of its own: never a name another user could
                // foresee in the shared temporary folder.
                m_uploadDir = std::make_unique<QTemporaryDir>();
                // The folder is held in a member because the upload reads the file after this
                // callback returns; resetting it deletes both. A name is for example "001002.png";
                // an invalid folder gives an empty one, refused below.
                const QString temp = m_uploadDir->isValid() ? m_uploadDir->filePath(QStringLiteral("%1.%2").arg(code, suffix))
                                                           : QString();
                if (temp.isEmpty() || !picture.save(temp) || !QFileInfo::exists(temp)) {
                    m_uploadDir.reset();
                    qDebug().noquote() << temp << "not exist!";
                    m_addingBusy = false;
                    m_page->message(AppLanguageTr::translate(QStringLiteral("TK_ImageLoadFaile")), MapPageWidget::kMessageError);
                    emit added(0);
                    return;
                }
                m_adding.set_local_map_url(remote.toStdString());
                // When the start fails no uploadFinished follows, so the addition is ended here;
                // when it works, pictureUploaded carries on.
                if (!m_upload->startMapUpload(temp, remote)) {
                    m_uploadDir.reset();
                    m_addingBusy = false;
                    m_page->message(ClientRequestError(m_upload->startError()).text(), MapPageWidget::kMessageError);
                    emit added(0);
                }
            },
            [this](const ClientRequestError &error) {
                m_addingBusy = false;
                m_page->message(error.text(), MapPageWidget::kMessageError);
                emit added(0);
            });
}

void MapAddition::pictureUploaded(int state)
{
    // The picture is in the cache now, or was refused: its copy goes.
    m_uploadDir.reset();
    if (state != 0) {
        m_addingBusy = false;
        m_page->message(ClientRequestError(state).text(), MapPageWidget::kMessageError);
        emit added(0);
        return;
    }
    // The map is requested only after its picture is up, so a failed upload leaves no map record
    // behind.
    addAndSelect(m_adding);
}

// The last step for both kinds of map. addGisMap comes here without an upload, so the busy flag is
// set here too.
void MapAddition::addAndSelect(const TelvarLocalMap &map)
{
    m_addingBusy = true;
    DAXClientMapManager::instance()->requestAddMap(
            map, this,
            [this](const TelvarLocalMap &map) {
                // Cleared before added is emitted, so a slot can start the next addition. The map
                // in this callback is the one handed back on success, and its id is reported: none
                // was set in the record sent.
                m_addingBusy = false;
                m_page->addFirstMapWidget()->setShow(false);
                m_page->message(AppLanguageTr::translate(QStringLiteral("TK_AddSuccess")), MapPageWidget::kMessageSuccess);
                // The tree has the new map already; opening it shows it.
                m_page->mapTree()->setCurrentItemTo(QString::fromStdString(map.get_local_map_code()));
                m_page->setEditMode(m_page->editMode());
                emit added(map.get_id());
            },
            [this](const ClientRequestError &error) {
                m_addingBusy = false;
                qDebug().noquote() << "MapAddition: the map was refused" << error.code();
                m_page->message(error.text(), MapPageWidget::kMessageError);
                emit added(0);
            });
}

void MapAddition::addGisMap()
{
    // The GIS map made here can only be the first map: it takes code "001" and parent 0, as a
    // first picture map would. It has no picture to upload, so it goes straight to addAndSelect.
    if (!m_page->canEditMaps() || !DAXClientMapManager::instance()->cachedMaps().empty())
        return;
    TelvarLocalMap root;
    root.set_local_map_code("001");
    root.set_local_map_name(AppLanguageTr::translate(QStringLiteral("TK_GisMap")).toStdString());
    root.set_local_map_note("this is gis map");
    root.set_local_map_zoomlevel(4);
    root.set_local_map_postion_x(GisMapTreeView::kDefaultGisPosition.x());
    root.set_local_map_position_y(GisMapTreeView::kDefaultGisPosition.y());
    root.set_parent_map_id(0);
    root.set_local_map_type(TelvarLocalMap::kGisMap);
    addAndSelect(root);
}

