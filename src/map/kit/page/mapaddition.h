#pragma once

// A map page's additions, for map editors: the add-map dialog opened for a
// hot spot's place on the map shown, then a picture map (the picture checked
// to decode and its name before anything is sent, copied into a folder of
// its own, uploaded under the name the server hands out, kept in the local
// cache, the map added and opened) or, with no map yet, the GIS map. One
// addition at a time.

#include "dm/maprecords.h"

#include <QtCore/QObject>
#include <QtCore/QPointF>

#include <memory>

class GisAddNewMapDialog;
class MapPageWidget;
class MapUtil;
class QTemporaryDir;

class MapAddition : public QObject
{
    Q_OBJECT
public:
    explicit MapAddition(MapPageWidget *page);
    ~MapAddition() override;

    GisAddNewMapDialog *dialog() const { return m_dialog; }

public Q_SLOTS:
    // The new map's hot spot at position on the map shown; the dialog opens.
    void start(QPointF position);
    // A picture map chosen in the dialog.
    void addPictureMap(const QString &mapName, const QString &mapPath);
    void addGisMap();

Q_SIGNALS:
    // An addition ended: the new map's id, or 0 when it was refused.
    void added(int mapId);

private:
    void pictureUploaded(int state);
    void addAndSelect(const TelvarLocalMap &map);

    MapPageWidget *m_page;
    MapUtil *m_upload;
    GisAddNewMapDialog *m_dialog;
    // The map being added: its hot spot's place, then the rest.
    TelvarLocalMap m_adding;
    bool m_addingBusy = false;
    // The picture's copy on its way up.
    std::unique_ptr<QTemporaryDir> m_uploadDir;
};
