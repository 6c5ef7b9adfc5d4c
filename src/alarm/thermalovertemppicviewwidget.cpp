#include "alarm/thermalovertemppicviewwidget.h"

#include "ui_thermalovertemppicviewwidget.h"

#include "clientlib/filetransthread.h"
#include "message/thermalmessages.h"

#include <QtCore/QDebug>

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
    const QString failure = thermalsnaploader::load(std::move(request), this, &m_objCurSnapInfo);
    if (!failure.isEmpty())
        ui->labelPic->setText(failure);
}

bool ThermalOverTempPicViewWidget::event(QEvent *event)
{
    if (!event)
        return true;
    if (event->type() == FileTransStateEvent::EventType) {
        if (auto *state = dynamic_cast<FileTransStateEvent *>(event)) {
            processTransEvent(state);
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void ThermalOverTempPicViewWidget::processTransEvent(FileTransStateEvent *event)
{
    const bool failed = event->getPercent() == -1;
    if ((!failed && !event->isSuccess()) || !event->getUserData())
        return;
    if (failed) {
        qDebug() << " ThermalOverTempPicViewWidget::processTransEvent() download fail" << event->getTaskId();
        m_objCurSnapInfo.localPath = QStringLiteral(":/images/home/charts/ai/faceImage_unload.png");
    }
    const QPixmap pixmap(m_objCurSnapInfo.localPath);
    ui->labelPic->setPixmap(pixmap.scaled(ui->labelPic->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
