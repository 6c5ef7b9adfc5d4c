#include "clientlib/widgets/basewidget.h"

#include "clientlib/widgets/pageparams.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>
#include <QtCore/QTimer>

namespace {
constexpr int kTipMs = 3000;
}

BaseWidget::BaseWidget(QWidget *parent) : QWidget(parent), m_previewParam(new PREVIEWCONFIGPARAM)
{
    qRegisterMetaType<ParamMap>("ParamMap");
    qRegisterMetaType<FunctionWidget>("FunctionWidget");
}

BaseWidget::~BaseWidget() = default;

void BaseWidget::setPreviewConfigParam(const PREVIEWCONFIGPARAM &param)
{
    *m_previewParam = param;
}

QString BaseWidget::getSelectLayoutId() const
{
    return m_previewParam->layoutId;
}

QString BaseWidget::getCurLayoutMode() const
{
    return m_previewParam->layoutMode;
}

QVector<QPair<int, int>> BaseWidget::getCurrLayoutList() const
{
    return m_previewParam->layoutInfo;
}

int BaseWidget::getPicInPicModel() const
{
    return m_previewParam->picInPicModel;
}

QVector<QString> BaseWidget::getPicInPicPos() const
{
    return m_previewParam->picInPicPos;
}

void BaseWidget::setTips(const QString &text, const int &kind)
{
    // A tip with nothing to say (a success answered with an empty message)
    // would show as an empty coloured box.
    if (text.trimmed().isEmpty())
        return;
    if (!m_tip) {
        m_tip = new QLabel(this);
        m_tip->setObjectName(QStringLiteral("labelBaseTips"));
        m_tip->setAlignment(Qt::AlignCenter);
        m_tip->setWordWrap(true);
        // A tip lies over the page for a few seconds, often over a field:
        // clicks go through it to what lies below.
        m_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_tipTimer = new QTimer(this);
        m_tipTimer->setSingleShot(true);
        connect(m_tipTimer, &QTimer::timeout, m_tip, &QWidget::hide);
    }
    // Style sheets colour the tip by its kind: QLabel#labelBaseTips[tipKind="2"].
    m_tip->setProperty("tipKind", kind);
    m_tip->style()->unpolish(m_tip);
    m_tip->style()->polish(m_tip);
    m_tip->setText(text);
    const int tipWidth = qMin(width() - 40, qMax(240, m_tip->fontMetrics().horizontalAdvance(text) + 40));
    m_tip->setFixedWidth(qMax(tipWidth, 120));
    m_tip->adjustSize();
    m_tip->move((this->width() - m_tip->width()) / 2, tipTop(this, 12));
    m_tip->raise();
    m_tip->show();
    m_tipTimer->start(kTipMs);
}

int BaseWidget::tipTop(const QWidget *host, int top)
{
    if (!host || !host->isWindow())
        return top;
    for (const char *name : {"labelTitle", "titleLabel", "titileLabel", "widgetTitle"}) {
        const QWidget *title = host->findChild<QWidget *>(QLatin1String(name));
        if (title && title->isVisible()) {
            const int bottom = title->mapTo(host, QPoint(0, title->height())).y();
            if (bottom < host->height() / 3)
                return qMax(top, bottom + 6);
        }
    }
    return top;
}

void BaseWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void BaseWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    doAfterWidgetShow();
}

void BaseWidget::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    doAfterWidgetHide();
}

void BaseWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        shortcutEnter();
        event->accept();
        return;
    case Qt::Key_Escape:
        shortcutClose();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void BaseWidget::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    // Lets style sheets give plain QWidget subclasses a background and border.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

bool BaseWidget::verifyLineEditText(QLineEdit *edit)
{
    if (!edit)
        return false;
    QString errorText;
    const bool ok = doVerifyLineEditText(edit, errorText);
    edit->setProperty("verifyFailed", !ok);
    edit->setProperty("verifyText", ok ? QString() : errorText);
    edit->setToolTip(ok ? QString() : errorText);
    edit->style()->unpolish(edit);
    edit->style()->polish(edit);
    if (!ok && !errorText.isEmpty())
        setTips(errorText, 2);
    return ok;
}
