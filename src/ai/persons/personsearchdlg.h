#pragma once

// The filter panel of the person library page: name, gender, person type,
// number and picture validity. A confirmation hands the page a ready person
// query; cancelling brings back what was confirmed last.

#include "clientlib/widgets/basewidget.h"
#include "message/aimessages.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class PersonSearchDlg : public BaseWidget
{
    Q_OBJECT
public:
    explicit PersonSearchDlg(QWidget *parent = nullptr);

    void doAfterWidgetShow() override;
    void initForm() override;
    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

    // Each resets its field only for the "any" value (-99999 or an empty text).
    void setGender(int gender);
    void setImgValid(int valid);
    void setPersonType(int type);
    void setCerNo(const QString &number);
    void setPersonName(const QString &name);

    // Texts of the choices applied last (shown in the page's chips).
    QString m_genderText;
    QString m_imgValidText;
    QString m_typeText;
    // What was confirmed last.
    QString m_savedName;
    int m_savedGender = 0;
    int m_savedType = 0;
    QString m_savedNumber;
    int m_savedImgValid = 0;

public Q_SLOTS:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonReset_clicked();

Q_SIGNALS:
    void startFilterSearch(TelvarGetArchiveRequestMessage request);

private:
    void fillCombos();
    bool acceptText(QLineEdit *edit);

    QLabel *m_labels[5];
    QLineEdit *m_name;
    QComboBox *m_gender;
    QComboBox *m_type;
    // The person types asked for the type box.
    quint64 m_typesTicket = 0;
    QLineEdit *m_number;
    QComboBox *m_imgValid;
    QPushButton *m_reset;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

Q_DECLARE_METATYPE(TelvarGetArchiveRequestMessage)
