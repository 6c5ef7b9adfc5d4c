#pragma once

#include "clientlib/widgets/zndialog.h"

#include "alarm/thermal/thermalsnaploader.h"

class TelvarGetThermalSnapRequestMessage;
namespace Ui {
class WidgetBigPicView;
}

// The thermal snapshot taken at an alarm, large (16:9, 70 % of the screen's
// height), for the alarm lists. Every failure shows as a text in place of the
// picture.
class WidgetBigPicView : public ZNDialog
{
    Q_OBJECT
public:
    explicit WidgetBigPicView(QWidget *parent = nullptr);
    ~WidgetBigPicView() override;

    void initForm() override;
    void retranslateUi() override;
    void loadSnapPictures(TelvarGetThermalSnapRequestMessage request);
    void shortcutEnter() override { close(); }
    void shortcutClose() override { close(); }
    QString messageText() const;
    // The snapshot shown (or being downloaded).
    const ThermalSnapShown &currentSnap() const { return m_objCurSnapInfo; }

private Q_SLOTS:
    void on_pushButtonClose_clicked();

private:
    Ui::WidgetBigPicView *ui;
    ThermalSnapShown m_objCurSnapInfo;
    // Counts the loads; the answers of an older one are dropped.
    int m_load = 0;
};
