#pragma once

// The alarm search page (page 11): the operator picks an alarm class, its
// sub-types, a process status, a time range and, by class, a device name, a
// person group, a plate library or channels; the page builds the class's
// condition and hands it to the class's list in its stack. It also forwards
// the process and export buttons to that list.
//
// The condition widgets are filled from the client's caches and the
// server's catalogues (alarmconditionsources.cpp, alarmsearchchoices); the
// channels are an AlarmChannelSelector's.

#include "clientlib/widgets/basewidget.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/pagerequest.h"

#include <QtCore/QDateTime>
#include <QtCore/QMap>
#include <QtCore/QStringList>
#include <QtCore/QVector>

class AlarmChannelSelector;
class AlarmSearchWidget;
class CompareAlarm;
class LicensePlateAlmRetrieval;
class MaskAlarm;
class OverTemperatureAlarm;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class CalendarPluginPopup;
class ZNCalendarWidget;
class ZNCheckboxComboBox;
class ZNComboBoxWithTree;
class ZNTreeView;
struct OverTempAlarmSearchCondition;

class AllAlramWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit AllAlramWidget(QWidget *parent = nullptr);
    ~AllAlramWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void processSpecialParam(const ParamMap &params) override;

    AlarmSearchWidget *serverList() const { return m_serverAlarm; }
    AlarmSearchWidget *deviceList() const { return m_deviceAlarm; }
    AlarmSearchWidget *channelList() const { return m_channelAlarm; }
    CompareAlarm *compareList() const { return m_compareAlarm; }
    OverTemperatureAlarm *overTemperatureList() const { return m_overTempAlarm; }
    LicensePlateAlmRetrieval *plateList() const { return m_plateAlarm; }
    MaskAlarm *maskList() const { return m_maskAlarm; }
    ZNTreeView *channelTree() const;
    // The class whose list is current.
    int currentAlarmClass() const;
    // The channel uids of the checked nodes; false after a refusal (message shown).
    bool collectCheckedChannelUids(QStringList &uids);

Q_SIGNALS:
    void download(const QString &channelUid, const QString &startTime, const QString &endTime, const int &stream);
    void lockscreen();

public Q_SLOTS:
    void showSNCalendarWidget(bool checked);
    void slotCalendarChanged(QDateTime start, QDateTime end);
    void on_pushButtonSearch_clicked();
    void on_pushButtonProcess_clicked();
    void on_pushButtonExport_clicked();
    void slotAlramTypeChanged(int index);
    void slotEnableSearchBtn(bool enable);
    void slotProStatusChanged(int index);
    void slotDevTypeChanged(int index);

private:
    void buildForm();
    void updateLabelTexts();
    void loadConditionData();
    void applyClass(int alarmClass);
    bool deviceNameValid();
    bool overTemperatureCondition(OverTempAlarmSearchCondition &condition);

    // Condition sources (alarmconditionsources.cpp).
    void fillPersonGroupBox();
    void fillPlateLibBox();
    void fillAlarmClassBox();
    void fillSubTypeBox(const QVector<NODE> &nodes, int alarmClass);
    void fillProStatusBox(int alarmClass);
    int libraryIdOf(ZNTreeView *tree, int fallback) const;

    QComboBox *m_classBox = nullptr;
    ZNCheckboxComboBox *m_subTypeBox = nullptr;
    QComboBox *m_statusBox = nullptr;
    QLineEdit *m_time = nullptr;
    ZNComboBoxWithTree *m_personBox = nullptr;
    ZNComboBoxWithTree *m_plateBox = nullptr;
    QLineEdit *m_devName = nullptr;
    AlarmChannelSelector *m_channels = nullptr;
    QLabel *m_labelClass = nullptr;
    QLabel *m_labelStatus = nullptr;
    QLabel *m_labelTime = nullptr;
    QLabel *m_labelPerson = nullptr;
    QLabel *m_labelPlate = nullptr;
    QLabel *m_labelDevName = nullptr;
    QLabel *m_labelChannel = nullptr;
    QPushButton *m_search = nullptr;
    QPushButton *m_process = nullptr;
    QPushButton *m_export = nullptr;
    QStackedWidget *m_stack = nullptr;

    AlarmSearchWidget *m_deviceAlarm = nullptr;
    MaskAlarm *m_maskAlarm = nullptr;
    OverTemperatureAlarm *m_overTempAlarm = nullptr;
    CompareAlarm *m_compareAlarm = nullptr;
    AlarmSearchWidget *m_serverAlarm = nullptr;
    AlarmSearchWidget *m_channelAlarm = nullptr;
    LicensePlateAlmRetrieval *m_plateAlarm = nullptr;

    // The calendar plug-in's pop-up (id above 0), or the built-in picker.
    CalendarPluginPopup *m_calendarPlugin = nullptr;
    ZNCalendarWidget *m_calendar = nullptr;
    ZNTreeView *m_personGroupTree = nullptr;
    ZNTreeView *m_plateLibTree = nullptr;
    QMap<int, QVector<NODE>> m_subTypeNodes;
    int m_presetAlarmClass = -99999;
    QList<int> m_presetChannelIds;
    bool m_notShownYet = true;
};
