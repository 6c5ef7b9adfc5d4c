#pragma once

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QPointer>

class CalendarPluginPopup;
class QLabel;
class QLineEdit;
class QPushButton;
class ST_MSGNvrPersonIndex;
class ZNLoaddingWidget;

// Adds a person to an access terminal (mode 0), or shows one read-only
// (mode 2). Saving checks the fields, asks the server for an upload name in
// the terminals' folder, uploads a copy of the picture and only then sends
// the add; nothing waits on the network. signalAddPerson follows a stored
// person.
class ExtAddPerson : public ZNDialog
{
    Q_OBJECT
public:
    explicit ExtAddPerson(QWidget *parent = nullptr);
    ~ExtAddPerson() override;

    void setDeviceId(int deviceId) { m_deviceId = deviceId; }
    void showWithMode(int mode);
    void setPersonInfo(const ST_MSGNvrPersonIndex &person, const QString &picturePath);
    int mode() const { return m_mode; }

    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

    // The default validity period.
    static QString defaultValidity();

Q_SIGNALS:
    void signalClose();
    void signalAddPerson();

public Q_SLOTS:
    void on_choicePushButton_clicked();
    void on_saveNewPushButton_clicked();
    void on_savePushButton_clicked();
    void on_cancelPushButton_clicked();
    void slot_CalendarChanged(const QDateTime &start, const QDateTime &stop);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The field checks; false with the reasons shown as a failure tip.
    bool checkInput(QString *reason);
    void savePerson(bool closeAfterSave);
    void uploadPicture();
    void sendPerson(const QString &remote);
    void failSave(const QString &text);
    void loadPicture(const QString &path);
    void clearInput();
    void setButtonEnable(bool enabled);
    void showCalendar();

    int m_deviceId = 0;
    int m_mode = 0;
    bool m_closeAfterSave = true;
    bool m_saving = false;
    QString m_chosenPicture;
    QLabel *m_logo;
    QLabel *m_title;
    QLabel *m_captions[5];
    QLineEdit *m_name;
    QLineEdit *m_card;
    QLineEdit *m_workNumber;
    QLineEdit *m_validity;
    QLabel *m_picture;
    QPushButton *m_choice;
    QPushButton *m_saveNew;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QPushButton *m_close;
    ZNLoaddingWidget *m_loading;
    CalendarPluginPopup *m_calendar = nullptr;
};
