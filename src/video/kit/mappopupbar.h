#pragma once

// The map pages' video pop-up's bar, laid over the clip player's form: one
// row where the live/recording selector, talk and PTZ lead the clip's
// controls and the live full screen ends them, and PTZ by the mouse on the
// picture (the button shows while the player reports a camera the user may
// steer, in live play only; the pop-up's window follows it).

#include <QtCore/QObject>

class GisMapLiveVideoSubWin;
namespace Ui { class FormAlarmVideoWidget; }

class MapPopupBar : public QObject
{
    Q_OBJECT
public:
    // Moves the controls of ui into the one row and fills the selector.
    MapPopupBar(Ui::FormAlarmVideoWidget *ui, QObject *parent);

    // The controls of live (FormAlarmVideoWidget::kLive) or recorded play.
    void showType(int type);
    // The selector back on live, telling nobody.
    void chooseLiveQuietly();
    void retranslate();

    bool isPtzUsed() const { return m_ptzUsed; }
    // Hidden and off, the window told.
    void resetPtz();
    // The player's report of a camera the user may steer, or no longer may
    // (then the mouse no longer steers it).
    void setSteerable(bool steerable);
    void togglePtz();
    // The pop-up's window, once the player made it.
    GisMapLiveVideoSubWin *window() const;

Q_SIGNALS:
    // The user chose live (32) or the recording (16).
    void typeChosen(int type);

private:
    Ui::FormAlarmVideoWidget *ui;
    bool m_ptzUsed = false;
};
