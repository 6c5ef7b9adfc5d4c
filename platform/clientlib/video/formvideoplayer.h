#pragma once

// The live player of the live-view page: a FormPlayer whose windows play
// live channels, with the requests of the page's tool box (start, stop,
// double click, stream change, saved and pushed layouts) and a tour of
// pushed layouts that ends with sendUserNotifyEnd().

#include "clientlib/video/formplayer.h"

class PictureFlow;

class FormVideoPlayer : public FormPlayer
{
    Q_OBJECT
public:
    explicit FormVideoPlayer(QWidget *parent = nullptr);
    ~FormVideoPlayer() override;

    // Plays the windows of a saved tab: pairs of channel id and window number.
    void playLastLayoutList(int mode, const QVector<QPair<int, int>> &list);
    // A layout pushed by another user: played for value seconds when flag is
    // set (value 0: until the next layout), then sendUserNotifyEnd().
    void playUserNotifyLayoutList(int mode, const QVector<QPair<int, int>> &list, bool flag, int value);
    bool isUserNotifyActive() const;

    void releaseResource() override;
    void retranslateUi() override;

    // The face-recognition live view's parts of the player.
    // The cover flow of comparison cards, made once, owned by the player:
    // it shows over the windows while the player is in full screen and the
    // flow holds cards.
    PictureFlow *createPictureFlow();
    // The player keeps no layout of its own to save on this page.
    void hideSaveButton();
    bool isSaveButtonHidden() const;
    // While set, the page moves its own area to full screen: the player's
    // full-screen requests (the shell's key, double clicks) are ignored and
    // its windows send no mouse position.
    void disableScreenSignalSlots(bool disable);
    void disableSendMousePos(bool disable);
    bool screenSignalSlotsDisabled() const;
    bool sendMousePosDisabled() const;

    // Picture in picture: a small window floating over the layout with a
    // channel of its own (a double click or a start request plays there
    // while it is the selected window; the saved layout lists it as window
    // 0). Its place is kept as X, Y, width and height in the player's
    // pixels; a drag moves it, never out of the player.
    void openPicInPic(bool open);
    bool isPicInPicOpen() const;
    void setPicInPicPos(const QVector<QString> &pos);
    int getPicInPicModel() const override;
    QVector<QString> getPicInPicPos() const override;
    QVector<QPair<int, int>> getCurrLayoutList() const override;
    VideoSubWin *picInPicWindow() const;
    // The area the windows fill: a card laid over it covers every window.
    QWidget *getPlayerWidget();
    // The layout button (the splits and the picture-in-picture switch) in
    // the player's top-right corner.
    void setLayoutBtnVisiable(bool visible);
    class QToolButton *layoutButton() const;
    // Windows offer "TK_IOOutput" for their channel (sig_openIOOutput).
    void setIOOutputEntry(bool offered);

Q_SIGNALS:
    // The player entered (true) or left its own full screen.
    void fullScreenChanged(bool fullScreen);
    void startPlay(const QVector<int> &channelIds, const bool &fromUser);
    void stopPlay(const QVector<int> &channelIds);
    void doubleClickedPlay(const int &channelId, const bool &fromUser);
    void changeStream(const int &streamId, const int &channelId, const bool &fromUser);
    void sendSelectedLayout(QVector<LayoutinfoStruct> channels, const int &layoutMode, const int &interval);
    void stopAllPlayer();
    void sendServer(liveviewOperatorWinWidget *panel);
    void closeTemperatureCurve(int channelId);
    void openTemperatureCurve(int channelId);
    void sendUserNotifyEnd();
    // A window's "TK_IOOutput" entry: the channel whose outputs to open.
    void sig_openIOOutput(int channelId);
    // The windows' area changed (size, layout or full screen).
    void wndAreaChanged();

protected:
    void addWindowActions(QMenu &menu, VideoSubWin *window) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onStartPlay(const QVector<int> &channelIds);
    void onStopPlay(const QVector<int> &channelIds);
    void onDoubleClickedPlay(int channelId);
    void onChangeStream(int streamId, int channelId);
    void endUserNotify();
    void playInInset(int channelId);

    class Private;
    QScopedPointer<Private> d;
};
