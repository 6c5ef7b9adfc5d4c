#pragma once

// The tree of the maps the user sees (DAXClientMapManager's cache, nested by
// code), as the side tool box's map page of the map pages. It reports the
// map the operator picks, keeps in step with the manager's changes (an
// added map appended, a deleted one removed, a modified one rebuilds the
// tree) and offers a menu to add a child map, delete or rename the current
// one, whose requests go to the owner as signals: the tree itself writes
// nothing. Making an item current from code (setCurrentItemTo,
// setRootAsCurrentItem) reports it as a click would.

#include "clientlib/widgets/treenode.h"
#include "dm/maprecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QPointF>
#include <QtWidgets/QWidget>

class QAction;
class ZNMessageDialog;
class ZNTreeView;

class GisMapTreeView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kUnset = -99999;
    static const QPointF kDefaultGisPosition;

    explicit GisMapTreeView(QWidget *parent = nullptr);

    ZNTreeView *treeView() const { return m_tree; }
    int currentMapId() const { return m_current; }
    int previousMapId() const { return m_previous; }

    // Fills the tree again from the manager's cache.
    void reload();
    // Both out of the manager's cache; a map not found leaves its record as
    // it was. The result is the second lookup's.
    bool getCurrentAndPreviousMap(TelvarLocalMap &current, TelvarLocalMap &previous) const;
    bool getCurrentItemData(NODE &node) const;
    // The current map; with redirect, a GIS node gives the GIS root its
    // cameras are placed on. Blank when the current map is not cached.
    TelvarLocalMap getOperatorMap(bool redirect) const;
    // Whether a child of that parent already bears the name (exact).
    bool isNameRepeated(int parentId, const QString &name) const;
    bool setCurrentItemTo(const QString &mapCode);
    bool setRootAsCurrentItem();
    // 1: a right click opens the menu; other values: no menu.
    void setMenuEnabled(int enabled);
    bool isMenuEnabled() const { return contextMenuPolicy() == Qt::DefaultContextMenu; }
    QAction *addAction() const { return m_add; }
    QAction *deleteAction() const { return m_delete; }
    QAction *renameAction() const { return m_rename; }
    ZNMessageDialog *deleteDialog() const { return m_confirm; }

Q_SIGNALS:
    void signalMapSelected(int mapId);
    // pos: the default GIS position under a GIS map, else (0, 0).
    void signalAddMap(QPointF pos);
    void signalDelMap(int mapId);
    void signalRenameMap(int mapId, QString strNewName);

public Q_SLOTS:
    void treeItemClicked(Node node);
    void slotMapInfoChanged(TelvarLocalMap map, TelvarOperatorType operatorType);
    void slotMapSelectedFromTool(QString mapCode);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void slotAddMap();
    void slotDelteMap();
    void slotRenameMap();
    void slotNameChanged(const QModelIndex &index, const QString &strNewName);
    void slotConfirmDeleteMap();
    void expandOrganisations();
    bool reportCurrent(bool made);

    ZNTreeView *m_tree = nullptr;
    int m_current = kUnset;
    int m_previous = kUnset;
    QAction *m_add = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_rename = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
};
