#pragma once

#include "clientlib/core/clientrequest.h"
#include "clientlib/widgets/zndialog.h"
#include "dm/airecords.h"
#include "dm/linkagerecords.h"

#include <QtCore/QSet>
#include <QtCore/QStringList>

#include <vector>

struct NODE; // clientlib/widgets/treenode.h

class CompareStrategyTab;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class UnsavedStrategyQuestion;
class ZNMessageDialog;
class ZNSwitchControl;
struct StrategyCamera;

// The editor of one camera's comparison strategies, face or plate
// (AddFaceCompareWidget, AddLicensePlateComp): one tab per strategy, the
// first the stranger (not-in-library) strategy, then one to three in-library
// ones, then the add tab. Add mode (0) picks a camera without strategies;
// modify mode (1) edits the camera the owner names. The camera's output
// count and the platform's mail strategies come asynchronously; OK adds new
// tabs' strategies and changes stored ones one request after another, and a
// tab's delete takes its strategy from the camera. Nothing waits on the
// server: every request goes through ClientRequest with the editor as
// context. The owner deletes the editor on signal_CloseWin(); after an OK
// without failure it emits signal_NewAddFaceCompSuccess() and hides.
// Another camera chosen in add mode while the tabs hold edits first asks
// whether to save them for the camera they were made for, discard them or
// stay; a save then goes on to the new camera with fresh tabs.
class CompareStrategyEditor : public ZNDialog
{
    Q_OBJECT
public:
    // What tells the face editor from the plate editor.
    struct Kind
    {
        int strategyType;              // 1 face, 3 plate
        const char *strangerTitle;     // tab 0
        const char *switchLabel;       // the enable switch's label object and its key
        const char *switchKey;
        const char *strangerNoDelete;  // delete on tab 0
        const char *noLibraries;       // a tab without libraries on OK
        const char *markKey;           // the tag of a camera that holds a strategy
        const char *logModule;
        int logAdded;
        int logModified;
        int height;
    };

    ~CompareStrategyEditor() override;

    void setTitle(const QString &title);
    void setExistingStrategies(const std::vector<TelvarArchiveCompareParam> &strategies);
    // Kept in ascending id.
    void setStrategies(const std::vector<TelvarArchiveCompareParam> &strategies);
    void setChannelUid(const QString &uid) { m_channelUid = uid; }
    void setChannelList(const QStringList &uids) { m_channelList = uids; }

    int mode() const { return m_mode; }
    QTabWidget *tabs() const { return m_tabWidget; }
    CompareStrategyTab *tabAt(int index) const;
    ZNMessageDialog *confirmDialog() const { return m_confirm; }
    QPushButton *deleteButton() const { return m_deleteButton; }
    int ioOutputCount() const { return m_ioCount; }
    const std::vector<ST_MSGMailStrategy> &mailStrategies() const { return m_mails; }
    // Whether the last OK's requests have all been answered.
    bool isSaving() const { return m_saving; }
    // Whether the tabs or the switch differ from what the camera's choice left.
    bool hasUnsavedEdits() const;
    UnsavedStrategyQuestion *unsavedQuestion() const { return m_question; }

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;
    void shortcutEnter() override;
    void shortcutClose() override;

Q_SIGNALS:
    void signal_CloseWin();
    void signal_NewAddFaceCompSuccess();
    // The camera's base parameters or the mail strategies were taken (tests).
    void deviceFactsChanged();
    // An OK has ended, whatever its outcome (tests).
    void saveEnded(int succeeded, int failed);

public Q_SLOTS:
    void showTabChanged(int index);
    void close();
    void slot_strategyEnabled(bool enabled);
    void slot_deleteClicked(bool checked);
    void slot_devChanged(int index);
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonClose_clicked();
    void slot_ConfirmToDeleteDevs();

protected:
    CompareStrategyEditor(const Kind &kind, QWidget *parent, int mode);
    void resizeEvent(QResizeEvent *event) override;
    // The tab widget laid out again: the Delete button follows it.
    bool eventFilter(QObject *watched, QEvent *event) override;

