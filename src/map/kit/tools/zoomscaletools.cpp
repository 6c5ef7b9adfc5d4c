/*
 * Holds two small map tools: a column with zoom buttons around a percentage, and a scale bar with
 * its distance above it. Each builds its children in initForm, called from the constructor, and is
 * then driven from outside. Button clicks go on to zoomIn and zoomOut and do not touch the
 * percentage, which changes only through slotPercentChanged. For the scale bar, setZoomLevel looks
 * the level up in the table of scaleOf and sets text and bar width together.
 */
#include "map/kit/tools/zoomscaletools.h"

#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "map/kit/tools/toolshadow.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

ZoomToolWidget::ZoomToolWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ZoomToolWidget"));
    initForm();
}

// Belongs to construction and runs once per widget: it creates the children and the layout without
// removing earlier ones.
void ZoomToolWidget::initForm()
{
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(2, 6, 2, 6);
    m_in = new QPushButton(this);
    m_in->setObjectName(QStringLiteral("pushButtonZoomIn"));
    m_in->setIcon(QIcon(QStringLiteral(":/images/home/charts/map/mapControl_add.png")));
    outer->addWidget(m_in);
    auto *middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("widget"));
    middle->setMinimumHeight(30);
    auto *inner = new QVBoxLayout(middle);
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setContentsMargins(0, 0, 0, 0);
    // Makes a separator one pixel high. Both separators are kept in members so that
    // setPercentVisible can hide them along with the number.
    auto line = [&](const char *name) {
        auto *f = new QFrame(middle);
        f->setObjectName(QLatin1String(name));
        f->setFrameShape(QFrame::HLine);
        f->setFrameShadow(QFrame::Sunken);
        f->setFixedHeight(1);
        f->setStyleSheet(QStringLiteral("QFrame{border-radius: 1px;border: 1px solid $border_cutline;}"));
        return f;
    };
    m_lineTop = line("line_2");
    inner->addWidget(m_lineTop);
    m_percent = new QLabel(QStringLiteral("100"), middle);
    m_percent->setObjectName(QStringLiteral("labelPercent"));
    m_percent->setAlignment(Qt::AlignCenter);
    // Fits the tool's width of 35 less the side margins of 2 each, which leaves 31.
    m_percent->setFixedSize(29, 20);
    inner->addWidget(m_percent);
    m_lineBottom = line("line");
    inner->addWidget(m_lineBottom);
    outer->addWidget(middle);
    m_out = new QPushButton(this);
    m_out->setObjectName(QStringLiteral("pushButtonZoomOut"));
    m_out->setIcon(QIcon(QStringLiteral(":/images/home/charts/map/mapControl_reduce.png")));
    outer->addWidget(m_out);

    // The same size that setPercentVisible(true) restores; change both together.
    setFixedSize(35, 100);
    // Without a selector the rule reaches the child widgets as well as the tool itself.
    setStyleSheet(QStringLiteral("background-color:rgba(67, 67, 68, 96%);border-radius:3px;padding:2px 4px;"));
    // The object name is set before this call because the shadow derives its own name from it. The
    // shadow needs a parent to lie on, so a tool created without one goes without a shadow.
    ToolShadow::attach(this, QPoint(-1, 1), QColor(67, 67, 68, 255), 8);
    AppStyleHelper::updateWidgetStyle(m_in, 4);
    AppStyleHelper::updateWidgetStyle(m_out, 4);
    connect(m_in, &QPushButton::clicked, this, &ZoomToolWidget::zoomIn);
    connect(m_out, &QPushButton::clicked, this, &ZoomToolWidget::zoomOut);
    retranslateUi();
}

void ZoomToolWidget::retranslateUi()
{
    m_in->setToolTip(AppLanguageTr::translate(QStringLiteral("TK_Amplifier")) + QLatin1Char(' '));
    m_out->setToolTip(AppLanguageTr::translate(QStringLiteral("TK_Shrink")) + QLatin1Char(' '));
    setWindowTitle(QCoreApplication::translate("ZoomToolWidget", "Form"));
}

