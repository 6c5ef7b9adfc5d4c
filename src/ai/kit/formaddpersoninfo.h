#pragma once

// The person editor: name, gender, birthday, number, type, library, remark
// (or guardian account in the customer edition), validity, access card and
// password, and up to five face pictures, which are uploaded before the
// person is saved. A stored access password is never shown: the field starts
// empty, and left empty on a modification it keeps the stored one.

#include "ai/kit/personinfoform.h"
#include "clientlib/widgets/zndialog.h"
#include "dm/aiimportrecords.h"
#include "dm/airecords.h"

#include <QtCore/QPointer>
#include <QtCore/QVariant>

#include <initializer_list>
#include <vector>

class PersonFacePictures;
class QLineEdit;
class ZNTreeView;
struct NODE;
struct NvrLibNode;

class FormAddPersonInfo : public ZNDialog
{
    Q_OBJECT
public:
    explicit FormAddPersonInfo(QWidget *parent = nullptr);
    ~FormAddPersonInfo() override;

    // personId -1 (or below 1): a new person, in the library whose code is libCode.
    void showDialog(int personId, const QString &libCode);
    // An existing person with the server paths of their pictures and their
    // access record (whose password is never filled in).
    void setData(const TelvarArchive &person, const std::vector<std::string> &pictures,
                 const TelvarArchiveAccessInfo &access, bool readOnly, bool reserved);
    // Adds a local picture file (no dialog); false when it cannot be read or
    // five pictures are there.
    bool addPicture(const QString &path);
    int pictureCount() const;
    bool isBusy() const;
    // The libraries or the person types, or a save, wait for their answer.
    bool isWaiting() const;

    // 0 platform libraries (the default), 3 the libraries of a recorder.
    void setDataSource(int source);
    int dataSource() const { return m_dataSource; }
    // Recorder mode: type 0 adds a person to the node's recorder (into the
    // node's library when it is a library node), 1 changes record.
    void showDialog(int type, const NvrLibNode &node, const ST_MSGNvrPersonIndex &record);
    // Recorder mode for a new person from a picture: the recorder by its
    // device id, the picture, then showDialog(-1, QString()).
    void setDeviceDmid(int deviceId);
    bool addPic(const QString &path) { return addPicture(path); }
    // The recorder's person batches while this dialog changes a person: the
    // dialog has what it needs from its record, so they change nothing.
    void nvrArchivesDownloadNotifyMessage(const std::vector<ST_MSGNvrPersonIndex> &batch);
    int deviceId() const { return m_deviceId; }

    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void shortcutEnter() override;
    void shortcutClose() override;

public Q_SLOTS:
    void on_savePushButton_clicked();
    void on_cancelPushButton_clicked();
    void on_addPicPushButton_clicked();
    void on_removePicPushButton_clicked();
    void on_checkBoxPermanent_toggled(bool checked);

Q_SIGNALS:
    void signalAddPerson();
    void signalModifyPerson();
    // A change of a recorder person ended without a change (cancelled).
    void reconnectSignal();

protected:
    bool doVerifyLineEditText(QLineEdit *edit, QString &errorText) override;

private:
    void fillLibraries();
    void fillTypes();
    void showLibraries(const std::vector<NODE> &nodes);
    void showTypes(const std::vector<TelvarPersonType> &types);
    // Both choices are in: a save may start.
    void choicesAnswered();
    bool choicesPending() const { return m_libTicket != 0 || m_typeTicket != 0; }
    // Empties the fields, and the pictures unless told otherwise.
    void clearInputs(bool pictures = true);
    void setButtonEnable(bool enabled);
    // Uploads the new pictures, then sends the person.
    void uploadAndSave();
    void sendPerson();
    void failSave(const QString &text);
    // Checks the typed fields and the person type before a save; false, with
    // the refusal shown, when one is missing or wrong.
    bool startSave(std::initializer_list<QLineEdit *> fields);
    void fillRecorderChoices();
    void saveRecorderPerson();
    void sendRecorderPerson();
    void endRecorderSave();

    int m_personId = -1;
    QString m_libCode;
    bool m_customer = false;
    TelvarArchive m_person;
    // The add or modify request is out.
    bool m_personSaving = false;
    bool m_readOnly = false;
    // The questions for the choices; a newer one drops the older one's answer.
    quint64 m_libTicket = 0;
    quint64 m_typeTicket = 0;
    // The type to choose when the types come (the edited person's).
    QVariant m_wantedType;
    // The library drop-down's tree; owned by the drop-down.
    QPointer<ZNTreeView> m_libTree;

    PersonInfoForm ui;
    PersonFacePictures *m_pictures;

    // Recorder mode.
    int m_dataSource = 0;
    int m_deviceId = -99999;
    bool m_nvrModify = false;
    bool m_recorderSaving = false;
    QString m_nvrLibName;
    QString m_nvrTypeName;
    ST_MSGNvrPersonIndex m_nvrPerson;
};
