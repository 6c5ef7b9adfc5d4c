#include "device/devimportdialog.h"

#include "ui_devimportdialog.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/widgets/filechooser.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>

namespace {
QString tr_(const char *key)
{
    return AppLanguageTr::translate(key);
}
} // namespace

DevImportDialog::DevImportDialog(QWidget *parent) : ZNDialog(parent), ui(new Ui::DevImportDialog)
{
    ui->setupUi(this);
    initForm();
}

DevImportDialog::~DevImportDialog() = default;

void DevImportDialog::initForm()
{
    AppStyleHelper::updateWidgetStyle(ui->label, 8);
    AppStyleHelper::updateWidgetStyle(ui->labelTitle, 7);
    for (QWidget *w : {ui->pushButtonConfirm, ui->pushButtonCancel, ui->pushButtonSelectImportFile})
        AppStyleHelper::updateWidgetStyle(w, 1);
    AppStyleHelper::updateWidgetStyle(ui->line, 14);
    // A field marked empty is checked again as it changes (typed or chosen),
    // so a valid path never stays marked.
    connect(ui->lineEditMapPath, &QLineEdit::textChanged, this, [this] {
        if (ui->lineEditMapPath->property("verifyFailed").toBool())
            verifyLineEditText(ui->lineEditMapPath);
    });
    retranslateUi();
}

void DevImportDialog::retranslateUi()
{
    ui->labelTitle->setText(tr_("TK_ImportDev"));
    ui->label_4->setText(tr_("TK_FilePath"));
    ui->pushButtonConfirm->setText(tr_("TK_Confirm"));
    ui->pushButtonCancel->setText(tr_("TK_Cancel"));
}

void DevImportDialog::openDialog()
{
    // Nothing typed yet is not a mistake: the field is checked on Confirm.
    ui->lineEditMapPath->clear();
    ui->lineEditMapPath->setProperty("verifyFailed", false);
    ui->lineEditMapPath->setToolTip(QString());
    ui->lineEditMapPath->style()->unpolish(ui->lineEditMapPath);
    ui->lineEditMapPath->style()->polish(ui->lineEditMapPath);
    showZNDialog();
}

bool DevImportDialog::doVerifyLineEditText(QLineEdit *edit, QString &errorText)
{
    if (edit == ui->lineEditMapPath && edit->text().isEmpty()) {
        errorText = tr_("TK_FilePathEmpty");
        return false;
    }
    return true;
}

void DevImportDialog::on_pushButtonSelectImportFile_clicked()
{
    QString path = FileChooser::getOpenFileName(this, tr_("TK_OpenFile"), QString(), QStringLiteral("*.xls *.xlsx"));
    if (path.isEmpty())
        return;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    ui->lineEditMapPath->setText(path);
}

void DevImportDialog::on_pushButtonConfirm_clicked()
{
    if (!verifyLineEditText(ui->lineEditMapPath))
        return;
    close();
    Q_EMIT signalFileSelected(ui->lineEditMapPath->text());
}

void DevImportDialog::shortcutEnter()
{
    on_pushButtonConfirm_clicked();
}

void DevImportDialog::on_pushButtonClose_clicked()
{
    close();
}

void DevImportDialog::on_pushButtonCancel_clicked()
{
    close();
}
