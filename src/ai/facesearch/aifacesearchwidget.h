#pragma once

// The face search page (page 27). Platform mode: the conditions on the left
// fill a request, the results on the right run it; this page only relays
// its reset and search buttons to them and wires the pair together. The
// recorder mode's button stays hidden until its widgets exist. Pages that
// hold a face picture open this one with {"url": local path}: the picture
// becomes the sample, and the operator presses search.

#include "clientlib/widgets/basewidget.h"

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
};
