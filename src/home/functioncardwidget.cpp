#include "home/functioncardwidget.h"
#include "clientlib/config/appconfigrecords.h"
#include "ui_functioncardwidget.h"

#include "clientlib/config/appconfighelper.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtGui/QPainter>

namespace {
// QLocale::Thai: its notes have no blanks to wrap at.
constexpr int kThaiLanguageId = 120;
// Characters between the blanks put into a Thai note.
constexpr int kThaiWrapChars = 26;
} // namespace

FunctionCardWidget::FunctionCardWidget(QWidget *parent) : BaseWidget(parent), ui(new Ui::FunctionCardWidget)
{
    AppStyleHelper::initResources(); // the chosen marks: src/home/images/
    ui->setupUi(this);
    ui->labelTitle->adjustSize();
    ui->labelTitle->setWordWrap(true);
    ui->labelTitle->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->labelRemark->adjustSize();
    ui->labelRemark->setWordWrap(true);
    ui->labelRemark->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui->labelPixmap->setAlignment(Qt::AlignCenter);
    setAttribute(Qt::WA_TranslucentBackground);
    ui->label->setVisible(parent && parent->objectName() == QLatin1String("CardMmanagementWidget"));
}

FunctionCardWidget::~FunctionCardWidget()
{
    delete ui;
}

void FunctionCardWidget::setCardInfo(const FunctionCardInfo &card)
{
    m_card = card;
    m_id = card.id;
    ui->labelPixmap->setPixmap(card.image);
    ui->labelTitle->setText(AppLanguageTr::translate(card.name));
    setRemark(card.note);
}

void FunctionCardWidget::setChosen(bool chosen)
{
    m_chosen = chosen;
    ui->label->setPixmap(QPixmap(chosen ? QStringLiteral(":/images/home/main/cardchoose/cardchoosed.png")
                                        : QStringLiteral(":/images/home/main/cardchoose/cardunchoosed.png")));
}

void FunctionCardWidget::setRemark(const QString &note)
{
    QString text = note;
    if (AppConfigHelper::instance()->getLoginConfig().LanguageID == kThaiLanguageId) {
        const int blanks = note.size() / kThaiWrapChars;
        for (int i = 1; i <= blanks; ++i)
            text.insert(i * kThaiWrapChars, QLatin1Char(' '));
    }
    ui->labelRemark->setText(AppLanguageTr::translate(text));
}

void FunctionCardWidget::enterEvent(QEvent *event)
{
    m_hover = true;
    setCursor(Qt::PointingHandCursor);
    update(); // the hover picture shows at once
    BaseWidget::enterEvent(event);
}

void FunctionCardWidget::leaveEvent(QEvent *event)
{
    m_hover = false;
    setCursor(Qt::ArrowCursor);
    update();
    BaseWidget::leaveEvent(event);
}

void FunctionCardWidget::paintEvent(QPaintEvent *event)
{
    BaseWidget::paintEvent(event);
    if (m_hover) {
        // A light wash over the hovered tile (Qt Svg is not among our packages,
        // so the highlight is painted rather than rendered from a vector picture).
        QPainter painter(this);
        painter.fillRect(rect(), QColor(255, 255, 255, 18));
    }
}
