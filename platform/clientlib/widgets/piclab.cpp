/*
 * Shows one picture on a card whose type decides which texts, buttons and overlays go with it.
 * Most child widgets are made on first need, so setters store their value in a member and pass it
 * on only where the widget exists; the make methods apply the stored value later. setType leads to
 * applyType, which makes, shows and sizes the parts, while updatePicture reads the file at the
 * size of the picture's place. Overlays lie outside the layout, so placeOverlays positions them
 * again after a resize or a change of text.
 */
#include "clientlib/core/imagefile.h"
#include "clientlib/widgets/piclab.h"

#include "clientlib/widgets/cachedicon.h"
#include "clientlib/widgets/imageprocesshelper.h"
#include "clientlib/widgets/piclablivebar.h"

#include "clientlib/i18n/applanguagetr.h"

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
    // Together with readPath and readPixelated this tells updatePicture whether the shown pixmap
    // still fits, so the file is not read again for nothing.
    QSize readSize;
    bool readPixelated = false;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        // Coming back to the size the pixmap was read for needs no new read.
        if (resized && size() != readSize)
            resized();
    }
};

// The cast is not checked at run time. It holds for m_picture, which the constructor creates as a
// PicturePlace; another label must not be passed here.
PicturePlace *placeOf(QLabel *label)
{
    return static_cast<PicturePlace *>(label);
}

// A tool button showing an icon, its text the tool tip.
QToolButton *iconButton(QWidget *parent, const char *name, const char *icon, const char *tip)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setIcon(cachedIcon(QLatin1String(icon)));
    button->setToolTip(AppLanguageTr::translate(QLatin1String(tip)));
    return button;
}

} // namespace

