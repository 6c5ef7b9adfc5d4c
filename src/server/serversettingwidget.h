#pragma once

// The parameter tab of a central server: four groups of the server's
// (key, value) parameters (base, save times, capture, filter), each sent by
// its own Apply as one change of kind 2 holding only the group's keys. Each
// group is a binding table (FieldBinding) between its widgets and the keys.

#include "clientlib/widgets/basewidget.h"
#include "dm/devicerecords.h"
#include "server/serversettingform.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class FieldBinding;
class QLineEdit;
class QPushButton;
class ZNMessageDialog;

class ServerSettingWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit ServerSettingWidget(QWidget *parent = nullptr);
    ~ServerSettingWidget() override;

    void initForm() override;
    void retranslateUi() override;

    // Keeps the record and loads its parameters after the load delay; the
    // answer comes later (loadCount() counts it).
    void refreshServerParam(TelvarServer server);
    // Tests shorten the 100 ms before a load.
    void setLoadDelay(int ms) { m_loadDelayMs = ms; }
    // Loads ended so far, read or failed.
    int loadCount() const { return m_loadCount; }

    // The pairs a group's Apply sends, in ascending key order.
    std::vector<std::pair<std::string, std::string>> baseGroup() const;
    std::vector<std::pair<std::string, std::string>> saveTimeGroup() const;
    std::vector<std::pair<std::string, std::string>> captureGroup() const;
    std::vector<std::pair<std::string, std::string>> filterGroup() const;

    ZNMessageDialog *baseConfirm() const { return m_baseConfirm; }
    ZNMessageDialog *captureConfirm() const { return m_captureConfirm; }
    ZNMessageDialog *tempWarning() const { return m_tempWarning; }
    ZNMessageDialog *algoWarning() const { return m_algoWarning; }
    ZNMessageDialog *snapPathWarning() const { return m_snapPathWarning; }

Q_SIGNALS:
    void saveSettingFinished();

public Q_SLOTS:
    void on_pushButtonBaseSetting_clicked();
    void slotBaseSaveConfirmed();
    void on_pushButtonSaveSetting_clicked();
    void slotSaveSettingChangeConfirmed();
    void on_pushButtonSnapSetting_clicked();
    void slotSnapSettingChangeConfirmed();
    void on_pushButtonSnapFilterSetting_clicked();
    void slotReqDevData();
    void slotSnapRecognitionSettingChanged(bool on);
    void slotMaskRecognitionSettingChanged(bool on);
    void slotCurrentIndexChanged(int index);
    void slotSnapPathChanged(int index);
    void slotTmpSaveTimeChanged(QString text);
    void slotTmpSaveConfirmed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum Group { Base, SaveTime, Capture, Filter, GroupCount };

    void fillLogDays(const QString &first);
    void loadStartValues();
    void loadServerValues(const std::vector<std::pair<std::string, std::string>> &pairs);
    void showSnapPathMode();
    std::vector<std::pair<std::string, std::string>> groupPairs(Group group) const;
    void applyInterlock();
    void syncEditsToSliders();
    // A field check failed: the edit is emptied and shows why.
    bool refuse(QLineEdit *edit, const QString &why);
    // Sends the group's pairs; the answer shows the outcome and logs the change.
    void send(Group group, int auditType, const char *where);
    ZNMessageDialog *makeWarning(ZNMessageDialog *&dialog);
    void showWarning(ZNMessageDialog *&dialog, const char *key);

    TelvarServer m_server;
    int m_loadDelayMs = 100;
    int m_loadCount = 0;
    quint64 m_loadTicket = 0;
    bool m_snapPathWarned = false;
    bool m_algoWarned = false;
    // Edits of the temperature hours warn from a load until the warning is confirmed.
    bool m_warnTempEdits = false;
    FieldBinding *m_groups[GroupCount] = {};

    ServerSettingForm m_ui;
    // Each group's Apply, off while its change is on its way.
    QPushButton *m_apply[GroupCount] = {};
    bool m_sending[GroupCount] = {};

    ZNMessageDialog *m_baseConfirm = nullptr;
    ZNMessageDialog *m_captureConfirm = nullptr;
    ZNMessageDialog *m_tempWarning = nullptr;
    ZNMessageDialog *m_algoWarning = nullptr;
    ZNMessageDialog *m_snapPathWarning = nullptr;
};
