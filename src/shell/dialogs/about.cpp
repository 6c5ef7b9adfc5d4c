/*
 * Fills the About box from the global configuration record and the translation tables. The
 * constructor runs initForm, which sets pictures, styles and the close connection once; the texts
 * are in updateTexts, shared with retranslateUi, so a language change renews them without
 * connecting the button again.
 */
#include "shell/dialogs/about.h"
#include "clientlib/config/appconfigrecords.h"
#include "ui_about.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtCore/QDate>

About::About(QWidget *parent) : ZNDialog(parent), ui(new Ui::About)
{
    ui->setupUi(this);
    initForm();
}

About::~About()
{
    delete ui;
}

void About::initForm()
{
    ui->label->setPixmap(QPixmap(QStringLiteral(":/images/home/main/menu/drop_about.png")));
    ui->pushButtonClose->setIcon(QIcon(QStringLiteral(":/images/home/main/menu/window_close.png")));
    AppStyleHelper::updateWidgetStyle(ui->versionlab, AppStyleHelper::StyleLabelNote);
    AppStyleHelper::updateWidgetStyle(ui->copyrightlab, AppStyleHelper::StyleLabelNote);
    updateTexts();
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &QWidget::close);
}

void About::retranslateUi()
{
    updateTexts();
}

// Copies the pattern character by character and never looks again at what it inserted. With the
// year 2000 and the label "A%1", the pattern "%1 %2" gives "2000 A%1".
QString About::copyrightText(const QString &pattern, int year, const QString &manufacturer)
{
    QString text;
    text.reserve(pattern.size() + manufacturer.size() + 4);
    for (int i = 0; i < pattern.size(); ++i) {
        // A "%" at the very end, or before any character but 1 and 2, is copied as it stands: "5%"
        // stays "5%".
        if (pattern.at(i) == QLatin1Char('%') && i + 1 < pattern.size()) {
            const QChar next = pattern.at(i + 1);
            if (next == QLatin1Char('1')) {
                text += QString::number(year);
                ++i;
                continue;
            }
            if (next == QLatin1Char('2')) {
                text += manufacturer;
                ++i;
                continue;
            }
        }
        text += pattern.at(i);
    }
    return text;
}

void About::updateTexts()
{
    const AppConfigGlobal global = AppConfigHelper::instance()->getGlobalConfig();
    ui->Titlelab->setText(AppLanguageTr::translate("TK_About"));
    ui->versionlab->setText(AppLanguageTr::translate("TK_Version") + global.Version);
    ui->versionlab->setAlignment(Qt::AlignCenter);
    // The year as of this call: it moves on at the next language change.
    ui->copyrightlab->setText(
            copyrightText(AppLanguageTr::translate("TK_Copyright"), QDate::currentDate().year(), global.Manufactor));
    ui->copyrightlab->setAlignment(Qt::AlignCenter);
    ui->summarylab->setText(global.Vender);
    ui->summarylab->setAlignment(Qt::AlignCenter);
}
