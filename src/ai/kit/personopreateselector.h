#pragma once

// Turns a found face into a library person, shared by the search pages:
// type 0 opens the person editor for a new person with the face; type 1,
// after a confirmation, opens the matched person in the editor with the
// face in place of their pictures (a face that matched nobody first asks
// which person, from the libraries the user may edit); type 2 offers both
// at a point of the screen. Success comes back as
// signalAddPerson(0) or signalUpdatePerson(1). Nothing here waits on the
// network: the matched person is read through ClientRequest.

#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QString>

class FormAddPersonInfo;
class PersonPickDialog;
class QMenu;
class QWidget;
class ZNMessageDialog;

class PersonOpreateSelector : public QObject
{
    Q_OBJECT
public:
    static PersonOpreateSelector *instance();

    // picture: a local face file; groupId and personId: the matched person
    // (-99999 or below 1 when none). The editor and the confirmation are
    // children of parent.
    void openPersonOpreateSelector(int type, const QString &picture, int groupId, int personId, const QPoint &at,
                                   QWidget *parent);

    FormAddPersonInfo *editor() const;
    ZNMessageDialog *confirmation() const;
    PersonPickDialog *picker() const;
    QMenu *menu() const;

Q_SIGNALS:
    void signalAddPerson(int type);
    void signalUpdatePerson(int type);
    // The matched person could not be read (or there is none to update).
    void signalFailed(QString text);
    // The last of the operation's windows (menu, picker, confirmation,
    // editor) closed, saved or cancelled: a page that paused for it goes on.
    void signalOperationClosed();

private:
    // Emits signalOperationClosed once w and every other window are gone.
    void watch(QObject *w);
    PersonOpreateSelector();
    void addPerson(const QString &picture, QWidget *parent);
    void updatePerson(const QString &picture, int groupId, int personId, QWidget *parent);
    void confirmUpdate(const QString &picture, int groupId, int personId, const QString &name, QWidget *parent);
    FormAddPersonInfo *editorFor(QWidget *parent);

    QPointer<FormAddPersonInfo> m_editor;
    QPointer<ZNMessageDialog> m_confirm;
    QPointer<PersonPickDialog> m_picker;
    QPointer<QMenu> m_menu;
};
