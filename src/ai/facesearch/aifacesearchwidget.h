#pragma once

// The face search page (page 27). Platform mode: the conditions on the left
// fill a request, the results on the right run it. Recorder mode ("NVR"):
// the conditions search a face recorder themselves and hand the records to
// the results. This page only relays its reset and search buttons to the
// pair of the mode shown and wires each pair together. Pages that hold a
// face picture open this one with {"url": local path}: in platform mode the
// picture becomes the sample, and the operator presses search.

#include "clientlib/widgets/basewidget.h"
#include "message/snapmessages.h"

#include <QtCore/QMap>

class AINVRFaceSearchWidget;
class AiNvrfacesearchleftwidget;
class PlatformFaceSearchLeftWidget;
class PlatformFaceSearchWidget;
class QButtonGroup;
class QLabel;
class QPushButton;
class QStackedWidget;

class AIFaceSearchWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit AIFaceSearchWidget(QWidget *parent = nullptr);
    ~AIFaceSearchWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void processSpecialParam(const ParamMap &params) override;
    void releaseResource() override;

    PlatformFaceSearchLeftWidget *platformConditions() const { return m_platformConditions; }
    PlatformFaceSearchWidget *platformResults() const { return m_platformResults; }
    AiNvrfacesearchleftwidget *nvrConditions() const { return m_nvrConditions; }
    AINVRFaceSearchWidget *nvrResults() const { return m_nvrResults; }

    // The search button stays disabled this long after a click.
    static constexpr int kSearchLockMs = 1500;

private Q_SLOTS:
    void on_pushButtonNVRMode_clicked();
    void on_pushButtonPlatformMode_clicked();
    void on_pushButtonReset_clicked();
    void on_pushButtonFaceSearch_clicked();
    void slotEnableSearchBtn();
    void slotSearchBtnTextChanged(const QString &text);
    void slotStartAnimation(bool start);
    void slot_goToPage(int pageNum, int pageSize);
    void slot_snapCompareResult(QMap<QString, ST_MSGSearchNvrFeatureInfo> snapCompList);
    void slot_SearchByPic(QString picPath);
    void slot_clearFeatureSearchData();
    void slot_clearPicSearchData();

private:
    void buildForm();
    bool isPlatformMode() const;

    QLabel *m_labelMode;
    QPushButton *m_nvrMode;
    QPushButton *m_platformMode;
    QStackedWidget *m_conditions;
    QStackedWidget *m_results;
    QPushButton *m_reset;
    QPushButton *m_search;
    QButtonGroup *m_modes = nullptr;
    PlatformFaceSearchLeftWidget *m_platformConditions;
    PlatformFaceSearchWidget *m_platformResults;
    AiNvrfacesearchleftwidget *m_nvrConditions;
    AINVRFaceSearchWidget *m_nvrResults;
};
