#include "attendance/classessettwidget.h"

#include "attendance/classesmaintenancewidget.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/widgets/znloaddingwidget.h"

#include "ui_classessettwidget.h"

namespace {

QString tk(const char *key)
{
    return AppLanguageTr::translate(key);
}

} // namespace

ClassesSettWidget::ClassesSettWidget(QWidget *parent) : ZNDialog(parent), ui(new Ui::ClassesSettWidget)
{
    ui->setupUi(this);
    initForm();
}

ClassesSettWidget::~ClassesSettWidget() = default;

void ClassesSettWidget::initForm()
{
    m_busy = new ZNLoaddingWidget(this, true);
    retranslateUi();
    AppStyleHelper::updateWidgetStyle(ui->tabWidget, 16);
    for (QWidget *button : {ui->applyPushButton, ui->surePushButton, ui->cancelPushButton})
        AppStyleHelper::updateWidgetStyle(button, 1);
    // TODO(#100): the shift editor's rule choices follow the time-rule
    // editor's updateScheduleTime once the shift tab stands.
}

ClassesMaintenanceWidget *ClassesSettWidget::timeRuleEditor() const
{
    return ui->tabShiftsMaintenance;
}

void ClassesSettWidget::retranslateUi()
{
    ui->surePushButton->setText(tk("TK_OK"));
    ui->cancelPushButton->setText(tk("TK_Cancel"));
    ui->applyPushButton->setText(tk("TK_Apply"));
    ui->titleLabel->setText(tk("TK_ShiftsSet"));
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(ui->tabShiftsMaintenance), tk("TK_ShiftsMaintenance"));
    ui->tabWidget->setTabText(ui->tabWidget->indexOf(ui->tabShiftsSet), tk("TK_ShiftsSet"));
    ui->labelShiftsComing->setText(tk("TK_FeatureNotAvailableYet"));
    BaseHelper::adjustTabWidgetViewWidth(ui->tabWidget, 140);
}

void ClassesSettWidget::showShiftDialog()
{
    showZNDialog();
}

void ClassesSettWidget::setBusy(bool busy)
{
    m_saving = busy;
    for (QWidget *w : {ui->surePushButton, ui->applyPushButton, ui->cancelPushButton, ui->pushButtonClose})
        w->setEnabled(!busy);
    if (busy)
        m_busy->start(0);
    else
        m_busy->stop();
}

void ClassesSettWidget::saveCurrent(const std::function<void(bool)> &then)
{
    if (m_saving)
        return;
    if (ui->tabWidget->currentWidget() != ui->tabShiftsMaintenance) {
        // TODO(#100): the shift editor's save.
        then(false);
        return;
    }
    QPointer<ClassesSettWidget> self(this);
    const bool sent = ui->tabShiftsMaintenance->saveTimeRule([self, then](bool saved) {
        if (!self)
            return;
        self->setBusy(false);
        then(saved);
    });
    if (sent)
        setBusy(true);
    else
        then(false);
}

void ClassesSettWidget::on_surePushButton_clicked()
{
    saveCurrent([this](bool saved) {
        if (!saved)
            return;
        close();
        Q_EMIT signalUpdateSchedule();
    });
}

void ClassesSettWidget::on_applyPushButton_clicked()
{
    saveCurrent([this](bool) { Q_EMIT signalUpdateSchedule(); });
}

void ClassesSettWidget::on_cancelPushButton_clicked()
{
    if (!m_saving)
        close();
}

void ClassesSettWidget::on_pushButtonClose_clicked()
{
    on_cancelPushButton_clicked();
}

void ClassesSettWidget::shortcutEnter()
{
    on_surePushButton_clicked();
}

void ClassesSettWidget::shortcutClose()
{
    on_cancelPushButton_clicked();
}
