#pragma once

// The face search page's conditions in recorder mode: one face recorder and
// its channels, a time range, and either a sample picture with a lowest
// similarity or a name, number and gender. A search uploads the sample
// first (to the name the server hands out), then sends SearchNvrSnapFace
// through ResendingRequest (a recorder that is still preparing answers
// NvrSearchPending; the re-sends are bounded and never nest), and hands the
// outcome to the page through its signals; the recorder pushes the records,
// which this widget relays unchanged. Nothing here waits on the network.

#include "clientlib/widgets/basewidget.h"
#include "message/snapmessages.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>

class SearchPeriod;
class FieldBinding;
class Piclab;
class QButtonGroup;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QSpinBox;
class QTimer;
class ResendingRequest;
class ZNTreeView;

class AiNvrfacesearchleftwidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit AiNvrfacesearchleftwidget(QWidget *parent = nullptr);
    ~AiNvrfacesearchleftwidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;

    // The next search starts a new recorder search.
    void clearSearchHandle();
    // Conditions back to their start; the mode and the recorder stay.
    void resetCondition();

    int searchMode() const { return m_mode; }
    int searchId() const { return m_searchId; }
    int deviceId() const { return m_deviceId; }
    QString picturePath() const { return m_picturePath; }
    // A search is being sent (uploading, waiting or re-sending).
    bool isSearching() const;
    // Loads a sample picture (checked first); false keeps the earlier one.
    bool loadSamplePicture(const QString &path);
    // The channel uids the search names now.
    std::vector<std::string> checkedChannelUids() const;

    // Re-sends after NvrSearchPending, and their pause.
    static void setResendLimits(int maxResends, int intervalMs);
    // The pause between a finished upload and the search.
    static constexpr int kAfterUploadMs = 200;
    // Device notices within this time make one refresh.
    static constexpr int kRefreshMs = 1000;

Q_SIGNALS:
    void showTips(bool error, QString tips);
    void signal_nvrMulitObectDataDownloadNotifyMessage(ST_MSGNvrMulitObectDataIndexList infolist);
    void signal_nvrRealTimeDataDownloadNotifyMessage(ST_MSGNvrRealTimeDataIndexList infolist);
    void signal_stopLoadding();
    void setSnapCompareResult(QMap<QString, ST_MSGSearchNvrFeatureInfo> snapCompList);
    void signal_clearFeatureSearchData();
    void signal_clearPicSearchData();
    void signal_deviceDmid(int deviceId);
    // Not connected by the page.
    void searchBtnTextChanged(QString text);
    void reqPackFinished();

public Q_SLOTS:
    void slotGoToPage(int pageNum, int pageSize);
    void slotSearchByPic(QString path);

private Q_SLOTS:
    void on_uploadPushButton_clicked();
    void on_pushButtonPictureSearch_clicked();
    void on_pushButtonFeatureSearch_clicked();
    void slotDeletePic();
    void slotDeviceChanged(int index);
    void slotRefreshDevTree();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void refreshDevices();
    void setMode(int mode);
    void startSearch();
    void uploadSamplePicture();
    void upload(const std::string &remote);
    void uploadEnded(quint64 key, int code);
    void searchFace(int pageNum, int pageSize);
    void fail(const QString &text);
    void showSimilarity(bool shown);

    QString m_picturePath;
    QString m_uploadedPath;
    int m_searchId = 0;
    int m_mode = 1;
    int m_deviceId = -99999;
    int m_pageNum = 1;
    int m_pageSize = 20;
    QTimer *m_refreshTimer = nullptr;
    QTimer *m_afterUpload = nullptr;
    // The sample's copy being uploaded, and the transfer it goes by.
    QString m_uploadCopy;
    quint64 m_uploadKey = 0;
    bool m_uploading = false;
    QPointer<ResendingRequest> m_request;

    QDateTimeEdit *m_start;
    // The period of the two edits.
    SearchPeriod *m_period = nullptr;
    QDateTimeEdit *m_end;
    QComboBox *m_devices;
    ZNTreeView *m_tree;
    QPushButton *m_pictureMode;
    QPushButton *m_featureMode;
    QButtonGroup *m_modes = nullptr;
    QWidget *m_picturePanel;
    QWidget *m_featurePanel;
    QPushButton *m_upload;
    Piclab *m_sample;
    QLabel *m_similarityLabel;
    QSlider *m_slider;
    QSpinBox *m_spin;
    QLineEdit *m_name;
    QLineEdit *m_number;
    QComboBox *m_gender;
    FieldBinding *m_binding = nullptr;
};
