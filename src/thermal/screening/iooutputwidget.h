#pragma once

// The IO-output dialog of one channel: a row per output of its device with
// its state and Open and Close. A switch is sent without waiting (its
// buttons off until the answer); each output the device did not switch is a
// failure tip. The states are read when the dialog is filled and follow the
// server's pushes, whoever switched the output (an operator, a linkage
// strategy, the end of its hold).

#include "clientlib/widgets/zndialog.h"
#include "dm/devicerecords.h"

#include <optional>

class IOOutputTabWidget;
class QLabel;
class QPushButton;

class IOOutputWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit IOOutputWidget(QWidget *parent = nullptr);

    void setChannelIOOutput(int count, const TelvarChannel &channel);
    IOOutputTabWidget *rows() const { return m_rows; }
    QLabel *channelLabel() const { return m_labelIP; }
    // The last tip shown and its kind (tests read them).
    QString lastTip() const { return m_lastTip; }
    int lastTipKind() const { return m_lastTipKind; }
    bool isSwitching() const { return m_switching; }

private Q_SLOTS:
    void slot_IOOutput(int IOOutput, int OperationType);
    void on_pushButtonClose_clicked();

protected:
    void initForm() override;
    void retranslateUi() override;

private:
    void tip(const QString &text, int kind);

    IOOutputTabWidget *m_rows;
    QLabel *m_labelIP;
    QLabel *m_labelIOOutput;
    QLabel *m_labelOperation;
    QPushButton *m_close;
    std::optional<TelvarChannel> m_channel;
    // The state read of the channel filled last (a late answer for an
    // earlier channel is dropped).
    quint64 m_stateTicket = 0;
    bool m_switching = false;
    QString m_lastTip;
    int m_lastTipKind = 0;
};
