// The GIS area editor of a map page's head: the map kit's MapPageWidget
// opens it for a new area below the map shown or for the map shown itself.

#include "map/kit/page/mapgisareaeditor.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/map/daxclientmapmanager.h"
#include "clientlib/widgets/apptextvalidator.h"
#include "clientlib/widgets/zncomboboxwithtree.h"
#include "clientlib/widgets/zntreeview.h"
#include "map/kit/canvas/gismapgraphwidget.h"
#include "map/kit/model/maprules.h"
#include "map/kit/page/mappagewidget.h"
#include "map/kit/tools/mapplaceholders.h"
#include "map/kit/tree/gismaptreeview.h"
#include "map/kit/tree/mapnodes.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>

// The row belongs to head and the editor to the page, so Qt's parent ownership frees both.
// isOpen() and open() know the row as index 1, so head must hold exactly one page when this runs.
// m_parentTree stays null until reloadParentChooser() first runs.
MapGisAreaEditor::MapGisAreaEditor(MapPageWidget *page, QStackedWidget *head)
    : QObject(page)
    , m_page(page)
    , m_head(head)
{
    auto *gisEdit = new QWidget(head);
    gisEdit->setObjectName(QStringLiteral("pageGisMapEdit"));
    gisEdit->setMinimumWidth(800);
    auto *gisRow = new QHBoxLayout(gisEdit);
    gisRow->setObjectName(QStringLiteral("horizontalLayout_8"));
    gisRow->setSpacing(9);
    gisRow->setContentsMargins(0, 0, 0, 0);
    // The stretch comes before the fields and so keeps them at the far end of the row.
    gisRow->addStretch();
    m_parentLabel = new QLabel(gisEdit);
    m_parentLabel->setObjectName(QStringLiteral("labelGisMapParent"));
    m_parentLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_parentChooser = new ZNComboBoxWithTree(gisEdit);
    m_parentChooser->setObjectName(QStringLiteral("comboBoxMapTree"));
    m_parentChooser->setMinimumWidth(150);
    m_parentChooser->setMaximumWidth(220);
    m_parentChooser->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_nameLabel = new QLabel(gisEdit);
    m_nameLabel->setObjectName(QStringLiteral("labelGisMapName"));
    m_nodeName = new QLineEdit(gisEdit);
    m_nodeName->setObjectName(QStringLiteral("lineEditGisMapName"));
    // Typing stops at 64 characters; the length check with the bounds 0 and 20 runs in save(),
    // which answers with a reason instead of cutting the text.
    m_nodeName->setMaxLength(64);
    m_nodeCancel = new QPushButton(gisEdit);
    m_nodeCancel->setObjectName(QStringLiteral("pushButtonCancel"));
    m_nodeCancel->setIcon(QIcon(QStringLiteral(":images/other_svg/cancel.svg")));
    m_nodeSave = new QPushButton(gisEdit);
    m_nodeSave->setObjectName(QStringLiteral("pushButtonSave"));
    m_nodeSave->setIcon(QIcon(QStringLiteral(":images/other_svg/save.svg")));
    for (QWidget *w : std::initializer_list<QWidget *>{m_parentLabel, m_parentChooser, m_nameLabel, m_nodeName,
                                                       m_nodeCancel, m_nodeSave})
        gisRow->addWidget(w);
    m_nodeCancel->setMinimumWidth(80);
    m_nodeSave->setMinimumWidth(80);
    head->addWidget(gisEdit);
    connect(m_nodeSave, &QPushButton::clicked, this, &MapGisAreaEditor::save);
    connect(m_nodeCancel, &QPushButton::clicked, this, &MapGisAreaEditor::close);
}

bool MapGisAreaEditor::isOpen() const
{
    // No flag is kept: the head's current page is the state, and index 1 is this editor's row.
    return m_head->currentIndex() == 1;
}

void MapGisAreaEditor::retranslate()
{
    // The constructor sets none of these texts, so the row has no captions until this has run
    // once.
    m_nodeSave->setText(AppLanguageTr::translate(QStringLiteral("TK_OK")));
    m_nodeCancel->setText(AppLanguageTr::translate(QStringLiteral("TK_Cancel")));
    m_parentLabel->setText(AppLanguageTr::translate(QStringLiteral("TK_ParentNode")));
    m_nameLabel->setText(AppLanguageTr::translate(QStringLiteral("TK_MapName")));
}

void MapGisAreaEditor::reloadParentChooser()
{
    // The tree of the previous call (null at first) goes in and the returned one replaces it;
    // open() and save() then use that same pointer.
    m_parentTree = MapNodes::fillMapChooser(m_parentChooser, m_parentTree, m_page);
}

