#pragma once

// The temperature screening page (page 46, two numbered instances): the
// statistics of the organisation its window keeps, with the filter; the
// thermal device tree with its IO-output entry; the placeholder card, the
// over-temperature strip and the record list, fed by the comparisons of
// the watched thermal channels and shown and announced by the window's
// voice and display strategies. The instance (property "priviewWinId") is
// the configuration window, whose local snapshot configuration
// (ScreeningConfig::getEpidemicPreviewConfigParam) holds the watched
// channels, the strip's last clearing and the organisation; the strategy
// window (instance + 1) keys the strategies on the server and the recorder
// channels the window subscribes.

#include "clientlib/ailive/intelligentsnapconfigparam.h"
#include "clientlib/widgets/baseguidewidget.h"
#include "clientlib/widgets/pagerequest.h"
#include "dm/ailiverecords.h"

#include <QtCore/QRect>

#include <memory>
#include <vector>

struct NODE; // clientlib/widgets/treenode.h

class AuthUserInfoWidget;
class FormVideoPlayer;
class IntelligentSnapConfigWidget;
class LiveStreamController;
class PictureFlow;
class QTimer;
class ScreenPictrueWidget;
class IOOutputWidget;
class PreviewConfigWidget;
class NoshowVideoWidget;
class OverTempSnapWidget;
class QPushButton;
class RealtimeTempDeviceWidget;
class SnapStaticFilterWidget;
class SnapStatisticWidget;
class TelvarCompareNotifyMessage;
class TempSnapWidget;
class TelvarDevice;
class WindowStrategyLoader;
using TelvarCompareNotifyMessageList = std::vector<TelvarCompareNotifyMessage>;

namespace screening {
struct CompareSnapInfo;
}

class EpidemicPreview : public BaseGuideWidget
{
    Q_OBJECT
public:
    explicit EpidemicPreview(QWidget *parent = nullptr);
    ~EpidemicPreview() override;

    SnapStatisticWidget *statistics() const { return m_statistics; }
    RealtimeTempDeviceWidget *deviceTree() const { return m_devices; }
    TempSnapWidget *records() const { return m_records; }
    OverTempSnapWidget *overTemperatures() const { return m_overTemps; }
    NoshowVideoWidget *placeholder() const { return m_placeholder; }
    IOOutputWidget *ioDialog() const { return m_io; }
    SnapStaticFilterWidget *filter() const { return m_filter; }
    // The organisation button over the statistics and the channel filter
    // button over the records.
    QPushButton *orgaButton() const { return m_orgaButton; }
    QPushButton *filterButton() const { return m_filterButton; }
    QPushButton *leftBarButton() const { return m_hideLeft; }
    QPushButton *rightBarButton() const { return m_hideRight; }
    FormVideoPlayer *player() const { return m_player; }
    LiveStreamController *streams() const { return m_streams; }
    PictureFlow *pictureFlow() const { return m_flow; }
    QTimer *flowShowTimer() const { return m_flowShow; }
    QTimer *flowClearTimer() const { return m_flowClear; }
    ScreenPictrueWidget *screenPicture() const { return m_screenPicture; }
    IntelligentSnapConfigWidget *channelDialog() const { return m_channelDialog; }
    // The page's content, a frameless screen-sized window of its own while
    // display mode 2 is in full screen.
    QWidget *content() const { return m_main; }
    bool isFullScreen() const { return m_fullScreen; }
    QPushButton *soundButton() const { return m_soundButton; }
    QPushButton *configButton() const { return m_configButton; }
    PreviewConfigWidget *strategyDialog() const { return m_config; }
    AuthUserInfoWidget *authDialog() const { return m_auth; }
    // Comparisons whose pictures are still on their way, or have arrived
    // and wait for the lists (a tenth of a second at most).
    int pendingPictures() const { return m_pending + int(m_arrived.size()); }

    // The configuration window (the instance) and the strategy window.
    int configWindow() const;
    int strategyWindow() const;
    const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies() const { return m_strategies; }
    bool strategiesLoaded() const { return m_strategiesLoaded; }
    const IntelligentSnapConfigParam &snapConfig() const { return m_snapConfig; }
    int selectedOrganisation() const { return m_orgaId; }
    bool soundOn() const { return m_soundOn; }
    bool historyLoaded() const { return m_historyLoaded; }

