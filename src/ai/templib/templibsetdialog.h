#pragma once

// How the platform keeps strangers: keep time, the picture that stands for
// a stranger and the name rule of new strangers, with an example name. The
// stored settings are read when the dialog shows and saved by OK, each
// without waiting; the dialog closes when the save is answered.

#include "clientlib/widgets/zndialog.h"

class QComboBox;
class QLabel;
class QPushButton;

class TempLibSetDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit TempLibSetDialog(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override { on_pushButtonOk_clicked(); }
    void shortcutClose() override { close(); }

    // Shows the dialog and asks for the stored settings; they fill it when
    // the answer comes, OK is off until then.
    void showSetDialog();

Q_SIGNALS:
    void tempSetFinished();

public Q_SLOTS:
    void slotNameRuleChanged(int index);
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked() { close(); }
    void on_pushButtonClose_clicked() { close(); }

private:
    QLabel *m_title;
    QPushButton *m_close;
    QLabel *m_labelSaveTime;
    QComboBox *m_saveTime;
    QLabel *m_labelPhoto;
    QComboBox *m_photo;
    QLabel *m_labelNameRule;
    QComboBox *m_nameRule;
    QLabel *m_example;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    // The settings asked for and the save on its way (0: none).
    quint64 m_loadTicket = 0;
    quint64 m_saveTicket = 0;
};
