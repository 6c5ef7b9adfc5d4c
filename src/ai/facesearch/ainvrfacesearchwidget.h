#pragma once

#include "ai/facesearch/facesearchform.h"

// The face search page's results in recorder mode. The recorder pushes a
// search's records in batches (relayed by AiNvrfacesearchleftwidget), handed
// to NvrFaceHitModel: each record's picture is downloaded into the picture
// cache and, once there, becomes a row and a card (picture-search records carry
// their similarity, time and camera; feature-search records take them from
// the feature infos the search answered). The tool row sorts the cards by
// parsed time or similarity and switches them into check mode; checked
// cards replay as a track on the maps (TrackReplay). A pressed card fills
// the detail pane from its own downloaded file; from there a face goes to a
// library of the searched recorder (FormAddPersonInfo's recorder mode) or
// searches again by picture. The split handle sets the pane's width, which
// the client settings keep (285 to 484).

#include "clientlib/alarm/alarmpageinfo.h"
#include "clientlib/widgets/basewidget.h"
#include "message/snapmessages.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QPointer>

class FormAddPersonInfo;
class NvrFaceDetailPane;
class NvrFaceHitModel;
class Piclab;
class PromptWidget;
class QFrame;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class TrackReplay;
class ZNFlowView;
class ZNLoaddingWidget;
class ZNPageToolView;

class AINVRFaceSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit AINVRFaceSearchWidget(QWidget *parent = nullptr);
    ~AINVRFaceSearchWidget() override;

    void initForm() override;
    void retranslateUi() override;

    void setTipsHost(BaseWidget *host);
    // Before every search request: the results go, the loading starts.
    void beginSearch();
    void clearFeatureSearchData();
    void clearPicSearchData();
    void resetSearch();
    void setPageInfo(const AlarmPageInfo &info);
    void setSnapCompareResult(const QMap<QString, ST_MSGSearchNvrFeatureInfo> &map);

    NvrFaceHitModel *model() const { return m_model; }
    // The cards in grid order.
    QList<Piclab *> cards() const;
    int currentKind() const { return m_isRealTimeData; }
    int sortType() const { return m_sortType; }
    bool isLoading() const { return m_loadingOn; }
    // The model row of the card in the detail pane (-1: none).
    int currentRow() const;
    int detailWidth() const { return m_detailWidth; }
    TrackReplay *trackReplay() const { return m_trackReplay; }
    FormAddPersonInfo *addPersonDialog() const;
    ZNPageToolView *pageTool() const { return m_results.pageTool; }
    // Downloads still on their way (one per file).
    int pendingDownloads() const;

    // The pane's width for a release at x, and whether (x, y) lies in the
    // handle's band (hx, hy: the handle's place, h its height).
    static int detailWidthFor(int widgetWidth, int spacing, int x);
    static bool inResizeBand(int hx, int hy, int h, int x, int y);
    // A feature search's animation stops this long after its last record.
    static constexpr int kFeatureEndMs = 1200;

Q_SIGNALS:
    void signal_goToPage(int pageNum, int pageSize);
    void searchByPic(QString path);
    // A card was made (its model row), and the detail pane was filled.
    void cardAdded(int row);
    void detailShown(int row);

public Q_SLOTS:
    void slot_nvrRealTimeDataDownloadNotifyMessage(ST_MSGNvrRealTimeDataIndexList infolist);
    void slot_nvrMulitObectDataDownloadNotifyMessage(ST_MSGNvrMulitObectDataIndexList infolist);
    void slot_stopLoading();
    void slot_deviceDmid(int deviceId);
    void slotShowTips(bool error, QString info);

private Q_SLOTS:
    void on_sequencePushButton_clicked();
    void on_similarityPushButton_clicked();
    void on_selectPushButton_clicked();
    void on_trackPushButton_clicked();
    void on_addtoLibPushButton_clicked();
    void on_imageSearchPushButton_clicked();
    void slotSelectPicChanged(bool checked);
    void slotAddPerson();
    void slotStopLoadding();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void applyDetailWidth(int width);
    void tip(const QString &text, int kind);
    void startLoading();
    void stopLoading();
    void setButtonsEnabled(bool enabled);
    void takePageInfo();
    // A record's first picture can be fetched; else a tip says it failed.
    bool fetchable(const std::vector<std::string> &urls);
    void addCard(int row);
    Piclab *makeCard(int row);
    void showCards();
    void clearGrid();
    void clearDetail();
    void showDetail(int row);
    void drawBigPicture(int row);
    void addPersonInfo(const QString &picPath);
    int rowOfCard(const Piclab *card) const;

    BaseWidget *m_tipsHost;
    NvrFaceHitModel *m_model;
    QMap<QString, ST_MSGSearchNvrFeatureInfo> m_keyIdAndSnapCompare;
    QHash<QString, QString> m_snapUrlKeyId;
    int m_isRealTimeData = 1;
    int m_sortType = 0;
    int m_deviceId = -99999;
    int m_currentSerial = 0;
    bool m_checkMode = false;
    bool m_loadingOn = false;
    QTimer *m_featureEnd;

    FaceSearchResultColumn m_results;
    QPointer<ZNLoaddingWidget> m_loading;
    QFrame *m_lineResize;
    NvrFaceDetailPane *m_detail;
    QFrame *m_dragLine = nullptr;
    bool m_isDragging = false;
    int m_detailWidth = 285;
    TrackReplay *m_trackReplay = nullptr;
    QPointer<FormAddPersonInfo> m_addPersonInfo;
};
