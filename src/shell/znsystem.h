#pragma once

#include "basewidget.h"

// Placeholder with the load panel's announced interface until its own
// implementation lands: CPU and memory gauges shown over the window.
class ZNSystem : public BaseWidget
{
    Q_OBJECT
public:
    explicit ZNSystem(QWidget *parent = nullptr);

public Q_SLOTS:
    void slotGetSys();
};
