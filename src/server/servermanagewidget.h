#pragma once

// The server management page (page ids 5 and 17): the platform's servers in
// a tree by domain, the selected server's base information (editable in
// part), deleting an offline server, the server's tabs by type, and the
// database backup and restore dialogs for a central server. While shown it
// rebuilds the tree on a timer.
//
// Every server shown starts from an empty form, so no field of the server
// shown before can reach another server's save; a server type without tabs
// (CU, NRU) is shown without tabs.
//
// The page never waits on the network: every request goes through
// ClientRequest and its answer is shown when it comes, found again by the
// server's uid, so a tree rebuilt or a server clicked meanwhile is never
// filled with another server's values.

#include "clientlib/widgets/basewidget.h"
#include "dm/devicerecords.h"

#include <QtCore/QMap>

#include <functional>
#include <vector>

class BackupDataDialog;
class DevInServWidget;
class DispenseVideoInServWidget;
class PerformanceInServWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QTimer;
class QTreeView;
class RecoveryBackupDialog;
class ServerSettingWidget;
class SnapInfoInServWidget;
class TelvarGetServerParamResponseMessage;
class UserInServWidget;
class ZNMessageDialog;

class ServerManageWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ServerManageWidget(QWidget *parent = nullptr);
    ~ServerManageWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetHide() override;

    // Tests shorten the page's timers (ms): the start after a show, and the
    // two refresh periods (30 s from a show, 15 s after an edit or a dialog).
    void setTimerPeriods(int startDelayMs, int longPeriodMs, int shortPeriodMs);

    static QString serverTypeText(int typeCode);
    static QString iauRunEnvText(int value);

    QStandardItem *currentItem() const { return m_currentItem; }
    int currentServerType() const { return m_curServerType; }
    QString currentServerUid() const;
    QTimer *refreshTimer() const { return m_refreshTimer; }
    PerformanceInServWidget *performanceTab() const { return m_performanceTab; }
    UserInServWidget *userTab() const { return m_userTab; }
    DevInServWidget *deviceTab() const { return m_deviceTab; }
    ServerSettingWidget *settingTab() const { return m_settingTab; }
    DispenseVideoInServWidget *dispenseVideoTab() const { return m_dispenseVideoTab; }
    SnapInfoInServWidget *snapInfoTab() const { return m_snapInfoTab; }
    BackupDataDialog *backupDialog() const { return m_backupDialog; }
    RecoveryBackupDialog *recoveryDialog() const { return m_recoveryDialog; }
    ZNMessageDialog *deleteDialog() const { return m_deleteDialog; }
    // The tree item of a server uid; null when not in the tree.
    QStandardItem *itemOfServer(const QString &uid) const;

Q_SIGNALS:
    void serverUIDChanged(QString strServName, QString strUID);
    void serverUIDChanged(QString strUID);

public Q_SLOTS:
    void slotServTreeItemClicked(const QModelIndex &index);
    void on_pushButtonRefresh_clicked();
    void on_pushButtonEdit_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonSave_clicked();
    void on_pushButtonDelete_clicked();
    void slot_confirmDelete();
    void on_pushButtonBack_clicked();
    void on_pushButtonRecover_clicked();
    void showTabChanged(int nIndex);
    void slotUpdateServerTree();
    void slotStartTimer();
    void slotBeginAutoRefresh();
    void slotSaveSettingFinished();
    void iauRunEnvUpdate(int value);

