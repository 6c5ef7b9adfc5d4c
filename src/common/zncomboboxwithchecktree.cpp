#include "common/zncomboboxwithchecktree.h"

#include "clientlib/look/qssformathelper.h"

#include <QtCore/QDebug>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidgetAction>

namespace {
// Content size limits, in pixels.
constexpr int kContentMinWidth = 100;
constexpr int kContentMinHeight = 250;
constexpr int kContentMaxHeight = 320;
// Horizontal margin of the painted text inside the border, in pixels.
constexpr int kTextMargin = 10;
// The painted line's height is measured with a font of this pixel size.
constexpr int kLineFontPixels = 14;
} // namespace

ZNComBoboxWithCheckTree::ZNComBoboxWithCheckTree(QWidget *parent)
    : QToolButton(parent)
{
    const QssFormatHelper *qss = QssFormatHelper::getInstance();
    const QString gap(27, QLatin1Char(' '));
    const QStringList rules{
        QStringLiteral("QToolButton::menu-indicator{image: url(:/images/home/charts/state_down.png);}"),
        QStringLiteral("QToolButton{border: 1px solid %1; text-align: left;}")
            .arg(qss->findColorStrByKey(QStringLiteral("$border_color_1"))),
        QStringLiteral("QToolButton:hover{border: 1px solid %1;}")
            .arg(qss->findColorStrByKey(QStringLiteral("$border_color_3"))),
        QStringLiteral("QToolButton:selected{border: 1px solid %1;}")
            .arg(qss->findColorStrByKey(QStringLiteral("$border_color_3"))),
    };
    setStyleSheet(rules.join(gap));
}

void ZNComBoboxWithCheckTree::initFrom(QWidget *content, QWidget *menuParent)
{
    // Looked at as a QObject only: a pointer that is no widget must not be
    // used as one.
    QObject *object = content;
    if (!object || !object->inherits("QWidget")) {
        qCritical() << "ZNComBoboxWithCheckTree::initFrom contentWidget is nullptr or is not inherits QWidget!";
        return;
    }
    const bool sameContent = content == m_content;
    m_content = content;
    setPopupMode(QToolButton::InstantPopup);

    auto *menu = new QMenu(menuParent);
    menu->setStyleSheet(QStringLiteral("border: 0px;"));
    // A QWidgetAction deletes its default widget when it is destroyed, so the
    // action of a content that stays is moved over, not replaced: deleting it
    // would delete the content it is meant to keep showing.
    QWidgetAction *reused = sameContent ? m_action.data() : nullptr;
    if (m_menu) {
        if (reused)
            m_menu->removeAction(reused);
        m_menu->deleteLater();
        m_menu = nullptr;
    }
    content->setParent(menu);
    if (!reused && m_action) {
        m_action->deleteLater();
        m_action = nullptr;
    }
    if (reused) {
        reused->setParent(menu);
    } else {
        // Parented to the menu rather than to the content: as the content's
        // child its destructor would delete the content a second time when the
        // page deletes the content.
        m_action = new QWidgetAction(menu);
        m_action->setDefaultWidget(content);
    }
    menu->addAction(m_action);
    m_menu = menu;
    setMenu(menu);
    connect(menu, &QMenu::aboutToShow, this, &ZNComBoboxWithCheckTree::fitContentWidth);

    content->setMinimumSize(kContentMinWidth, kContentMinHeight);
    content->setMaximumHeight(kContentMaxHeight);
}

void ZNComBoboxWithCheckTree::hidePopup()
{
    if (m_menu)
        m_menu->hide();
}

void ZNComBoboxWithCheckTree::setContentFixedHeight(int height)
{
    if (m_content)
        m_content->setFixedHeight(height);
}

void ZNComBoboxWithCheckTree::setContentFixedWidth(int width)
{
    if (m_content)
        m_content->setFixedWidth(width);
    m_fixedWidth = true;
}

void ZNComBoboxWithCheckTree::fitContentWidth()
{
    // A list or tree opens at least as wide as the button and wide enough for
    // its longest row (with the tree's indentation and a scroll bar), so that
    // a door's name under its controller is not cut; at most half a screen.
    auto *view = qobject_cast<QAbstractItemView *>(m_content.data());
    if (!view || m_fixedWidth)
        return;
    const int rows = view->sizeHintForColumn(0);
    const int scrollBar = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    int wanted = qMax(qMax(kContentMinWidth, width()), rows + 2 * view->frameWidth() + scrollBar + kTextMargin);
    if (const QScreen *s = screen())
        wanted = qMin(wanted, qMax(width(), s->availableGeometry().width() / 2));
    view->setMinimumWidth(wanted);
}

void ZNComBoboxWithCheckTree::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    QFont lineFont;
    lineFont.setPixelSize(kLineFontPixels);
    const int h = QFontMetrics(lineFont).height();
    const int top = (height() - h) / 2 + 2;
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(QRect(QPoint(kTextMargin, top), QPoint(width() - kTextMargin, top + h + 2)),
                     m_alignment, m_showText);
}
