#pragma once

// Two small overlays of the map canvas: the zoom strip (in and out, and the
// picture map's zoom percentage between them) and the GIS map's scale bar
// (a distance over a bar as wide as that distance at the zoom level).

#include "clientlib/widgets/basewidget.h"

class QFrame;
class QLabel;
class QPushButton;

class ZoomToolWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZoomToolWidget(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    // With the percentage 35 x 100, without 35 x 70.
    void setPercentVisible(bool visible);
    QString percentText() const;

Q_SIGNALS:
    void zoomIn();
    void zoomOut();

public Q_SLOTS:
    void slotPercentChanged(double percent);

private:
    QPushButton *m_in = nullptr;
    QPushButton *m_out = nullptr;
    QLabel *m_percent = nullptr;
    QFrame *m_lineTop = nullptr;
    QFrame *m_lineBottom = nullptr;
};

class ScaleOfMapToolWidget : public BaseWidget
{
    Q_OBJECT
public:
    struct Scale
    {
        QString text;
        int width = 92;
    };
    // The row of the table for a GIS zoom level; above 18 an empty text.
    static Scale scaleOf(int zoomLevel);

    explicit ScaleOfMapToolWidget(QWidget *parent = nullptr);

    void initForm() override;
    void setZoomLevel(quint8 zoomLevel);
    void setScaleVisible(bool visible);
    QString scaleText() const;
    int barWidth() const;

private:
    QLabel *m_scale = nullptr;
    QLabel *m_icon = nullptr;
};
