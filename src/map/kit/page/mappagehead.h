#pragma once

// The head of a map page ("widget"): the map's path ("labelMapName") and,
// on the right, the stacked head ("stackedHeadWidget") whose first page is
// the edit buttons and whose second the GIS area editor adds.

#include <QtWidgets/QWidget>

class MapEditButtons;
class QLabel;
class QStackedWidget;

class MapPageHead : public QWidget
{
    Q_OBJECT
public:
    explicit MapPageHead(QWidget *parent = nullptr);

    QLabel *pathLabel() const { return m_path; }
    QStackedWidget *stack() const { return m_stack; }
    MapEditButtons *buttons() const { return m_buttons; }

private:
    QLabel *m_path = nullptr;
    QStackedWidget *m_stack = nullptr;
    MapEditButtons *m_buttons = nullptr;
};
