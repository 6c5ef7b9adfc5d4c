// The map page's editing: the edit mode and its buttons, cameras placed,
// moved and taken off, hot spots moved, maps renamed, deleted and added,
// and the GIS area editor.

#include "map/kit/page/mappagewidget.h"

#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "clientlib/video/livestreamcontroller.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/znmessagedialog.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/model/mappendingedits.h"
#include "map/kit/model/maprules.h"
#include "map/kit/page/mapaddition.h"
#include "map/kit/page/mapeditbuttons.h"
#include "map/kit/page/mapgisareaeditor.h"
#include "map/kit/page/mapvideowindows.h"
#include "map/kit/tree/gismaptreeview.h"

#include <QtCore/QDebug>

#include <algorithm>

// Any mode other than 1, or a missing right to edit, ends as 0. The buttons, the canvas, the
// tree's menu and m_editMode are all set from the same flag, so they cannot disagree.
void MapPageWidget::setEditMode(int mode)
{
    const bool edit = mode == 1 && canEditMaps();
    m_buttons->showFor(edit, !DAXClientMapManager::instance()->cachedMaps().empty(),
                       MapRules::isGis(m_tree->getOperatorMap(false)));
    m_canvas->setEditMode(edit ? 1 : 0);
    m_tree->setMenuEnabled(edit ? 1 : 0);
    m_editMode = edit ? 1 : 0;
}

void MapPageWidget::editButtonClicked()
{
    // The button works as a toggle: the first click enters the mode, the next one saves what is
    // pending and leaves it.
    if (m_editMode != 1) {
        setEditMode(1);
        return;
    }
    // The answer tells how the save went; the mode is left at once.
    if (m_edits->hasPending()) {
        // Set before the save starts, so that an answer finds it whenever it comes.
        m_tellSaved = true;
        savePendingChanges();
    }
    setEditMode(0);
}

void MapPageWidget::savePendingChanges()
{
    m_edits->save();
}

void MapPageWidget::slotDragStarted()
{
    // Only tells the user why a drag has no effect; slotAddDev() does the refusing by itself. The
    // missing right is told first, as switching the mode would not help then.
    if (!canEditMaps())
        message(AppLanguageTr::translate(QStringLiteral("TK_HaveNoPrivilegeToEdit")), kMessageWarning);
    else if (m_editMode != 1)
        message(AppLanguageTr::translate(QStringLiteral("TK_NotEditState")), kMessageWarning);
}

void MapPageWidget::slotAddDev(Node node, QPointF position)
{
    if (m_editMode != 1)
        return;
    // Both conditions must hold: a node of another type with 16 channels is refused, while one
    // with a single channel passes.
    if (!DeviceTreeNodes::isSignalChannelDvice(node.type) && node.channelCount >= 2) {
        qDebug() << "MapPageWidget::slotAddDev() signal channel device support only!";
        return;
    }
    const TelvarChannel *channel = SessionDevices::getChannelById(node.id);
    if (!channel) {
        qDebug() << "MapWidget::slotAddDev ipc" << node.id << "not found!";
        return;
    }
    // Already on this map: where it stands stays.
    if (cameraShown(node.id))
        return;
    const TelvarLocalMap placedOn = m_tree->getOperatorMap(true);
    // The two further points start 100 to the side and 45 to either side in height: a camera
    // dropped at (200, 300) gets (300, 345) and (300, 255).
    const QPoint rounded = position.toPoint();
    GisMapGraphWidget::IpcItemInfo info{node.id, node.name, position, rounded + QPoint(100, 45),
                                        rounded + QPoint(100, -45)};
    m_canvas->addIpcItems({&info});
    m_canvas->setEditMode(m_editMode);
    m_edits->placeCamera(node.id, placedOn.get_id(), position);
    // The list is kept in ascending order, which lower_bound needs: into 3, 7, 12 the id 9 goes
    // before 12. The revision rises with the change.
    m_shownCameras.insert(std::lower_bound(m_shownCameras.begin(), m_shownCameras.end(), node.id), node.id);
    ++m_shownRevision;
}

void MapPageWidget::slotDevInfoChanged(int channelId, QPointF position, QPoint point1, QPoint point2)
{
    qDebug() << "MapPageWidget::slotDevInfoChanged" << channelId << position << point1 << point2;
    if (m_editMode != 1)
        return;
    m_edits->moveCamera(channelId, m_tree->getOperatorMap(true).get_id(), position, point1, point2);
}

void MapPageWidget::slotDelDevClicked(int channelId)
{
    // A camera unknown to m_edits leaves a log line only; the shown list and the videos are still
    // brought up to date. Removing one id keeps the list's order.
    m_canvas->removeIpcItems({channelId});
    if (!m_edits->removeCamera(channelId))
        qDebug() << "MapWidget::slotDelDevClicked channel:" << channelId << "not found!";
    m_shownCameras.removeOne(channelId);
    ++m_shownRevision;
    // A camera taken off the map takes its videos along.
    m_windows->streams()->stop({channelId});
}

void MapPageWidget::slotMapInfoChanged(int mapId, QPointF position)
{
    qDebug() << "slotMapInfoChanged" << mapId << position;
    if (m_editMode != 1)
        return;
    // The pending copy goes before the shown one, so a second move builds on the first instead of
    // on the state before it. A map found in neither is ignored.
    if (m_edits->pendingMaps().contains(mapId) || m_shownSubMaps.contains(mapId))
        m_edits->moveSubMap(m_edits->pendingMaps().value(mapId, m_shownSubMaps.value(mapId)), position);
}

