/*
 * Builds a go/stop panel for an area's person counts, and a thin strip whose click folds or
 * unfolds a side column. New counts enter the panel through updatePersonNum, which decides between
 * go and stop; setEnterState then restyles the number labels and has setLightImage swap both
 * pictures and keep the result in m_go. retranslateUi reads m_go back to rebuild the state text
 * without new counts. The strip holds no pointer to the column: it keeps its own open flag,
 * changes its picture and reports the change by signal.
 */
#include "peoplecount/preview/lightmodewidgets.h"

#include "clientlib/i18n/applanguagetr.h"

#include "peoplecount/preview/previewlook.h"

#include <QtCore/QVariant>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QVBoxLayout>

namespace {

using previewlook::label;

// Style sheet rules that select on a dynamic property are matched when a widget is polished, so
// changing the property alone can leave the old look. Unpolishing and polishing again makes the
// rules match anew.
void repolish(QWidget *w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
}

} // namespace

LightModeCenterWidget::LightModeCenterWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("LightModeCenterWidget"));
    auto *top = new QVBoxLayout(this);
    top->addStretch();
    auto *middle = new QHBoxLayout;
    middle->setSpacing(60);
    auto *data = new QWidget(this);
    data->setObjectName(QStringLiteral("widgetData"));
    auto *dataLayout = new QVBoxLayout(data);
    dataLayout->setSpacing(60);
    dataLayout->setContentsMargins(0, 0, 0, 9);
    auto *stateRow = new QHBoxLayout;
    stateRow->setSpacing(15);
    m_statePic = label(data, "labelStatePic");
    m_state = label(data, "labelState");
    stateRow->addStretch();
    stateRow->addWidget(m_statePic);
    stateRow->addWidget(m_state);
    stateRow->addStretch();
    dataLayout->addLayout(stateRow);
    auto *line = new QFrame(data);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(4);
    dataLayout->addWidget(line);
    auto *columns = new QHBoxLayout;
    // Stores the two new labels through the reference parameters, so both calls below must run
    // before retranslateUi() writes to the captions.
    const auto column = [&](const char *name, QLabel *&caption, const char *captionName, QLabel *&value,
                            const char *valueName) {
        auto *w = new QWidget(data);
        w->setObjectName(QLatin1String(name));
        auto *l = new QVBoxLayout(w);
        l->setSpacing(60);
        l->setContentsMargins(0, 0, 0, 0);
        caption = label(w, captionName);
        value = label(w, valueName);
        l->addWidget(caption, 0, Qt::AlignCenter);
        l->addWidget(value, 0, Qt::AlignCenter);
        columns->addWidget(w);
    };
    column("widgetAreaPerson", m_personCaption, "labelAreaPersonNum", m_personValue, "labelAreaPersonNumValue");
    column("widgetRemainPerson", m_remainCaption, "labelAreaPersonRemain", m_remainValue, "labelAreaPersonRemainValue");
    dataLayout->addLayout(columns);
    dataLayout->addStretch();
    m_light = label(this, "labelLightImg");
    middle->addStretch();
    middle->addWidget(data);
    middle->addWidget(m_light);
    middle->addStretch();
    top->addLayout(middle);
    top->addStretch();
    auto *bottom = new QHBoxLayout;
    m_fullScreen = new QPushButton(this);
    m_fullScreen->setObjectName(QStringLiteral("pushButtonFullScreen"));
    m_fullScreen->setIconSize(QSize(24, 24));
    m_fullScreen->setFixedSize(24, 24);
    bottom->addStretch();
    bottom->addWidget(m_fullScreen);
    top->addLayout(bottom);
    connect(m_fullScreen, &QPushButton::clicked, this, [this] {
        m_isFullScreen = !m_isFullScreen;
        emit fullScreen(m_isFullScreen);
    });
    m_light->setFixedSize(279, 314);
    // Go is shown until the first counts arrive. This needs m_statePic and m_light to exist
    // already; m_state stays without text for now.
    setLightImage(true);
    retranslateUi();
}

void LightModeCenterWidget::retranslateUi()
{
    m_personCaption->setText(AppLanguageTr::translate("TK_AreaPersonNum"));
    m_remainCaption->setText(AppLanguageTr::translate("TK_AreaLeftPersonNum"));
    // An empty text means no counts have come yet, and it stays empty; otherwise the wording
    // follows the last decision in m_go.
    if (!m_state->text().isEmpty())
        m_state->setText(AppLanguageTr::translate(m_go ? "TK_CanEnter" : "TK_CanNotEnter"));
}

void LightModeCenterWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    // The light is a border-image that stretches to its label, so the label's size is the
    // picture's size: small up to a width of 950, large from 951.
    m_light->setFixedSize(width() > 950 ? QSize(466, 524) : QSize(279, 314));
}

// A full area means stop: 49 of 50 gives go, 50 of 50 gives stop, and so does 0 of 0. remainNum is
// displayed as handed in and plays no part in the decision.
void LightModeCenterWidget::updatePersonNum(int stayNum, int remainNum, int maxNum)
{
    const bool canEnter = stayNum < maxNum;
    setEnterState(canEnter);
    m_personValue->setText(QString::number(stayNum));
    m_remainValue->setText(QString::number(remainNum));
    m_state->setText(AppLanguageTr::translate(canEnter ? "TK_CanEnter" : "TK_CanNotEnter"));
}

void LightModeCenterWidget::setEnterState(bool canEnter)
{
    const QString state = canEnter ? QStringLiteral("enter") : QStringLiteral("stop");
    for (QLabel *l : {m_personValue, m_remainValue, m_state}) {
        // The property has to be set before repolish(), which is when the style rules read it.
        l->setProperty("state", state);
        repolish(l);
    }
    setLightImage(canEnter);
}

void LightModeCenterWidget::setLightImage(bool canEnter)
{
    m_go = canEnter;
    m_statePic->clear();
    m_light->setStyleSheet(canEnter
                                   ? QStringLiteral("border-image:url(:images/home/charts/areapreview/state_go_traffic.png);")
                                   : QStringLiteral("border-image:url(:images/home/charts/areapreview/state_stop_traffic.png);"));
    m_statePic->setPixmap(QPixmap(canEnter ? QStringLiteral(":images/home/charts/areapreview/state_go_title.png")
                                           : QStringLiteral(":images/home/charts/areapreview/state_stop_title.png")));
}

ExpandToolWidget::ExpandToolWidget(QWidget *parent) : BaseWidget(parent)
{
    setObjectName(QStringLiteral("ExpandToolWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("pushButtonExpand"));
    m_button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    layout->addStretch();
    layout->addWidget(m_button);
    layout->addStretch();
    setFixedWidth(7);
    m_button->setStyleSheet(
            QStringLiteral("background-color:transparent;border-image:url(:images/home/main/menu/menu_hidden.png);"));
    m_button->setFixedSize(7, 67);
    connect(m_button, &QPushButton::clicked, this, &ExpandToolWidget::toggle);
}

// The picture and the signal's value are taken from the state before the click. On the first click
// m_isExpanded is true, so the menu_show picture is set, the flag becomes false and
// expandStatusChanged(true) is emitted.
void ExpandToolWidget::toggle()
{
    const QString picture = m_isExpanded ? QStringLiteral(":images/home/main/menu/menu_show.png")
                                         : QStringLiteral(":images/home/main/menu/menu_hidden.png");
    m_button->setStyleSheet(QStringLiteral("background-color:transparent;border-image:url(%1);").arg(picture));
    const bool hide = m_isExpanded;
    m_isExpanded = !m_isExpanded;
    emit expandStatusChanged(hide);
}
