#include "clientlib/widgets/piclab.h"

#include "clientlib/widgets/imageprocesshelper.h"

#include "clientlib/i18n/applanguagetr.h"

#include <QtCore/QHash>
#include <QtGui/QIcon>
#include <QtGui/QImageReader>
#include <QtGui/QPixmap>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>

namespace {
constexpr int kFaceCardType = 5;
constexpr int kSnapshotCardType = 1;
// An attribute search's result: laid out as a snapshot card.
constexpr int kAttributeCardType = 2;
constexpr int kCheckResultType = 3;
constexpr int kResultType = 4;
constexpr int kSampleType = 7;
constexpr int kStrangerCardType = 13;
// The picture of a face card.
constexpr int kCardPictureWidth = 120;
constexpr int kCardPictureHeight = 150;

// The picture's place. A card is often filled before it is first laid out,
// when the place still has a widget's default size: the picture is read
// again at the place's size once the layout gives it one, and only then.
class PicturePlace : public QLabel
{
public:
    explicit PicturePlace(QWidget *parent) : QLabel(parent) {}

    std::function<void()> resized;
    // What the shown pixmap was read for.
    QString readPath;
    QSize readSize;
    bool readPixelated = false;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        if (resized && size() != readSize)
            resized();
    }
};

PicturePlace *placeOf(QLabel *label)
{
    return static_cast<PicturePlace *>(label);
}

// The actions' icons, read once: a strip makes a card every few dozen
// milliseconds, each with a dozen of them.
QIcon icon(const QString &path)
{
    static QHash<QString, QIcon> icons;
    auto it = icons.find(path);
    if (it == icons.end())
        it = icons.insert(path, QIcon(path));
    return it.value();
}
} // namespace

