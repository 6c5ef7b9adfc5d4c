#pragma once

// Page 7, the electronic map: the map page of the kit with the head's edit
// buttons and the side bar's hide button. Opened from the monitoring
// screen's add-first-map button, it opens the add-map dialog at once (for
// map editors only).

#include "map/kit/page/mappagewidget.h"

class GisMapWidget : public MapPageWidget
{
    Q_OBJECT
public:
    explicit GisMapWidget(QWidget *parent = nullptr);
    ~GisMapWidget() override;

    void setOpenByIntegratedMonitoring(bool on) { m_openByMonitoring = on; }
    void releaseResource() override;

protected:
    void afterMapsKnown() override;

private:
    bool m_openByMonitoring = false;
};
