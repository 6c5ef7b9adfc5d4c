#include "alarm/widgetbigpicview.h"

#include "ui_widgetbigpicview.h"

#include "clientlib/applanguagetr.h"
#include "clientlib/filetransthread.h"
#include "message/thermalmessages.h"

#include <QtCore/QDebug>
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
    ui->labelPic->clear();
    show();
    const QString failure = thermalsnaploader::load(std::move(request), this, &m_objCurSnapInfo);
    if (!failure.isEmpty())
        ui->labelPic->setText(failure);
}

bool WidgetBigPicView::event(QEvent *event)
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

void WidgetBigPicView::processTransEvent(FileTransStateEvent *event)
{
    const bool failed = event->getPercent() == -1;
    if ((!failed && !event->isSuccess()) || !event->getUserData())
        return;
    if (failed) {
        qDebug() << " WidgetBigPicView::processTransEvent() download fail" << event->getTaskId();
        m_objCurSnapInfo.localPath = QStringLiteral(":/images/home/charts/ai/faceImage_unload.png");
    }
    const QPixmap pixmap(m_objCurSnapInfo.localPath);
    if (pixmap.isNull()) {
        ui->labelPic->setText(AppLanguageTr::translate("TK_ImgLoadFailed"));
        return;
    }
    ui->labelPic->setPixmap(pixmap.scaled(ui->labelPic->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}
