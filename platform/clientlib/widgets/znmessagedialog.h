#pragma once

#include "clientlib/widgets/zndialog.h"

#include <QtCore/QVariant>

#include <functional>

class QLabel;
class QPushButton;

// A question or a notice with OK and Cancel. Kind 1 information, 2 warning,
// 3 error (the style sheets show the kind through the "kind" property).
class ZNMessageDialog : public ZNDialog
{
    Q_OBJECT
public:
    explicit ZNMessageDialog(QWidget *parent = nullptr);

    void showDialog(const QString &title, const QString &text, int kind = 1);
    // userData travels back through userData() while the dialog is answered.
    void showDialog(const QString &title, const QString &text, int kind, const QVariant &userData);
    QVariant userData() const { return m_userData; }
    // Asks a question of kind 1 for context: confirmed runs (in context) on
    // OK. The dialog's connections to context are dropped first, so the
    // answer to an earlier question of the same context does not run too.
    void ask(QObject *context, const QString &title, const QString &text, std::function<void()> confirmed);
    QString text() const;
    // Puts the standard texts back on the buttons.
    void changeBtnTranslate();
    void setTitle(const QString &title);
    void setText(const QString &text);
    void setConfirmText(const QString &text);
    void hideCancelBtn(bool hide = true);

    void retranslateUi() override;
    void shortcutEnter() override;
    void shortcutClose() override;

Q_SIGNALS:
    void signalConfirmed();
    void signalCanceled();

private:
    QLabel *m_title;
    QLabel *m_text;
    QPushButton *m_confirm;
    QPushButton *m_cancel;
    bool m_customConfirmText = false;
    QVariant m_userData;
};
