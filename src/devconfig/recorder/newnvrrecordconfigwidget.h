#pragma once

// The record policy view of the recorder page: the recorder's channels in
// a selector, and for the chosen one whether it records, whether audio is
// recorded and the week schedule (NVRScheduleTime). The policies of every
// channel are read in one request and written back in one: the chosen
// channel's as edited, the others exactly as read.
//
// Requests go through ClientRequest, so the page never waits: a load
// answers loaded(), a save applied(). A newer load drops the answer of an
// older one. Until a load succeeded nothing can be saved; a save that is
// refused here (nothing loaded, a day with more than 8 ranges) sends
// nothing and keeps the edits. Policies are kept by their channel number,
// so recorders numbering their channels from 33 work as well as from 1.

#include "clientlib/widgets/basewidget.h"

#include <memory>
#include <vector>

class FieldBinding;
class NVRScheduleTime;
class QComboBox;
class QLabel;
class ST_MSGRecordPolicy;
class ZNSwitchControl;

class NewNvrRecordConfigWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit NewNvrRecordConfigWidget(QWidget *parent = nullptr);
    ~NewNvrRecordConfigWidget() override;

    void loadRecordPolicy(int deviceId);
    // Sends the policies; false when nothing was sent, with the reason in
    // refusal() (the page shows it). The answer comes as applied().
    bool applyRecordPolicy(int deviceId);
    QString refusal() const { return m_refusal; }

    // The recorder whose policies were read; -1 while none is.
    int loadedDevice() const { return m_deviceId; }
    const std::vector<ST_MSGRecordPolicy> &policies() const;
    NVRScheduleTime *scheduleEditor() const { return m_schedule; }

    void retranslateUi() override;

Q_SIGNALS:
    // text: the failure's text when not ok.
    void loaded(bool ok, const QString &text);
    void applied(bool ok, const QString &text);

public Q_SLOTS:
    void slotChannelChanged(int index);
    void slot_recordEnabled(bool on);

protected:
    void initForm() override;

private:
    void showPolicy(const ST_MSGRecordPolicy &policy);
    const ST_MSGRecordPolicy *keptPolicy(int channelNo) const;

    QComboBox *m_channel = nullptr;
    ZNSwitchControl *m_record = nullptr;
    ZNSwitchControl *m_audio = nullptr;
    QLabel *m_channelLabel = nullptr;
    QLabel *m_recordLabel = nullptr;
    QLabel *m_audioLabel = nullptr;
    NVRScheduleTime *m_schedule = nullptr;
    FieldBinding *m_binding = nullptr;

    // In the order the recorder listed them; found by channel number.
    std::unique_ptr<std::vector<ST_MSGRecordPolicy>> m_policies;
    int m_deviceId = -1;
    QString m_refusal;
    quint64 m_loadTicket = 0;
    quint64 m_saveTicket = 0;
};
