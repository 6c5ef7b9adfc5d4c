#pragma once

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QPointer>

class QPushButton;

// Base of the dialogs that enter or change one record. Two ways to save: one
// that closes the dialog, one that keeps it open for the next record ("save
// and new"); Enter saves and closes, as the save button does.
//
// A subclass stores the record in saveRecord(). A refused save keeps the
// dialog open with what was typed (the subclass has told the operator why).
// A save whose answer comes later (an upload, a request answered on the GUI
// thread) returns Pending and calls finishSave() with the outcome. From the
// start of a save to its end the dialog is busy: the save buttons are
// disabled, further saves (a second click, Enter) are ignored and the dialog
// does not close.
class ZNEditorDialog : public ZNDialog
{
    Q_OBJECT
public:
    enum class AfterSave { Close, Continue };
    enum class SaveResult { Saved, Refused, Pending };

    explicit ZNEditorDialog(QWidget *parent = nullptr);
    ~ZNEditorDialog() override;

    // Save, then close the dialog, or clear it for the next record. Nothing
    // happens while a save is under way.
    void saveAndClose() { save(AfterSave::Close); }
    void saveAndContinue() { save(AfterSave::Continue); }
    // From the start of a save until its outcome is known.
    bool isSaving() const { return m_saving; }

    // Enter saves and closes.
    void shortcutEnter() override { saveAndClose(); }

Q_SIGNALS:
    // After each save that succeeded, before the dialog closes or starts the
    // next record; continuing: the dialog stays open.
    void recordSaved(bool continuing);

protected:
    // The buttons that save and close and that save and start a new record
    // (either may be null): clicks are connected here, and both are disabled
    // while a save is under way. A dialog whose buttons are connected by name
    // calls saveAndClose() and saveAndContinue() from its slots instead.
    void setSaveButtons(QPushButton *save, QPushButton *saveAndContinue);

    // Checks the form and stores the record; tells the operator why when
    // refused. Pending: finishSave() follows.
    virtual SaveResult saveRecord(AfterSave next) = 0;
    // After a save succeeded, before the dialog closes or continues: the
    // dialog's own notice to its opener.
    virtual void recordStored(AfterSave next) { Q_UNUSED(next) }
    // The dialog continues with a new record: the form made ready for it.
    virtual void startNextRecord() {}
    // The outcome of a save that answered Pending. Ignored when no save is
    // under way.
    void finishSave(bool saved);

    bool canClose() const override { return !m_saving; }

private:
    void save(AfterSave next);
    void endSave(bool saved);
    void setButtonsBusy(bool busy);

    QPointer<QPushButton> m_saveButton;
    QPointer<QPushButton> m_continueButton;
    bool m_enabledBefore[2] = {true, true};
    AfterSave m_next = AfterSave::Close;
    bool m_saving = false;
};
