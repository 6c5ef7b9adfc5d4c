#pragma once

// The face-recognition live view (page 14): the face cameras' device tree,
// the player, the strip of over-temperature cards, the comparison panel and
// a cover flow of large cards over the full-screen player. Live comparisons
// of its (at most four) face channels and the day's earlier ones come in as
// TelvarCompareNotifyMessageList, each snapshot/archive pair has its two
// pictures fetched (FileRequest, reusing the cache's copies) and is then
// shown; a recognised face
// is spoken by the voice-broadcast strategies of window 1. Nothing waits on
// the network: strategies, history and subscriptions answer later.

#include "message/alarmmessages.h"

#include "ai/kit/snapcard.h"
#include "clientlib/ailive/intelligentsnapconfigwidget.h"

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/pagerequest.h"
#include "dm/devicerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QRect>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CompareWidget;
class FormVideoPlayer;
class LiveStreamController;
class PictureFlow;
class PreviewSettings;
class QLabel;
class QPushButton;
class QTimer;
class QToolBox;
class SnapWidget;
class AIDeviceWidget;
class ST_MSGVoiceBroadcastStrategy;
struct SnapComparesMessage;

class AIPreview : public BaseWidget
{
    Q_OBJECT
public:
    // Sentences waiting beyond this are dropped, oldest first.
    static constexpr int kSpeechBacklog = 3;
    static constexpr int kMaxChannels = 4;
    static constexpr int kFlowCards = snapcard::kSlides;
    static constexpr int kFlowSlideMs = 200;
    static constexpr int kFlowClearMs = 7000;

    explicit AIPreview(QWidget *parent = nullptr);
    ~AIPreview() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;
    QVector<QPair<int, int>> getCurrLayoutList() const override;
    QString getCurLayoutMode() const override;
    void releaseResource() override;

    // For tests and the benchmark.
    FormVideoPlayer *player() const;
    LiveStreamController *streams() const;
    SnapWidget *snapWidget() const;
    CompareWidget *compareWidget() const;
    AIDeviceWidget *deviceWidget() const;
    PictureFlow *pictureFlow() const;
    PreviewSettings *settingsDialog() const;
    IntelligentSnapConfigWidget *filterDialog() const;
    QTimer *flowSlideTimer() const;
    QTimer *flowClearTimer() const;
    QStringList previewChannelUids() const;
    bool allChannels() const;
    bool isRefreshing() const;
    // Comparison records whose pictures are still being fetched.
    int pendingDownloads() const;
    const std::vector<ST_MSGVoiceBroadcastStrategy> &voiceStrategies() const;
    // The strategies and the history have been answered.
    bool isLoaded() const;
    QRect savedGeometry() const;

    // The preview channels: every face channel of the user's devices while
    // the all-channels flag is set (at most four kept at show time).
    std::vector<std::string> getPreviewChannelUids();
    // The recorder face channels among the preview channels.
    std::set<std::string, std::greater<std::string>> recorderChannels() const;
    void addPictureFlowCard(const SnapComparesMessage *record);

Q_SIGNALS:
    void fullScreen();
    void clickDevConfig(int id, ParamMap params);
    // The show's requests (strategies, history) have been answered.
    void loadFinished();
    // A comparison reached the panel (tests, benchmark).
    void compareShown(qint64 snapId);

public Q_SLOTS:
    void slot_fullScreen();
    void slotSearch(QString url);
    void on_toolBox_currentChanged(int index);
    void slotCompareNotifyReceived(TelvarCompareNotifyMessageList compareNotifys, int dataSourec = 1);
    void slot_processOverTemperatureAlarm(std::vector<int> p_AlarmIdList);
    void slot_controllRefresh(bool p_bFlag);
    void slotStopRefresh();
    void slotRefresh();
    void slotFullScreenButtonClicked(bool fullscreen);
    void slot_showSlice();
    void slot_clearPictrueFlow();
    void on_pushButtonConfig_clicked();
    void slotPreviewParmChanged();
    void slot_FaceRecognitionSuccess(QString name, QString temp, int p_nTemperatureState, QString time,
                                     int p_nArchiveGroupID, int p_nMaskStatus);
    void slot_deviceInfoChanged(TelvarDevice p_Device, TelvarOperatorType p_Type);
    void handleNvrChannelUIDSnap();
    void on_pushButtonHideSideBar_clicked();
    void slot_snapFilterConfig();
    void slot_snapConfigParam(IntelligentSnapConfigParam p_objSnapConfigParam);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Private;
    void initConnections();
    void initStyle();
    void loadSnapConfig();
    void loadVoiceStrategies();
    void applyVoiceStrategy();
    void restoreLayout();
    void playPreviewChannels();
    void initPictureFlow();
    void queryHistory();
    void connectComparisons();
    void disconnectComparisons();
    void processCompareNotify(const TelvarCompareNotifyMessage &notice, int dataSourec, bool live);
    void compareNotifyReceived(TelvarSnapTargetInfo snapshot, TelvarArchiveCompareInfo archive, int dataSource,
                               bool live);
    // The two pictures of a comparison came (or not).
    void picturesEnded(SnapComparesMessage *record, bool ok);
    void showCompareInfo(SnapComparesMessage *record);
    int displayMode() const;
    // Every face channel of the user's devices (uid, name), in device order.
    QList<QPair<QString, QString>> faceChannels() const;
    bool showsStrangers() const;

    std::unique_ptr<Private> d;
};
