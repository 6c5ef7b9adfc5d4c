#include "map/gismapwidget.h"

GisMapWidget::GisMapWidget(QWidget *parent)
    : MapPageWidget(parent)
{
    setObjectName(QStringLiteral("GisMapWidget"));
}

GisMapWidget::~GisMapWidget() = default;

void GisMapWidget::releaseResource()
{
    MapPageWidget::releaseResource();
    m_openByMonitoring = false;
}

void GisMapWidget::afterMapsKnown()
{
    // Opened from the monitoring screen to add a map: only for map editors.
    if (m_openByMonitoring && canEditMaps()) {
        setEditMode(1);
        slotAddButtonClicked(QPointF(0, 0));
    }
}
