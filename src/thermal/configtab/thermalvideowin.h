#pragma once

// The live video of the thermal tab's area section, on which the areas are
// drawn: a configuration video window with nothing of its own.

#include "devconfig/kit/configvideowin.h"

class ThermalVideoWin : public ConfigVideoWin
{
    Q_OBJECT
public:
    // The drawing space of the areas' outlines over the whole picture,
    // whatever the stream shown.
    static constexpr int kDrawWidth = 1920;
    static constexpr int kDrawHeight = 1080;

    explicit ThermalVideoWin(QWidget *parent = nullptr);
    ~ThermalVideoWin() override;
};
