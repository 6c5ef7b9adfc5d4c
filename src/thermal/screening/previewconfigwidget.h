#pragma once

// The strategy dialog of one screening window: its strategy list (the
// stranger's and those of registered persons, six at most), each one's
// announcement (speech tab: the libraries no other registered strategy of
// the window holds, the parts of the sentence) and the window-wide display
// (display tab, written into every strategy at a save). Apply and OK save
// the strategies one after the other through ClientRequest (a new one is
// added and takes its id, a stored one is changed); the first refusal stops
// the save and shows on the dialog with the server's reason, the form kept.
// When every strategy is stored: operation log 111, ParmChanged, and OK
// closes. A stored value a combo box does not offer is kept; a stored text
// that is a translation key stays the key unless its shown text is edited.
// The placeholder's prompt texts (one list for the whole window) and the
// current strategy's announcing periods are edited in dialogs of their own,
// made on first use; what they keep reaches the strategies at the next
// save, and a Cancel there leaves the strategies as they were.

#include "clientlib/widgets/zndialog.h"
#include "clientlib/widgets/treenode.h"
#include "dm/ailiverecords.h"

#include <vector>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class ScheduleTimeWidget;
class TextConfigWidget;
class ZNSwitchControl;
class ZNTreeViewSimplify;

class PreviewConfigWidget : public ZNDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxStrategies = 6;

    explicit PreviewConfigWidget(QWidget *parent = nullptr);

    void setStrategies(const std::vector<ST_MSGVoiceBroadcastStrategy> &strategies);
    std::vector<ST_MSGVoiceBroadcastStrategy> getStrategies() const { return m_strategies; }
    // The face libraries, before a show: one node each, parents first, its
    // uid the library's code (a sub-library hangs under its parent).
    void setLibraries(const std::vector<NODE> &libraries);

    bool isSaving() const { return m_saving; }
    // The window's screen picture: the server path the strategies name and a
    // newly chosen file still to upload (empty when none).
    QString serverPicture() const { return m_serverPicture; }
    QString pictureToUpload() const { return m_localPicture; }
    class ScreenPictrueWidget *picturePreview() const { return m_picture; }
    QString lastTip() const { return m_lastTip; }
    // The prompt-text and period editors once made (null before).
    TextConfigWidget *textConfig() const { return m_textConfig; }
    ScheduleTimeWidget *scheduleEditor() const { return m_schedule; }
    int lastTipKind() const { return m_lastTipKind; }

Q_SIGNALS:
    void ParmChanged();
    // A save ended: ok when every strategy was stored.
    void saveFinished(bool ok);
    // Today's totals were cleared on the server.
    void totalsCleared();

private Q_SLOTS:
    void on_addPushButton_clicked();
    void on_deletePushButton_clicked();
    void on_pushButtonApply_clicked();
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonManualClear_clicked();
    void on_pushButtonSelectPicture_clicked();
    void on_pushButtonDeletePicture_clicked();
    void on_pushButtonContentSet_clicked();
    void slot_setTextConfig();
    void on_pushButtonTimeSet_clicked();
    void slot_imageDispalayMode(QAbstractButton *button);

protected:
    void retranslateUi() override;
    void doAfterWidgetShow() override;

private:
    void buildForm();
    void fillList();
    void loadCurrent();
    // The form into the current strategy (and the window's display into all).
    void collectCurrent();
    void fillLibraries();
    void save(bool close);
    void saveNext(size_t index, bool close);
    // A chosen picture goes up first under a name the server hands out;
    // the save follows once it is there.
    void uploadThenSave(bool close);
    void tip(const QString &text, int kind);
    QString itemText(int row) const;
    // The private mode's own controls follow the mode buttons.
    void enablePrivateControls();
    void fillSchedule();

    std::vector<ST_MSGVoiceBroadcastStrategy> m_strategies;
    QString m_serverPicture;
    QString m_localPicture;
    class ScreenPictrueWidget *m_picture = nullptr;
    QPushButton *m_selectPicture = nullptr;
    QPushButton *m_deletePicture = nullptr;
    QVector<NODE> m_libraries;
    int m_current = -1;
    bool m_saving = false;
    QString m_lastTip;
    int m_lastTipKind = 0;

    QLabel *m_title;
    QTabWidget *m_tabs;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_apply;
    QPushButton *m_close;
    // Display tab.
    QPushButton *m_defaultMode;
    QPushButton *m_privateMode;
    QComboBox *m_snapHandle;
    QComboBox *m_showContent;
    QComboBox *m_screenLayout;
    QComboBox *m_cardSize;
    QComboBox *m_tempRecord;
    QComboBox *m_tempResult;
    QComboBox *m_registryName;
    QLineEdit *m_strangerName;
    QLineEdit *m_registryNameText;
    QLineEdit *m_normalClear;
    QLineEdit *m_overClear;
    ZNSwitchControl *m_autoFull;
    ZNSwitchControl *m_stranger;
    ZNSwitchControl *m_totalNoMask;
    ZNSwitchControl *m_showPicture;
    QPushButton *m_manualClear;
    QPushButton *m_contentSet;
    TextConfigWidget *m_textConfig = nullptr;
    QList<QLabel *> m_displayLabels;
    // Speech tab.
    QPushButton *m_add;
    QPushButton *m_delete;
    QListWidget *m_list;
    QCheckBox *m_lowerLevels;
    QLabel *m_personCount;
    ZNTreeViewSimplify *m_tree;
    QCheckBox *m_name;
    QLineEdit *m_nameText;
    QCheckBox *m_time;
    QCheckBox *m_temp;
    QComboBox *m_tempType;
    QCheckBox *m_normal;
    QLineEdit *m_normalText;
    QLineEdit *m_overText;
    QLineEdit *m_abnormalText;
    QCheckBox *m_mask;
    QComboBox *m_maskType;
    QLineEdit *m_maskText;
    QCheckBox *m_custom;
    QLineEdit *m_customText;
    QPushButton *m_timeSet;
    ScheduleTimeWidget *m_schedule = nullptr;
    QList<QLabel *> m_speechLabels;
};
