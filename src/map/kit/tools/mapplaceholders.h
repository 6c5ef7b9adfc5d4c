#pragma once

// Two overlays of the map canvas: the placeholder over an empty map area
// (one large button that asks to add the first map) and the centre marker
// of the GIS node editor (a cross-hair over the longitude and latitude of
// the view's centre, which the canvas reports as the view moves).

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QPointF>

class QLabel;
class QPushButton;

class GisAddFirstMapWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit GisAddFirstMapWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void setShow(bool show);
    // Both states show the picture at path, centred and not tiled.
    void setButtonImage(const QString &path);
    QPushButton *button() const { return m_add; }

Q_SIGNALS:
    // Always with (0, 0).
    void signalAddButtonClicked(QPointF pos);
    void sig_mouseEnter();
    void sig_mouseLeave();

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QPushButton *m_add = nullptr;
};

class GisMapNodeUnitWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit GisMapNodeUnitWidget(QWidget *parent = nullptr);

    void retranslateUi() override;
    // The last centre (longitude, latitude) and zoom level reported.
    void getCenterPoint(QPointF &point, int &zoomLevel) const;
    void setShow(bool show);
    QString positionText() const;

public Q_SLOTS:
    void slotMapCenterPointChanged(QPointF point, int zoomLevel);

private:
    QPointF m_centre{114.0, 31.0};
    int m_zoom = 4;
    QLabel *m_pic = nullptr;
    QLabel *m_pos = nullptr;
};
