#pragma once

// One row of an IO linkage list: a device chosen in a drop-down tree, its
// ports ticked in a check-box drop-down and, by mode, the seconds an output
// stays switched (1, IO output) or the alarm type that clears the area's
// count (0, event-triggered clearing). The device is asked for its port
// count without waiting; until it answers, and when it cannot be asked,
// the row keeps the ports it was given and shows them ticked, read only.

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QList>
#include <QtCore/QScopedPointer>

class QIcon;
class ZNTreeView;
namespace Ui { class LinkageIOOutputItemWidget; }

class LinkageIOOutputItemWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit LinkageIOOutputItemWidget(QWidget *parent = nullptr);
    ~LinkageIOOutputItemWidget() override;

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void initForm() override;

    void setMode(int mode);
    int mode() const { return m_mode; }
    void setAlarmTypeCode(int code);
    int alarmTypeCode() const;
    // A device uid (or one of its channels'); empty changes nothing.
    void setChannelUid(const QString &uid);
    // The chosen device's uid; the one last given while the tree holds no
    // device of it; empty when none was chosen.
    QString channelUid() const;
    void setIOPorts(const QList<int> &ports);
    QList<int> selectedIOPorts() const;
    void setIntervalTime(int seconds);
    int intervalTime() const;
    void resetItem();
    void hideCheckBox();
    void setButtonIcon(const QIcon &icon);
    void setChecked(bool checked);
    bool isChecked() const;
    // Whether a port count is still being asked.
    bool isAsking() const;

    int checkBoxWidth() const;
    int comboTypeWidth() const;
    int toolButtonWidth() const;
    int comboPortsWidth() const;
    int lineEditTimeWidth() const;
    void setCheckBoxMinimumWidth(int width);
    void setComboTypeMinimumWidth(int width);
    void setToolButtonMinimumWidth(int width);
    void setComboPortsMinimumWidth(int width);
    void setLineEditTimeMinimumWidth(int width);
    void setToolButtonMinimumHeight();

    ZNTreeView *deviceTree() const { return m_tree; }

Q_SIGNALS:
    void sig_pushButtonAddOrDel_clicked();

private Q_SLOTS:
    void on_pushButtonAddOrDel_clicked();
    void slot_changeIOComboBoxText(const QString &text);
    void slot_treeViewCheckChanged();
    void slot_IOOutputChooseFinish();

private:
    void buildTree();
    void fillAlarmTypes();
    void showPrompt();
    void disablePorts();
    void offerPorts(int count, bool restoring);

    QScopedPointer<Ui::LinkageIOOutputItemWidget> ui;
    ZNTreeView *m_tree = nullptr;
    int m_mode = 0;
    QString m_uid;
    QList<int> m_ports;
    int m_interval = -99999;
    // Counts the port requests, so that only the latest answer is shown.
    int m_generation = 0;
    bool m_asking = false;
};
