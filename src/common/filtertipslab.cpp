#include "common/filtertipslab.h"

#include "common/pickerwidgetresources.h"

#include <QtGui/QIcon>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {
constexpr int kButtonSide = 13;   // px
constexpr int kButtonInset = 4;   // px between the button and the label's right border
constexpr int kChipHeight = 24;   // px

const char kNormalStyle[] = "color: #bababa; border-radius: 1px; font-size:12px; border:1px solid #2761a2; "
                            "background-color:#121b28;";
const char kHoverStyle[] = "color: #bababa; border-radius: 1px; font-size:12px; border:1px solid #3296fa; "
                           "background-color:#121b28;";
}

FilterTipsLab::FilterTipsLab(const QString &text, QWidget *parent) : BaseWidget(parent)
{
    PickerWidgetResources::init();

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("labelFilterTip"));
    m_label->setText(text);
    m_label->setStyleSheet(QString::fromLatin1(kNormalStyle));

    m_closeButton = new QPushButton(m_label);
    m_closeButton->setObjectName(QStringLiteral("pushButtonDelTip"));
    m_closeButton->setIcon(QIcon(QStringLiteral(":/images/home/common/close_13.png")));
    m_closeButton->setText(QString());
    m_closeButton->setStyleSheet(QStringLiteral("border:0px solid #121b28"));
    connect(m_closeButton, &QPushButton::clicked, this, &FilterTipsLab::Delbuttonclicked);

    // The label's natural width leaves no room for the button: widen it by
    // the button and its inset. Measured with the sheet's font and border in
    // force: before polishing, the label would measure the default font and
    // its text would run under the button.
    m_label->ensurePolished();
    m_label->adjustSize();
    m_closeButton->ensurePolished();
    m_closeButton->setIconSize(QSize(kButtonSide, kButtonSide));
    // Fixed: the skin's minimum button height would make it 26 high and put
    // the cross over the chip's lower border.
    m_closeButton->setFixedSize(kButtonSide, kButtonSide);
    m_label->resize(m_label->width() + kButtonSide + kButtonInset, kChipHeight);
    m_closeButton->move(m_label->x() + m_label->width() - kButtonSide - kButtonInset,
                        (m_label->y() - kButtonSide + kChipHeight) / 2 + 1);
    adjustSize();
}

QSize FilterTipsLab::sizeHint() const
{
    return m_label->size();
}

void FilterTipsLab::Delbuttonclicked()
{
    emit delbuttonclicked(m_label->text());
    emit sig_delTip(m_type);
}

void FilterTipsLab::enterEvent(QEvent *event)
{
    m_label->setStyleSheet(QString::fromLatin1(kHoverStyle));
    BaseWidget::enterEvent(event);
}

void FilterTipsLab::leaveEvent(QEvent *event)
{
    m_label->setStyleSheet(QString::fromLatin1(kNormalStyle));
    BaseWidget::leaveEvent(event);
}
