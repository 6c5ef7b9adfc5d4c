#include "alarm/thermal/widgetbigpicview.h"

#include "ui_widgetbigpicview.h"

#include "clientlib/i18n/applanguagetr.h"
#include "message/thermalmessages.h"

#include <QtGui/QScreen>

WidgetBigPicView::WidgetBigPicView(QWidget *parent) : ZNDialog(parent), ui(new Ui::WidgetBigPicView)
{
    setWindowFlags(windowFlags() | Qt::Dialog);
    ui->setupUi(this);
    initForm();
}

WidgetBigPicView::~WidgetBigPicView()
{
    delete ui;
}

void WidgetBigPicView::initForm()
{
    const QScreen *screen = this->screen();
    const int h = int((screen ? screen->geometry().height() : 1080) * 0.7);
    setFixedSize(h * 16 / 9, h);
    ui->labelPic->setStyleSheet(QStringLiteral("font:bold; font-size:18px; color:red"));
    ui->labelPic->setAlignment(Qt::AlignCenter);
    ui->labelPic->setTextFormat(Qt::PlainText);
    ui->labelPic->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    retranslateUi();
}

void WidgetBigPicView::retranslateUi()
{
    ui->labelTitle->setText(AppLanguageTr::translate("TK_LookBigPictrue"));
}

QString WidgetBigPicView::messageText() const
{
    return ui->labelPic->text();
}

void WidgetBigPicView::on_pushButtonClose_clicked()
{
    close();
}

void WidgetBigPicView::loadSnapPictures(TelvarGetThermalSnapRequestMessage request)
{
    show();
    // A newer load drops the answers of the one before.
    thermalsnaploader::loadInto(std::move(request), this, &m_objCurSnapInfo, &m_load, ui->labelPic,
                                "WidgetBigPicView", "TK_ImgLoadFailed");
}
