#pragma once

// Picks the library person whose face a found face replaces, when the face
// matched nobody: the libraries the user may edit, a name to look for and a
// page of that library's persons. Asks without waiting; picked() names the
// person chosen.

#include "clientlib/widgets/zndialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class PersonPickDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit PersonPickDialog(QWidget *parent = nullptr);
    ~PersonPickDialog() override;

    // Reads the libraries and shows the dialog.
    void open();

    // Persons shown at most, the first of the library's (or of the name's).
    static constexpr int kPageSize = 100;

Q_SIGNALS:
    void picked(int groupId, int personId, QString name);
    // The libraries or persons were read (a test waits for it).
    void listed();

protected:
    void retranslateUi() override;

private:
    void askPersons();
    void accept();

    QLabel *m_title;
    QLabel *m_libraryLabel;
    QComboBox *m_libraries;
    QLineEdit *m_name;
    QPushButton *m_find;
    QListWidget *m_persons;
    QLabel *m_status;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    quint64 m_ticket = 0;
};
