#pragma once

// The person editor: name, gender, birthday, number, type, library, remark
// (or guardian account in the customer edition), validity, access card and
// password, and up to five face pictures, which are uploaded before the
// person is saved. A stored access password is never shown: the field starts
// empty, and left empty on a modification it keeps the stored one.

#include "clientlib/widgets/zndialog.h"
#include "dm/airecords.h"

#include <QtCore/QStringList>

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
    bool isBusy() const { return m_pendingUploads > 0; }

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

protected:
    bool event(QEvent *event) override;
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
    void clearInputs();
    void setButtonEnable(bool enabled);
    void uploadAndSave();
    void sendPerson();
    void failSave(const QString &text);
    void refreshPictureList();

    int m_personId = -1;
    QString m_libCode;
    bool m_customer = false;
    TelvarArchive m_person;
    std::vector<Picture> m_pictures;
    int m_pendingUploads = 0;
    bool m_uploadFailed = false;
    ZNTreeView *m_libTree = nullptr;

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
};
