#pragma once

// The face-recognition live view's settings: the voice-broadcast and display
// strategies of window 1, the stranger strategy's tab first and up to four
// registered-person tabs, a plus tab that adds one and a delete button. The
// dialog-wide choices (full-screen mode, card size, strangers shown, display
// mode) go into every strategy. OK saves tab after tab (add or modify) and
// then says ParmChanged; a refusal stops there and names it. Nothing
// waits: the requests answer later and the buttons stay off meanwhile.

#include "dm/ailiverecords.h"

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QVector>

#include <vector>

struct NODE; // clientlib/widgets/treenode.h

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class SpeechConfigWidget;
class ZNSwitchControl;

class PreviewSettings : public ZNDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxTabs = 6; // the stranger's, four registered, the plus tab

    explicit PreviewSettings(QWidget *parent = nullptr);

    void setDialogMode(int mode);
    int dialogMode() const { return m_mode; }
    QTabWidget *tabWidget() const { return m_tabs; }
    SpeechConfigWidget *tabAt(int index) const;
    QPushButton *deleteButton() const { return m_delete; }
    // A save or load is under way.
    bool isBusy() const { return m_busy; }

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void shortcutEnter() override;
    void shortcutClose() override;

Q_SIGNALS:
    void ParmChanged();
    // Loading ended (the tabs are built).
    void loaded();

public Q_SLOTS:
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slot_comboBoxFullScreenMode_currentIndexChanged(int index);
    void slot_tabChanged(int p_nIndex, bool p_bClicked = true);
    void slot_deleteTab();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadStrategies();
    void applyLoaded(const std::vector<ST_MSGVoiceBroadcastStrategy> &list);
    void removeRegisteredTabs();
    SpeechConfigWidget *insertRegisteredTab();
    std::vector<int> otherGroups(int except) const;
    void saveFrom(int index);
    void setBusy(bool busy);
    static void selectData(QComboBox *box, int value);

    int m_mode = 2;
    bool m_thermometry = false;
    bool m_busy = false;
    QVector<NODE> m_nodes;
    QPushButton *m_delete = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_displayLabel = nullptr;
    QComboBox *m_display = nullptr;
    QLabel *m_fullLabel = nullptr;
    QComboBox *m_full = nullptr;
    QLabel *m_cardLabel = nullptr;
    QComboBox *m_card = nullptr;
    QLabel *m_strangerLabel = nullptr;
    ZNSwitchControl *m_stranger = nullptr;
    QLabel *m_speechLabel = nullptr;
    ZNSwitchControl *m_speech = nullptr;
    QLabel *m_settingLabel = nullptr;
    QTabWidget *m_tabs = nullptr;
    SpeechConfigWidget *m_tab1 = nullptr;
    QWidget *m_tabAdd = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
