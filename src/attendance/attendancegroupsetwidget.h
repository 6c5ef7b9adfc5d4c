#pragma once

// The small dialog that names a new attendance group or renames one. It
// checks the name (not empty, no special characters, at most 20 characters)
// and hands it to the groups page with sendSetAttendanceGroup; it sends
// nothing itself.

#include "clientlib/widgets/zndialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

class AttendanceGroupSetWidget : public ZNDialog
{
    Q_OBJECT
public:
    explicit AttendanceGroupSetWidget(QWidget *parent = nullptr);
    ~AttendanceGroupSetWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

    void setGroupName(const QString &name);
    // 0 add (the field emptied), any other value rename.
    void showDialog(int mode);

Q_SIGNALS:
    void sendSetAttendanceGroup(int mode, QString name);

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    QLabel *logoLabel = nullptr;
    QLabel *titleLabel = nullptr;
    QPushButton *pushButtonClose = nullptr;
    QLabel *NameLabel = nullptr;
    QLineEdit *lineEditName = nullptr;
    QPushButton *savePushButton = nullptr;
    QPushButton *cancelPushButton = nullptr;
    int m_mode = 0;
};
