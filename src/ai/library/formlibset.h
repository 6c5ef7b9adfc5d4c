#pragma once

// How the server refreshes one face library on its own: automatic refresh
// on or off, the period, and the organisation levels it applies to.

#include "clientlib/widgets/zndialog.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class FormLibSet : public ZNDialog
{
    Q_OBJECT
public:
    explicit FormLibSet(QWidget *parent = nullptr);

    // The library shown; the opener sets it before each showLibConfig().
    qint32 m_groupId = 1;

    // Shows the dialog and asks for the library's settings, shown when they
    // come; a newer showing drops the older one's answer.
    void showLibConfig();
    // The settings asked or a change sent waits for its answer.
    bool isWaiting() const;

    void initForm() override;
    void retranslateUi() override;

public Q_SLOTS:
    void slot_noRefresh();
    void slot_refreshTime();
    void slot_close();
    void slot_ok();
    void slot_cancel();

private:
    void enableDetails(bool enabled);

    // The settings asked for the library shown.
    quint64 m_loadTicket = 0;

    QLabel *m_titlePixmap;
    QLabel *m_title;
    QPushButton *m_close;
    QLabel *m_autoLabel;
    QRadioButton *m_noRefresh;
    QRadioButton *m_autoRefresh;
    QLabel *m_timeLabel;
    QComboBox *m_time;
    QLabel *m_applyLabel;
    QRadioButton *m_current;
    QRadioButton *m_lower;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QButtonGroup *m_refreshGroup = nullptr;
    QButtonGroup *m_scopeGroup = nullptr;
};
