#pragma once

// Enrols one person with a face picture into a platform face library: the
// caller hands over a picture (setPicture) and opens the dialog
// (showDialog); the operator fills in the person, picks a library and a
// person type and saves. A save copies the picture into the registration
// folder, uploads it through the transfer thread and, once the upload has
// ended, sends the add request with the uploaded face.
//
// Only adding is offered: no caller edits an existing person here (the
// person library page has its own editor), so showDialog refuses a
// person id above 0.

#include "clientlib/widgets/zneditordialog.h"
#include "dm/airecords.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class ZNComboBoxWithTree;
class ZNLoaddingWidget;
class ZNTabsComboWidget;
class ZNTreeView;
struct NODE;

class EnterPerson : public ZNEditorDialog
{
    Q_OBJECT
public:
    explicit EnterPerson(QWidget *parent = nullptr);
    ~EnterPerson() override;

    // Shows the picture and keeps its path; a file that is no readable
    // picture leaves the previous one and tells so.
    void setPicture(const QString &path);
    // Opens the dialog to add a person (personId 0 or below), with the
    // library of code libUid chosen when given. A positive id is refused.
    void showDialog(int personId, const QString &libUid);

    const QString &picturePath() const { return m_picPath; }
    // The libraries or the person types, or a save, wait for their answer.
    bool isWaiting() const;
    ZNTabsComboWidget *typePopup() const { return m_typePopup; }

    // Escape closes unless a save is under way (Enter saves and closes; a
    // save lasts until its upload and add request have ended).
    void shortcutClose() override;

Q_SIGNALS:
    void signalAddPerson();
    void signalClose();

public Q_SLOTS:
    void on_choicePushButton_clicked();
    void on_savePushButton_clicked();
    void on_saveNewPushButton_clicked();
    void on_cancelPushButton_clicked();
    void slotAddPerson(TelvarPerson &person);
    void slotPersonType();
    void getPersonType();
    void setButtonEnable(bool enabled);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void doAfterWidgetHide() override;
    void initForm() override;
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;
    // Pending: the upload, then the add request, end the save.
    SaveResult saveRecord(AfterSave next) override;

private:
    void buildForm();
    void fillChoices();
    void showLibraries(const std::vector<NODE> &nodes, const QString &kept);
    void showTypes(const std::vector<TelvarPersonType> &types);
    // Both choices are in: the indicator stops and a save may start.
    void choicesAnswered();
    void startSave();
    void uploadPicture();
    void uploadEnded(quint64 seq, bool ok, int code);
    // Ends a save that did not add the person: the tip (none when empty),
    // the loading indicator stopped, the buttons enabled again.
    void failSave(const QString &tip);
    void clearInputs();

    QLabel *logoLabel;
    QLabel *titleLabel;
    QPushButton *pushButtonClose;
    QLineEdit *nameLineEdit;
    QComboBox *genderComboBox;
    QDateEdit *dateEdit;
    QLineEdit *idcardLineEdit;
    QLabel *idcardLabel;
    QComboBox *cardComboBox;
    QComboBox *comboBoxType;
    QPushButton *pushButtonType;
    ZNComboBoxWithTree *libComboBox;
    QLineEdit *censusLineEdit;
    QLabel *picshowLabel;
    QPushButton *choicePushButton;
    QPushButton *saveNewPushButton;
    QPushButton *savePushButton;
    QPushButton *cancelPushButton;
    QList<QLabel *> m_labels;

    int m_personId;
    QString mobjLibName;
    QString m_picPath;
    QString m_serverPicPath;
    TelvarPerson m_person;
    // Tells the upload of the running save from those of earlier saves.
    quint64 m_uploadSeq = 0;
    ZNLoaddingWidget *m_loading = nullptr;
    // The library drop-down's tree, made anew at every show; owned by the drop-down.
    QPointer<ZNTreeView> m_libTree;
    ZNTabsComboWidget *m_typePopup = nullptr;
    // The questions for the choices; a newer one drops the older one's answer.
    quint64 m_libTicket = 0;
    quint64 m_typeTicket = 0;
    // A type added from the pop-up, chosen once the types' answer has it.
    int m_wantedType = -99999;
};
