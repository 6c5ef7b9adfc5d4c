/*
 * Builds one snapshot card and redraws its content from the snapshot source and the display
 * strategy. The source has to be stored before setStrategy, which reads the picture path, the
 * state and the temperature from it. The picture's add, temperature and search signals are passed
 * on as the card's own, and its events also go to the filter of the parent given at construction.
 * The creation time kept here lets the owner judge the card's age.
 */
#include "thermal/screening/overtempsnapitem.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/qssformathelper.h"
#include "clientlib/thermal/daxclientscreeningmanager.h"
#include "clientlib/widgets/piclab.h"
#include "thermal/screening/screeningrules.h"
#include "thermal/screening/tempsnapitem.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace {

// "NEW" outlined in black, filled red.
class NewTag : public QWidget
{
public:
    explicit NewTag(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("newTag"));
        setFixedSize(50, 30);
        // Clicks on the tag reach the picture below it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(255, 0, 0, 180));
        painter.drawPath(outline());
    }

private:
    // The text's outline, made once: every card of the strip draws it.
    static const QPainterPath &outline()
    {
        // Built at the first paint, when the application and its fonts exist.
        static const QPainterPath path = [] {
            QFont font;
            font.setPointSize(11);
            font.setWeight(75);
            QPainterPath p;
            p.addText(5, 17, font, QStringLiteral("NEW"));
            return p;
        }();
        return path;
    }
};

} // namespace

OverTempSnapItem::OverTempSnapItem(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("OverTempSnapItem"));
    resize(103, 146);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QVBoxLayout;
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(0);
    inner->setContentsMargins(1, 1, 1, 1);
    m_picture = new Piclab(this);
    m_picture->setObjectName(QStringLiteral("PicWidget"));
    m_labelTemp = new QLabel(this);
    m_labelTemp->setObjectName(QStringLiteral("labelTemp"));
    m_labelTemp->setFixedHeight(22);
    m_labelTemp->setTextFormat(Qt::PlainText);
    inner->addWidget(m_picture);
    inner->addWidget(m_labelTemp);
    outer->addLayout(inner);
    // A child of the picture and in no layout, so its position counts from the picture's corner.
    m_newTag = new NewTag(m_picture);
    m_newTag->hide();
    m_border = new QWidget(this);
    m_border->setObjectName(QStringLiteral("mosaicBorder"));
    m_border->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_border->hide();
    initForm();
    // The strip measures the tag's time and the timed clearing from here.
    m_createSeconds = TempSnapItem::nowSeconds();
}

void OverTempSnapItem::initForm()
{
    m_picture->setOpenSearch(true);
    m_picture->setType(8);
    // The filter stays in place when the list later takes the card over as an item widget and
    // gives it another parent.
    if (parentWidget())
        m_picture->installEventFilter(parentWidget());
    connect(m_picture, &Piclab::signalAdd, this, &OverTempSnapItem::signalAdd);
    connect(m_picture, &Piclab::signalTemperature, this, &OverTempSnapItem::signalTemperature);
    connect(m_picture, &Piclab::signalSearch, this, &OverTempSnapItem::signalSearch);
    m_labelTemp->setAlignment(Qt::AlignCenter);
}

// Can be called again for a changed strategy: border and mosaic are taken off first, so nothing of
// the former mode stays.
void OverTempSnapItem::setStrategy(const TelvarAiCompareVoiceBroadcastStrategy &strategy)
{
    m_strategy = strategy;
    const int state = m_source.get_temperature_state();
    m_border->hide();
    m_picture->setPixelated(false);
    QString path = QString::fromStdString(m_source.get_snap_url());
    // Only display mode 2 changes the picture: handling 1 puts the state's placeholder in its
    // place, handling 2 keeps it but pixelates it inside a coloured border. With other values the
    // snapshot shows as it is.
    if (strategy.get_image_display_mode() == 2) {
        if (strategy.get_snap_image_handle() == 1) {
            path = screening::placeholderPicture(state);
        } else if (strategy.get_snap_image_handle() == 2) {
            m_border->setStyleSheet(QStringLiteral("QWidget{border:5px  solid %1; background-color: transparent;}")
                                            .arg(QssFormatHelper::getInstance()->findColorStrByKey(
                                                    QStringLiteral("$word_overtemp"))));
            m_border->setGeometry(rect());
            m_border->show();
            m_border->raise();
            m_picture->setPixelated(true);
        }
    }
    const QString value =
            DAXClientScreeningManager::convertNumberToTemperature(float(m_source.get_temperature()), true, true);
    // Result 1 shows the measured value, 3 only the over-temperature word, anything else leaves
    // the label empty.
    if (strategy.get_thermometry_result() == 1)
        m_labelTemp->setText(value);
    else if (strategy.get_thermometry_result() == 3)
        m_labelTemp->setText(AppLanguageTr::translate("TK_OverTemperature"));
    else
        m_labelTemp->clear();
    m_picture->setPicurl(path, true);
    m_picture->setProperty("snapFaceSouce", QVariant::fromValue(m_source));
}

void OverTempSnapItem::hideNewTag(bool hide)
{
    m_newTag->setVisible(!hide);
}

bool OverTempSnapItem::isNewTagShown() const
{
    // Also false while the card itself is not on screen, as isVisible depends on the parents too.
    return m_newTag->isVisible();
}

// Shows the tag whatever the card's age; the strip's next tick hides it again if its time is over.
void OverTempSnapItem::doAfterWidgetShow()
{
    m_newTag->move(2, 2);
    m_newTag->show();
    m_newTag->raise();
}

void OverTempSnapItem::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // The border is in no layout, so it has to follow the card's size here.
    m_border->setGeometry(rect());
}
