#pragma once

#include "clientlib/widgets/zndialog.h"
#include "dm/alarmrecords.h"

#include <QtCore/QMap>
#include <QtCore/QVector>

#include <vector>

namespace Ui {
class AlarmTypeWidget;
}

// The small dialog in which the operator picks the alarm type of a new
// notification scheme: a group (server, device, channel, comparison,
// over-temperature, licence-plate, mask alarms), then a type of that group,
// from the platform's alarm type list. OK hands the code on through
// sig_AddScheme unless the owner listed it as having a scheme already.
//
// The owner runs initForm() before every opening (it fills the lists, sizes
// the dialog for the language and hides it), then shows it; every show
// fetches the list again (asked, the types shown when it is answered), so
// each opening starts at the server alarms.
class AlarmTypeWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit AlarmTypeWidget(QWidget *parent = nullptr);
    ~AlarmTypeWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;

    // The codes that have a scheme already; OK refuses them.
    void setExistingAlarmTypes(const QVector<int> &codes);
    const QVector<int> &existingAlarmTypes() const { return m_existingAlarmTypes; }

Q_SIGNALS:
    void sig_AddScheme(int alarmTypeCode);

private Q_SLOTS:
    void on_pushButtonOK_clicked();
    void on_pushButtonCancel_clicked();
    void slot_AlramTypeChanged(int type);

private:
    void fillLists();
    void sizeForLanguage();

    Ui::AlarmTypeWidget *ui;
    // Type flag (1 to 7) to the alarm types of that group, in the list's order.
    QMap<int, std::vector<TelvarAlarmType>> m_alarmTypeGroups;
    QVector<int> m_existingAlarmTypes;
    // The alarm type list still asked, 0 for none.
    quint64 m_listTicket = 0;
};
