#pragma once

// The edit buttons of a map page's head ("pageMainEdit", the head's first
// page): the GIS area's settings, a new GIS area, a new map, the map's
// deletion and the edit mode's own button. Which of them show follows the
// edit mode, whether any map exists and whether the map shown is the GIS
// map; the page answers their clicks.

#include <QtWidgets/QWidget>

class QPushButton;

class MapEditButtons : public QWidget
{
    Q_OBJECT
public:
    explicit MapEditButtons(QWidget *parent = nullptr);

    // In the edit mode: add, delete (with a map to delete) and, with the
    // GIS map shown, its areas' buttons; out of it only the edit button,
    // and that only for a map editor.
    void showFor(bool edit, bool anyMap, bool gisShown);
    void setEditButtonShown(bool shown);
    // No map left: nothing to delete or to set.
    void noMapLeft();
    void retranslate(bool edit);

Q_SIGNALS:
    void settingClicked();
    void addGisNodeClicked();
    void addClicked();
    void deleteClicked();
    void editClicked();

private:
    enum Button { Setting, AddGisNode, Add, Delete, Edit, kButtons };
    QPushButton *m_buttons[kButtons] = {};
};