    virtual CompareStrategyTab *newTab() = 0;
    virtual std::vector<StrategyCamera> cameras() = 0;
    // The camera's conditions and outputs on every tab (face cameras).
    virtual void applyCameraType(const QString &uid) { Q_UNUSED(uid) }
    // The libraries the tabs offer, read once.
    virtual void readLibraries() = 0;
    void takeLibraries(const QVector<NODE> &nodes);
    QVector<CompareStrategyTab *> strategyTabs() const;
    QString currentUid() const;

    const Kind m_kind;
    QComboBox *m_cameraBox = nullptr;

private:
    // What the operator can change: each tab's strategy as OK would read
    // it (with its ticked libraries) and the switch.
    struct EditState
    {
        std::vector<TelvarArchiveCompareParam> tabs;
        std::vector<bool> valid;
        bool enabled = true;
        bool operator==(const EditState &o) const
        {
            return tabs == o.tabs && valid == o.valid && enabled == o.enabled;
        }
    };

    struct Pending
    {
        CompareStrategyTab *tab;
        TelvarArchiveCompareParam param;
        bool isNew;
    };

    void buildForm();
    void loadCameraList();
    void loadEnableSwitch();
    void loadStrategyTabs();
    void queryDeviceBaseParam(const QString &uid);
    void queryMailStrategies();
    void noDeviceFacts();
    void insertTab(CompareStrategyTab *tab);
    QString nextTabTitle() const;
    void removeStrategyTab(int index, int count);
    void message(const QString &key, int type);
    void messageText(const QString &text, int type);
    // OK's steps after the checks: a re-read of the camera's strategies when
    // an earlier OK failed, then one save of every tab, all or nothing.
    void claimStored(std::vector<TelvarArchiveCompareParam> stored);
    void sendNext();
    void finishSave();
    void placeDeleteButton();
    EditState editState() const;
    // Runs a change the operator did not make: unedited tabs stay unedited.
    template<class F>
    void keepingEdits(F change);
    void takeCamera(int index);
    void answerUnsaved(int answer);
    // Fresh stranger and in-library tabs in place of every strategy tab.
    void resetTabs();
    // The camera just saved in add mode: marked as holding a strategy.
    void markCameraTaken(int index);

    int m_mode;
    QString m_channelUid;
    QStringList m_channelList;
    std::vector<TelvarArchiveCompareParam> m_strategies;
    std::vector<TelvarArchiveCompareParam> m_existing;
    QSet<CompareStrategyTab *> m_tabSet;
    QVector<NODE> m_groupNodes;
    bool m_librariesKnown = false;
    std::vector<ST_MSGMailStrategy> m_mails;
    int m_ioCount = 0;
    ClientRequest::Ticket m_baseTicket = 0;
    bool m_mailRequested = false;
    QList<int> m_deleteIds;
    bool m_shown = false;
    // An OK failed: the next re-reads what the server stored meanwhile.
    bool m_reread = false;
    bool m_saving = false;
    std::vector<Pending> m_pending;
    size_t m_next = 0;
    int m_succeeded = 0;
    int m_failed = 0;
    QString m_failReason;
    bool m_firstWasNew = false;
    // The camera the tabs are for (add mode), the one asked to go to, and
    // the one a save goes on to.
    int m_cameraIndex = -1;
    int m_wantedIndex = -1;
    int m_switchTo = -1;
    EditState m_baseline;
    UnsavedStrategyQuestion *m_question = nullptr;

    QLabel *m_icon = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_close = nullptr;
    QLabel *m_cameraLabel = nullptr;
    QLabel *m_switchLabel = nullptr;
    ZNSwitchControl *m_switch = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_deleteButton = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
};

template<class F>
void CompareStrategyEditor::keepingEdits(F change)
{
    const bool clean = !hasUnsavedEdits();
    change();
    if (clean)
        m_baseline = editState();
}
