#include "common/promptwidget.h"
#include "ui_promptwidget.h"

#include "clientlib/i18n/apptranslationhelper.h"
#include "common/pickerwidgetresources.h"

#include <QtGui/QPixmap>

namespace {
constexpr int kPictureSide = 140; // px
const char kDefaultPrompt[] = "TK_FaceSearch";
}

PromptWidget::PromptWidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::PromptWidget)
{
    PickerWidgetResources::init();
    ui->setupUi(this);
    initForm();
}

PromptWidget::~PromptWidget()
{
    delete ui;
}

void PromptWidget::initForm()
{
    m_promptText = QString::fromLatin1(kDefaultPrompt);
    showPicture();
    ui->infolabel->setText(AppTranslationHelper::getStringAfterTranslation(m_promptText));
}

void PromptWidget::setPromptText(const QString &text)
{
    m_promptText = text;
    ui->infolabel->setText(AppTranslationHelper::getStringAfterTranslation(m_promptText));
}

void PromptWidget::retranslateUi()
{
    // The picture is no text: it stays. The page's prompt stays too, in the
    // new language when it was given as a key.
    showPicture();
    ui->infolabel->setText(AppTranslationHelper::getStringAfterTranslation(m_promptText));
}

void PromptWidget::showPicture()
{
    const QPixmap picture(QStringLiteral(":/images/home/charts/ai/null_search.png"));
    ui->logolabel->setPixmap(picture.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}
