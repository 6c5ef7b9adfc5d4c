#pragma once

// The person editor's widgets, built in code by the object names the style
// sheets and tests know: the labelled fields (name to pictures), the
// recorder's library box in the platform library's place, and the Save and
// Cancel row. The editor fills and reads them; what its two modes store
// alike (birthday, validity) is read and shown here.

#include <QtCore/QList>

#include <string>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
class ZNComboBoxWithTree;

class PersonInfoForm
{
public:
    QLabel *title;
    QLineEdit *name;
    QComboBox *gender;
    QDateEdit *birthday;
    QLineEdit *number;
    QComboBox *type;
    ZNComboBoxWithTree *library;
    QComboBox *nvrLibrary;
    QLabel *remarkLabel;
    QLineEdit *remark;
    QCheckBox *permanent;
    QDateTimeEdit *validBegin;
    QDateTimeEdit *validEnd;
    QLineEdit *card;
    QLineEdit *password;
    QListWidget *pictureList;
    QPushButton *addPic;
    QPushButton *removePic;
    QPushButton *save;
    QPushButton *cancel;
    // The field labels, in the order of the rows.
    QList<QLabel *> labels;

    // Makes the widgets as children of dialog and lays them out.
    void build(QWidget *dialog);
    // The texts: the remark row names the guardian account in the customer
    // edition; an existing person's title and password hint.
    void retranslate(bool customer, bool existing);
    // A recorder keeps neither remark nor access card nor password, and
    // takes its own libraries.
    void showRecorderFields(bool recorder);

    // "yyyy-MM-dd..." as stored; an unreadable date leaves the field.
    void showBirthday(const std::string &stored);
    std::string birthdayText() const;
    // Both ends are the mark a permanent validity is stored as.
    static bool permanentRange(const std::string &begin, const std::string &end);
    // Ticks permanent, or shows the stored range ("yyyy-MM-dd hh:mm:ss").
    void showValidity(const std::string &begin, const std::string &end, bool permanentValidity);
    // The "forever" mark for both ends when permanent.
    std::string validBeginText() const;
    std::string validEndText() const;
    // Not permanent, and the begin not before the end.
    bool validityWrong() const;
    // The permanent box changed: the range is editable when not permanent
    // and starts today for a year when it was empty or reversed.
    void permanentToggled(bool checked);
};
