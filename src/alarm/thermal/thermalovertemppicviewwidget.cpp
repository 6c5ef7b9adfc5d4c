#include "alarm/thermal/thermalovertemppicviewwidget.h"

#include "ui_thermalovertemppicviewwidget.h"

#include "message/thermalmessages.h"


ThermalOverTempPicViewWidget::ThermalOverTempPicViewWidget(QWidget *parent)
    : BaseWidget(parent), ui(new Ui::ThermalOverTempPicViewWidget)
{
    ui->setupUi(this);
    initForm();
}

ThermalOverTempPicViewWidget::~ThermalOverTempPicViewWidget()
{
    delete ui;
}

void ThermalOverTempPicViewWidget::initForm()
{
    hide();
    ui->labelPic->setStyleSheet(QStringLiteral("font:bold; font-size:18px; color:red"));
    ui->labelPic->setAlignment(Qt::AlignCenter);
    ui->labelPic->setTextFormat(Qt::PlainText);
    retranslateUi();
}

void ThermalOverTempPicViewWidget::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("ThermalOverTempPicViewWidget", "Form"));
    ui->labelPic->setText(QString());
}

QString ThermalOverTempPicViewWidget::messageText() const
{
    return ui->labelPic->text();
}

void ThermalOverTempPicViewWidget::loadSnapPictures(TelvarGetThermalSnapRequestMessage request)
{
    show();
    // A newer load drops the answers of the one before.
    thermalsnaploader::loadInto(std::move(request), this, &m_objCurSnapInfo, &m_load, ui->labelPic,
                                "ThermalOverTempPicViewWidget", nullptr);
}