    // The watched channel uids: every thermal channel of the user with the
    // all-channels flag (the page's list rebuilt from them), else the list.
    QStringList collectChannelUids();
    // Tells the server the recorder channels of the watched ones whose
    // comparisons the strategy window wants.
    void handleNvrChannelUIDSnap();

public Q_SLOTS:
    // The shell's full-screen key; the video player's full-screen change.
    void slot_fullScreen();
    void slotFullScreenButtonClicked(bool fullscreen);
    void slot_resizeNoShowVideoWidget();
    void slotSearch(QString url);
    void slot_snapFilterConfig();
    void slot_snapConfigParam(IntelligentSnapConfigParam p_objSnapConfigParam);
    void slot_showSlice();
    void slot_clearPictrueFlow();
    void slot_hideOrShowSideBar();
    void slot_hideOrShowSideBar2();
    void slot_clearSnapShowData();
    void slot_OpenIOOutputWidget(int nChannelID);
    void slotCompareNotifyReceived(const TelvarCompareNotifyMessageList &notices, int dataSource);
    void slot_handleTempVoice(QString name, QString temp, int p_nTemperatureState, QString time,
                              int p_nArchiveGroupID, int p_nMaskStatus);
    void on_pushButtonSound_clicked();
    void on_pushButtonConfig_clicked();
    void slotPreviewParmChanged();
    void slot_saveClearOverTempSnapTime();

public:
    // A device added (0), removed (1) or changed (3): with every channel
    // stored as watched, its thermal channels join the list (up to four) or
    // leave it, and the subscription follows 300 ms later.
    void slot_deviceInfoChanged(const TelvarDevice &device, int operatorType);

    // The layout the shell saves: the player's.
    QVector<QPair<int, int>> getCurrLayoutList() const override;
    QString getCurLayoutMode() const override;
    int getPicInPicModel() const override;
    QVector<QString> getPicInPicPos() const override;

Q_SIGNALS:
    // The window's strategies were read (or could not be).
    void strategiesApplied();
    void fullScreen();
    // The device tree's configuration entry, for the shell.
    void clickDevConfig(const int &id, ParamMap params);

protected:
    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFilter();
    void takeNotice(const TelvarCompareNotifyMessage &notice, int dataSource, bool live = true);
    void takePair(const TelvarCompareNotifyMessage &notice, const TelvarArchiveCompareInfo &match, int dataSource,
                  bool live);
    // The day's snapshots still due, before the live ones: neither counted
    // nor announced.
    void queryHistory();
    void loadSnapConfig();
    void saveSnapConfig(const IntelligentSnapConfigParam &param);
    void refreshOrganisation();
    void applyStrategies(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies);
    void openStrategyDialog();
    // The saved layout of the window, replayed once.
    void restoreSavedLayout();
    void initPictureFlow();
    void applyDisplayMode();
    void applyScreenPicture();
    void applyPlaceholder(const ST_MSGVoiceBroadcastStrategy &first);
    void showSnapCard(const screening::CompareSnapInfo &info);
    void updateGuideTips();
    void dispatchArrived();
    // Whether a live snapshot of the channel counts in the statistics shown:
    // its device's organisation is the selected one or below it.
    bool inSelectedOrganisation(const std::string &channelUid) const;
    int displayMode() const;

    QWidget *m_main;
    class QHBoxLayout *m_mainLayout;
    class QVBoxLayout *m_outer;
    QWidget *m_left;
    QWidget *m_snapFace;
    QPushButton *m_hideLeft;
    QPushButton *m_hideRight;
    QWidget *m_rightBar;
    FormVideoPlayer *m_player;
    LiveStreamController *m_streams = nullptr;
    ScreenPictrueWidget *m_screenPicture;
    PictureFlow *m_flow = nullptr;
    QTimer *m_flowShow;
    QTimer *m_flowClear;
    QTimer *m_clearTimer = nullptr;
    QTimer *m_arrivals;
    struct Arrived
    {
        std::shared_ptr<screening::CompareSnapInfo> info;
        int dataSource = 0;
    };
    std::vector<Arrived> m_arrived;
    IntelligentSnapConfigWidget *m_channelDialog = nullptr;
    QPushButton *m_orgaButton;
    QRect m_savedGeometry;
    bool m_fullScreen = false;
    bool m_deferredRestore = false;
    bool m_leftHidden = false;
    bool m_rightHidden = false;
    bool m_autoFullScreenDone = false;
    bool m_live = false;
    // The analysis servers were read for this page's snapshots.
    bool m_serversRead = false;
    SnapStatisticWidget *m_statistics;
    RealtimeTempDeviceWidget *m_devices;
    TempSnapWidget *m_records;
    OverTempSnapWidget *m_overTemps;
    NoshowVideoWidget *m_placeholder;
    QPushButton *m_filterButton;
    class QLabel *m_titleStatistics;
    class QLabel *m_titleDevices;
    class QLabel *m_titleRecords;
    QPushButton *m_soundButton;
    QPushButton *m_configButton;
    PreviewConfigWidget *m_config = nullptr;
    AuthUserInfoWidget *m_auth = nullptr;
    WindowStrategyLoader *m_loader;
    IOOutputWidget *m_io = nullptr;
    SnapStaticFilterWidget *m_filter = nullptr;
    std::vector<NODE> m_orgaNodes;
    int m_orgaId = -99999;
    int m_pending = 0;
    bool m_released = false;
    bool m_shown = false;
    bool m_soundOn = true;
    bool m_strategiesLoaded = false;
    bool m_historyLoaded = false;
    std::vector<ST_MSGVoiceBroadcastStrategy> m_strategies;
    IntelligentSnapConfigParam m_snapConfig;
};
