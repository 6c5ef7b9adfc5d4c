#pragma once

// LAN discovery: searches the local network through the device manager for
// 20 seconds, lists what it finds with the result of the trial login, narrows
// the list by type and result, and adds the selected devices in one batch
// with the servers chosen in the server relation dialog. Failed adds join the
// list page's failure list.

#include "clientlib/widgets/zndialog.h"
#include "clientlib/widgets/zntabledata.h"
#include "dm/devicerecords.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QScopedPointer>

#include <vector>

namespace Ui {
class DevDiscoveryDialog;
}
class DevAddBatch;
class QAction;
class QLineEdit;
class QTimer;
class ServerRelateDialog;
struct NODE;

class DevDiscoveryDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit DevDiscoveryDialog(QWidget *parent = nullptr);
    ~DevDiscoveryDialog() override;

    // The list stays the caller's (who empties it first); may be null.
    void openDialog(std::vector<TelvarDevice> *failedDevices);

    static QVector<ZNTableColumn> getTableColumns();
    // An IPv4 address as a number; false unless four decimal parts of 0..255.
    static bool ipToNumber(const QString &text, quint32 &number);
    static QString passwordIconPath(bool shown);

    bool isSearching() const { return m_bSearching; }
    int countdown() const { return m_nCountdown; }
    int foundCount() const { return int(m_objFoundDevList.size()); }
    ServerRelateDialog *serverRelateDialog() const { return m_pServerRelateDialog; }
    // Tests poll faster than once a second.
    void setPollIntervalMs(int ms) { m_pollIntervalMs = ms; }

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void initForm() override;
    void shortcutEnter() override;
    void shortcutClose() override;

Q_SIGNALS:
    // Once after a batch add: true when nothing failed.
    void signalAddDeviceFinised(bool result);

public Q_SLOTS:
    void slotCheckDeviceDiscoveryedTimer();
    void slotItemSelectStateChanged();
    void slotServerChoosed(int nIauId, int nMduId);
    void viewPassword(bool state);
    void slotDevTypeChanged(int index);
    void slotDevTypeChanged();

private Q_SLOTS:
    void on_pushButtonClose_clicked();
    void on_pushButtonDiscovery_clicked();
    void on_pushButtonAdd_clicked();
    void on_pushButtonCancel_clicked();

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    void initComboBoxData();
    bool verifySearchInputs();
    void startSearch();
    void stopSearch();
    void clearResults();
    void setInputsEnabled(bool enabled);
    QString typeNameOf(const TelvarSearchDeviceInfo &info) const;
    ZNTableRow buildRow(int id, const TelvarSearchDeviceInfo &info) const;
    QList<const TelvarDeviceType *> checkedTypes(bool &anyEntry) const;
    int resultFilter() const;
    static bool matches(const TelvarDeviceType *type, int resultFilter, const TelvarSearchDeviceInfo &info);
    static bool sameDevice(const TelvarSearchDeviceInfo &a, const TelvarSearchDeviceInfo &b);
    void appendResultRows(const std::vector<TelvarSearchDeviceInfo> &records);
    // A poll's answer: the devices not yet in the found list join it.
    void takeFound(const std::vector<TelvarSearchDeviceInfo> &fetched);
    // The countdown ran out: stop and say what was found.
    void finishSearch();

    QScopedPointer<Ui::DevDiscoveryDialog> ui;
    QMap<QString, TelvarSearchDeviceInfo> m_objAddableDevMap;
    std::vector<TelvarSearchDeviceInfo> m_objFoundDevList;
    bool m_bSearching = false;
    int m_nCountdown = 0;
    int m_pollIntervalMs = 1000;
    QTimer *m_pSearchTimer = nullptr;
    // The poll on its way; 0 when none is.
    quint64 m_pollTicket = 0;
    std::vector<TelvarDevice> *m_pFailedDevices = nullptr;
    // The batch add under way, null when none runs.
    QPointer<DevAddBatch> m_addBatch;
    ServerRelateDialog *m_pServerRelateDialog = nullptr;
    QAction *m_pViewPasswordAction = nullptr;
    bool m_bPasswordVisible = false;
};
