/*
 * Puts a title, a text and two buttons into an application-modal dialog and reports the answer by
 * signal. showDialog fills in the texts and the kind before showing; the buttons run shortcutEnter
 * and shortcutClose, which hide the dialog and then emit signalConfirmed or signalCanceled. ask is
 * the short way: it ties a callback to signalConfirmed and shows the question.
 */
#include "clientlib/widgets/znmessagedialog.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

ZNMessageDialog::ZNMessageDialog(QWidget *parent)
    : ZNDialog(parent),
      m_title(new QLabel(this)),
      m_text(new QLabel(this)),
      m_confirm(new QPushButton(this)),
      m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("ZNMessageDialog"));
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(380, 180);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_text->setObjectName(QStringLiteral("labelText"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_confirm->setObjectName(QStringLiteral("pushButtonConfirm"));
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);

    connect(m_confirm, &QPushButton::clicked, this, &ZNMessageDialog::shortcutEnter);
    connect(m_cancel, &QPushButton::clicked, this, &ZNMessageDialog::shortcutClose);
    retranslateUi();
}

void ZNMessageDialog::showDialog(const QString &title, const QString &text, int kind)
{
    setTitle(title);
    setText(text);
    setProperty("kind", kind);
    // A changed property does not make Qt match the style sheet's selectors again, so the dialog
    // is unpolished and polished to take on the new kind.
    style()->unpolish(this);
    style()->polish(this);
    showZNDialog();
}

void ZNMessageDialog::setTitle(const QString &title)
{
    m_title->setText(title);
}

void ZNMessageDialog::setText(const QString &text)
{
    m_text->setText(text);
}

void ZNMessageDialog::setConfirmText(const QString &text)
{
    // Marks the text as the caller's, so that a later retranslateUi leaves it alone until
    // changeBtnTranslate clears the mark.
    m_customConfirmText = true;
    m_confirm->setText(text);
}

void ZNMessageDialog::hideCancelBtn(bool hide)
{
    m_cancel->setVisible(!hide);
}

void ZNMessageDialog::retranslateUi()
{
    if (!m_customConfirmText)
        m_confirm->setText(AppLanguageTr::translate("TK_Confirm"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void ZNMessageDialog::shortcutEnter()
{
    // Hidden before the signal goes out, so a handler may show this dialog again for a follow-up
    // question without having it hidden afterwards.
    hide();
    Q_EMIT signalConfirmed();
}

void ZNMessageDialog::shortcutClose()
{
    hide();
    Q_EMIT signalCanceled();
}

void ZNMessageDialog::showDialog(const QString &title, const QString &text, int kind, const QVariant &userData)
{
    m_userData = userData;
    showDialog(title, text, kind);
}

void ZNMessageDialog::ask(QObject *context, const QString &title, const QString &text, std::function<void()> confirmed)
{
    disconnect(context);
    // context also bounds the callback's life: once it is destroyed, the connection is gone and
    // confirmed does not run.
    connect(this, &ZNMessageDialog::signalConfirmed, context, std::move(confirmed));
    showDialog(title, text, 1, QVariant());
}

QString ZNMessageDialog::text() const
{
    return m_text->text();
}

void ZNMessageDialog::changeBtnTranslate()
{
    // Must be cleared first, or retranslateUi would skip the confirm button.
    m_customConfirmText = false;
    retranslateUi();
}
