#include "formtitlewidget.h"
#include "ui_formtitlewidget.h"

#include "appconfighelper.h"
#include "applanguagetr.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QStyle>

FormTitleWidget::FormTitleWidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::FormTitleWidget)
{
    ui->setupUi(this);
    // The logo is a plain file of the program's folder (the working directory),
    // so an edition can swap it without a rebuild.
    QPixmap logo;
    if (logo.load(QStringLiteral("image/logo/navIcon.png")))
        ui->labelLogo->setPixmap(logo);
    else
        ui->labelLogo->hide();
    // TODO: the alarm marquee takes this place; until then it stays hidden.
    ui->widgetAlarmLamp->hide();
}

FormTitleWidget::~FormTitleWidget()
{
    delete ui;
}

void FormTitleWidget::initForm()
{
    setAttribute(Qt::WA_MouseTracking);
    retranslateUi();
    connect(ui->pushButtonMin, &QPushButton::clicked, this, &FormTitleWidget::minimum);
    connect(ui->pushButtonMax, &QPushButton::clicked, this, &FormTitleWidget::maximize);
    connect(ui->pushButtonClose, &QPushButton::clicked, this, &FormTitleWidget::closeWnd);
    connect(ui->pushButtonDownLoad, &QPushButton::clicked, this, &FormTitleWidget::signalDownload);
    connect(ui->pushButtonMenu, &QPushButton::clicked, this, &FormTitleWidget::signalOperate);
    connect(ui->pushButtonSet, &QPushButton::clicked, this, &FormTitleWidget::signalSetting);
    m_nLanguageId = AppConfigHelper::instance()->getLoginConfig().LanguageID;
}

void FormTitleWidget::retranslateUi()
{
    ui->labelTitle->setText(AppConfigHelper::instance()->getGlobalConfig().Vender);
    ui->pushButtonMax->setToolTip(AppLanguageTr::translate("TK_Maximize"));
    ui->pushButtonClose->setToolTip(AppLanguageTr::translate("TK_Close"));
    ui->pushButtonMin->setToolTip(AppLanguageTr::translate("TK_Min"));
    ui->pushButtonSet->setToolTip(AppLanguageTr::translate("TK_Set"));
    ui->pushButtonMenu->setToolTip(AppLanguageTr::translate("TK_Operation"));
    ui->pushButtonDownLoad->setToolTip(AppLanguageTr::translate("TK_DownLoad"));
}

void FormTitleWidget::setMaxButtonState(int state)
{
    if (state == 1) {
        ui->pushButtonMax->setProperty("stated", QStringLiteral("Maximize"));
        ui->pushButtonMax->setToolTip(AppLanguageTr::translate("TK_Maximize"));
    } else if (state == 0) {
        ui->pushButtonMax->setProperty("stated", QStringLiteral("Restore"));
        ui->pushButtonMax->setToolTip(AppLanguageTr::translate("TK_Restore"));
    } else {
        return;
    }
    // The style sheet picks the button's picture by "stated" only when polished again.
    ui->pushButtonMax->style()->unpolish(ui->pushButtonMax);
    ui->pushButtonMax->style()->polish(ui->pushButtonMax);
}

void FormTitleWidget::hideMainWindowItems()
{
    ui->pushButtonDownLoad->hide();
    ui->pushButtonMenu->hide();
    ui->pushButtonSet->hide();
    ui->widgetAlarmLamp->hide();
}

void FormTitleWidget::slotMainFlag(bool main)
{
    // TODO: the main window's title bar takes the alarm notifications here.
    if (main)
        m_bMain = true;
}

void FormTitleWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_bDragging = true;
    if (QWidget *window = parentWidget()) {
        m_pressPoint = event->globalPos();
        m_pressOffset = event->globalPos() - window->pos();
    }
    event->accept();
}

void FormTitleWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_bDragging || event->buttons() == Qt::NoButton || window()->isFullScreen())
        return;
    event->accept();
    Q_EMIT moveDistance(event->globalPos(), event->globalPos() - m_pressOffset);
}

void FormTitleWidget::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    m_bDragging = false;
}

void FormTitleWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    Q_EMIT maximize();
}
