#include "clientlib/widgets/piclab.h"

#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

Piclab::Piclab(QWidget *parent)
    : QWidget(parent), m_picture(new QLabel(this)), m_second(new QLabel(this)), m_third(new QLabel(this))
{
    m_picture->setObjectName(QStringLiteral("labelPicture"));
    m_second->setObjectName(QStringLiteral("labelSecondInfo"));
    m_third->setObjectName(QStringLiteral("labelThirdInfo"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(1, 1);
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    for (QLabel *text : {m_second, m_third}) {
        text->setTextFormat(Qt::PlainText);
        text->hide();
    }
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_picture, 1);
    layout->addWidget(m_second);
    layout->addWidget(m_third);
}

void Piclab::setType(int type)
{
    m_type = type;
    setProperty("picType", type);
    style()->unpolish(this);
    style()->polish(this);
    m_second->setVisible(type == 1);
    m_third->setVisible(type == 1);
}

void Piclab::setPicurl(const QString &path)
{
    m_path = path;
    updatePicture();
}

void Piclab::clearPicurl()
{
    m_path.clear();
    m_pixmapNull = true;
    m_picture->clear();
    m_second->clear();
    m_third->clear();
    m_second->setToolTip(QString());
}

void Piclab::setSecondInfo(const QString &text)
{
    m_second->setText(text);
}

void Piclab::setThirdInfo(const QString &text)
{
    m_third->setText(text);
}

QString Piclab::secondInfo() const
{
    return m_second->text();
}

QString Piclab::thirdInfo() const
{
    return m_third->text();
}

void Piclab::setSecondToolTip(const QString &text)
{
    m_second->setToolTip(text);
}

void Piclab::setTextAlignment(Qt::Alignment alignment)
{
    m_second->setAlignment(alignment);
    m_third->setAlignment(alignment);
}

void Piclab::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updatePicture();
}

void Piclab::updatePicture()
{
    QPixmap pixmap;
    m_pixmapNull = m_path.isEmpty() || !pixmap.load(m_path);
    if (m_pixmapNull) {
        m_picture->clear();
        return;
    }
    m_picture->setPixmap(pixmap.scaled(m_picture->size().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
}