void MapGisAreaEditor::open(bool add)
{
    // Without the right to edit, outside the edit mode or with no map cached, the call does
    // nothing and says nothing.
    if (!m_page->canEditMaps() || m_page->editMode() != 1 || DAXClientMapManager::instance()->cachedMaps().empty())
        return;
    const TelvarLocalMap m = m_page->mapTree()->getOperatorMap(false);
    // The depth is checked before anything on the page changes, so a refused addition leaves the
    // head, the marker and the tree as they were.
    if (add && MapRules::gisNodeTooDeep(QString::fromStdString(m.get_local_map_code()))) {
        m_page->message(AppLanguageTr::translate(QStringLiteral("TK_TooMuchSubMap")), MapPageWidget::kMessageWarning);
        return;
    }
    // This has to come before setCurrentItemTo() below, as m_parentTree is null before the first
    // filling.
    reloadParentChooser();
    const bool root = m.get_local_map_code() == "001";
    // The parent shown: the map itself for a new area, else its own parent.
    const TelvarLocalMap parent = add || root ? m : MapRules::findMapInList(DAXClientMapManager::instance()->cachedMaps(),
                                                                            m.get_parent_map_id());
    // The parent is preselected, so saving without touching the chooser keeps it.
    m_parentTree->setCurrentItemTo(QString::fromStdString(parent.get_local_map_code()));
    m_parentChooser->showTreeCurrent();
    m_nodeMode = add ? "add" : "update";
    // The chooser is hidden when the root or a map of another type is edited. save() reads that
    // visibility to decide whether the choice counts, so hiding it also switches it off as input.
    const bool chooseParent = add || (!root && m.get_local_map_type() == TelvarLocalMap::kGisMap);
    m_parentLabel->setVisible(chooseParent);
    m_parentChooser->setVisible(chooseParent);
    m_nodeName->setText(add ? QString() : QString::fromStdString(m.get_map_name()));
    // An earlier refusal may still stand here, since save() shows its reasons as the placeholder.
    m_nodeName->setPlaceholderText(QString());
    // save() takes the new point and zoom from this marker, so it is shown and the canvas tracks
    // its centre for as long as the row is open.
    m_page->centreMarker()->setShow(true);
    m_page->placeMapTools();
    m_page->canvas()->setCenterPointTracking(true);
    m_head->setCurrentIndex(1);
    // save() asks the tree for the operator map again and expects the map the row was opened for,
    // so the tree takes no input until close().
    m_page->mapTree()->setEnabled(false);
}

void MapGisAreaEditor::close()
{
    // Undoes what open() switched on, without checking that the row is open. The name and the mode
    // may stay, because open() sets both afresh.
    m_page->centreMarker()->setShow(false);
    m_page->canvas()->setCenterPointTracking(false);
    m_head->setCurrentIndex(0);
    m_page->mapTree()->setEnabled(true);
}

void MapGisAreaEditor::sendInOrder(std::vector<TelvarLocalMap> maps, std::function<void(bool ok)> done)
{
    // An empty list means that all were accepted. With A, B and C, A is sent first, its success
    // sends B and C, then C alone, and the last call finds nothing left and reports true.
    if (maps.empty()) {
        done(true);
        return;
    }
    // A copy, not a reference: the erase below moves the next map into the front place.
    const TelvarLocalMap first = maps.front();
    maps.erase(maps.begin());
    DAXClientMapManager::instance()->requestModifyMap(
            first, this, [this, maps, done] { sendInOrder(maps, done); },
            [this, done](const ClientRequestError &error) {
                // Maps accepted before the refusal stay changed on the server, so the cached list
                // can no longer be relied on. done(false) waits until the list and the tree are
                // renewed.
                m_page->message(error.text(), MapPageWidget::kMessageError);
                // What the server holds now, the tree with it.
                DAXClientMapManager::instance()->requestMapsAgain(this, [this, done] {
                    m_page->mapTree()->reload();
                    done(false);
                });
            });
}