Piclab::Piclab(QWidget *parent)
    : QFrame(parent), m_picture(new PicturePlace(this)), m_name(new QLabel(this)), m_second(new QLabel(this)),
      m_third(new QLabel(this)), m_cardBar(new QWidget(this)), m_check(new QCheckBox(m_cardBar)),
      m_edit(new QToolButton(m_cardBar)), m_delete(new QToolButton(m_cardBar)),
      m_cardAdd(new QToolButton(m_cardBar)), m_cardSearch(new QToolButton(m_cardBar)), m_tag(new QLabel(this)),
      m_topCheck(new QCheckBox(this)), m_add(new QToolButton(this)), m_samplDelete(new QToolButton(this)),
      m_leftTop(new QLabel(this)), m_liveBar(new QWidget(this)), m_liveAdd(new QToolButton(m_liveBar)),
      m_liveTemperature(new QToolButton(m_liveBar)), m_liveSearch(new QToolButton(m_liveBar))
{
    m_picture->setObjectName(QStringLiteral("labelPicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(1, 1);
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    placeOf(m_picture)->resized = [this] { updatePicture(); };
    m_name->setObjectName(QStringLiteral("labelName"));
    m_name->setAlignment(Qt::AlignCenter);
    m_second->setObjectName(QStringLiteral("labelSecondInfo"));
    m_third->setObjectName(QStringLiteral("labelThirdInfo"));
    for (QLabel *text : {m_name, m_second, m_third})
        text->setTextFormat(Qt::PlainText);

    m_check->setObjectName(QStringLiteral("checkBoxCard"));
    auto *bar = new QHBoxLayout(m_cardBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_check);
    bar->addStretch();
    // A face card's edit and delete, a stranger card's enrol and face search.
    const struct
    {
        QToolButton *button;
        const char *name, *icon, *tip;
        void (Piclab::*signal)();
    } cardButtons[] = {
            {m_edit, "toolButtonEdit", ":/images/home/common/common_16/edit_16.png", "TK_Edit", &Piclab::signalEdit},
            {m_delete, "toolButtonDelete", ":/images/home/common/common_16/delete_16.png", "TK_Delete",
             &Piclab::signalDelete},
            {m_cardAdd, "toolButtonEnroll", ":/images/home/common/common_16/add_16.png", "TK_AddToLibBtn",
             &Piclab::signalTopAdd},
            {m_cardSearch, "toolButtonSearch", ":/images/home/common/sheet/sheet_filter.png", "TK_FaceSearch",
             &Piclab::signalSearch},
    };
    for (const auto &b : cardButtons) {
        b.button->setObjectName(QLatin1String(b.name));
        b.button->setIcon(icon(QLatin1String(b.icon)));
        b.button->setToolTip(AppLanguageTr::translate(QLatin1String(b.tip)));
        bar->addWidget(b.button);
        connect(b.button, &QToolButton::clicked, this, b.signal);
    }

    m_tag->setObjectName(QStringLiteral("labelTag"));
    m_tag->setTextFormat(Qt::PlainText);
    m_tag->setStyleSheet(QStringLiteral("color:#ffffff;background-color:rgba(39,97,162,200);padding:0px 3px;"));
    m_topCheck->setObjectName(QStringLiteral("checkBoxTop"));
    connect(m_topCheck, &QCheckBox::toggled, this, &Piclab::signalTopCheck);
    m_add->setObjectName(QStringLiteral("toolButtonAdd"));
    m_add->setIcon(icon(QStringLiteral(":/images/home/common/common_16/add_16.png")));
    m_add->setToolTip(AppLanguageTr::translate(QStringLiteral("TK_AddToLibBtn")));
    m_add->setAutoRaise(true);
    connect(m_add, &QToolButton::clicked, this, &Piclab::signalTopAdd);
    m_samplDelete->setObjectName(QStringLiteral("toolButtonDeletePic"));
    m_samplDelete->setIcon(icon(QStringLiteral(":/images/home/common/common_16/delete_16.png")));
    m_samplDelete->setToolTip(AppLanguageTr::translate(QStringLiteral("TK_Delete")));
    m_samplDelete->setAutoRaise(true);
    connect(m_samplDelete, &QToolButton::clicked, this, &Piclab::slotDeletePic);

    m_leftTop->setObjectName(QStringLiteral("labelLeftTop"));
    m_leftTop->setTextFormat(Qt::RichText);
    m_leftTop->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_leftTop->hide();
    m_liveBar->setObjectName(QStringLiteral("widgetLiveBar"));
    m_liveBar->setStyleSheet(QStringLiteral("#widgetLiveBar{background-color:rgba(0,0,0,140);}"));
    auto *live = new QHBoxLayout(m_liveBar);
    live->setContentsMargins(2, 1, 2, 1);
    live->setSpacing(2);
    const struct
    {
        QToolButton *button;
        const char *name, *icon, *tip;
    } liveButtons[] = {
            {m_liveAdd, "toolButtonLiveAdd", ":/images/home/common/common_16/add_16.png", "TK_AddToLibBtn"},
            {m_liveTemperature, "toolButtonLiveTemperature", ":/images/home/common/common_16/alarmProcessing_16.png", "TK_AlarmProcess"},
            {m_liveSearch, "toolButtonLiveSearch", ":/images/home/common/sheet/sheet_filter.png", "TK_FaceSearch"},
    };
    for (const auto &b : liveButtons) {
        b.button->setObjectName(QLatin1String(b.name));
        b.button->setIcon(icon(QLatin1String(b.icon)));
        b.button->setToolTip(AppLanguageTr::translate(QLatin1String(b.tip)));
        b.button->setAutoRaise(true);
        live->addWidget(b.button);
    }
    live->addStretch();
    m_liveBar->hide();
    connect(m_liveAdd, &QToolButton::clicked, this, &Piclab::signalAdd);
    connect(m_liveTemperature, &QToolButton::clicked, this, &Piclab::signalTemperature);
    connect(m_liveSearch, &QToolButton::clicked, this, &Piclab::signalSearch);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_picture, 1);
    layout->addWidget(m_name);
    layout->addWidget(m_second);
    layout->addWidget(m_third);
    layout->addWidget(m_cardBar);
    applyType();
}

void Piclab::setType(int type)
{
    m_sizedByType = m_type == kFaceCardType || m_type == kStrangerCardType;
    m_type = type;
    setProperty("picType", type);
    style()->unpolish(this);
    style()->polish(this);
    applyType();
}

void Piclab::applyType()
{
    // A stranger's card is laid out as a face card.
    const bool faceCard = m_type == kFaceCardType || m_type == kStrangerCardType;
    const bool result = m_type == kCheckResultType || m_type == kResultType;
    const bool snapshotCard = m_type == kSnapshotCardType || m_type == kAttributeCardType || result;
    m_name->setVisible(faceCard);
    m_cardBar->setVisible(faceCard);
    m_second->setVisible(snapshotCard);
    m_third->setVisible(snapshotCard);
    m_tag->setVisible(result && m_tagShown);
    m_topCheck->setVisible(m_type == kCheckResultType);
    m_add->setVisible(result && m_addShown);
    if (faceCard) {
        setFrameShape(QFrame::StyledPanel);
        layout()->setContentsMargins(8, 6, 8, 4);
        m_picture->setFixedSize(kCardPictureWidth, kCardPictureHeight);
        setFixedSize(kCardPictureWidth + 16, kCardPictureHeight + 62);
        if (m_type == kFaceCardType) {
            setOperators(m_operators);
        } else {
            m_edit->hide();
            m_delete->hide();
        }
    } else {
        setFrameShape(QFrame::NoFrame);
        layout()->setContentsMargins(0, 0, 0, 0);
        // The size a face card fixed goes; one the caller gave stays (a
        // result card switched into check mode keeps its size).
        if (m_sizedByType) {
            m_picture->setMinimumSize(1, 1);
            m_picture->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
    m_cardAdd->setVisible(m_type == kStrangerCardType);
    m_cardSearch->setVisible(m_type == kStrangerCardType && m_openSearch);
    m_leftTop->setVisible(showsLeftTop() && !m_leftTop->text().isEmpty());
    m_liveAdd->setVisible(m_type == 6 || m_type == 8);
    m_liveTemperature->setVisible(m_type == 8);
    m_liveSearch->setVisible(isLiveCard() && m_openSearch);
    if (!isLiveCard())
        m_liveBar->hide();
    updatePicture();
    placeOverlays();
}

void Piclab::setLeftTopInfo(const QString &richText)
{
    m_leftTop->setText(richText);
    m_leftTop->adjustSize();
    m_leftTop->setVisible(showsLeftTop() && !richText.isEmpty());
    placeOverlays();
}

QString Piclab::leftTopInfo() const
{
    return m_leftTop->text();
}

void Piclab::setOpenSearch(bool open)
{
    m_openSearch = open;
    m_liveSearch->setVisible(isLiveCard() && open);
    m_cardSearch->setVisible(m_type == kStrangerCardType && open);
}

void Piclab::placeLeftTop()
{
    // Over the picture's own top-left corner: a picture narrower than the
    // card is drawn centred, with the card's background either side.
    QPoint corner = m_picture->geometry().topLeft();
    if (const QPixmap *pixmap = m_picture->pixmap(); pixmap && !pixmap->isNull()) {
        const QRect drawn = QStyle::alignedRect(layoutDirection(), m_picture->alignment(),
                                                pixmap->size(), m_picture->contentsRect());
        corner += drawn.topLeft();
    }
    corner += QPoint(3, 2);
    // A result card in check mode has its check box in that corner.
    if (m_type == kCheckResultType)
        corner.rx() = qMax(corner.x(), m_topCheck->geometry().right() + 4);
    m_leftTop->move(corner);
    m_leftTop->raise();
}

void Piclab::placeLiveBar()
{
    placeLeftTop();
    const int h = 20;
    m_liveBar->setGeometry(0, height() - h, width(), h);
    m_liveBar->raise();
}

void Piclab::enterEvent(QEvent *event)
{
    QFrame::enterEvent(event);
    if (!isLiveCard())
        return;
    placeLiveBar();
    m_liveBar->show();
    Q_EMIT signalStopRefresh();
}

void Piclab::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    if (!isLiveCard())
        return;
    m_liveBar->hide();
    Q_EMIT signalRefresh();
}

void Piclab::setTag(const QString &text)
{
    m_tagText = text;
    m_tag->setText(text);
    m_tag->adjustSize();
    placeOverlays();
}

void Piclab::setTagVisible(bool visible)
{
    m_tagShown = visible;
    m_tag->setVisible(visible && (m_type == kCheckResultType || m_type == kResultType));
}

void Piclab::setAddVisible(bool visible)
{
    m_addShown = visible;
    m_add->setVisible(visible && (m_type == kCheckResultType || m_type == kResultType));
    placeOverlays();
}

void Piclab::slotDeletePic()
{
    clearPicurl();
    m_samplDelete->hide();
    Q_EMIT signalDelete();
}

void Piclab::placeOverlays()
{
    // The check box top left, the tag and the add action top right, the
    // sample's delete button top right.
    m_topCheck->move(4, 4);
    m_topCheck->raise();
    int right = width() - 4;
    m_add->adjustSize();
    m_add->move(right - m_add->width(), 2);
    m_add->raise();
    if (m_addShown && (m_type == kCheckResultType || m_type == kResultType))
        right -= m_add->width() + 2;
    m_tag->move(right - m_tag->width(), 4);
    m_tag->raise();
    m_samplDelete->adjustSize();
    m_samplDelete->move(width() - 4 - m_samplDelete->width(), 2);
    m_samplDelete->raise();
    if (isLiveCard())
        placeLiveBar();
    else if (showsLeftTop())
        placeLeftTop();
}

void Piclab::setPicurl(const QString &path, bool keep)
{
    Q_UNUSED(keep)
    m_path = path;
    // Read again: the file may have changed under the same name.
    placeOf(m_picture)->readPath.clear();
    updatePicture();
}

void Piclab::clearPicurl()
{
    m_path.clear();
    m_first.clear();
    m_pixmapNull = true;
    m_picture->clear();
    m_name->clear();
    m_second->clear();
    m_third->clear();
    m_second->setToolTip(QString());
}

void Piclab::setFirstInfo(const QString &text)
{
    m_first = text;
    m_name->setText(m_name->fontMetrics().elidedText(text, Qt::ElideRight, kCardPictureWidth));
    m_name->setToolTip(text.toHtmlEscaped());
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
    m_operators = mask;
    m_edit->setVisible(mask & 2);
    m_delete->setVisible(mask & 4);
}

void Piclab::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    updatePicture();
    placeOverlays();
}

void Piclab::updatePicture()
{
    PicturePlace *place = placeOf(m_picture);
    const QSize target = m_picture->size().expandedTo(QSize(1, 1));
    // Read already for this place.
    if (!m_pixmapNull && !m_path.isEmpty() && place->readPath == m_path && place->readSize == m_picture->size()
        && place->readPixelated == m_pixelated)
        return;
    m_pixmapNull = true;
    place->readPath.clear();
    m_samplDelete->hide();
    if (m_path.isEmpty()) {
        m_picture->clear();
        return;
    }
    QImageReader reader(m_path);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid())
        reader.setScaledSize(size.scaled(target, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (image.isNull()) {
        m_picture->clear();
        return;
    }
    if (m_pixelated)
        ImageProcessHelper::tryFullImageMosaic(image, image.height() / 32);
    m_pixmapNull = false;
    m_picture->setPixmap(QPixmap::fromImage(image));
    place->readPath = m_path;
    place->readSize = m_picture->size();
    place->readPixelated = m_pixelated;
    m_samplDelete->setVisible(m_type == kSampleType);
    if (isLiveCard())
        placeLiveBar();
    else if (showsLeftTop())
        placeLeftTop();
}

void Piclab::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (!m_path.isEmpty() && !m_pixmapNull)
        Q_EMIT singalEnlargePicture(m_path);
    QFrame::mouseDoubleClickEvent(event);
}

void Piclab::setPixelated(bool pixelated)
{
    if (m_pixelated == pixelated)
        return;
    m_pixelated = pixelated;
    updatePicture();
}
