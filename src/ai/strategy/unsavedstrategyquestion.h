#pragma once

#include "clientlib/widgets/zndialog.h"

class QLabel;
class QPushButton;

// Asks what becomes of edits not yet saved before the editor moves on:
// Save them first, Discard them, or Cancel the move and go on editing.
// Closing the question (Escape, the window's close) counts as Cancel.
class UnsavedStrategyQuestion : public ZNDialog
{
    Q_OBJECT
public:
    enum Answer { Save, Discard, Cancel };

    explicit UnsavedStrategyQuestion(QWidget *parent = nullptr);

    void ask(const QString &title, const QString &text);
    QString text() const;

    void retranslateUi() override;
    void shortcutEnter() override { answer(Save); }
    void shortcutClose() override { answer(Cancel); }

Q_SIGNALS:
    void answered(int answer);

private:
    void answer(Answer a);

    QLabel *m_title;
    QLabel *m_text;
    QPushButton *m_save;
    QPushButton *m_discard;
    QPushButton *m_cancel;
};
