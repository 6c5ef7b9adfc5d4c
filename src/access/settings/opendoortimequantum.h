#pragma once

// The open-door periods tab of the access-control settings page: the
// periods in a list, the shown one's name and week grid beside it. Add puts
// a new period with a generated name and the whole week into the list,
// pending until it is saved; while one is pending, Add and moving to
// another period (by mouse or by keyboard) ask to save it first. The first
// period is shown read-only. Every request goes through the access-control
// manager; the buttons are off and the tab covered until its answer.

#include "access/settings/opendoortimeform.h"
#include "clientlib/widgets/basewidget.h"
#include "dm/accessrecords.h"

#include <vector>

class FieldBinding;
class NVRScheduleTime;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class ZNLoaddingWidget;
class ZNMessageDialog;

class OpenDoorTimeQuantum : public BaseWidget
{
    Q_OBJECT
public:
    explicit OpenDoorTimeQuantum(QWidget *parent = nullptr);

    void initForm() override;
    void retranslateUi() override;
    // Loads the periods again; a pending period is dropped.
    void doAfterWidgetShow() override;

    bool isPending() const { return m_pending; }
    const std::vector<ST_MSGACOpenDoorTime> &periods() const { return m_cache; }
    ZNMessageDialog *confirmDialog() const { return m_confirm; }

Q_SIGNALS:
    // The answer of a load, a save (add or change) or a deletion was
    // handled: 0, or the code it failed with (-1 for a check of the tab's).
    void periodsLoaded(int code);
    void periodSaved(int code);
    void periodDeleted(int code);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private Q_SLOTS:
    void slotListWidgetCurrentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void on_pushButtonAdd_clicked();
    void on_pushButtonDelete_clicked();
    void on_pushButtonSave_clicked();
    void on_lineEditTimeQuantumNameValue_textEdited(const QString &text);
    void slotConfirmToDelete();
    void slotConfirmToSave();
    void slotCancelToSave();

private:
    void showPeriod(QListWidgetItem *item);
    void askToSave();
    void setBusy(bool busy);
    void warn(const char *key, int code = 0);
    QListWidgetItem *makeItem(const QString &text, int id) const;
    QListWidgetItem *itemOf(int id) const;
    // The state the controls show (the bound name and the grid's week over
    // m_form), and a state made the shown one.
    OpenDoorTimeForm formShown() const;
    void showForm(const OpenDoorTimeForm &form);

    QWidget *m_bar = nullptr;
    QLabel *m_listTitle = nullptr;
    QPushButton *m_add = nullptr;
    QListWidget *m_list = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_title = nullptr;
    QPushButton *m_delete = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLineEdit *m_name = nullptr;
    QLabel *m_weekLabel = nullptr;
    NVRScheduleTime *m_grid = nullptr;
    QPushButton *m_save = nullptr;
    ZNMessageDialog *m_confirm = nullptr;
    ZNLoaddingWidget *m_loading = nullptr;

    FieldBinding *m_binding = nullptr;
    OpenDoorTimeForm m_form;
    std::vector<ST_MSGACOpenDoorTime> m_cache;
    bool m_pending = false;
    QListWidgetItem *m_pendingItem = nullptr;
    bool m_busy = false;
    // Raised by each load: answers to requests sent before it are dropped.
    int m_generation = 0;
};
