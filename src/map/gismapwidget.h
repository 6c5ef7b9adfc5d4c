#pragma once

// Page 7 in its first form: the map canvas on the root of the maps the user
// sees (the GIS map drawn from tiles, or a picture map), the path of the
// shown map, its hot spots opening the maps below it and a button back up,
// and the cameras placed on it, which blink when the server reports their
// alarm. The map tree, editing and video come with the page's full form.

#include "clientlib/widgets/basewidget.h"
#include "dm/maprecords.h"

#include <vector>

class GisMapGraphWidget;
class MapUtil;
class QLabel;
class QPushButton;
class TelvarAlarmMessage;

class GisMapWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit GisMapWidget(QWidget *parent = nullptr);
    ~GisMapWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void appQuitProcess() override;

    // The map shown; an unset id before the maps are known.
    int currentMapId() const { return m_current.get_id(); }
    GisMapGraphWidget *canvas() const { return m_canvas; }
    // Shows the map of that id, when the user sees it.
    bool showMap(int mapId);

Q_SIGNALS:
    // A map is on the canvas (its picture loaded, or the GIS map laid out).
    void mapShown(int mapId);

private:
    void mapsKnown();
    void showCurrent();
    void alarmReceived(const TelvarAlarmMessage &alarm);
    void goUp();
    // The map the up button opens; an unset id at the top.
    int upOf(const TelvarLocalMap &map) const;

    GisMapGraphWidget *m_canvas = nullptr;
    QLabel *m_path = nullptr;
    QPushButton *m_up = nullptr;
    MapUtil *m_pictures = nullptr;
    TelvarLocalMap m_current;
    bool m_asked = false;
};
