#pragma once

// The alarm-linkage page: the server's strategies on the left, the chosen
// one's name, switch and three steps (trigger, actions, defence time) on
// the right. Rows hold working copies; the map holds what the server has.
// Every request goes out through ClientRequest and is answered later; a
// question (unsaved changes, delete) is the page's one message dialog,
// answered through its signals, so closing the page ends it.

#include "clientlib/widgets/basewidget.h"
#include "devconfig/linkage/alarmlinkageform.h"
#include "dm/linkagerecords.h"

#include <QtCore/QMap>

#include <functional>
#include <optional>

class LinkageEventWidget;
class NVRScheduleTime;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class TriggerConditionWidget;
class ZNLoaddingWidget;
class ZNMessageDialog;

class AlarmLinkageManage : public BaseWidget
{
    Q_OBJECT
public:
    explicit AlarmLinkageManage(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // Whether the editors show something else than the row's record.
    bool isStrategyModified(const ST_MSGAlarmLinkageStrategy &stored);
    // Rows never saved, or the current row edited.
    bool hasUnsavedChanges();
    // The strategies as the server last answered or took them.
    const QMap<int, ST_MSGAlarmLinkageStrategy> &savedStrategies() const { return m_saved; }
    TriggerConditionWidget *triggerEditor() const { return m_ui.trigger; }
    LinkageEventWidget *actionEditor() const { return m_ui.actions; }
    NVRScheduleTime *scheduleEditor() const { return m_ui.schedule; }
    ZNMessageDialog *messageDialog() const { return m_dialog; }
    // Over the page while a shown row's editors still read their lists.
    bool isCovered() const;
    // Requests and reads of the page still to be answered.
    int pendingRequests() const;

    // Every save, delete, switch and load ends with one of these.
    static constexpr int kRecordRole = Qt::UserRole + 1;

Q_SIGNALS:
    void strategiesLoaded();
    void requestFinished();

public Q_SLOTS:
    void on_pushButtonAddStrategy_clicked();
    void slot_switchAlarmLinkage(QListWidgetItem *item);
    void slot_currentAlarmLinkageItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_pushButtonSaveName_clicked();
    void on_pushButtonNextStep_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonLastStep_clicked();
    void on_tabWidget_currentChanged(int index);
    void slot_confirmToDeleteAlarmLinkageStrategy();
    void on_pushButtonAllOpen_clicked();
    void on_pushButtonAllColse_clicked();

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    void loadStrategies();
    void askThen(const QString &key, std::function<void()> confirmed, std::function<void()> cancelled);
    std::optional<ST_MSGAlarmLinkageStrategy> collect(QListWidgetItem *item);
    // The item chosen for a save once both steps have read what they show;
    // null otherwise (told while they still read).
    QListWidgetItem *itemToSave();
    void saveStrategy(QListWidgetItem *item, ST_MSGAlarmLinkageStrategy record, bool nameOnly);
    void setAllStrategiesEnabled(bool on);
    QListWidgetItem *appendRow(const ST_MSGAlarmLinkageStrategy &record, bool unsaved);
    QListWidgetItem *rowOfId(int id) const;
    void removeRow(QListWidgetItem *item);
    void showRow(QListWidgetItem *item);
    static ST_MSGAlarmLinkageStrategy recordOf(const QListWidgetItem *item);

    AlarmLinkageForm m_ui;
    ZNMessageDialog *m_dialog = nullptr;
    ZNLoaddingWidget *m_cover = nullptr;
    QMap<int, ST_MSGAlarmLinkageStrategy> m_saved;
    bool m_rowChangeGuard = true;
    bool m_loading = false;
    bool m_shownOnce = false;
};
