/*
 * Shows one screening snapshot as a card: picture, name, time, device and temperature, with an
 * optional no-mask badge and a coloured frame for mosaic pictures. screening::cardLook turns the
 * snapshot and the strategy into m_look, and the other methods only put parts of m_look into the
 * labels. The constructor and setSnap both go through fill, so a card can be reused for another
 * snapshot. A live snapshot also starts a short timer, whose slot sends the announcement. m_width
 * and m_height steer picture size, fonts and badge position, and follow the widget on resize.
 */
#include "thermal/screening/tempsnapitem.h"

#include "clientlib/ailive/filedatacachehelper.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/widgets/filechooser.h"
#include "clientlib/widgets/imageprocesshelper.h"
#include "util/system.h"

#include <QtCore/QDebug>
#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

namespace {

// The card's divider below its picture and texts.
class DividerLine : public QFrame
{
public:
    explicit DividerLine(QWidget *parent) : QFrame(parent) {}

protected:
    // The plain one-pixel line a frame of this shape draws, as one fill: the
    // style's line drawing was a fair share of every paint of the list.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, height() / 2, width(), 1), palette().color(foregroundRole()));
    }
};

// The temperature line: its text drawn in the card's state colour, which
// the skin's colour for every widget would otherwise cover.
class TemperatureLabel : public QLabel
{
public:
    explicit TemperatureLabel(QWidget *parent) : QLabel(parent) {}

    void setColour(const QColor &colour)
    {
        // An unchanged colour causes no repaint, so callers may set it as often as they like.
        if (colour == m_colour)
            return;
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (text().isEmpty())
            return;
        QPainter painter(this);
        // Without a valid colour the text falls back to the palette's foreground.
        painter.setPen(m_colour.isValid() ? m_colour : palette().color(foregroundRole()));
        painter.setFont(font());
        painter.drawText(contentsRect(), int(alignment()), text());
    }

private:
    QColor m_colour;
};

} // namespace

int TempSnapItem::nowSeconds()
{
    // A clock set in secondsClock takes precedence over the system's second count.
    return secondsClock ? secondsClock() : System::getSecondCount();
}

