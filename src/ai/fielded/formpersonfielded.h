#pragma once

// Page 44, the attribute search: channels, a time range and attribute
// conditions; the central server's page of matches arrives in batches,
// which the page's AttributeSearchModel takes: each result's face is
// downloaded from its analysis server and becomes a card;
// a card shows its attributes and its scene, whose big picture view draws
// the face's box; the export dialog runs the last query again.

#include "clientlib/widgets/basewidget.h"
#include "common/models/asyncsearchlistmodel.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>

#include <map>
#include <memory>
#include <string>
#include <vector>

class FormExportSet;
class FormFieldedBigImageWidget;
class Piclab;
class QPushButton;
class ST_MSGQueryCategoricalPropertyFaceNotify;
class ST_MSGQueryCategoricalPropertyFaceReq;
class TelvarDevice;
class TelvarQueryCategoricalPropertyFaceRequestMessage;
enum TelvarOperatorType : int;
struct FormPersonFieldedPrivate;

class FormPersonFielded : public BaseWidget
{
    Q_OBJECT
public:
    explicit FormPersonFielded(QWidget *parent = nullptr);
    ~FormPersonFielded() override;

    // For tests: whether a search runs, the cards made in this search, the
    // detail record shown.
    bool isSearching() const;
    int cardCount() const;
    const ST_MSGQueryCategoricalPropertyFaceReq &lastQuery() const;
    // The conditions of the controls as sendQuery sends them.
    ST_MSGQueryCategoricalPropertyFaceReq conditionsFromControls() const;
    FormFieldedBigImageWidget *bigImageWidget() const;
    FormExportSet *exportDialog() const;

    // Connected by pointer to member (their records stay out of this header).
    void slotDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType);
    void slot_processQueryCategoricalPropertyFaceNotify(
            std::vector<ST_MSGQueryCategoricalPropertyFaceNotify> p_CategoricalPropertyFaceNotifyList, int p_nTotal,
            bool p_bEndFlag);

Q_SIGNALS:
    // A search ended (found: its total).
    void searchEnded(int total);
    void detailShown();

protected:
    bool eventFilter(QObject *obj, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;
    void releaseResource() override;

public Q_SLOTS:
    void on_checkBoxSimilarity_stateChanged(int state);
    void on_checkBoxMassFraction_stateChanged(int state);
    void on_checkBoxConfidence_stateChanged(int state);
    void on_checkBoxPixWidth_stateChanged(int state);
    void on_checkBoxPixHeight_stateChanged(int state);
    void on_checkBoxIPD_stateChanged(int state);
    void on_checkBoxDriftAngle_stateChanged(int state);
    void on_checkBoxElevation_stateChanged(int state);
    void on_checkBoxRollAngle_stateChanged(int state);
    void on_pushButtonMoreCondition_clicked(bool checked);
    void on_pushButtonReset_clicked();
    void on_pushButtonQuery_clicked();
    void slotSearchOutTime();
    void slotGoToPage(int pageNum, int pageSize);
    void slot_showBigPicBrowser();
    void slotShowPicLab(Piclab *card);
    void on_pushButtonExport_clicked();
    void slotSliderValueChanged(int value);
    void slotSetExportTips(QString context, int p_nMessageType);
    void on_checkBoxTemperature_stateChanged(int state);
    void on_checkBoxMask_stateChanged(int state);
    void on_groupBoxFilteredPerson_toggled(bool on);

private:
    void buildForm();
    void initSliders(bool spansOnly);
    void initDeviceTree();
    int getIAUAndChannelsSelected();
    void goToPageNow(int pageNum, int pageSize);
    void openExport();
    void sendQuery(int pageNum, int pageSize);
    void startSearch(const TelvarQueryCategoricalPropertyFaceRequestMessage &request);
    void searchSnapFaceFromCMU(const TelvarQueryCategoricalPropertyFaceRequestMessage &request);
    void clearResults();
    void startAnimation();
    void stopAnimation();
    void setConditionsEnabled(bool on);
    void setAllConditionsDisabled();
    void afterStopSearch(int total);
    void setPageInfo(int total);
    void placeNoteLabel();
    void clearValues();
    void refuse(int code);
    void resultsEnded(quint64 generation, AsyncSearchListModel::Ending ending, int code);
    void showResults();
    void clearCards();
    void showDetailInfo(const ST_MSGQueryCategoricalPropertyFaceNotify &record);
    void sliderEnabled(int id, int state);

    std::unique_ptr<FormPersonFieldedPrivate> d;
};
