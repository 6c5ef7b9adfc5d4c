#include "attendance/classessettwidget.h"

#include "attendance/classesmaintenancewidget.h"
#include "attendance/classessetttabwidget.h"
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
    // The shift editor's rule choices follow the time-rule editor's
    // changes; a shift deleted on the server changes persons' schedules.
    connect(ui->tabShiftsMaintenance, &ClassesMaintenanceWidget::updateScheduleTime, ui->tabShiftsSet,
            &ClassesSettTabWidget::slot_updateUIParam);
    connect(ui->tabShiftsSet, &ClassesSettTabWidget::updateShift, this, &ClassesSettWidget::signalUpdateSchedule);
}

ClassesSettTabWidget *ClassesSettWidget::shiftEditor() const
{
    return ui->tabShiftsSet;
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
    QPointer<ClassesSettWidget> self(this);
    const auto answered = [self, then](bool saved) {
        if (!self)
            return;
        self->setBusy(false);
        then(saved);
    };
    const bool sent = ui->tabWidget->currentWidget() == ui->tabShiftsMaintenance
                              ? ui->tabShiftsMaintenance->saveTimeRule(answered)
                              : ui->tabShiftsSet->saveShift(answered);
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