TempSnapItem::TempSnapItem(screening::CompareSnapInfo info, QWidget *parent, int width, int height,
                           TelvarAiCompareVoiceBroadcastStrategy strategy)
    : BaseWidget(parent), m_info(std::move(info)), m_strategy(std::move(strategy)), m_width(width), m_height(height)
{
    setObjectName(QStringLiteral("TempSnapItem"));
    setMinimumSize(280, 130);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *vertical = new QVBoxLayout(this);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    vertical->setSpacing(10);
    vertical->setContentsMargins(2, 2, 2, 0);
    auto *horizontal = new QHBoxLayout;
    horizontal->setObjectName(QStringLiteral("horizontalLayout"));
    horizontal->setSpacing(20);
    horizontal->setContentsMargins(5, 0, 0, 0);
    m_labelImage = new QLabel(this);
    m_labelImage->setObjectName(QStringLiteral("labelImage"));
    m_labelImage->setMinimumSize(100, 115);
    // The label stretches its pixmap, so after a resize the picture fills the new size without
    // being loaded again.
    m_labelImage->setScaledContents(true);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(3);
    grid->setVerticalSpacing(4);
    grid->setContentsMargins(10, 10, 0, 0);
    auto label = [this](const char *name) {
        auto *l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        // Names and device names are shown literally, never read as markup.
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    m_labelName = label("labelName");
    m_labelTime = label("labelTime");
    m_labelDeviceName = label("labelDeviceName");
    m_labelTemp = new TemperatureLabel(this);
    m_labelTemp->setObjectName(QStringLiteral("labelTemp"));
    m_labelTemp->setTextFormat(Qt::PlainText);
    grid->addWidget(m_labelName, 0, 0);
    grid->addWidget(m_labelTime, 1, 0);
    grid->addWidget(m_labelDeviceName, 2, 0);
    grid->addWidget(m_labelTemp, 3, 0);
    grid->setRowStretch(0, 2);
    grid->setRowStretch(1, 2);
    grid->setRowStretch(2, 2);
    grid->setRowStretch(3, 3);
    horizontal->addWidget(m_labelImage, 1);
    horizontal->addLayout(grid, 1);
    vertical->addLayout(horizontal);
    auto *line = new DividerLine(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setFixedHeight(1);
    vertical->addWidget(line);

    // Context menu events of the picture are caught in eventFilter, so the label needs no class of
    // its own.
    m_labelImage->installEventFilter(this);
    m_announce = new QTimer(this);
    // Single shot with a 100 ms delay: each start leads to at most one announcement, and a new
    // snapshot within that time can still stop it.
    m_announce->setSingleShot(true);
    m_announce->setInterval(100);
    connect(m_announce, &QTimer::timeout, this, &TempSnapItem::slot_sendTempInfo);
    // Last, because fill writes to the labels and uses the timer created above.
    fill();
}

void TempSnapItem::setSnap(screening::CompareSnapInfo info, const TelvarAiCompareVoiceBroadcastStrategy &strategy)
{
    m_info = std::move(info);
    m_strategy = strategy;
    // applyLook shows the frame but never hides it, so a frame left from the previous snapshot has
    // to be hidden first.
    if (m_border)
        m_border->hide();
    fill();
}

void TempSnapItem::fill()
{
    m_look = screening::cardLook(m_info, m_strategy);
    // Needed before applyLook, which puts this colour into the frame's style sheet, and before
    // applyFonts, which gives it to the temperature text.
    m_colour = QssFormatHelper::getInstance()->findColorStrByKey(m_look.colourKey);
    m_labelTime->setText(m_look.time);
    m_labelDeviceName->setText(SessionDevices::getDevNameByChannelID(m_info.snapTarget.get_source().get_channel_uid()));
    applyLook();
    // The badge is created for the first snapshot without a mask and then kept; later snapshots
    // only show or hide it.
    if (m_look.noMask && !m_badge) {
        m_badge = new QLabel(this);
        m_badge->setObjectName(QStringLiteral("maskBadge"));
        m_badge->setScaledContents(true);
        pickBadgePicture();
    }
    if (m_badge) {
        m_badge->setVisible(m_look.noMask);
        // The badge is placed from the stored card size, which is the constructor's until the
        // first resize event.
        placeBadge(screening::cardFonts(m_width).badgeFactor);
    }
    const screening::CardFonts fonts = screening::cardFonts(m_width);
    applyFonts(fonts.textPx, fonts.temperaturePx);
    // A card given a new snapshot drops the announcement of the old one.
    m_announce->stop();
    if (m_info.live)
        m_announce->start();
    // Every fill restarts the card's age, so a reused card counts as new.
    m_createSeconds = unsigned(nowSeconds());
}

QLabel *TempSnapItem::badge() const
{
    // isHidden is true only for an explicitly hidden badge. A badge on a card that is not on
    // screen yet is therefore still returned, which isVisible would deny.
    return m_badge && !m_badge->isHidden() ? m_badge : nullptr;
}

QMenu *TempSnapItem::menu() const
{
    // Built on first use, since most cards are never right-clicked. The const_cast is needed
    // because the menu takes this card as its parent and as the receiver of its action.
    if (!m_menu) {
        auto *self = const_cast<TempSnapItem *>(this);
        m_menu = new QMenu(self);
        m_menu->setObjectName(QStringLiteral("saveAsMenu"));
        m_menu->addAction(AppLanguageTr::translate("TK_SaveAs"), self, &TempSnapItem::slot_savePic);
    }
    return m_menu;
}

void TempSnapItem::applyFonts(int textPx, int temperaturePx)
{
    // Fonts and the state's colour are set on the labels themselves: a
    // style sheet of a label's own costs a restyle of it, at every card.
    if (textPx != m_textPx) {
        m_textPx = textPx;
        QFont text = font();
        text.setPixelSize(textPx);
        m_labelName->setFont(text);
        m_labelTime->setFont(text);
        m_labelDeviceName->setFont(text);
    }
    if (temperaturePx != m_temperaturePx) {
        m_temperaturePx = temperaturePx;
        QFont temperature = font();
        temperature.setPixelSize(temperaturePx);
        m_labelTemp->setFont(temperature);
    }
    // The cast holds because the constructor always puts a TemperatureLabel into m_labelTemp. The
    // colour is set even when both sizes are unchanged, as it depends on the snapshot and not on
    // the width.
    static_cast<TemperatureLabel *>(m_labelTemp)->setColour(QColor(m_colour));
}

void TempSnapItem::applyLook()
{
    m_labelName->setText(m_look.name);
    m_labelTemp->setText(m_look.temperature);
    if (m_look.mosaic) {
        // Made for the first mosaic only: most cards never show one.
        if (!m_border) {
            m_border = new QWidget(m_labelImage);
            m_border->setObjectName(QStringLiteral("mosaicBorder"));
            // The layout makes the frame cover the whole picture label and follow its size. A
            // widget takes only one layout, so this must run once, which the check for m_border
            // ensures.
            auto *borderLayout = new QVBoxLayout(m_labelImage);
            borderLayout->setContentsMargins(0, 0, 0, 0);
            borderLayout->addWidget(m_border);
        }
        m_border->setStyleSheet(
                QStringLiteral("QWidget{border:5px  solid %1; background-color: transparent;}").arg(m_colour));
        m_border->show();
    }
    // Comes after the texts and the frame, so they are up to date even if the picture cannot be
    // loaded.
    setPicUrl(m_look.picture);
}

void TempSnapItem::setStrategy(const TelvarAiCompareVoiceBroadcastStrategy &strategy)
{
    m_strategy = strategy;
    if (m_border)
        m_border->hide();
    // Only the fields copied below change. Time, state, colour and spoken temperature stay as fill
    // set them, and neither the announcement timer nor the card's age is restarted.
    const screening::CardLook look = screening::cardLook(m_info, m_strategy, true);
    m_look.name = look.name;
    m_look.speechName = look.speechName;
    m_look.temperature = look.temperature;
    m_look.picture = look.picture;
    m_look.mosaic = look.mosaic;
    m_look.offersSaveAs = look.offersSaveAs;
    applyLook();
}

bool TempSnapItem::setPicUrl(const QString &path)
{
    QImage image;
    // An empty path or a failed load returns before the label is touched.
    if (path.isEmpty() || !FileDataCacheHelper::tryLoadImageData(path, image)) {
        qDebug().noquote() << "TempSnapItem::setPicUrl: cannot load" << path;
        return false;
    }
    // The mosaic is applied before scaling, so its value follows the height of the loaded picture:
    // 640 pixels give 20.
    if (m_look.mosaic)
        ImageProcessHelper::tryFullImageMosaic(image, image.height() / 32);
    // The picture takes the card's height less 6 and a width of 0.8 of that. A card 130 high gets
    // 124 by 99, whatever the proportions of the source.
    const int h = m_height - 6;
    const int w = int(h * 0.8);
    m_labelImage->setPixmap(QPixmap::fromImage(image.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_labelImage->setFixedSize(w, h);
    return true;
}

void TempSnapItem::pickBadgePicture()
{
    if (!m_badge)
        return;
    // The badge of the language (its QLocale number), else the English one.
    QString path = QStringLiteral(":/images/home/charts/ai/NOMASK")
                   + QString::number(int(AppTranslationHelper::instance()->getCurrentLanguage())) + QStringLiteral(".png");
    if (!QFile::exists(path))
        path = QStringLiteral(":/images/home/charts/ai/NOMASK.png");
    const QPixmap picture(path);
    m_badge->setPixmap(picture);
    // The unscaled size is kept so that placeBadge always scales from the original and rounding
    // does not add up over many resizes.
    m_badgeSize = picture.size();
}

void TempSnapItem::placeBadge(double factor)
{
    if (!m_badge)
        return;
    const int w = int(m_badgeSize.width() * factor), h = int(m_badgeSize.height() * factor);
    m_badge->setFixedSize(w, h);
    // The badge sits 17 pixels from the right edge and 5 from the bottom. On a 280 by 130 card, a
    // 40 by 20 badge lands at 223, 105.
    m_badge->move(m_width - w - 17, m_height - h - 5);
    // The badge is a child outside the layout, so it is raised to stay above the widgets it
    // overlaps.
    m_badge->raise();
}

bool TempSnapItem::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_labelImage && event->type() == QEvent::ContextMenu) {
        // Display mode 1 alone offers saving. In other modes the event is still consumed, so no
        // parent opens a menu of its own for the picture.
        if (m_strategy.get_image_display_mode() == 1) {
            menu()->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            event->accept();
            return true;
        }
        return true;
    }
    return BaseWidget::eventFilter(watched, event);
}

void TempSnapItem::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    const QSize size = this->size();
    const screening::CardFonts fonts = screening::cardFonts(size.width());
    applyFonts(fonts.textPx, fonts.temperaturePx);
    const int h = size.height() - 6;
    // At least one pixel each way, because a very low card would otherwise give zero or negative
    // sizes.
    m_labelImage->setFixedSize(qMax(1, int(h * 0.8)), qMax(1, h));
    // The new size is stored before placeBadge, which positions the badge from these two members.
    m_width = size.width();
    m_height = size.height();
    placeBadge(fonts.badgeFactor);
}

void TempSnapItem::retranslateUi()
{
    // A menu not opened yet has nothing to translate; it takes the current language when menu()
    // builds it.
    if (m_menu)
        m_menu->actions().first()->setText(AppLanguageTr::translate("TK_SaveAs"));
    // The name and judgement texts in the new language.
    const screening::CardLook look = screening::cardLook(m_info, m_strategy);
    m_look.name = look.name;
    m_look.temperature = look.temperature;
    m_labelName->setText(m_look.name);
    m_labelTemp->setText(m_look.temperature);
    // The badge picture depends on the language and may differ in size, so it is placed again
    // afterwards. Both calls do nothing on a card without a badge.
    pickBadgePicture();
    placeBadge(screening::cardFonts(m_width).badgeFactor);
}

void TempSnapItem::slot_savePic()
{
    const QString picture = QString::fromStdString(m_info.snapTarget.get_source().get_snap_url());
    const QString name = QFileInfo(picture).fileName();
    const QString kept = BaseHelper::getInstance()->getMouseRightSavePath();
    // The folder of the last save, else the file chooser's (never the
    // program's working folder).
    const QString proposed = kept.isEmpty() ? FileChooser::proposedPath(name) : kept + name;
    QString path = FileChooser::getSaveFileName(this, AppLanguageTr::translate("TK_SaveFile"), proposed,
                                                QStringLiteral("*.jpg *.bmp *.png"));
    // With one kind of separator the search for the last slash below finds the folder.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An empty path means the operator cancelled, so no message is shown.
    if (path.isEmpty())
        return;
    QImage image;
    // The picture is loaded by the snapshot's own path, not taken from the label, where it has
    // been scaled to the card.
    if (!FileDataCacheHelper::tryLoadImageData(picture, image)) {
        qDebug().noquote() << "TempSnapItem::slot_savePic: no picture in the cache for" << picture;
        setTips(AppLanguageTr::translate("TK_SaveFailed"), 2);
        return;
    }
    // QImage picks the format from the file suffix; an unknown suffix fails here just like a
    // folder that cannot be written.
    if (!image.save(path)) {
        setTips(AppLanguageTr::translate("TK_SaveFailed"), 2);
        return;
    }
    // Remembered only after a successful save. "/pics/day/a.jpg" keeps "/pics/day/", slash
    // included.
    BaseHelper::getInstance()->setMouseRightSavePath(path.left(path.lastIndexOf(QLatin1Char('/')) + 1));
}

void TempSnapItem::slot_sendTempInfo()
{
    bool number = false;
    const double value = m_look.speechTemperature.toDouble(&number);
    // A negative number is not announced. Text that is no number passes: "-1" stops here, while
    // "36.8" and an empty text are sent on.
    if (number && value < 0)
        return;
    // Values are read from m_look and m_info when the timer fires, so a strategy set within the
    // delay already supplies the spoken name.
    Q_EMIT sendTempInfo(m_look.speechName, m_look.speechTemperature, m_look.state, m_look.time,
                        m_info.compareInfo.get_archive_group_id(), m_info.snapTarget.get_source().get_mask_status());
}
