#pragma once

// How the platform keeps strangers: keep time, the picture that stands for
// a stranger and the name rule of new strangers, with an example name.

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

    // Shows the dialog and reads the stored settings into it.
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
};