Piclab::Piclab(QWidget *parent) : QFrame(parent), m_picture(new PicturePlace(this))
{
    m_picture->setObjectName(QStringLiteral("labelPicture"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumSize(1, 1);
    // With the policy ignored, the pixmap's size has no say in the layout. Otherwise a new pixmap
    // could resize the place, which would start another read.
    m_picture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    placeOf(m_picture)->resized = [this] { updatePicture(); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_picture, 1);
    // Last, since it uses the layout and the picture made above.
    applyType();
}

// Counts the widgets already made that come before this one. With picture, name and card bar
// present, the second text goes in at 2 and pushes the bar to 3. The caller must set its member
// first; if none matches, the widget lands at the end.
void Piclab::addToColumn(QWidget *widget)
{
    // The column's order: picture, name, second and third texts, card bar.
    int index = 0;
    for (QWidget *made : {static_cast<QWidget *>(m_picture), static_cast<QWidget *>(m_name),
                          static_cast<QWidget *>(m_second), static_cast<QWidget *>(m_third), m_cardBar}) {
        if (made == widget)
            break;
        if (made)
            ++index;
    }
    static_cast<QVBoxLayout *>(layout())->insertWidget(index, widget);
}

void Piclab::makeName()
{
    if (m_name)
        return;
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("labelName"));
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setTextFormat(Qt::PlainText);
    addToColumn(m_name);
    // Applies the name stored while there was no label, including its shortening and tool tip.
    setFirstInfo(m_first);
}

// Both texts are made together, so elsewhere a test of m_second covers m_third too.
void Piclab::makeTexts()
{
    if (m_second)
        return;
    m_second = new QLabel(this);
    m_second->setObjectName(QStringLiteral("labelSecondInfo"));
    addToColumn(m_second);
    m_third = new QLabel(this);
    m_third->setObjectName(QStringLiteral("labelThirdInfo"));
    addToColumn(m_third);
    for (QLabel *text : {m_second, m_third}) {
        text->setTextFormat(Qt::PlainText);
        // Until a caller has chosen an alignment, the labels keep Qt's default.
        if (m_textAligned)
            text->setAlignment(m_textAlignment);
    }
    m_second->setText(m_secondText);
    m_second->setToolTip(m_secondTip);
    m_third->setText(m_thirdText);
}

// Makes the check box and all four buttons at once, so a test of m_cardBar or m_edit covers the
// others. Which buttons show is settled by applyType, setOperators and setOpenSearch.
void Piclab::makeCardBar()
{
    if (m_cardBar)
        return;
    m_cardBar = new QWidget(this);
    m_check = new QCheckBox(m_cardBar);
    m_check->setObjectName(QStringLiteral("checkBoxCard"));
    m_check->setChecked(m_checked);
    auto *bar = new QHBoxLayout(m_cardBar);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addWidget(m_check);
    bar->addStretch();
    // A face card's edit and delete, a stranger card's enrol and face search.
    const struct
    {
        // Points at the member that receives the button, so one loop can fill all four.
        QToolButton **button;
        const char *name, *icon, *tip;
        void (Piclab::*signal)();
    } cardButtons[] = {
            {&m_edit, "toolButtonEdit", ":/images/home/common/common_16/edit_16.png", "TK_Edit", &Piclab::signalEdit},
            {&m_delete, "toolButtonDelete", ":/images/home/common/common_16/delete_16.png", "TK_Delete",
             &Piclab::signalDelete},
            {&m_cardAdd, "toolButtonEnroll", ":/images/home/common/common_16/add_16.png", "TK_AddToLibBtn",
             &Piclab::signalTopAdd},
            {&m_cardSearch, "toolButtonSearch", ":/images/home/common/sheet/sheet_filter.png", "TK_FaceSearch",
             &Piclab::signalSearch},
    };
    for (const auto &b : cardButtons) {
        QToolButton *button = iconButton(m_cardBar, b.name, b.icon, b.tip);
        *b.button = button;
        bar->addWidget(button);
        connect(button, &QToolButton::clicked, this, b.signal);
    }
    addToColumn(m_cardBar);
}

void Piclab::makeTag()
{
    if (m_tag)
        return;
    m_tag = new QLabel(this);
    m_tag->setObjectName(QStringLiteral("labelTag"));
    m_tag->setTextFormat(Qt::PlainText);
    m_tag->setStyleSheet(QStringLiteral("color:#ffffff;background-color:rgba(39,97,162,200);padding:0px 3px;"));
    m_tag->setText(m_tagText);
    // The tag is in no layout, so nothing else gives it the size of its text.
    m_tag->adjustSize();
}

void Piclab::makeTopCheck()
{
    if (m_topCheck)
        return;
    m_topCheck = new QCheckBox(this);
    m_topCheck->setObjectName(QStringLiteral("checkBoxTop"));
    connect(m_topCheck, &QCheckBox::toggled, this, &Piclab::signalTopCheck);
}

void Piclab::makeAdd()
{
    if (m_add)
        return;
    m_add = iconButton(this, "toolButtonAdd", ":/images/home/common/common_16/add_16.png", "TK_AddToLibBtn");
    m_add->setAutoRaise(true);
    connect(m_add, &QToolButton::clicked, this, &Piclab::signalTopAdd);
}

void Piclab::makeSampleDelete()
{
    if (m_samplDelete)
        return;
    m_samplDelete =
            iconButton(this, "toolButtonDeletePic", ":/images/home/common/common_16/delete_16.png", "TK_Delete");
    m_samplDelete->setAutoRaise(true);
    connect(m_samplDelete, &QToolButton::clicked, this, &Piclab::slotDeletePic);
}

void Piclab::makeLeftTop()
{
    if (m_leftTop)
        return;
    m_leftTop = new QLabel(this);
    m_leftTop->setObjectName(QStringLiteral("labelLeftTop"));
    m_leftTop->setTextFormat(Qt::RichText);
    // The text lies over the picture; mouse events pass through it, so a double click there goes
    // to what is underneath.
    m_leftTop->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_leftTop->hide();
}

// Called from enterEvent, so a live card the mouse never visits has no bar.
void Piclab::makeLiveBar()
{
    if (m_liveBar)
        return;
    m_liveBar = new PiclabLiveBar(this);
    connect(m_liveBar, &PiclabLiveBar::addClicked, this, &Piclab::signalAdd);
    connect(m_liveBar, &PiclabLiveBar::temperatureClicked, this, &Piclab::signalTemperature);
    connect(m_liveBar, &PiclabLiveBar::searchClicked, this, &Piclab::signalSearch);
    showLiveButtons();
}

// Does nothing before the bar exists; makeLiveBar calls it again, so a type or search setting made
// earlier is not lost.
void Piclab::showLiveButtons()
{
    if (m_liveBar)
        m_liveBar->setButtonsShown(m_type == 6 || m_type == 8, m_type == 8, isLiveCard() && m_openSearch);
}

void Piclab::setType(int type)
{
    // Taken from the old type, so it must come before the assignment. Going from 5 to 4 gives true
    // and applyType lifts the fixed size; going from 4 to 3 gives false and the size stays.
    m_sizedByType = m_type == kFaceCardType || m_type == kStrangerCardType;
    m_type = type;
    setProperty("picType", type);
    // A style sheet rule that selects on a property is not evaluated again when the property
    // changes; polishing the widget anew does that.
    style()->unpolish(this);
    style()->polish(this);
    applyType();
}

// Makes the parts this type needs and hides the others without deleting them, so a card can change
// type and back with its contents kept. The constructor runs it too, for the initial type.
void Piclab::applyType()
{
    // A stranger's card is laid out as a face card.
    const bool faceCard = m_type == kFaceCardType || m_type == kStrangerCardType;
    const bool result = isResult();
    const bool snapshotCard = m_type == kSnapshotCardType || m_type == kAttributeCardType || result;
    if (faceCard) {
        makeName();
        makeCardBar();
    }
    if (snapshotCard)
        makeTexts();
    if (result && m_tagShown)
        makeTag();
    if (m_type == kCheckResultType)
        makeTopCheck();
    if (result && m_addShown)
        makeAdd();
    if (m_name)
        m_name->setVisible(faceCard);
    if (m_cardBar)
        m_cardBar->setVisible(faceCard);
    if (m_second) {
        m_second->setVisible(snapshotCard);
        m_third->setVisible(snapshotCard);
    }
    if (m_tag)
        m_tag->setVisible(result && m_tagShown);
    if (m_topCheck)
        m_topCheck->setVisible(m_type == kCheckResultType);
    if (m_add)
        m_add->setVisible(result && m_addShown);
    if (faceCard) {
        setFrameShape(QFrame::StyledPanel);
        layout()->setContentsMargins(8, 6, 8, 4);
        m_picture->setFixedSize(kCardPictureWidth, kCardPictureHeight);
        // The 16 is the left and right margins. Of the 62, the top and bottom margins take 10,
        // which leaves 52 for the name, the card bar and the spacing. The card is 136 by 212.
        setFixedSize(kCardPictureWidth + 16, kCardPictureHeight + 62);
        // The visibility of edit and delete depends on the type as well as the mask, so the stored
        // mask is applied again.
        setOperators(m_operators);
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
    if (m_cardBar) {
        m_cardAdd->setVisible(m_type == kStrangerCardType);
        m_cardSearch->setVisible(m_type == kStrangerCardType && m_openSearch);
    }
    if (showsLeftTop() && !m_leftTopText.isEmpty()) {
        makeLeftTop();
        m_leftTop->setText(m_leftTopText);
        m_leftTop->adjustSize();
    }
    if (m_leftTop)
        m_leftTop->setVisible(showsLeftTop() && !m_leftTopText.isEmpty());
    showLiveButtons();
    if (!isLiveCard() && m_liveBar)
        m_liveBar->hide();
    // The picture comes first: the left-top text is placed by the size of the drawn pixmap.
    updatePicture();
    placeOverlays();
}

void Piclab::setLeftTopInfo(const QString &richText)
{
    // Kept for types that do not show it, so that a later setType can.
    m_leftTopText = richText;
    const bool shown = showsLeftTop() && !richText.isEmpty();
    if (shown)
        makeLeftTop();
    if (m_leftTop) {
        m_leftTop->setText(richText);
        m_leftTop->adjustSize();
        m_leftTop->setVisible(shown);
    }
    placeOverlays();
}

QString Piclab::leftTopInfo() const
{
    return m_leftTopText;
}

void Piclab::setOpenSearch(bool open)
{
    m_openSearch = open;
    showLiveButtons();
    if (m_cardSearch)
        m_cardSearch->setVisible(m_type == kStrangerCardType && open);
}

void Piclab::placeLeftTop()
{
    if (!m_leftTop)
        return;
    // Over the picture's own top-left corner: a picture narrower than the
    // card is drawn centred, with the card's background either side.
    QPoint corner = m_picture->geometry().topLeft();
    // In a place 200 wide, a centred pixmap 100 wide starts at 50, and the text moves right by as
    // much. Without a pixmap the place's own corner is used.
    if (const QPixmap *pixmap = m_picture->pixmap(); pixmap && !pixmap->isNull()) {
        const QRect drawn = QStyle::alignedRect(layoutDirection(), m_picture->alignment(),
                                                pixmap->size(), m_picture->contentsRect());
        corner += drawn.topLeft();
    }
    corner += QPoint(3, 2);
    // A result card in check mode has its check box in that corner.
    if (m_type == kCheckResultType && m_topCheck)
        corner.rx() = qMax(corner.x(), m_topCheck->geometry().right() + 4);
    m_leftTop->move(corner);
    m_leftTop->raise();
}

void Piclab::placeLiveBar()
{
    // Done before the test for the bar, because a live card can have the text without having a bar
    // yet.
    placeLeftTop();
    if (!m_liveBar)
        return;
    const int h = 20;
    // Covers the bottom 20 pixels instead of joining the layout, so hovering does not resize the
    // picture.
    m_liveBar->setGeometry(0, height() - h, width(), h);
    m_liveBar->raise();
}

// Makes, places and shows the bar, then signals a stop that leaveEvent pairs with signalRefresh.
void Piclab::enterEvent(QEvent *event)
{
    QFrame::enterEvent(event);
    if (!isLiveCard())
        return;
    makeLiveBar();
    placeLiveBar();
    m_liveBar->show();
    Q_EMIT signalStopRefresh();
}

void Piclab::leaveEvent(QEvent *event)
{
    QFrame::leaveEvent(event);
    if (!isLiveCard())
        return;
    if (m_liveBar)
        m_liveBar->hide();
    Q_EMIT signalRefresh();
}

void Piclab::setTag(const QString &text)
{
    m_tagText = text;
    if (m_tag) {
        m_tag->setText(text);
        m_tag->adjustSize();
    }
    placeOverlays();
}

void Piclab::setTagVisible(bool visible)
{
    // The wish is stored for other types too; applyType reads it when the card becomes a result.
    m_tagShown = visible;
    const bool shown = visible && isResult();
    if (shown)
        makeTag();
    if (m_tag) {
        m_tag->setVisible(shown);
        placeOverlays();
    }
}

void Piclab::setAddVisible(bool visible)
{
    m_addShown = visible;
    const bool shown = visible && isResult();
    if (shown)
        makeAdd();
    if (m_add)
        m_add->setVisible(shown);
    placeOverlays();
}

void Piclab::slotDeletePic()
{
    // The card is emptied before the signal, so a slot that fills it again does not lose the new
    // contents.
    clearPicurl();
    if (m_samplDelete)
        m_samplDelete->hide();
    Q_EMIT signalDelete();
}

void Piclab::placeOverlays()
{
    // The check box top left, the tag and the add action top right, the
    // sample's delete button top right.
    if (m_topCheck) {
        m_topCheck->move(4, 4);
        m_topCheck->raise();
    }
    // The right edge still free. On a card 200 wide it starts at 196; a shown add button 24 wide
    // sits at 172 and leaves 170 as the tag's right edge.
    int right = width() - 4;
    if (m_add) {
        m_add->adjustSize();
        m_add->move(right - m_add->width(), 2);
        m_add->raise();
        // The flags are asked instead of isVisible(), which is false as long as the card itself is
        // not shown.
        if (m_addShown && isResult())
            right -= m_add->width() + 2;
    }
    if (m_tag) {
        m_tag->move(right - m_tag->width(), 4);
        m_tag->raise();
    }
    if (m_samplDelete) {
        m_samplDelete->adjustSize();
        m_samplDelete->move(width() - 4 - m_samplDelete->width(), 2);
        m_samplDelete->raise();
    }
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

// Empties the picture, the three texts and the tool tip; the tag, the left-top text and the check
// state stay.
void Piclab::clearPicurl()
{
    m_path.clear();
    m_first.clear();
    m_secondText.clear();
    m_thirdText.clear();
    m_secondTip.clear();
    // Makes updatePicture read again if the same path is set later, and keeps a double click from
    // asking for an enlargement.
    m_pixmapNull = true;
    m_picture->clear();
    if (m_name)
        m_name->clear();
    if (m_second) {
        m_second->clear();
        m_third->clear();
        m_second->setToolTip(QString());
    }
}

void Piclab::setFirstInfo(const QString &text)
{
    m_first = text;
    if (!m_name)
        return;
    // Only the label gets the shortened name; m_first keeps the whole text and the tool tip shows
    // it. Tool tips detect rich text by themselves, so the name is escaped to appear literally.
    m_name->setText(m_name->fontMetrics().elidedText(text, Qt::ElideRight, kCardPictureWidth));
    m_name->setToolTip(text.toHtmlEscaped());
}

void Piclab::setSecondInfo(const QString &text)
{
    m_secondText = text;
    if (m_second)
        m_second->setText(text);
}

void Piclab::setThirdInfo(const QString &text)
{
    m_thirdText = text;
    if (m_third)
        m_third->setText(text);
}

QString Piclab::secondInfo() const
{
    return m_secondText;
}

QString Piclab::thirdInfo() const
{
    return m_thirdText;
}

void Piclab::setSecondToolTip(const QString &text)
{
    m_secondTip = text;
    if (m_second)
        m_second->setToolTip(text);
}

void Piclab::setTextAlignment(Qt::Alignment alignment)
{
    m_textAlignment = alignment;
    m_textAligned = true;
    if (m_second) {
        m_second->setAlignment(alignment);
        m_third->setAlignment(alignment);
    }
}

// Once the box exists it alone is asked, since the operator can toggle it without m_checked
// changing.
bool Piclab::isCheck() const
{
    return m_check ? m_check->isChecked() : m_checked;
}

void Piclab::setCheck(bool checked)
{
    m_checked = checked;
    if (m_check)
        m_check->setChecked(checked);
}

// Bit 2 stands for edit and bit 4 for delete, so a mask of 6 shows both on a face card. Without a
// card bar the mask is only stored, and applyType applies it later.
void Piclab::setOperators(int mask)
{
    m_operators = mask;
    if (!m_edit)
        return;
    // Only a face card edits and deletes; a stranger's card enrols instead.
    m_edit->setVisible(m_type == kFaceCardType && (mask & 2));
    m_delete->setVisible(m_type == kFaceCardType && (mask & 4));
}

void Piclab::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    updatePicture();
    placeOverlays();
}

// Reads the file scaled to the place, unless the shown pixmap already matches path, size and
// pixelation. An empty path or a failed read leaves the place empty and the stored key cleared, so
// the next call tries again.
void Piclab::updatePicture()
{
    PicturePlace *place = placeOf(m_picture);
    // A place squeezed to nothing still gives the scaling a target of 1 by 1.
    const QSize target = m_picture->size().expandedTo(QSize(1, 1));
    // Read already for this place.
    if (!m_pixmapNull && !m_path.isEmpty() && place->readPath == m_path && place->readSize == m_picture->size()
        && place->readPixelated == m_pixelated)
        return;
    // Reset before reading, so each early return below leaves a card that counts as having no
    // picture.
    m_pixmapNull = true;
    place->readPath.clear();
    if (m_samplDelete)
        m_samplDelete->hide();
    if (m_path.isEmpty()) {
        m_picture->clear();
        return;
    }
    QImageReader reader(m_path);
    reader.setAutoTransform(true);
    // Asked before decoding, so the picture can be read at its final size: 4000 by 3000 in a place
    // of 120 by 150 becomes 120 by 90.
    const QSize size = reader.size();
    // Some decoders read the whole picture before scaling it: one beyond
    // the bound is not read at all.
    if (size.isValid() && qint64(size.width()) * size.height() <= ImageFile::kMaxPixels)
        reader.setScaledSize(size.scaled(target, Qt::KeepAspectRatio));
    // Without a valid size nothing is read. The product is taken in 64 bits, since two large sides
    // could overflow an int.
    QImage image = size.isValid() && qint64(size.width()) * size.height() <= ImageFile::kMaxPixels ? reader.read()
                                                                                                  : QImage();
    if (image.isNull()) {
        m_picture->clear();
        return;
    }
    // The cell grows with the scaled picture: a height of 320 gives cells of 10 pixels, 32 rows of
    // them.
    if (m_pixelated)
        ImageProcessHelper::tryFullImageMosaic(image, image.height() / 32);
    m_pixmapNull = false;
    m_picture->setPixmap(QPixmap::fromImage(image));
    // Stored only after a successful read; these three values are what the test at the top
    // compares.
    place->readPath = m_path;
    place->readSize = m_picture->size();
    place->readPixelated = m_pixelated;
    // A sample offers its delete button only while a picture is shown.
    if (m_type == kSampleType) {
        makeSampleDelete();
        m_samplDelete->show();
        placeOverlays();
    }
    if (isLiveCard())
        placeLiveBar();
    else if (showsLeftTop())
        placeLeftTop();
}

void Piclab::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A path whose file could not be read has nothing to enlarge.
    if (!m_path.isEmpty() && !m_pixmapNull)
        Q_EMIT singalEnlargePicture(m_path);
    QFrame::mouseDoubleClickEvent(event);
}

void Piclab::setPixelated(bool pixelated)
{
    if (m_pixelated == pixelated)
        return;
    m_pixelated = pixelated;
    // The flag now differs from readPixelated, so the file is read again; the original pixels
    // cannot be had back from a pixelated pixmap.
    updatePicture();
}
