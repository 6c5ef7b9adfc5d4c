#pragma once

// The right-hand side of the playback page: the multi-window player, the
// playback control bar and the record timeline, stacked. It wires the three
// to each other and relays their signals to the page under one set of
// names; it sets the window layout on all of them at once, switches full
// screen (floating the control bar over the full-screen player when the
// pointer reaches the bottom), shows download errors and stops every player
// when the page lets go of its resources. It keeps no state of its own: full
// screen lives in the player's flag.

#include "clientlib/playback/recordlist.h"
#include "clientlib/video/playctrlparam.h"
#include "clientlib/widgets/basewidget.h"
#include "clientlib/layout/znlayoutinfo.h"
#include "clientlib/playback/recordqueryinfo.h"

#include <QtCore/QDate>
#include <QtCore/QVector>

#include <memory>

class FormPlayer;
class FormRecordResultList;
class liveviewOperatorWinWidget;
class widgetCtrlPlay;

namespace Ui {
class FormPlaybackVideoWidget;
}

class FormPlaybackVideoWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormPlaybackVideoWidget(QWidget *parent = nullptr);
    ~FormPlaybackVideoWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;

    // Layout mode on the player and the timeline; then selectedLayoutMode.
    void setLayoutMode(int mode);
    // The player's window kind (2: playback windows).
    void setPlayerMode(int mode);
    unsigned long getTimelineTime() const;
    QString getSelectedChannelUid() const;

    FormPlayer *player() const;
    widgetCtrlPlay *controlBar() const;
    FormRecordResultList *timeline() const;

Q_SIGNALS:
    void stopAllPlayerVideo(const PlayerType &type);
    void fullScreen(bool fullScreen);
    void mouseMoveTitle();
    void sendSelectedLayout(QVector<LayoutinfoStruct> channels, const int &layoutMode, const int &editable);
    void selectedLayoutMode(int mode);
    void dateChanged(const QDate &date);
    void queryError(const QString &error, const QString &channelUid);
    void locateTime(const unsigned long &time);
    void showtime(const unsigned long &time);
    void browse(const unsigned long &time);
    void addChannel(const QVector<int> &channels);
    void deleteChannel(const QVector<int> &channels);
    void clearAllChannel();
    void stop();
    void close(const int &channelId);
    void lockscreen();
    void download(const QVector<RecordInfoBySegment> &request);
    void winSelected(const QString &channelUid);
    void pause(const bool &all);
    void sendServer(liveviewOperatorWinWidget *panel);
    void sendFishEyeMountMode(int mode);
    void sendFishEyeDisplayMode(int mount, int display);
    void sendFourEyeMode(int mode);
    void sendFourEyeAutoCurise(bool on);
    void setPanoramaShow(bool show);
    void setCurrentFourEyeMode(int mode);
    void setAutoCurise(bool on);
    void setFishEyeShow(bool show);
    void setCurrentFishEyeMountMode(int mode);
    void setCurrentFishEyeDisplayMode(int mount, int display);
    void controlDirection(const int &direction);
    void setPTZSpeedRank(const int rank);
    void setCruiseSpeedRank(const int rank);
    void amplifier();
    void shrink();
    void setPZTEnabled(const bool &enabled);
    void sigUpdateBackPlayState(bool state);

public Q_SLOTS:
    void slot_showDownloadError(QString p_nErrorCode);
    void slot_fullScreen();

private Q_SLOTS:
    void slot_hideWnd();
    void slot_showWnd();
    void slot_sendMousePos(int p_nY);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void connectParts();

    std::unique_ptr<Ui::FormPlaybackVideoWidget> ui;
};
