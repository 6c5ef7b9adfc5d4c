/*
 * Builds two overlays that lie over the map and stay hidden until setShow(true). The first is one
 * button that fills the widget and takes its size from the placeholder picture; its clicks and the
 * mouse entering or leaving the widget go out as signals. The second is a picture above a line of
 * text: slotMapCenterPointChanged stores the centre and zoom and rewrites the text, and
 * getCenterPoint hands back the stored values.
 */
#include "map/kit/tools/mapplaceholders.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPixmap>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

GisAddFirstMapWidget::GisAddFirstMapWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("GisAddFirstMapWidget"));
    resize(200, 200);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QVBoxLayout;
    outer->addLayout(inner);
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("pushButtonAdd"));
    // The layout holds nothing else, so with this stretch the button takes the whole height of the
    // widget.
    QSizePolicy policy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    policy.setVerticalStretch(1);
    m_add->setSizePolicy(policy);
    inner->addWidget(m_add);
    connect(m_add, &QPushButton::clicked, this, [this] { emit signalAddButtonClicked(QPointF()); });
    // An explicit hide keeps the overlay out of sight when its parent is shown later; without it
    // the parent's show would bring it up.
    hide();
    // Runs last because it styles m_add, which must exist by then.
    initForm();
}

void GisAddFirstMapWidget::initForm()
{
    const QPixmap picture(QStringLiteral(":/images/home/charts/map/null.png"));
    // A picture that fails to load has an empty size, and fixing the widget to that would make it
    // vanish; the 200 by 200 from the constructor then stays.
    if (!picture.isNull())
        setFixedSize(picture.size());
    m_add->setStyleSheet(QStringLiteral(
            "QPushButton{border:none;background-image: url(:/images/home/charts/map/null.png);"
            "background-color:transparent} "
            "QPushButton::hover{border:none;background-image: url(:/images/home/charts/map/null_hover.png);"
            "background-color:transparent;}"));
    retranslateUi();
}

void GisAddFirstMapWidget::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("GisAddFirstMapWidget", "Form"));
    m_add->setText(QString());
}

void GisAddFirstMapWidget::setShow(bool show)
{
    setVisible(show);
}

// Replaces the whole style sheet set by initForm, so the hover picture goes too. The widget keeps
// its fixed size: a larger picture is cut at the edges, a smaller one sits in the middle.
void GisAddFirstMapWidget::setButtonImage(const QString &path)
{
    const QString rule = QStringLiteral(
            "{border:none;background-image: url(%1);background-color:transparent;background-position:center;"
            "background-repeat:no-repeat;}");
    m_add->setStyleSheet(QStringLiteral("QPushButton") + rule.arg(path) + QStringLiteral(" QPushButton::hover")
                         + rule.arg(path));
}

void GisAddFirstMapWidget::enterEvent(QEvent *event)
{
    BaseWidget::enterEvent(event);
    emit sig_mouseEnter();
}

void GisAddFirstMapWidget::leaveEvent(QEvent *event)
{
    BaseWidget::leaveEvent(event);
    emit sig_mouseLeave();
}

GisMapNodeUnitWidget::GisMapNodeUnitWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("GisMapNodeUnitWidget"));
    resize(110, 90);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *inner = new QVBoxLayout;
    outer->addLayout(inner);
    m_pic = new QLabel(this);
    m_pic->setObjectName(QStringLiteral("labelPic"));
    m_pic->setAlignment(Qt::AlignCenter);
    m_pos = new QLabel(this);
    m_pos->setObjectName(QStringLiteral("labelPos"));
    m_pos->setAlignment(Qt::AlignCenter);
    // The picture takes the spare height, so the text keeps to its own height at the bottom.
    inner->addWidget(m_pic, 1);
    inner->addWidget(m_pos);
    m_pic->setPixmap(QPixmap(QStringLiteral(":images/home/charts/map/map_center.png")));
    setStyleSheet(QStringLiteral("QWidget{border:none;background-color:transparent}"));
    // Stands until the first report; the stored centre starts on its own values, (114, 31) at zoom
    // 4.
    m_pos->setText(QStringLiteral("(233 , 996)"));
    m_pos->setStyleSheet(QStringLiteral("QLabel{color:red}"));
    retranslateUi();
    hide();
}

void GisMapNodeUnitWidget::retranslateUi()
{
    setWindowTitle(QCoreApplication::translate("GisMapNodeUnitWidget", "Form"));
}

void GisMapNodeUnitWidget::slotMapCenterPointChanged(QPointF point, int zoomLevel)
{
    m_centre = point;
    m_zoom = zoomLevel;
    // Four fixed decimals, never an exponent: (114.05, 22.5) gives "114.0500 , 22.5000". m_centre
    // keeps the full precision.
    m_pos->setText(QStringLiteral("%1 , %2").arg(point.x(), 0, 'f', 4).arg(point.y(), 0, 'f', 4));
}

void GisMapNodeUnitWidget::getCenterPoint(QPointF &point, int &zoomLevel) const
{
    point = m_centre;
    zoomLevel = m_zoom;
}

void GisMapNodeUnitWidget::setShow(bool show)
{
    setVisible(show);
}

QString GisMapNodeUnitWidget::positionText() const
{
    return m_pos->text();
}