void MapGisAreaEditor::save()
{
    if (!isOpen())
        return;
    const QString name = m_nodeName->text();
    // A placeholder is visible only in an empty field, so the typed name is cleared to let the
    // reason show.
    auto refuse = [this](const QString &why) {
        m_nodeName->clear();
        m_nodeName->setPlaceholderText(why);
    };
    if (name.isEmpty()) {
        refuse(AppLanguageTr::translate(QStringLiteral("TK_MapNameEmpty")));
        return;
    }
    // The character and length checks all run and their reasons are joined, so a name that breaks
    // several rules is told all of them at once.
    QString refusals;
    if (name.contains(QLatin1Char(' ')))
        refusals += AppLanguageTr::translate(QStringLiteral("TK_IllegalCharacters"));
    QString why;
    if (APPTextValidator::isStringWithSpecialChar(name, why))
        refusals += why;
    // The same string takes both answers; uncleared, the reason of the character check could be
    // added twice.
    why.clear();
    if (!APPTextValidator::isStringLengthValid(name, why, 0, 20))
        refusals += why;
    if (!refusals.isEmpty()) {
        refuse(refusals);
        return;
    }
    const std::vector<TelvarLocalMap> &maps = DAXClientMapManager::instance()->cachedMaps();
    const TelvarLocalMap m = m_page->mapTree()->getOperatorMap(false);
    const bool update = m_nodeMode == "update";
    const bool root = m.get_local_map_code() == "001";
    TelvarLocalMap parent;
    NODE chosen;
    // A choice counts only while the chooser is visible and has a current item. Otherwise an
    // update keeps its present parent, and a new area goes below the map shown.
    if (m_parentChooser->isVisible() && m_parentTree->getCurrentItemData(chosen))
        parent = MapRules::findMapInList(maps, chosen.id);
    else
        parent = update ? MapRules::findMapInList(maps, m.get_parent_map_id()) : m;
    if (parent.get_local_map_type() != TelvarLocalMap::kGisMap) {
        m_page->message(AppLanguageTr::translate(QStringLiteral("TK_CannotAddAreaInLocalMap")), MapPageWidget::kMessageWarning);
        return;
    }
    QPointF centre;
    int zoom = 0;
    m_page->centreMarker()->getCenterPoint(centre, zoom);
    // An updated root gets its own id as parent: a root with id 1 is sent with parent 1. For that
    // reason the descendant check below leaves the root out.
    const int parentId = root && update ? m.get_id() : parent.get_id();
    // With name and parent unchanged the code stays too, so one map is sent and those below it are
    // not touched.
    if (update && QString::fromStdString(m.get_map_name()) == name && parentId == m.get_parent_map_id()) {
        // Only the view changes.
        TelvarLocalMap moved = m;
        moved.set_local_map_postion_x(centre.x());
        moved.set_local_map_position_y(centre.y());
        moved.set_local_map_zoomlevel(zoom);
        sendInOrder({moved}, [this](bool ok) {
            if (ok) {
                close();
                m_page->message(AppLanguageTr::translate(QStringLiteral("TK_ModifySuccess")), MapPageWidget::kMessageSuccess);
            }
            emit saved(ok);
        });
        return;
    }
    // Not below itself, nor below one of its own areas.
    if (update && !root && MapRules::wouldBeOwnDescendant(maps, m.get_id(), parentId)) {
        m_page->message(AppLanguageTr::translate(QStringLiteral("TK_CannotSelectYourSelf")), MapPageWidget::kMessageWarning);
        return;
    }
    // Names need to be unique only among the children of one parent; the same name may stand below
    // two different parents.
    for (const TelvarLocalMap &sibling : maps)
        if (sibling.get_parent_map_id() == parentId && sibling.get_id() != m.get_id() && !sibling.isRoot()
            && QString::fromStdString(sibling.get_map_name()) == name) {
            m_page->message(AppLanguageTr::translate(QStringLiteral("TK_RepeatMapName")), MapPageWidget::kMessageError);
            return;
        }
    // An update starts from the full record, so fields not set below keep their values; a new area
    // starts from the defaults.
    TelvarLocalMap node = update ? m : TelvarLocalMap();
    QString code;
    // The code is kept while the parent stays the same. A new or moved area needs a free one below
    // its parent, and an empty answer means there is none.
    if (update && (root || parentId == m.get_parent_map_id()))
        code = QString::fromStdString(m.get_local_map_code());
    else
        code = MapRules::organizeMapCode(maps, parentId);
    if (code.isEmpty()) {
        m_page->message(AppLanguageTr::translate(QStringLiteral("TK_NoFreeMapIndex")), MapPageWidget::kMessageError);
        return;
    }
    node.set_local_map_code(code.toStdString());
    node.set_local_map_type(TelvarLocalMap::kGisMap);
    node.set_parent_map_id(parentId);
    node.set_local_map_name(name.toStdString());
    node.set_local_map_note(m_nodeMode);
    node.set_local_map_postion_x(centre.x());
    node.set_local_map_position_y(centre.y());
    node.set_local_map_zoomlevel(zoom);
    // Shared by adding and updating. After a failure the row stays open with its input, so the
    // user can try again.
    auto finished = [this, update](bool ok) {
        if (ok) {
            close();
            m_page->updatePathLabel();
            m_page->message(AppLanguageTr::translate(update ? QStringLiteral("TK_ModifySuccess") : QStringLiteral("TK_AddSuccess")),
                    MapPageWidget::kMessageSuccess);
        }
        emit saved(ok);
    };
    if (!update) {
        DAXClientMapManager::instance()->requestAddMap(
                node, this, [finished](const TelvarLocalMap &) { finished(true); },
                [this, finished](const ClientRequestError &error) {
                    // The message is given here because an addition does not go through
                    // sendInOrder(), which reports its own refusals.
                    m_page->message(error.text(), MapPageWidget::kMessageError);
                    finished(false);
                });
        return;
    }
    // The moved area first, then the maps below it under their new codes.
    std::vector<TelvarLocalMap> run{node};
    // The old code is read from m, which is still unchanged; only node has taken the new one.
    const auto below = MapRules::recodeDescendants(maps, QString::fromStdString(m.get_local_map_code()), code);
    run.insert(run.end(), below.begin(), below.end());
    sendInOrder(run, finished);
}
