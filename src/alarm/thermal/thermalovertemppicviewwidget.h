#pragma once

#include "clientlib/widgets/basewidget.h"

#include "alarm/thermal/thermalsnaploader.h"

class TelvarGetThermalSnapRequestMessage;
namespace Ui {
class ThermalOverTempPicViewWidget;
}

// The thermal snapshot of a thermal channel alarm, in a window beside the
// processing dialog. Every failure shows as a text in place of the picture.
class ThermalOverTempPicViewWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ThermalOverTempPicViewWidget(QWidget *parent = nullptr);
    ~ThermalOverTempPicViewWidget() override;

    void initForm() override;
    void retranslateUi() override;
    // Shows the view and loads the earliest snapshot of the request's window.
    void loadSnapPictures(TelvarGetThermalSnapRequestMessage request);
    QString messageText() const;

private:
    Ui::ThermalOverTempPicViewWidget *ui;
    ThermalSnapShown m_objCurSnapInfo;
    // Counts the loads; the answers of an older one are dropped.
    int m_load = 0;
};
