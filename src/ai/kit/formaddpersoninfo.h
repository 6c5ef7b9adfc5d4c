#pragma once

// The person editor: name, gender, birthday, number, type, library, remark
// (or guardian account in the customer edition), validity, access card and
// password, and up to five face pictures, which are uploaded before the
// person is saved. A stored access password is never shown: the field starts
// empty, and left empty on a modification it keeps the stored one.

#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/zndialog.h"
#include "dm/aiimportrecords.h"
#include "dm/airecords.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <initializer_list>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class ZNComboBoxWithTree;
class ZNTreeView;
struct NODE;
struct NvrLibNode;

class FormAddPersonInfo : public ZNDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxFaces = 5;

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
    bool isBusy() const { return m_naming || m_pendingUploads > 0 || m_recorderSaving || m_personSaving; }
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
    struct Picture
    {
        QString local;  // file shown and uploaded
        QString remote; // server path (set once stored or uploaded)
        bool stored = false;
    };
    void fillLibraries();
    void fillTypes();
    void showLibraries(const std::vector<NODE> &nodes);
    void showTypes(const std::vector<TelvarPersonType> &types);
    // Both choices are in: a save may start.
    void choicesAnswered();
    bool choicesPending() const { return m_libTicket != 0 || m_typeTicket != 0; }
    void clearInputs();
    void setButtonEnable(bool enabled);
    void uploadAndSave();
    // Asks the server's name for the next new picture from index from on,
    // copies it there; the uploads start once every new picture has one.
    void nameNextPicture(size_t from, QList<FileTask::File> files);
    void startUploads(const QList<FileTask::File> &files);
    void uploadsEnded(bool ok);
    void sendPerson();
    void failSave(const QString &text);
    // Checks the typed fields and the person type before a save; false, with
    // the refusal shown, when one is missing or wrong.
    bool startSave(std::initializer_list<QLineEdit *> fields);
    void refreshPictureList();
    void setStoredPictures(const std::vector<std::string> &pictures);
    void applyDataSource();
    void fillRecorderChoices();
    void saveRecorderPerson();
    void sendRecorderPerson();
    void endRecorderSave();

    int m_personId = -1;
    QString m_libCode;
    bool m_customer = false;
    TelvarArchive m_person;
    std::vector<Picture> m_pictures;
    // Pictures of the running save still being uploaded.
    int m_pendingUploads = 0;
    // The upload names are asked for; the add or modify request is out.
    bool m_naming = false;
    bool m_personSaving = false;
    bool m_readOnly = false;
    // The questions for the choices; a newer one drops the older one's answer.
    quint64 m_libTicket = 0;
    quint64 m_typeTicket = 0;
    // The type to choose when the types come (the edited person's).
    QVariant m_wantedType;
    // The library drop-down's tree; owned by the drop-down.
    QPointer<ZNTreeView> m_libTree;

    QLabel *m_title;
    QLineEdit *m_name;
    QComboBox *m_gender;
    QDateEdit *m_birthday;
    QLineEdit *m_number;
    QComboBox *m_type;
    ZNComboBoxWithTree *m_library;
    QLabel *m_remarkLabel;
    QLineEdit *m_remark;
    QCheckBox *m_permanent;
    QDateTimeEdit *m_validBegin;
    QDateTimeEdit *m_validEnd;
    QLineEdit *m_card;
    QLineEdit *m_password;
    QListWidget *m_pictureList;
    QPushButton *m_addPic;
    QPushButton *m_removePic;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QList<QLabel *> m_labels;

    // Recorder mode.
    int m_dataSource = 0;
    int m_deviceId = -99999;
    bool m_nvrModify = false;
    bool m_recorderSaving = false;
    QString m_nvrLibName;
    QString m_nvrTypeName;
    ST_MSGNvrPersonIndex m_nvrPerson;
    QComboBox *m_nvrLibrary;
};
