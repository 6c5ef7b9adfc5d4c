#include "access/settings/opendoorpasswordadddlg.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtCore/QRegExp>
#include <QtGui/QRegExpValidator>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace {
// A line edit keeps this much room beside its text inside the frame.
constexpr int kLineEditTextMargins = 8;
} // namespace

OpenDoorPasswordAddDlg::OpenDoorPasswordAddDlg(QWidget *parent) : ZNDialog(parent)
{
    setObjectName(QStringLiteral("OpenDoorPasswordAddDlg"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Form"));
    resize(347, 129);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(9, 18, 9, 9);
    auto *input = new QHBoxLayout;
    input->setContentsMargins(10, 0, 0, 0);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("lineEdit"));
    // A secret: never echoed, never copied out.
    m_edit->setEchoMode(QLineEdit::Password);
    input->addWidget(m_label);
    input->addWidget(m_edit, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_save = new QPushButton(this);
    m_save->setObjectName(QStringLiteral("pushButtonSave"));
    m_cancel = new QPushButton(this);
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton *b : {m_save, m_cancel}) {
        b->setMinimumWidth(100);
        buttons->addWidget(b);
    }
    column->addLayout(input, 3);
    column->addLayout(buttons, 2);
    connect(m_save, &QPushButton::clicked, this, &OpenDoorPasswordAddDlg::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_edit, &QLineEdit::returnPressed, this, &OpenDoorPasswordAddDlg::confirm);
    initForm();
    hide();
}

void OpenDoorPasswordAddDlg::initForm()
{
    m_edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[0-9]{0,8}")), this));
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(m_save, 1);
    AppStyleHelper::updateWidgetStyle(m_cancel, 1);
}

void OpenDoorPasswordAddDlg::retranslateUi()
{
    m_label->setText(AppLanguageTr::translate("TK_NewPwdTip"));
    m_save->setText(AppLanguageTr::translate("TK_Confirm"));
    m_cancel->setText(AppLanguageTr::translate("TK_Cancel"));
    // Room for the refusal an empty confirm puts into the box, in this
    // language: the dialog widens rather than cutting it.
    const int frame = 2 * m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edit);
    const QMargins margins = m_edit->textMargins();
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(AppLanguageTr::translate("TK_PasswordEmpty"))
                            + frame + margins.left() + margins.right() + kLineEditTextMargins);
}

void OpenDoorPasswordAddDlg::doAfterWidgetShow()
{
    m_edit->clear();
}

void OpenDoorPasswordAddDlg::confirm()
{
    if (m_edit->text().isEmpty()) {
        m_edit->setPlaceholderText(AppLanguageTr::translate("TK_PasswordEmpty"));
        return;
    }
    const QString digits = m_edit->text();
    // The dialog keeps no copy of the digits.
    m_edit->clear();
    Q_EMIT sig_addPassword(digits);
    close();
}
