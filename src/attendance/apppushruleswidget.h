#pragma once

// The app push rules of the attendance settings: a page of the session's
// rules (user, association, linked groups or persons, state), add and
// modify through NewAddPushRulesWidget, delete of a row or of the ticked
// rows after a question (the rules named when asked), and the guardian
// synchronisation where the edition offers it.
//
// A synchronisation run: confirmed, the start is sent; its answer counts
// the guardians and opens the progress window; the server's state batches
// follow, the last one marked. The run ends with the marked batch, or when
// no batch came within 30 s of the answer; either way the failures (and one
// row per guardian never reported) go to SyncGuardianWidget and the rules
// are read again. Batches that come while no run is open (a run that ended,
// a start not yet answered) are dropped; Sync is off while a run is open.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/zntabledata.h"
#include "message/attendancemessages.h"

#include <QtCore/QMap>
#include <QtCore/QPointer>

#include <vector>

class DevProgressDialog;
class NewAddPushRulesWidget;
class QLabel;
class QPushButton;
class QTimer;
class TelvarArchive;
class SyncGuardianWidget;
class ZNMessageDialog;
class ZNPageToolView;
class ZNTableView;

class AppPushRulesWidget : public BaseWidget
{
    Q_OBJECT
public:
    // How long a started run waits for its first batch.
    static constexpr int kSyncTimeoutMs = 30000;

    explicit AppPushRulesWidget(QWidget *parent = nullptr);
    ~AppPushRulesWidget() override;

    void initForm() override;
    void retranslateUi() override;

    void queryPushRules(int pageNum, int pageSize);
    const std::vector<ST_MSGAttendanceAppPushRules> &rules() const { return m_rules; }
    bool isSyncRunning() const { return m_running || m_starting; }
    DevProgressDialog *progressWindow() const;
    SyncGuardianWidget *failureWindow() const { return m_failures; }
    QTimer *syncTimer() const { return m_timer; }
    void setSyncTimeout(int ms);

public Q_SLOTS:
    void on_addPushButton_clicked();
    void slot_operatorButtonClicked(ZNOperatorType type, QString dataId);
    void slot_updatePushRulesInfo();
    void slot_updateAttendanceGroup();
    void slot_syncPushButtonclicked();
    void on_deletePushButton_clicked();
    void slot_goToPage(int pageNum, int pageSize);
    void slotsyncGuardianConfirm();
    void slotOutTime();
    void slot_SyncGuardianStateNotify(std::vector<ST_MSGGuardianSyncState> states, bool end);

Q_SIGNALS:
    void rulesLoaded();
    // A run ended; its failure rows are shown (when there were any).
    void syncEnded(int total, int failed, int succeeded);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void confirmed();
    void deleteRules(const QStringList &ids, const QStringList &names);
    void endRun();
    void showFailures(const std::vector<ST_MSGGuardianSyncState> &failed,
                      const std::vector<TelvarArchive> &persons);
    static QVector<ZNTableColumn> columns();

    QLabel *labelTitle = nullptr;
    QPushButton *addPushButton = nullptr;
    QPushButton *deletePushButton = nullptr;
    QPushButton *syncPushButton = nullptr;
    ZNTableView *tableView = nullptr;
    ZNPageToolView *pageToolView = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    NewAddPushRulesWidget *m_editor = nullptr;
    QTimer *m_timer = nullptr;
    QPointer<DevProgressDialog> m_progress;
    SyncGuardianWidget *m_failures = nullptr;
    std::vector<ST_MSGAttendanceAppPushRules> m_rules;
    bool m_groupsChanged = false;
    int m_query = 0;

    bool m_starting = false;
    bool m_running = false;
    int m_allTotal = 0;
    int m_totalSuccess = 0;
    int m_totalFail = 0;
    std::vector<ST_MSGGuardianSyncState> m_failList;
    QMap<int, QString> m_libraryNames;
};
