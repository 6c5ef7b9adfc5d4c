#include "statistics/tempresultexportwidget.h"

#include "ui_tempresultexportwidget.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtGui/QCloseEvent>

TempResultExportWidget::TempResultExportWidget(QWidget *parent) : ZNDialog(parent), ui(new Ui::TempResultExportWidget)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    ui->setupUi(this);
    initForm();
}

TempResultExportWidget::~TempResultExportWidget()
{
    delete ui;
}

void TempResultExportWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(ui->pushButtonOK, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonCancel, 1);
    ui->radioButtonPDF->setChecked(true);
    retranslateUi();
}

void TempResultExportWidget::retranslateUi()
{
    ui->labelTitle->setText(AppLanguageTr::translate("TK_Export"));
    ui->labelMode->setText(AppLanguageTr::translate("TK_ExportMode"));
    ui->radioButtonExcel->setText(QStringLiteral("Excel"));
    ui->radioButtonPDF->setText(QStringLiteral("PDF"));
    ui->pushButtonOK->setText(AppLanguageTr::translate("TK_OK"));
    ui->pushButtonCancel->setText(AppLanguageTr::translate("TK_Cancel"));
    ui->pushButtonClose->setToolTip(AppLanguageTr::translate("TK_Close"));
}

int TempResultExportWidget::getExportMode() const
{
    return ui->radioButtonPDF->isChecked() ? 0 : 1;
}

void TempResultExportWidget::answer(int code)
{
    if (m_answered)
        return;
    m_answered = true;
    close();
    Q_EMIT signalConfirm(code);
}

void TempResultExportWidget::on_pushButtonOK_clicked()
{
    answer(1);
}

void TempResultExportWidget::on_pushButtonClose_clicked()
{
    answer(0);
}

void TempResultExportWidget::on_pushButtonCancel_clicked()
{
    answer(0);
}

void TempResultExportWidget::showEvent(QShowEvent *event)
{
    m_answered = false;
    ZNDialog::showEvent(event);
}

// A close by any other way answers 0, so a caller waiting for the answer
// never waits forever.
void TempResultExportWidget::closeEvent(QCloseEvent *event)
{
    ZNDialog::closeEvent(event);
    if (event->isAccepted() && !m_answered) {
        m_answered = true;
        Q_EMIT signalConfirm(0);
    }
}
