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
    ui->labelPic->clear();
    show();
    // A newer load drops the answers of the one before.
    const int load = ++m_load;
    thermalsnaploader::load(
            std::move(request), this, &m_objCurSnapInfo, [this, load] { return load == m_load; },
            [this](const QString &failure) {
                if (!failure.isEmpty())
                    ui->labelPic->setText(failure);
            });
}

bool ThermalOverTempPicViewWidget::event(QEvent *event)
{
    if (!event)
        return true;
    if (thermalsnaploader::takeTransferEvent(event, &m_objCurSnapInfo, ui->labelPic, "ThermalOverTempPicViewWidget",
                                             nullptr))
        return true;
    return QWidget::event(event);
}