// Returns the first reason against the name, or an empty string when it may be used. parentId is
// the parent whose children are compared.
QString MapPageWidget::checkMapName(const QString &name, int parentId, int mapId) const
{
    if (name.isEmpty())
        return AppLanguageTr::translate(QStringLiteral("TK_MapNameEmpty"));
    // Only a space at the start is refused here: " Gate" fails this test, "North Gate" does not.
    if (name.startsWith(QLatin1Char(' ')))
        return AppLanguageTr::translate(QStringLiteral("TK_IllegalCharacters"));
    QString why;
    if (APPTextValidator::isStringWithSpecialChar(name, why))
        return why;
    if (!APPTextValidator::isStringLengthValid(name, why, 0, 20))
        return why;
    // The map with mapId is passed over, so a map may be given the name it already has.
    for (const TelvarLocalMap &m : DAXClientMapManager::instance()->cachedMaps())
        if (m.get_id() != mapId && m.get_parent_map_id() == parentId && !m.isRoot()
            && QString::fromStdString(m.get_map_name()) == name)
            return AppLanguageTr::translate(QStringLiteral("TK_RepeatMapName"));
    return QString();
}

void MapPageWidget::slotRenameMapClicked(int mapId, QString newName)
{
    // A copy is filled and changed, so a refused name or request leaves the cached record alone. A
    // map that is no longer known ends the call silently.
    TelvarLocalMap map;
    if (!DAXClientMapManager::instance()->getMapById(mapId, map))
        return;
    const QString refusal = checkMapName(newName, map.get_parent_map_id(), mapId);
    if (!refusal.isEmpty()) {
        message(refusal, kMessageWarning);
        return;
    }
    map.set_local_map_name(newName.toStdString());
    DAXClientMapManager::instance()->requestModifyMap(
            map, this,
            [this, mapId] {
                // m_current is a copy of its own and would keep the old name, so it is read again
                // before the path label is renewed.
                if (mapId == m_current.get_id())
                    DAXClientMapManager::instance()->getMapById(mapId, m_current);
                updatePathLabel();
                message(AppLanguageTr::translate(QStringLiteral("TK_ModifySuccess")), kMessageSuccess);
            },
            [this](const ClientRequestError &error) { message(error.text(), kMessageError); });
}

void MapPageWidget::deleteButtonClicked()
{
    // Only asks the question; nothing is deleted at this point.
    m_deleteDialog->showDialog(AppLanguageTr::translate(QStringLiteral("TK_ElectronicMap")),
                               AppLanguageTr::translate(QStringLiteral("TK_MapDeleteConfim")), 1);
}

void MapPageWidget::confirmDeleteCurrent()
{
    // Looked up at the moment of the confirmation, as the list may have changed since the question
    // was shown.
    if (DAXClientMapManager::instance()->cachedMaps().empty()) {
        message(AppLanguageTr::translate(QStringLiteral("TK_NoMapToDelete")), kMessageError);
        return;
    }
    deleteMap(m_tree->getOperatorMap(false).get_id());
}

void MapPageWidget::slotDelMapClicked(int mapId)
{
    // Goes straight to the deletion, without the dialog that deleteButtonClicked() opens.
    deleteMap(mapId);
}

void MapPageWidget::deleteMap(int mapId)
{
    // Deletion works from the bottom up: with A above B above C, C has to go first, then B, then
    // A.
    if (MapRules::hasSubMap(DAXClientMapManager::instance()->cachedMaps(), mapId)) {
        message(AppLanguageTr::translate(QStringLiteral("TK_HaveSubMap")), kMessageError);
        return;
    }
    DAXClientMapManager::instance()->requestDeleteMaps(
            {mapId}, this,
            [this, mapId] {
                // All of this waits for the success answer, so a refused deletion leaves the
                // canvas, the tree and the videos as they were.
                m_canvas->removeSubMapItems({mapId});
                m_shownSubMaps.remove(mapId);
                m_tree->setRootAsCurrentItem();
                showNoMapState();
                m_windows->stopCamerasOfMap(mapId);
                message(AppLanguageTr::translate(QStringLiteral("TK_DeleteSuccess")), kMessageSuccess);
            },
            [this](const ClientRequestError &) {
                message(AppLanguageTr::translate(QStringLiteral("TK_ImageDeleteFaile")), kMessageError);
            });
}

void MapPageWidget::slotAddButtonClicked(QPointF position)
{
    m_addition->start(position);
}

void MapPageWidget::slotMapSelectFinished(QString mapName, QString mapPath)
{
    m_addition->addPictureMap(mapName, mapPath);
}

void MapPageWidget::slotGisMapModeSelected()
{
    m_addition->addGisMap();
}

void MapPageWidget::openGisNodeEditor(bool add)
{
    // The conditions are checked in the editor: open() tests the right, the mode and the cached
    // maps, and save() returns when the row is closed.
    m_areaEditor->open(add);
}

void MapPageWidget::saveGisNode()
{
    m_areaEditor->save();
}

void MapPageWidget::closeGisNodeEditor()
{
    m_areaEditor->close();
}

void MapPageWidget::shortcutEnter()
{
    if (m_areaEditor->isOpen())
        m_areaEditor->save();
}

void MapPageWidget::shortcutClose()
{
    // close() itself makes no such check; without this one the shortcut would enable the tree and
    // stop the centre tracking with no editor open.
    if (m_areaEditor->isOpen())
        m_areaEditor->close();
}
