#pragma once

#include "ai/facesearch/facesearchform.h"

// The face search page's results in platform mode. It takes the request the
// conditions filled (reqPackFinished) and hands it to its FaceHitModel,
// which runs it: by conditions one page from the central server; by picture
// one IAUSearch per analysis server, each on its own (its failure or
// silence ends its part at once). Every hit's face picture is downloaded
// into the snapshot cache and the hit, with the file it came in, becomes a
// row; the grid shows one page of the model as cards, made only for that
// page. The search ends when every part has ended and every reported hit's
// picture is counted, when the operator stops it, or at the time-out.

#include "ai/facesearch/facesearchrequest.h"
#include "ai/facesearch/platformfacesearchleftwidget.h"
#include "clientlib/widgets/basewidget.h"
#include "common/models/asyncsearchlistmodel.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QPointer>

#include <memory>

class AlarmClipPlayer;
class FaceHitModel;
class IAUSearch;
class PictureBrowser;
class QFrame;
class TelvarPersonGroup;
class TelvarPersonType;
class TrackReplay;
class Piclab;
class PromptWidget;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class ZNFlowView;
class ZNLoaddingWidget;
class ZNPageToolView;

class PlatformFaceSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit PlatformFaceSearchWidget(QWidget *parent = nullptr);
    ~PlatformFaceSearchWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void releaseResource() override;

    // Tips of this widget show on host (the page).
    void setTipsHost(BaseWidget *host);
    // The page's reset: stops a search and empties the results.
    void resetParam();

    FaceHitModel *model() const { return m_model; }
    bool isSearching() const { return m_isSearching; }
    bool isConditionSearch() const { return m_isConditionSearch; }
    // The hits whose pictures the search waits for, and those counted.
    int expectedCount() const;
    int countedCount() const;
    // The analysis servers' parts of the running (or last) search by picture.
    QList<IAUSearch *> serverSearches() const;
    // The cards of the page shown, in grid order.
    QList<Piclab *> cards() const;
    // Model rows of the page shown.
    std::pair<int, int> shownRows() const { return m_shownRows; }

    // The card shown in the detail pane (its model row), -1 when none.
    int currentRow() const { return m_currentRow; }
    // The detail's scene and face pictures (local files) and its camera.
    QString bigPicPath() const { return m_bigPicPath; }
    QString facePicPath() const { return m_facePicPath; }
    int detailWidth() const { return m_detailWidth; }
    PictureBrowser *pictureBrowser() const;
    // Check mode (the select button) and the checked hits, in check order.
    bool isCheckMode() const { return m_checkMode; }
    int checkedCount() const { return m_checked.size(); }
    TrackReplay *trackReplay() const { return m_trackReplay; }
    // The size rule of the detail pane for a width.
    void applyDetailWidth(int width);

    // Whole-search time-outs: 20 s by conditions, 60 s by picture.
    static void setSearchTimeouts(int withoutPictureMs, int byPictureMs);

Q_SIGNALS:
    void searchBtnTextChanged(QString text);
    void signalStartAnimation(bool start);
    // A page of a search by conditions: the conditions ask for it again.
    void signalGoToPage(int pageNum, int pageSize);
    void searchByPic(QString path);
    void signalReSearch();
    // The search ended (finished, stopped or timed out).
    void searchEnded();
    // A card was pressed: its model row.
    void cardPressed(int row);
    // The detail pane shows a card (its scene picture has come, or failed).
    void detailShown(int row);

public Q_SLOTS:
    void slotReqPackFinished(bool ret, PlatformFaceSearchLeftWidget::IAUSearchParam param,
                             TelvarSearchSnapFaceRequestMessage req);
    void slotShowTips(bool error, QString info);
    void slotGoToPage(int pageNum, int pageSize);

    void slot_showBigPicBrowser();

private Q_SLOTS:
    void on_sequencePushButton_clicked();
    void on_similarityPushButton_clicked();
    void on_imageSearchPushButton_clicked();
    void on_addtoLibPushButton_clicked();
    void on_updatetoLibPushButton_clicked();
    void on_selectPushButton_clicked();
    void on_trackPushButton_clicked();
    void slotSelectPicChanged(bool checked);
    void slotAddPerson();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildForm();
    void buildDetail();
    void initDetail();
    void clearDetail();
    void selectCard(int row);
    void downloadRawPic(const TelvarSearchSnapFaceInfo &hit);
    void slotShowPicLab(int row);
    void askLookups();
    QString libraryPath(int groupId) const;
    void openPersonSelector(int type, const QPoint &at);
    void tip(const QString &text, int kind);
    void prepareSearch();
    void startAnimation();
    void stopAnimation();
    void setButtonEnable(bool enabled);
    void onServerFinished(IAUSearch *search, int state, const QString &tipKey, const QString &detail);
    void stopAllSearch();
    void applyDefaultSort();
    void showPage(int pageNum);
    void setPageBar(int pageCount, int pageNum, int pageSize, int total);
    void modelSearchEnded(quint64 generation, AsyncSearchListModel::Ending ending, int code);
    void clearResults();
    int indexOfChecked(const TelvarSearchSnapFaceInfo &hit) const;

    BaseWidget *m_tipsHost;
    FaceHitModel *m_model;
    bool m_isSearching = false;
    bool m_isConditionSearch = true;
    // A stop the page makes itself (reset, release): no tip, no result shown.
    bool m_quietStop = false;
    std::pair<int, int> m_shownRows{0, 0};
    bool m_checkMode = false;
    QList<TelvarSearchSnapFaceInfo> m_checked;
    TrackReplay *m_trackReplay = nullptr;
    int m_shownPage = 1;

    FaceSearchResultColumn m_results;
    QPushButton *m_export;
    QWidget *m_detail;
    ZNLoaddingWidget *m_loading;

    // The detail pane.
    QFrame *m_lineResize;
    QFrame *m_dragLine = nullptr;
    bool m_dragging = false;
    int m_detailWidth = 285;
    QWidget *m_picWidget = nullptr;
    QLabel *m_bigPic;
    QPushButton *m_picBrowserBtn = nullptr;
    QMap<QString, QLabel *> m_values;
    QMap<QString, QLabel *> m_captions;
    QPushButton *m_imageSearch;
    QPushButton *m_updateToLib;
    QPushButton *m_addToLib;
    QWidget *m_videoBox = nullptr;
    QWidget *m_videoArea;
    AlarmClipPlayer *m_player = nullptr;
    QPointer<PictureBrowser> m_pictureBrowser;
    int m_currentRow = -1;
    // The current card's scene has come: the pane shows it.
    bool m_detailReady = false;
    TelvarSearchSnapFaceInfo m_currentHit;
    QString m_bigPicPath;
    QString m_facePicPath;
    // The scene of the card pressed last, on its way; 0 for none.
    quint64 m_sceneTicket = 0;
    // Library paths and person type names, asked once without waiting.
    bool m_lookupsAsked = false;
    std::vector<TelvarPersonGroup> m_groups;
    QMap<int, QString> m_typeNames;
};
