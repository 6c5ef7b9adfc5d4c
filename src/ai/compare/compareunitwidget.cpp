#include "ai/compare/compareunitwidget.h"

#include "clientlib/core/basehelper.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/circlewidget.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QAction>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

namespace {

QString tr_(const char *key)
{
    return AppLanguageTr::translate(QString::fromLatin1(key));
}

} // namespace

CompareUnitPicLabel::CompareUnitPicLabel(QWidget *parent) : BaseWidget(parent)
{
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(1);
    outer->setContentsMargins(1, 1, 1, 1);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    m_picBase = new QLabel(this);
    m_picBase->setObjectName(QStringLiteral("picBase"));
    m_picBase->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_picBase->setAlignment(Qt::AlignCenter);
    m_secondLabel = new QLabel(this);
    m_secondLabel->setObjectName(QStringLiteral("secondLabel"));
    m_thirdLabel = new QLabel(this);
    m_thirdLabel->setObjectName(QStringLiteral("thirdLabel"));
    for (QLabel *l : {m_secondLabel, m_thirdLabel}) {
        l->setAlignment(Qt::AlignCenter);
        // A long name must not widen the card.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // Names from the server are plain text; the third line carries the
    // coloured temperature, so what it shows otherwise is escaped.
    m_secondLabel->setTextFormat(Qt::PlainText);
    m_thirdLabel->setTextFormat(Qt::RichText);
    grid->addWidget(m_picBase, 0, 0);
    grid->addWidget(m_secondLabel, 1, 0);
    grid->addWidget(m_thirdLabel, 2, 0);
    outer->addLayout(grid);
    initForm();
}

void CompareUnitPicLabel::initForm()
{
    m_picBase->setScaledContents(true);
    m_picBase->setMinimumSize(96, 96);
    m_saveAction = new QAction(tr_("TK_SaveAs"), this);
    connect(m_saveAction, &QAction::triggered, this, &CompareUnitPicLabel::slotSavePic);
}

void CompareUnitPicLabel::retranslateUi()
{
    m_saveAction->setText(tr_("TK_SaveAs"));
    m_secondText = AppLanguageTr::translate(m_secondText);
    elideSecondText();
    m_thirdLabel->setText(AppLanguageTr::translate(m_thirdLabel->text()));
}

void CompareUnitPicLabel::setPicture(const QString &path)
{
    QImage image;
    if (!ImageFile::tryLoad(path, image) || image.height() == 0)
        return;
    const float ratio = float(image.width()) / float(image.height());
    int width = 0;
    int height = 0;
    if (image.width() > image.height()) {
        width = this->width() - 1;
        height = int(float(width) / ratio);
    } else {
        height = this->height() - 1;
        width = int(ratio * float(height));
    }
    m_picBase->clear();
    m_picBase->setPixmap(QPixmap::fromImage(
            image.scaled(std::max(width, 1), std::max(height, 1), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    m_strPicPath = path;
}

void CompareUnitPicLabel::setSecondText(const QString &text)
{
    m_secondText = text;
    elideSecondText();
}

void CompareUnitPicLabel::elideSecondText()
{
    const int room = m_secondLabel->contentsRect().width();
    const QString shown = room > 0 ? m_secondLabel->fontMetrics().elidedText(m_secondText, Qt::ElideRight, room)
                                   : m_secondText;
    m_secondLabel->setText(shown);
    m_secondLabel->setToolTip(shown == m_secondText ? QString() : m_secondText);
}

void CompareUnitPicLabel::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    elideSecondText();
}

void CompareUnitPicLabel::setThirdText(const QString &text)
{
    m_thirdLabel->setText(text);
}

QString CompareUnitPicLabel::secondText() const
{
    return m_secondText;
}

QString CompareUnitPicLabel::thirdText() const
{
    return m_thirdLabel->text();
}

void CompareUnitPicLabel::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.addAction(m_saveAction);
    menu.exec(event->globalPos());
}

void CompareUnitPicLabel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

void CompareUnitPicLabel::slotSavePic()
{
    if (m_strPicPath.isEmpty())
        return;
    const QString name = QFileInfo(m_strPicPath).fileName();
    const QString remembered = BaseHelper::getInstance()->getMouseRightSavePath();
    // Without a folder saved to before, the name alone: the chooser starts
    // in the folder used last (Documents at first), not in the program's
    // current directory.
    const QString proposal = remembered.isEmpty() ? name : remembered + name;
    QString target = FileChooser::getSaveFileName(this, tr_("TK_SaveFile"), proposal,
                                                  QStringLiteral("*.jpg *.bmp *.png"));
    target.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!target.isEmpty())
        savePictureTo(target);
}

bool CompareUnitPicLabel::savePictureTo(const QString &target)
{
    if (m_strPicPath.isEmpty() || target.isEmpty())
        return false;
    // The dialog asked before replacing: the old file goes, through a copy
    // beside it, so a failed copy leaves the old one in place.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    bool ok = QFile::copy(m_strPicPath, partial);
    if (ok) {
        QFile::remove(target);
        ok = QFile::rename(partial, target);
    }
    if (!ok) {
        QFile::remove(partial);
        setTips(tr_("TK_SaveFailed"), 3);
    }
    const QString folder = QFileInfo(target).absolutePath() + QLatin1Char('/');
    BaseHelper::getInstance()->setMouseRightSavePath(folder);
    return ok;
}

CompareUnitWidget::CompareUnitWidget(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *outer = new QHBoxLayout(this);
    outer->setObjectName(QStringLiteral("horizontalLayout_3"));
    outer->setContentsMargins(24, outer->contentsMargins().top(), 24, outer->contentsMargins().bottom());
    m_inner = new QWidget(this);
    m_inner->setObjectName(QStringLiteral("widget"));
    outer->addWidget(m_inner);
    auto *innerLayout = new QHBoxLayout(m_inner);
    innerLayout->setObjectName(QStringLiteral("horizontalLayout_2"));
    innerLayout->setContentsMargins(12, innerLayout->contentsMargins().top(), 12, innerLayout->contentsMargins().bottom());
    auto *row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(12);
    row->setContentsMargins(0, 0, 0, 0);
    m_dst = new CompareUnitPicLabel(m_inner);
    m_dst->setObjectName(QStringLiteral("widgetDst"));
    m_dst->setMaximumWidth(137);
    auto *middle = new QVBoxLayout;
    middle->setObjectName(QStringLiteral("verticalLayout"));
    m_circle = new CircleWidget(m_inner);
    m_circle->setObjectName(QStringLiteral("widgetCircle"));
    middle->addWidget(m_circle, 4);
    middle->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    middle->setStretch(1, 1);
    m_src = new CompareUnitPicLabel(m_inner);
    m_src->setObjectName(QStringLiteral("widgetSrc"));
    m_src->setMaximumWidth(137);
    row->addWidget(m_dst, 4);
    row->addLayout(middle, 3);
    row->addWidget(m_src, 4);
    innerLayout->addLayout(row);
    for (CompareUnitPicLabel *l : {m_dst, m_src})
        l->setStyleSheet(QStringLiteral("border:0px solid black"));
    m_inner->installEventFilter(this);
}

void CompareUnitWidget::setCompareInfo(int similarity, const QString &timeText)
{
    const QColor dark(42, 43, 49);
    m_circle->setCircleInfo(similarity, timeText, QString(), Qt::white, dark, dark, Qt::transparent, Qt::cyan);
}

void CompareUnitWidget::setSnapInfo(const QString &picPath, const QString &deviceName, const QString &temperatureText,
                                    int temperatureLevel)
{
    m_dst->setPicture(picPath);
    m_dst->setSecondText(deviceName);
    m_dst->setToolTip(deviceName);
    if (temperatureText == QLatin1String("..."))
        m_dst->setThirdText(temperatureText);
    else
        m_dst->setThirdText(toColorHtml(temperatureText, AppStyleHelper::getTemperatureStrColor(temperatureLevel)));
}

void CompareUnitWidget::setLibInfo(const QString &picPath, const QString &personText, const QString &libText,
                                   const QString &libPath)
{
    m_src->setPicture(picPath);
    m_src->setSecondText(personText);
    m_src->setThirdText(libText.toHtmlEscaped());
    m_src->setToolTip(libPath);
}

QString CompareUnitWidget::toColorHtml(const QString &text, const QColor &color)
{
    return QStringLiteral("<html><head><style>font{color:%1;}</style></head><body><font>%2</font></body></html>")
            .arg(color.name(), text.toHtmlEscaped());
}

bool CompareUnitWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_inner && event->type() == QEvent::Paint) {
        QPainter painter(m_inner);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QssFormatHelper::getInstance()->findColorByKey(QStringLiteral("$background_color_3")));
        painter.drawRect(QRect(QPoint(0, 0), size()));
    }
    return QWidget::eventFilter(watched, event);
}
