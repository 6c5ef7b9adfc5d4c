#include "clientlib/widgets/devprogressdialog.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

DevProgressDialog::DevProgressDialog(QWidget *parent)
    : ZNDialog(parent),
      m_title(new QLabel(this)),
      m_text(new QLabel(this)),
      m_bar(new QProgressBar(this)),
      m_close(new QPushButton(this))
{
    setObjectName(QStringLiteral("DevProgressDialog"));
    setWindowModality(Qt::WindowModal);
    setFixedSize(420, 160);
    m_title->setObjectName(QStringLiteral("labelTitle"));
    m_text->setObjectName(QStringLiteral("labelProcess"));
    m_bar->setObjectName(QStringLiteral("progressBar"));
    m_close->setObjectName(QStringLiteral("pushButtonClose"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_title);
    layout->addWidget(m_bar);
    layout->addWidget(m_text);
    layout->addWidget(m_close, 0, Qt::AlignRight);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    retranslateUi();
}

void DevProgressDialog::showAddProcessBar(int done, int total)
{
    m_total = qMax(0, total);
    m_failures = 0;
    m_successes = qBound(0, done, m_total);
    m_close->hide();
    updateTexts();
    showZNDialog();
}

void DevProgressDialog::changeProcess(int total, int failures, int successes)
{
    m_total = qMax(0, total);
    m_failures = qMax(0, failures);
    m_successes = qMax(0, successes);
    updateTexts();
    if (m_failures + m_successes >= m_total) {
        m_close->show();
        Q_EMIT processFinished(m_failures, m_successes);
    }
}

void DevProgressDialog::setTipsInfo(const QString &text)
{
    m_tips = text;
    m_title->setText(m_tips.isEmpty() ? AppLanguageTr::translate("TK_Processing") : m_tips);
}

void DevProgressDialog::retranslateUi()
{
    m_title->setText(m_tips.isEmpty() ? AppLanguageTr::translate("TK_Processing") : m_tips);
    m_close->setText(AppLanguageTr::translate("TK_Close"));
    updateTexts();
}

void DevProgressDialog::updateTexts()
{
    m_bar->setRange(0, qMax(1, m_total));
    m_bar->setValue(qMin(m_total, m_failures + m_successes));
    m_text->setText(AppLanguageTr::translate("TK_ProcessCounts")
                            .arg(m_failures + m_successes)
                            .arg(m_total)
                            .arg(m_successes)
                            .arg(m_failures));
}
