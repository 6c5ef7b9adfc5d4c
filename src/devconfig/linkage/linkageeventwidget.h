#pragma once

// Step 2 of the linkage page: what a strategy does. Mail with one of the
// mail strategies, up to 16 PTZ rows (a camera and a preset) and up to 16 IO
// rows (a device, the outputs to switch and for how long). A row's second
// list is filled from the target once chosen: the presets a camera reports,
// the outputs a device has; a target that is offline, or that the user no
// longer sees, keeps the stored action as it was. Nothing waits on the
// network: the reads answer later and a newer choice drops an older answer.

#include "clientlib/widgets/basewidget.h"
#include "devconfig/linkage/linkageactionrow.h"
#include "dm/alarmrecords.h"
#include "dm/linkagerecords.h"
#include "dm/telvarenums.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QPair>
#include <QtCore/QVector>

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class LinkageReload;
class TelvarDevice;
class ZNCheckboxComboBox;

class LinkageEventWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit LinkageEventWidget(QWidget *parent = nullptr);
    ~LinkageEventWidget() override;

    // The action part of what the editor shows, in row order.
    ST_MSGAlarmLinkageStrategy getLinkageEvent();
    void setLinkageEvent(const ST_MSGAlarmLinkageStrategy &strategy);
    // The mail strategies are known: what the editor gives back is the operator's.
    // The alarm hosts' children are read: the IO rows show their actions.
    bool isReady() const { return m_mailKnown && !m_hosts.isReading(); }
    // Reads still to be answered (the mail list and the rows' fills).
    int pendingReads() const;
    // Every PTZ target's channel has told whether it has presets; the ones
    // without are no longer offered.
    bool ptzTargetsProbed() const;

    int ptzRowCount() const { return m_ptzRows.size(); }
    int ioRowCount() const { return m_ioRows.size(); }
    QComboBox *ptzTargetBox(int row) const;
    QComboBox *ptzPresetBox(int row) const;
    QComboBox *ioTargetBox(int row) const;
    ZNCheckboxComboBox *ioPortBox(int row) const;
    QLineEdit *ioIntervalEdit(int row) const;
    QPushButton *removeButton(bool ptz, int row) const;
    // Chooses the target of a row as the operator would (-1: the placeholder).
    void chooseTarget(bool ptz, int row, const QString &uid, const QString &sub = QString());
    const QVector<LinkageTarget> &ptzTargets() const { return m_ptzList.targets; }
    const QVector<LinkageTarget> &ioTargets() const { return m_ioList.targets; }

    void retranslateUi() override;
    void initForm() override;

Q_SIGNALS:
    void ready();

public Q_SLOTS:
    void slot_switchAlarmLinkageTriggerType(int type);
    void slot_switchAlarmLinkageTriggerEvent(TelvarAlarmType alarmType);
    void slot_deviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType);
    void slot_reloadWidget();
    void on_pushButtonAddPtz_clicked();
    void on_pushButtonAddIO_clicked();

protected:
    void showEvent(QShowEvent *event) override;

private:
    LinkageActionRow *addRow(bool ptz, bool fixed);
    void removeRow(LinkageActionRow *row);
    void loadMail();
    // The mail box: the listed strategies and the shown strategy's choice.
    void showMailChoice();
    void reloadTargetLists();
    // Asks each camera of the PTZ list, without waiting, whether it has
    // presets to turn to; those without leave the list as they answer.
    void probePtzTargets();
    void dropPtzTarget(int index);
    // The IO list again with the hosts' output children, the IO rows showing
    // what they showed.
    void onHostChildrenRead();
    void showRows(bool ptz, const std::vector<TelvarAlarmLinkageAction> &actions);
    // The action part as the editor shows it, over the shown record.
    ST_MSGAlarmLinkageStrategy editedRecord();
    void applyAppPushRule();

    QCheckBox *m_clientAlarm;
    QCheckBox *m_appPush;
    QCheckBox *m_mail;
    QComboBox *m_mailBox;
    QCheckBox *m_ptz;
    QCheckBox *m_io;
    QGridLayout *m_ptzGrid;
    QGridLayout *m_ioGrid;
    LinkageReload *m_reload;
    QVector<LinkageActionRow *> m_ptzRows;
    QVector<LinkageActionRow *> m_ioRows;
    LinkageTargetList m_ptzList;
    LinkageTargetList m_ioList;
    // The context of the PTZ list's probes: a new list drops the answers
    // of the one before.
    QObject *m_ptzProbe = nullptr;
    LinkageHostChildren m_hosts;
    bool m_mailKnown = false;
    bool m_mailListed = true;
    QVector<QPair<QString, int>> m_mailStrategies;
    int m_triggerType = 2;
    TelvarAlarmType m_triggerEvent;
    ST_MSGAlarmLinkageStrategy m_shown;
};