void ZoomToolWidget::slotPercentChanged(double percent)
{
    // Rounded to a whole number and shown without a percent sign: 133.6 gives "134".
    m_percent->setText(QString::number(percent, 'f', 0));
}

QString ZoomToolWidget::percentText() const
{
    return m_percent->text();
}

// The height drops from 100 to 70 when the number and its lines go. An attached shadow sees the
// resize, follows it and makes a new picture at its next paint.
void ZoomToolWidget::setPercentVisible(bool visible)
{
    m_lineTop->setVisible(visible);
    m_percent->setVisible(visible);
    m_lineBottom->setVisible(visible);
    setFixedSize(35, visible ? 100 : 70);
}

// The index is the zoom level, and each entry pairs a distance with the length in pixels of the
// bar that stands for it. Level 4 gives "500 km" at 62 pixels; levels 0 and 1 share one entry. The
// two values of an entry belong together: changing only one makes the bar show a wrong distance.
ScaleOfMapToolWidget::Scale ScaleOfMapToolWidget::scaleOf(int zoomLevel)
{
    static const Scale kTable[] = {
            {QStringLiteral("5000 km"), 78}, {QStringLiteral("5000 km"), 78}, {QStringLiteral("3000 km"), 92},
            {QStringLiteral("1000 km"), 53}, {QStringLiteral("500 km"), 62},  {QStringLiteral("300 km"), 72},
            {QStringLiteral("200 km"), 94},  {QStringLiteral("100 km"), 92},  {QStringLiteral("50 km"), 92},
            {QStringLiteral("20 km"), 71},   {QStringLiteral("10 km"), 72},   {QStringLiteral("5 km"), 72},
            {QStringLiteral("3 km"), 84},    {QStringLiteral("1 km"), 57},    {QStringLiteral("500 m"), 58},
            {QStringLiteral("300 m"), 69},   {QStringLiteral("200 m"), 92},   {QStringLiteral("100 m"), 92},
            {QStringLiteral("50 m"), 92},
    };
    // The table covers levels 0 to 18. Anything outside gets a default Scale instead of a read
    // past the end.
    if (zoomLevel < 0 || zoomLevel >= int(std::size(kTable)))
        return Scale();
    return kTable[zoomLevel];
}

ScaleOfMapToolWidget::ScaleOfMapToolWidget(QWidget *parent)
    : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ScaleOfMapToolWidget"));
    initForm();
}

void ScaleOfMapToolWidget::initForm()
{
    resize(105, 30);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(3);
    outer->setContentsMargins(10, 1, 0, 1);
    auto *inner = new QVBoxLayout;
    inner->setObjectName(QStringLiteral("verticalLayout"));
    inner->setSpacing(0);
    outer->addLayout(inner);
    m_scale = new QLabel(this);
    m_scale->setObjectName(QStringLiteral("labelScale"));
    m_scale->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("labelIcon"));
    m_icon->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_icon->setFixedHeight(13);
    // The picture is stretched to the label's size, so one image serves every bar length.
    m_icon->setScaledContents(true);
    m_icon->setPixmap(QPixmap(QStringLiteral(":images/home/charts/map/scaleWidget.png")));
    inner->addWidget(m_scale);
    inner->addWidget(m_icon);
    // Needs both labels to exist, and gives the bar a valid state, "500 km", before the first
    // level is reported.
    setZoomLevel(4);
    setStyleSheet(QStringLiteral("QWidget{border:none;color:black;font-weight:bold;background-color:transparent}"));
}

// The parameter holds 0 to 255, so an int passed in is cut to that range first: -1 arrives as 255,
// which lies outside the table.
void ScaleOfMapToolWidget::setZoomLevel(quint8 zoomLevel)
{
    const Scale s = scaleOf(zoomLevel);
    m_scale->setText(s.text);
    m_icon->setFixedWidth(s.width);
}

void ScaleOfMapToolWidget::setScaleVisible(bool visible)
{
    setVisible(visible);
}

QString ScaleOfMapToolWidget::scaleText() const
{
    return m_scale->text();
}

// Reads the label's real width, which setZoomLevel fixed, so it equals the width in the table
// entry for a level from 0 to 18.
int ScaleOfMapToolWidget::barWidth() const
{
    return m_icon->width();
}
