#pragma once

// One row of the IO-input linkage table: a device, some of its alarm
// inputs, the event they set off (correct the staying count, enable or
// disable the face panels' door linkage, release doors) with its parameter,
// and an enable box. The device is asked for its inputs without waiting;
// what the row was given (device, inputs, doors) it keeps until the
// operator changes it, also when the device cannot be asked, so that
// loading and applying again keeps the stored linkage.

#include "clientlib/widgets/basewidget.h"
#include "dm/telvarenums.h"

#include <QtCore/QList>
#include <QtCore/QScopedPointer>

#include <string>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QTimer;
class TelvarDevice;
class ZNTreeView;
namespace Ui { class IOInputLinkageListItem; }

class IOInputLinkageListItem : public BaseWidget
{
    Q_OBJECT
public:
    explicit IOInputLinkageListItem(QWidget *parent = nullptr);
    ~IOInputLinkageListItem() override;

    void retranslateUi() override;
    void initForm() override;

    QString getDeviceUid() const;
    void setDevice(const std::string &uid);
    QList<int> getIOInputPortList() const;
    void setIOInputPortList(const QList<int> &ports);
    int getLinkageEvent() const;
    void setLinkageEvent(int event);
    bool isEnable() const;
    void setEnable(bool enable);
    QString getPersonParam() const;
    void setPersonParam(const QString &text);
    std::vector<std::string> getOpenDoorParam() const;
    void setOpenDoorParam(const std::vector<std::string> &doors);
    void setRegionChnUidList(const QList<std::string> &uids);
    void resetItem();
    void setAddButton(bool add);
    bool isAsking() const { return m_asking; }

    ZNTreeView *deviceTree() const { return devTreeView; }
    ZNTreeView *doorTree() const { return openDoorTreeView; }
    QListWidget *eventList() const { return linkageEventList; }

Q_SIGNALS:
    void sig_pushButtonAddOrDel_clicked();

private Q_SLOTS:
    void on_pushButtonAddOrDel_clicked();
    void slot_treeViewCheckChanged();
    void slot_paramTreeViewCheckChanged();
    void slot_LinkageEventChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_spinBoxPerson_valueChanged(const QString &text);
    void slotRefreshDevTree();
    void slot_IOInputPortChooseFinish();
    void slotDeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType type);

private:
    void initDevTree();
    void initOpenDoorTree();
    void initLinkageEventList();
    void refreshIOInputPort(bool operatorChoice);
    void showPrompt();

    QScopedPointer<Ui::IOInputLinkageListItem> ui;
    ZNTreeView *devTreeView = nullptr;
    ZNTreeView *openDoorTreeView = nullptr;
    QListWidget *linkageEventList = nullptr;
    QTimer *refreshTimer = nullptr;
    QList<int> ioInputPortList;
    QList<std::string> regionChnUidList;
    std::string deviceUid;
    std::vector<std::string> openDoorChnUidList;
    int m_generation = 0;
    bool m_asking = false;
};
