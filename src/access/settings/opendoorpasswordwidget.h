#pragma once

// The open-door passwords tab of the access-control settings page: the
// passwords (shown masked, by id) with the doors of access controllers each
// opens, chosen in a door tree; Save stores the choices, Upload stores and
// writes them to the controllers in a task the progress dialog follows; a
// door chosen in the query drop-down shows what its controller holds. A
// password's doors can be edited only once its door map has been read, so
// a save never replaces assignments the tab does not know. Every request
// goes through the access-control manager; the buttons are off until its
// answer.

#include "access/settings/passworddoors.h"
#include "clientlib/widgets/basewidget.h"

#include <QtCore/QVector>

struct NODE; // clientlib/widgets/treenode.h

class OpenDoorPasswordAddDlg;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class UploadProgressDialog;
class ZNComBoboxWithCheckTree;
class ZNLoaddingWidget;
class ZNMessageDialog;
class ZNTableView;
class ZNTreeView;

class OpenDoorPasswordWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit OpenDoorPasswordWidget(QWidget *parent = nullptr);
    ~OpenDoorPasswordWidget() override;

    void initForm() override;
    void retranslateUi() override;
    // Loads the passwords and the trees again; every door choice is dropped.
    void doAfterWidgetShow() override;

    OpenDoorPasswordAddDlg *addDialog() const { return m_addDialog; }
    UploadProgressDialog *progressDialog() const { return m_progress; }
    ZNMessageDialog *confirmDialog() const { return m_confirm; }
    ZNTreeView *doorTree() const { return m_tree; }
    ZNTreeView *queryTree() const { return m_queryTree; }
    // Whether the current password's doors were read and may be edited.
    bool currentDoorsKnown() const;

Q_SIGNALS:
    // An answer was handled: 0 or the refusal (-1 for a check of the tab's).
    void passwordsLoaded(int code);
    void doorsLoaded(int code);
    void passwordAdded(int code);
    void passwordDeleted(int code);
    void doorsSaved(int code);
    void queried(int code);

private Q_SLOTS:
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonSave_clicked();
    void on_pushButtonUpload_clicked();
    void on_pushButtonQuery_clicked();
    void on_listWidget_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void slot_addPassword(const QString &digits);
    void slotConfirmToDelete();
    void slot_devTreeTreeItemClicked();
    void slot_treeViewCheckChanged();

private:
    void rebuildTrees();
    void showDoorChoice(const passworddoors::Doors &doors);
    void saveDoors(int operation);
    void setBusy(bool busy);
    void warn(const char *key, int code = 0);
    QListWidgetItem *makeItem(const QString &text, int id) const;

    QLabel *m_title = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_delete = nullptr;
    QLabel *m_passwordLabel = nullptr;
    QLabel *m_doorLabel = nullptr;
    QLabel *m_canChoose = nullptr;
    QLabel *m_canChooseValue = nullptr;
    QLabel *m_chosen = nullptr;
    QLabel *m_chosenValue = nullptr;
    QListWidget *m_list = nullptr;
    ZNTreeView *m_tree = nullptr;
    QPushButton *m_upload = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_queryTitle = nullptr;
    QLabel *m_devLabel = nullptr;
    ZNComBoboxWithCheckTree *m_toolButton = nullptr;
    ZNTreeView *m_queryTree = nullptr;
    QPushButton *m_query = nullptr;
    ZNTableView *m_table = nullptr;
    OpenDoorPasswordAddDlg *m_addDialog = nullptr;
    UploadProgressDialog *m_progress = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;

    // The doors chosen per password id, once its door map was read.
    passworddoors::Choices m_choices;
    int m_availableDoors = 0;
    bool m_busy = false;
    int m_generation = 0;
};
