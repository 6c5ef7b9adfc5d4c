#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QStringList>

class QListWidget;
class QListWidgetItem;
class QPixmap;
class QScrollArea;
class QWidget;

// The settings dialog's list of sections beside its scroll area: a click on
// an entry scrolls its section into view, scrolling selects the entry of the
// section in view, and the entry chosen or hovered shows its SVG icon in the
// active colour, the others in the normal one.
class SettingsSections : public QObject
{
    Q_OBJECT
public:
    // sections: the section widgets inside the area, in list order.
    SettingsSections(QListWidget *list, QScrollArea *area, const QList<QWidget *> &sections);

    // Fills the list with the sections' titles, the first one chosen.
    void fill();

    // Draws the SVG at path into a transparent pixmap of the pixmap's size,
    // every "path" element filled with colour; transparent when the file
    // cannot be read or parsed.
    static void loadSvgPixmapWithColor(QPixmap &pixmap, const QString &path, const QString &colour);

private:
    void updateIcons(QListWidgetItem *item, bool hovering);
    void itemClicked(QListWidgetItem *item);
    void scrolled(int value);

    QListWidget *m_list;
    QScrollArea *m_area;
    QList<QWidget *> m_sections;
    QStringList m_iconPaths;
    bool m_scrollFromClick = false;
};
