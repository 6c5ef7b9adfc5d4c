#pragma once

// The live page's door filter: one door state (or every state), applied
// with OK; Cancel brings the applied choice back, Reset picks "all" without
// applying it.

#include "clientlib/widgets/basewidget.h"

class QComboBox;
class QLabel;
class QPushButton;

// The door states a live door list may be narrowed to (0: every state).
enum EN_MSGACDoorFilterType : int {
    EN_MSGACDoorFilter_All = 0,
};

class AccessControlLiveFilterDlg : public BaseWidget
{
    Q_OBJECT
public:
    explicit AccessControlLiveFilterDlg(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override { on_pushButtonOk_clicked(); }
    void shortcutClose() override { on_pushButtonCancel_clicked(); }

    // Applies the filter type as a choice confirmed with OK would (an
    // unknown type leaves no entry chosen and applies 0).
    void setFilterType(int filterType);
    int filterType() const { return m_filterType; }
    QComboBox *stateBox() const { return m_state; }

Q_SIGNALS:
    void startFilterSearch(EN_MSGACDoorFilterType filterType);

public Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonReset_clicked();

private:
    int currentType() const;

    int m_filterType = 0;
    QLabel *m_label = nullptr;
    QComboBox *m_state = nullptr;
    QPushButton *m_reset = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

Q_DECLARE_METATYPE(EN_MSGACDoorFilterType)
