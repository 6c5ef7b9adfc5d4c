#pragma once

// Page 1, the live view: the client library's live player beside the side
// tool box (saved layouts, device tree, operation panel), with the window
// count buttons under the player. The page does no
// video work: it wires the tool box to the player, keeps the preview
// parameters the shell hands it (a restored tab, or a layout pushed by a
// user-operation notice, after which the page's own state comes back),
// opens the channels other pages ask for, relays the window's hot keys,
// and answers the shell's questions about its layout when tabs are saved.
// At most four instances; the shell numbers them ("priviewWinId").

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/pageparams.h"

#include <QtCore/QVector>

#include <memory>

class FormVideoPlayer;
class TemperatureCurve;
class WindowCountButtons;
class ZNToolBox;

namespace Ui {
class LiveViewWidget;
}

class LiveViewWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit LiveViewWidget(QWidget *parent = nullptr);
    ~LiveViewWidget() override;

    void retranslateUi() override {}
    void doAfterWidgetShow() override;
    void processSpecialParam(const ParamMap &params) override;
    void initForm() override;
    void setPreviewConfigParam(const PREVIEWCONFIGPARAM &param) override;
    QString getSelectLayoutId() const override;
    QVector<QPair<int, int>> getCurrLayoutList() const override;
    QString getCurLayoutMode() const override;
    void releaseResource() override;

    FormVideoPlayer *player() const;
    ZNToolBox *toolBox() const;
    WindowCountButtons *windowCountButtons() const;
    const PREVIEWCONFIGPARAM &currentPreviewParam() const { return m_current; }
    // The page's own state while a pushed layout shows (user-notify mark 1).
    const PREVIEWCONFIGPARAM &savedPreviewParam() const { return m_saved; }
    bool isSideBarHidden() const { return m_sideBarHidden; }

    // The player's layout mode for n channels opened at once.
    static int layoutModeForChannelCount(int count);

Q_SIGNALS:
    void moveNavigatiomWidget();
    void fullScreen();
    void snapshoot();
    void ctrlRecord();
    void lockscreen();
    void startPlay(const QVector<int> &channelIds, const bool &fromUser);
    void doubleClickedPlay(const int &channelId, const bool &fromUser);
    void changeStream(const int &streamId, const int &channelId, const bool &fromUser);
    void clickDevConfig(const int &id, ParamMap params);
    // The temperature curve of a channel was closed: the player forgets it.
    void closeTemperatureCurve(int channelId);

public Q_SLOTS:
    void slot_fullScreen();
    void slot_snapshoot();
    void slot_ctrlRecord();
    void slot_startPlay(QVector<int> p_vecChannelId);
    void slot_doubleClickedPlay(int p_nChannelId);
    void slot_changeStream(int p_nStreamId, int p_nChannelId);
    // Shows the thermal channel's temperature curve (created on first use).
    void openTemperatureCurve(int channelId);
    void slot_sendUserNotifyEnd();
    void slot_hideOrShowSideBar();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyPreviewConfig();
    void handLayoutToPanelAndPlayer(const PREVIEWCONFIGPARAM &param);
    void startPendingChannels();
    // Hot keys act only on the live view the operator is looking at.
    bool isLookedAt() const;
    void setSideBarState(const char *state);

    std::unique_ptr<Ui::LiveViewWidget> ui;
public:
    // For tests: the curve window once a thermal channel asked for it.
    TemperatureCurve *temperatureCurve() const { return m_temperatureCurve; }

private:
    PREVIEWCONFIGPARAM m_current;
    PREVIEWCONFIGPARAM m_saved;
    QVector<int> m_pendingChannels;
    bool m_firstShowPending = true;
    bool m_sideBarHidden = false;
    // The window list of the current parameters went to the player: a later
    // show must not replace what the operator opened since.
    bool m_windowsHandedOver = false;
    TemperatureCurve *m_temperatureCurve = nullptr;
};
