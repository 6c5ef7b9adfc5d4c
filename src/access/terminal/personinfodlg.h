#pragma once

#include "clientlib/widgets/zndialog.h"

class QLabel;
class QPushButton;
class TelvarCompareNotifyMessage;

// One live punch of a terminal: the card holder's name and card, the punch
// time, the terminal and the punch type, the registered picture and the
// terminal's snapshot (either may be missing; the other still shows).
class PersonInfoDlg : public ZNDialog
{
    Q_OBJECT
public:
    explicit PersonInfoDlg(QWidget *parent = nullptr);

    // Refills the dialog; the caller shows it.
    void setInfo(const TelvarCompareNotifyMessage &event, const QString &registeredPath, const QString &snapshotPath);
    void clearInfo();
    static QString getPunchTypeText(int code);

    void retranslateUi() override;

public Q_SLOTS:
    void slot_close();

private:
    QLabel *m_title;
    QLabel *m_srcPic;
    QLabel *m_currPic;
    QLabel *m_captions[5];
    QLabel *m_values[5];
    QPushButton *m_close;
};