protected:
    void showEvent(QShowEvent *event) override;
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    void buildForm();
    // Asks the servers by domain; then runs once the tree is built from them.
    void creatServerTree(std::function<void()> then = {});
    void buildServerTree();
    void askOnlineIcons();
    // Shows what the page holds of the server at once and asks the rest.
    void updateServInfo(QStandardItem *item);
    void showServInfo(QStandardItem *item, const TelvarGetServerParamResponseMessage &resp);
    void clearServInfo();
    // Sends the form's values; done gets whether the server took them.
    void modifyServInfo(QStandardItem *item, const QMap<QString, QString> &params, std::function<void(bool)> done);
    void finishSave();
    void removeServer(const QString &uid);
    static QIcon serverIcon(int typeCode, bool online);
    bool isDomainItem(QStandardItem *item) const;
    void announceCurrentServer();
    static QString formatRunTime(int seconds);
    void showIauRunEnvLabel(bool show);
    void setEditMode(bool on);
    void refreshCurrentServer(bool keepSettings);
    bool checkInput();
    void startTimer(int periodMs);
    void selectItem(QStandardItem *item);
    void showServerButtons(bool show);

    std::vector<TelvarDomain> m_domainList;
    QMap<int, std::vector<TelvarServer>> m_domainServerMap;
    QStandardItemModel *m_treeModel = nullptr;
    QMap<QStandardItem *, TelvarServer> m_itemServerMap;
    QList<QStandardItem *> m_domainItemList;
    QStandardItem *m_currentItem = nullptr;
    int m_curServerType = 0;
    QString m_logLevelValue;
    // The level read with the value shown; empty when the server has none or
    // it is not one the box offers.
    QString m_logLevelRead;
    QString m_p2pUuid;
    QTimer *m_refreshTimer = nullptr;
    bool m_firstShow = true;
    int m_startDelayMs = 300;
    int m_longPeriodMs = 30000;
    int m_shortPeriodMs = 15000;
    // Requests that a newer one replaces: the tree, the shown server's values.
    quint64 m_treeTicket = 0;
    quint64 m_infoTicket = 0;

    ZNMessageDialog *m_deleteDialog = nullptr;
    BackupDataDialog *m_backupDialog = nullptr;
    RecoveryBackupDialog *m_recoveryDialog = nullptr;
    PerformanceInServWidget *m_performanceTab = nullptr;
    UserInServWidget *m_userTab = nullptr;
    DevInServWidget *m_deviceTab = nullptr;
    ServerSettingWidget *m_settingTab = nullptr;
    DispenseVideoInServWidget *m_dispenseVideoTab = nullptr;
    SnapInfoInServWidget *m_snapInfoTab = nullptr;

    QTreeView *m_tree = nullptr;
    QTabWidget *m_tabs = nullptr;
    QLabel *m_labelBaseInfo = nullptr;
    QLabel *m_labelServer = nullptr;
    QLabel *m_runState = nullptr;
    QLabel *m_typeValue = nullptr;
    QLabel *m_versionValue = nullptr;
    QLabel *m_p2pState = nullptr;
    QLabel *m_startupTime = nullptr;
    QLabel *m_runTime = nullptr;
    // The running time shown goes on by the second from the server's figure.
    QTimer *m_runTicker = nullptr;
    qint64 m_runSince = 0; // msecs since the epoch at which the server started, by this clock
    QLabel *m_iauRunEnv = nullptr;
    QLabel *m_iauRunEnvValue = nullptr;
    QLineEdit *m_name = nullptr;
    QComboBox *m_logLevel = nullptr;
    QComboBox *m_domain = nullptr;
    QComboBox *m_logType = nullptr;
    QLineEdit *m_p2pUuidEdit = nullptr;
    QLineEdit *m_ip = nullptr;
    QLineEdit *m_remoteIp = nullptr;
    QLineEdit *m_remotePort = nullptr;
    QLineEdit *m_devRegisterPort = nullptr;
    QLineEdit *m_devRemoteRegisterPort = nullptr;
    QLineEdit *m_sslPort = nullptr;
    QPushButton *m_refresh = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_recover = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_edit = nullptr;
    QPushButton *m_delete = nullptr;
    // Caption labels and their keys (with the colon suffix unless false).
    struct Caption
    {
        QLabel *label;
        const char *key;
        bool colon;
    };
    std::vector<Caption> m_captions;
};
