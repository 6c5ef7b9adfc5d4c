/*
 * Runs one save at a time. save() marks the dialog busy and calls saveRecord(); a settled result
 * goes straight to endSave(), a pending one arrives there through finishSave(). On success
 * endSave() calls recordStored(), emits recordSaved(), then closes or starts the next record.
 */
#include "clientlib/widgets/zneditordialog.h"

#include <QtWidgets/QPushButton>

ZNEditorDialog::ZNEditorDialog(QWidget *parent) : ZNDialog(parent) {}

ZNEditorDialog::~ZNEditorDialog() = default;

void ZNEditorDialog::setSaveButtons(QPushButton *save, QPushButton *saveAndContinue)
{
    m_saveButton = save;
    m_continueButton = saveAndContinue;
    if (save)
        connect(save, &QPushButton::clicked, this, &ZNEditorDialog::saveAndClose);
    if (saveAndContinue)
        connect(saveAndContinue, &QPushButton::clicked, this, &ZNEditorDialog::saveAndContinue);
}

void ZNEditorDialog::save(AfterSave next)
{
    if (m_saving)
        return;
    m_next = next;
    // Set before saveRecord(), which may itself call finishSave(); that call is ignored unless
    // m_saving is set.
    m_saving = true;
    setButtonsBusy(true);
    const SaveResult result = saveRecord(next);
    // The subclass may have ended a pending save already (an answer that
    // came at once).
    if (result != SaveResult::Pending && m_saving)
        endSave(result == SaveResult::Saved);
}

void ZNEditorDialog::finishSave(bool saved)
{
    if (m_saving)
        endSave(saved);
}

void ZNEditorDialog::endSave(bool saved)
{
    // Cleared before close() below, which canClose() would otherwise refuse.
    m_saving = false;
    setButtonsBusy(false);
    if (!saved)
        return;
    // Copied because a save started from recordStored() or a recordSaved() slot would overwrite
    // m_next.
    const AfterSave next = m_next;
    recordStored(next);
    Q_EMIT recordSaved(next == AfterSave::Continue);
    if (next == AfterSave::Close)
        close();
    else
        startNextRecord();
}

void ZNEditorDialog::setButtonsBusy(bool busy)
{
    // A button the dialog had disabled itself (nothing to save) stays so.
    QPushButton *buttons[] = {m_saveButton.data(), m_continueButton.data()};
    for (int i = 0; i < 2; ++i) {
        if (!buttons[i])
            continue;
        if (busy) {
            m_enabledBefore[i] = buttons[i]->isEnabled();
            buttons[i]->setEnabled(false);
        } else {
            buttons[i]->setEnabled(m_enabledBefore[i]);
        }
    }
}
