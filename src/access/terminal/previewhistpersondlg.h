#pragma once

#include "clientlib/widgets/zndialog.h"

class QLabel;
class QLineEdit;
class QPushButton;
class ST_MSGHistoryAlarmInfo;

// One punch of a terminal's history: its card, time and punch type code,
// with the card holder's picture.
class PreviewHistPersonDlg : public ZNDialog
{
    Q_OBJECT
public:
    explicit PreviewHistPersonDlg(QWidget *parent = nullptr);

    void setInfo(const ST_MSGHistoryAlarmInfo &record, const QString &picturePath);
    void retranslateUi() override;

public Q_SLOTS:
    void slot_closePushButton_clicked();

private:
    QLabel *m_title;
    QLabel *m_cardCaption;
    QLabel *m_timeCaption;
    QLabel *m_typeCaption;
    QLabel *m_picCaption;
    QLineEdit *m_card;
    QLineEdit *m_time;
    QLineEdit *m_type;
    QLabel *m_picture;
    QPushButton *m_close;
};
