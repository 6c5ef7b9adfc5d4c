#include "ai/strategy/unsavedstrategyquestion.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

UnsavedStrategyQuestion::UnsavedStrategyQuestion(QWidget *parent)
    : ZNDialog(parent)
    , m_title(new QLabel(this))
    , m_text(new QLabel(this))
    , m_save(new QPushButton(this))
    , m_discard(new QPushButton(this))
    , m_cancel(new QPushButton(this))
{
    setObjectName(QStringLiteral("unsavedStrategyQuestion"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowModality(Qt::ApplicationModal);
    setMinimumSize(420, 180);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_text->setObjectName(QStringLiteral("labelText"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignCenter);
    m_text->setTextFormat(Qt::PlainText);
    m_save->setObjectName(QStringLiteral("pushButtonSave"));
    m_discard->setObjectName(QStringLiteral("pushButtonDiscard"));
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    AppStyleHelper::updateWidgetStyle(m_title, AppStyleHelper::StyleLabelTitle);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *b : {m_save, m_discard, m_cancel}) {
        b->setMinimumSize(80, 28);
        AppStyleHelper::updateWidgetStyle(b, AppStyleHelper::StyleButtonNormal);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_text, 1);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, [this] { answer(Save); });
    connect(m_discard, &QPushButton::clicked, this, [this] { answer(Discard); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { answer(Cancel); });
    retranslateUi();
}

void UnsavedStrategyQuestion::ask(const QString &title, const QString &text)
{
    m_title->setText(title);
    m_text->setText(text);
    showZNDialog();
}

QString UnsavedStrategyQuestion::text() const
{
    return m_text->text();
}

void UnsavedStrategyQuestion::retranslateUi()
{
    m_save->setText(AppLanguageTr::translate("TK_Save"));
    m_discard->setText(AppLanguageTr::translate("TK_DiscardChanges"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
}

void UnsavedStrategyQuestion::answer(Answer a)
{
    hide();
    emit answered(a);
}
