#pragma once

// The GIS area editor in a map page's head (its second page, in place of
// the edit buttons), for map editors in the edit mode: a new area below the
// map shown, or the map shown itself (its name, its parent and its view,
// the centre marker's point and zoom). Names are checked before anything is
// sent; an area is never moved below itself or one of its own areas; a
// moved area is sent before the maps below it under their new codes, the
// first refusal stopping the rest and the list read again.

#include "dm/maprecords.h"

#include <QtCore/QObject>

#include <functional>
#include <string>
#include <vector>

class MapPageWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class ZNComboBoxWithTree;
class ZNTreeView;

class MapGisAreaEditor : public QObject
{
    Q_OBJECT
public:
    // Adds its row to head as its second page.
    MapGisAreaEditor(MapPageWidget *page, QStackedWidget *head);

    bool isOpen() const;
    void retranslate();

public Q_SLOTS:
    // For a new area below the map shown (add) or for the map shown.
    void open(bool add);
    void save();
    void close();

Q_SIGNALS:
    // The save was answered (ok: all of it taken).
    void saved(bool ok);

private:
    void reloadParentChooser();
    // Sends maps one after another; the first refusal stops the rest and
    // the list is read again.
    void sendInOrder(std::vector<TelvarLocalMap> maps, std::function<void(bool ok)> done);

    MapPageWidget *m_page;
    QStackedWidget *m_head;
    QLabel *m_parentLabel = nullptr;
    QLabel *m_nameLabel = nullptr;
    ZNComboBoxWithTree *m_parentChooser = nullptr;
    ZNTreeView *m_parentTree = nullptr;
    QLineEdit *m_nodeName = nullptr;
    QPushButton *m_nodeCancel = nullptr;
    QPushButton *m_nodeSave = nullptr;
    // "add" or "update".
    std::string m_nodeMode;
};
