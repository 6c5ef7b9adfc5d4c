#include "clientlib/widgets/piclab.h"

#include "clientlib/applanguagetr.h"

#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {
constexpr int kPictureWidth = 120;
constexpr int kPictureHeight = 150;
} // namespace

Piclab::Piclab(QWidget *parent)
    : QFrame(parent), m_picture(new QLabel(this)), m_name(new QLabel(this)), m_check(new QCheckBox(this)),
      m_edit(new QToolButton(this)), m_delete(new QToolButton(this))
{
    setObjectName(QStringLiteral("Piclab"));
    setFrameShape(QFrame::StyledPanel);
    setFixedSize(kPictureWidth + 16, kPictureHeight + 62);
    m_picture->setObjectName(QStringLiteral("labelPicture"));
    m_picture->setFixedSize(kPictureWidth, kPictureHeight);
    m_picture->setAlignment(Qt::AlignCenter);
    m_name->setObjectName(QStringLiteral("labelName"));
    m_name->setTextFormat(Qt::PlainText);
    m_name->setAlignment(Qt::AlignCenter);
    m_check->setObjectName(QStringLiteral("checkBoxCard"));
    m_edit->setObjectName(QStringLiteral("toolButtonEdit"));
    m_edit->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/edit_16.png")));
    m_edit->setToolTip(AppLanguageTr::translate(QStringLiteral("TK_Edit")));
    m_delete->setObjectName(QStringLiteral("toolButtonDelete"));
    m_delete->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_delete->setToolTip(AppLanguageTr::translate(QStringLiteral("TK_Delete")));
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(m_check);
    bottom->addStretch();
    bottom->addWidget(m_edit);
    bottom->addWidget(m_delete);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 4);
    layout->setSpacing(2);
    layout->addWidget(m_picture, 0, Qt::AlignHCenter);
    layout->addWidget(m_name);
    layout->addLayout(bottom);
    connect(m_edit, &QToolButton::clicked, this, &Piclab::signalEdit);
    connect(m_delete, &QToolButton::clicked, this, &Piclab::signalDelete);
}

void Piclab::setFirstInfo(const QString &text)
{
    m_first = text;
    m_name->setText(m_name->fontMetrics().elidedText(text, Qt::ElideRight, kPictureWidth));
    m_name->setToolTip(text.toHtmlEscaped());
}

void Piclab::setPicurl(const QString &path, bool keep)
{
    Q_UNUSED(keep)
    m_path = path;
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(kPictureWidth, kPictureHeight, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    m_picture->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

bool Piclab::isCheck() const
{
    return m_check->isChecked();
}

void Piclab::setCheck(bool checked)
{
    m_check->setChecked(checked);
}

void Piclab::setOperators(int mask)
{
    m_edit->setVisible(mask & 2);
    m_delete->setVisible(mask & 4);
}
