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
#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/clientrecords.h"
#include "dm/ailiverecords.h"

#include <vector>

class AuthUserInfoWidget;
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

class EpidemicPreview : public BaseWidget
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
    QPushButton *filterButton() const { return m_filterButton; }
    QPushButton *soundButton() const { return m_soundButton; }
    QPushButton *configButton() const { return m_configButton; }
    PreviewConfigWidget *strategyDialog() const { return m_config; }
    AuthUserInfoWidget *authDialog() const { return m_auth; }
    // Comparisons whose pictures are still on their way.
    int pendingPictures() const { return m_pending; }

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

Q_SIGNALS:
    // The window's strategies were read (or could not be).
    void strategiesApplied();

protected:
    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;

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
